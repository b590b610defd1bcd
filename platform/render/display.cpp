#include "platform/render/display.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/scope_exit.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/render/image_effect.h"
#include "platform/render/world/gizmos.h"
#include "platform/render/world/renderer.h"

namespace tamrik::render {
namespace {

RenderTexture& Sized(std::shared_ptr<RenderTexture>& kept, int width, int height) {
  if (!IsAlive(kept) || kept->Width() != width || kept->Height() != height) {
    kept = std::make_shared<RenderTexture>(width, height);
  }
  return *kept;
}

}  // namespace

Display::Display() {
  if (engine::GetOptions().headless) return;
  _window.emplace();
  _device.emplace(_window->Handle());
}

Picture Display::Screenshot() {
  DrawScreen();
  return Read(*_screen);
}

Picture Display::ReadScreen() { return _screenIsCurrent ? Read(*_screen) : Screenshot(); }

void Display::Render(engine::Camera& camera, RenderTexture& target) {
  GetDevice().SetTarget(target);
  GetDevice().Clear(camera.backgroundColor * Color{1, 1, 1, 0});
  DrawCamera(camera, target);
}

void Display::Blit(const Texture& source, RenderTexture& destination, const Material* material) {
  if (&source == &destination) throw Error("a texture cannot be drawn into itself");
  const Blend blend = material ? material->ToBrush().blend : Blend::Normal;
  GetDevice().SetTarget(destination);
  GetDevice().DrawRect({&source, blend == Blend::Normal ? Blend::Replace : blend}, source.Bounds(),
                       destination.Bounds(), material ? material->color : Color());
}

void Display::AddRenderer(Renderer& renderer) { _renderers[renderer.InstanceId()] = &renderer; }

void Display::RemoveRenderer(Renderer& renderer) { _renderers.erase(renderer.InstanceId()); }

void Display::BeginFrame() {
  _screenIsCurrent = false;
  if (!_window) return;
  _window->PollEvents();
  _window->MatchScreen();
  if (engine::IsPaused() && _screen) _device->Present(*_screen);
}

void Display::Draw() {
  _screenIsCurrent = false;
  if (!_window) return;
  DrawScreen();
  _device->Present(*_screen);
}

Device& Display::GetDevice() { return _device ? *_device : _device.emplace(nullptr); }

void Display::DrawScreen() {
  if (_inCamera) throw Error("the screen cannot be read while a camera draws");
  RenderTexture& screen = Sized(_screen, engine::Screen::Width(), engine::Screen::Height());
  Device& device = GetDevice();
  device.SetTarget(screen);
  device.Clear({0, 0, 0, 1});
  for (const auto& camera : engine::Camera::All()) {
    if (camera->IsRunning()) Guarded([&] { DrawCamera(*camera, screen); });
  }
  device.SetTarget(screen);
  if (overlay) overlay(device);
  _screenIsCurrent = true;
}

void Display::DrawCamera(engine::Camera& camera, RenderTexture& target) {
  if (std::exchange(_inCamera, true)) throw Error("a camera cannot draw while another does");
  const ScopeExit done = [&] { _inCamera = false; };
  DrawWorld(camera, target);
  ApplyEffects(camera, target);
}

void Display::DrawWorld(const engine::Camera& camera, RenderTexture& target) {
  // First, since it may run scripts, and the pass does not keep the textures that it is given.
  const std::vector<Gizmos::Line> gizmos = Gizmos::Get().Collect();

  _pass.Begin(camera, target.Bounds().Size());
  for (const auto& [id, renderer] : _renderers) {
    _pass.SetSorting(SortingLayerOf(*renderer), renderer->sortingOrder);
    renderer->Submit(_pass);
  }
  Device& device = GetDevice();
  device.SetTarget(target);
  device.DrawRect({}, {}, target.Bounds(), camera.backgroundColor);
  _pass.Draw(device);
  for (const Gizmos::Line& line : gizmos) _pass.DrawLine(device, line.from, line.to, line.color);
}

void Display::ApplyEffects(const engine::Camera& camera, RenderTexture& target) {
  camera.Owner().Notify<ImageEffect>([&](ImageEffect& effect) {
    if (!effect.WantsRenderImage()) return;
    RenderTexture& source = Sized(_effectSource, target.Width(), target.Height());
    RenderTexture& destination = Sized(_effectDestination, target.Width(), target.Height());
    Blit(target, source);
    Blit(target, destination);
    effect.OnRenderImage(source, destination);
    Blit(destination, target);
  });
}

int Display::SortingLayerOf(const Renderer& renderer) const {
  auto found = std::ranges::find(sortingLayers, renderer.sortingLayerName);
  if (found == sortingLayers.end()) found = std::ranges::find(sortingLayers, "Default");
  return found - sortingLayers.begin();
}

}  // namespace tamrik::render
