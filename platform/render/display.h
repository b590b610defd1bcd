#pragma once

#include <functional>
#include <map>
#include <optional>

#include "platform/engine/system.h"
#include "platform/render/device/window.h"
#include "platform/render/world/world_pass.h"

namespace tamrik::render {

class Material;
class Renderer;

/// Draws the screen: what the cameras see, and the interface over it. In a window it does so every
/// frame; headless, only when pixels are asked for.
class Display final : public engine::System {
 public:
  /// The first call opens the window, unless the engine is headless.
  static Display& Get() { return engine::GetSystem<Display>(); }

  Display();

  /// Draws the scene as it is now.
  Picture Screenshot();
  /// What this frame shows; for the end of the frame.
  Picture ReadScreen();
  Picture Read(const RenderTexture& source) { return GetDevice().Read(source); }

  /// Replaces the texture's pixels with what the camera sees. The camera need not be enabled.
  void Render(engine::Camera& camera, RenderTexture& target);

  /// Stretches `source` over `destination`. A material tints it, and blends it unless its shader
  /// blends normally.
  void Blit(const Texture& source, RenderTexture& destination, const Material* material = nullptr);

  void AddRenderer(Renderer& renderer);
  void RemoveRenderer(Renderer& renderer);

  /// Draws over the cameras' images. It must not call scripts.
  std::function<void(Device&)> overlay;
  /// The sorting layers from back to front. A name that is not here sorts as "Default" does.
  std::vector<std::string> sortingLayers{"Default"};

 private:
  void BeginFrame() override;
  void Draw() override;

  Device& GetDevice();
  void DrawScreen();
  void DrawCamera(engine::Camera& camera, RenderTexture& target);
  void DrawWorld(const engine::Camera& camera, RenderTexture& target);
  void ApplyEffects(const engine::Camera& camera, RenderTexture& target);
  int SortingLayerOf(const Renderer& renderer) const;

  std::optional<Window> _window;
  std::optional<Device> _device;
  std::shared_ptr<RenderTexture> _screen;
  /// What image effects are given, kept from frame to frame.
  std::shared_ptr<RenderTexture> _effectSource, _effectDestination;
  std::map<int, Renderer*> _renderers;  ///< by instance id
  WorldPass _pass;
  bool _screenIsCurrent = false;
  bool _inCamera = false;
};

}  // namespace tamrik::render
