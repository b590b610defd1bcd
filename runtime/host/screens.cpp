#include "runtime/host/screens.h"

#include <cmath>

#include "platform/canvas/controls/button.h"
#include "platform/canvas/graphics/image.h"
#include "platform/engine/time.h"
#include "platform/richtext/text.h"

namespace tamrik {
namespace {

using canvas::Image;
using engine::SceneObject;

constexpr int loadingOrder = 30000;
constexpr Color backdrop{0.07f, 0.08f, 0.11f};
constexpr Color surface{0.18f, 0.2f, 0.27f};
constexpr Color accent{0.25f, 0.47f, 0.96f};
constexpr Color ink{0.93f, 0.94f, 0.97f};
constexpr Color faintInk{0.6f, 0.64f, 0.73f};

/// Slides its object to and fro within the parent.
class Shuttle final : public engine::Component {
  void Update() override {
    constexpr float length = 0.3f;
    const float left = (1 - length) * (1 - std::cos(engine::Time::UnscaledNow() * 3)) / 2;
    canvas::RectTransform::Of(Owner()).Stretch({left, 0}, {left + length, 1});
  }
};

std::shared_ptr<SceneObject> CreateScreen(std::string name, int sortingOrder) {
  const auto screen = SceneObject::Create(std::move(name));
  screen->AddComponent<canvas::Canvas>()->sortingOrder = sortingOrder;
  const auto scaler = screen->AddComponent<canvas::CanvasScaler>();
  scaler->referenceResolution = {1336, 750};
  scaler->matchWidthOrHeight = 0.5f;
  screen->AddComponent<Image>()->color = backdrop;
  return screen;
}

/// `center` counts from the middle of the parent.
template <class Graphic>
Graphic& AddChild(SceneObject& parent, std::string name, Vector2 center, Vector2 size,
                  Color color) {
  Graphic& graphic =
      *SceneObject::Create(std::move(name), &parent.GetTransform())->AddComponent<Graphic>();
  graphic.color = color;
  graphic.GetRectTransform().SetAnchoredPosition(center);
  graphic.GetRectTransform().SetSizeDelta(size);
  return graphic;
}

void AddLabel(SceneObject& parent, std::string text, float y, float fontSize, Color color = ink) {
  auto& label = AddChild<richtext::Text>(parent, "Label", {0, y}, {640, 60}, color);
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = canvas::Alignment::MiddleCenter;
}

void AddButton(SceneObject& screen, const std::string& name, float x, Color color, Action press) {
  SceneObject& button = AddChild<Image>(screen, name, {x, -80}, {240, 80}, color).Owner();
  button.AddComponent<canvas::Button>()->onClick.Add(std::move(press));
  AddLabel(button, name, 0, 30);
}

}  // namespace

std::shared_ptr<SceneObject> CreateLoadingScreen() {
  const auto screen = CreateScreen("LoadingUI", loadingOrder);
  screen->AddComponent<Loading>()->canvasScaler = screen->GetComponent<canvas::CanvasScaler>();
  AddLabel(*screen, "Loading…", 30, 40);
  SceneObject& track = AddChild<Image>(*screen, "Track", {0, -30}, {360, 8}, surface).Owner();
  AddChild<Image>(track, "Shuttle", {}, {}, accent).Owner().AddComponent<Shuttle>();
  return screen;
}

std::shared_ptr<SceneObject> CreateFailureScreen(std::shared_ptr<Loading> loading) {
  const auto screen = CreateScreen("LoadingFailUI", loadingOrder + 1);
  screen->SetActive(false);
  AddLabel(*screen, "The game could not be loaded", 90, 40);
  AddLabel(*screen, "Check your connection and try again.", 30, 26, faintInk);
  AddButton(*screen, "Exit", -135, surface, [loading] { loading->OnExitGameButtonClick(); });
  AddButton(*screen, "Retry", 135, accent, [loading, self = Ref<SceneObject>(screen)] {
    // The bridge never hides this screen, and it would cover a game that starts after all.
    if (NativeBridge::Instance().CanRetry()) self->SetActive(false);
    loading->OnResetDownButtonClick();
  });
  return screen;
}

}  // namespace tamrik
