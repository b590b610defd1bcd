#include "platform/canvas/bindings.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_stack.h"
#include "platform/canvas/controls/button.h"
#include "platform/canvas/controls/scroll_view.h"
#include "platform/canvas/graphics/image.h"
#include "platform/canvas/graphics/rect_mask.h"
#include "platform/canvas/input/event_system.h"
#include "platform/canvas/layout/content_size_fitter.h"
#include "platform/canvas/layout/layout_element.h"
#include "platform/canvas/layout/layout_group.h"
#include "platform/canvas/packages/ui_package.h"
#include "platform/canvas/setting_binding.h"

namespace tamrik::canvas {
namespace {

using engine::SceneObject;
using lua::Declare;
using lua::DeclareEnum;

void DeclareCanvases() {
  using R = RectTransform;
  Declare<R, engine::Component>("Engine.RectTransform")
      .StoredProperty("anchorMin", &R::AnchorMin, &R::SetAnchorMin)
      .StoredProperty("anchorMax", &R::AnchorMax, &R::SetAnchorMax)
      .StoredProperty("pivot", &R::Pivot, &R::SetPivot)
      .StoredProperty("offsetMin", &R::OffsetMin, &R::SetOffsetMin)
      .StoredProperty("offsetMax", &R::OffsetMax, &R::SetOffsetMax)
      .StoredProperty("sizeDelta", &R::SizeDelta, &R::SetSizeDelta)
      .StoredProperty("anchoredPosition", &R::AnchoredPosition, &R::SetAnchoredPosition)
      .Property("rect", &R::GetRect)
      .Method("Stretch", [](R& self) { self.Stretch(); })
      .Method("Stretch(anchorMin, anchorMax)", &R::Stretch)
      .Method("ScreenToLocalPoint(point)", &R::ScreenToLocalPoint);

  Declare<Element, engine::Component>("Engine.Element")
      .Property("rectTransform", &Element::GetRectTransform);
  Declare<Canvas, Element>("Engine.Canvas")
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Static("ForceUpdateCanvases", [] { CanvasStack::Get().Layout(); });
  Declare<CanvasScaler, Element>("Engine.CanvasScaler")
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Property("scaleFactor", &CanvasScaler::ScaleFactor);
}

void DeclareGraphics() {
  Declare<Graphic, Element>("Engine.Graphic")
      .Field("color", &Graphic::color)
      .Field("material", &Graphic::material)
      .Field("raycastTarget", &Graphic::raycastTarget);
  Declare<Image, Graphic>("Engine.Image")
      .Field("sprite", &Image::sprite)
      .Field("preserveAspect", &Image::preserveAspect);
  Declare<RectMask, Element>("Engine.RectMask");
}

void DeclareLayout() {
  using enum Alignment;
  DeclareEnum<Alignment>("Engine.Alignment", {{"UpperLeft", UpperLeft},
                                              {"UpperCenter", UpperCenter},
                                              {"UpperRight", UpperRight},
                                              {"MiddleLeft", MiddleLeft},
                                              {"MiddleCenter", MiddleCenter},
                                              {"MiddleRight", MiddleRight},
                                              {"LowerLeft", LowerLeft},
                                              {"LowerCenter", LowerCenter},
                                              {"LowerRight", LowerRight}});
  lua::DeclareValue<Padding>("Engine.Padding")
      .Constructor<int, int, int, int>("(left, right, top, bottom)")
      .Defaults(0, 0, 0, 0)
      .Field("left", &Padding::left)
      .Field("right", &Padding::right)
      .Field("top", &Padding::top)
      .Field("bottom", &Padding::bottom);

  Declare<LayoutElement, Element>("Engine.LayoutElement")
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight)
      .Field("ignoreLayout", &LayoutElement::ignoreLayout);
  Declare<LayoutGroup, Element>("Engine.LayoutGroup")
      .Field("padding", &LayoutGroup::padding)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
  Declare<HorizontalLayoutGroup, LayoutGroup>("Engine.HorizontalLayoutGroup");
  Declare<VerticalLayoutGroup, LayoutGroup>("Engine.VerticalLayoutGroup");
  Declare<ContentSizeFitter, Element>("Engine.ContentSizeFitter")
      .Field("fitWidth", &ContentSizeFitter::fitWidth)
      .Field("fitHeight", &ContentSizeFitter::fitHeight);
}

void DeclareEvents() {
  Declare<PointerEventData>("Engine.PointerEventData")
      .Constructor<>()
      .Transient("pointerId", &PointerEventData::pointerId)
      .Transient("position", &PointerEventData::position)
      .Transient("pressPosition", &PointerEventData::pressPosition)
      .Transient("delta", &PointerEventData::delta)
      .Transient("pressEventCamera", &PointerEventData::pressEventCamera);
  Declare<EventSystem>("Engine.EventSystem")
      .StaticProperty(
          "selected", [] { return EventSystem::Get().Selected(); },
          [](SceneObject* object) { EventSystem::Get().SetSelected(object); })
      .Static("Raycast(point)", [](Vector2 point) { return CanvasStack::Get().Raycast(point); });
}

void DeclareControls() {
  Declare<Selectable, Element>("Engine.Selectable")
      .Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("selectedColor", &Selectable::selectedColor)
      .Field("disabledColor", &Selectable::disabledColor)
      .Method("Select", &Selectable::Select);
  Declare<Button, Selectable>("Engine.Button")
      .Field("onClick", &Button::onClick)
      .Method("Click", &Button::Click);
  Declare<Scrollbar, Selectable>("Engine.Scrollbar")
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("vertical", &Scrollbar::vertical)
      .StoredProperty("value", &Scrollbar::Value, &Scrollbar::SetValue)
      .StoredProperty("size", &Scrollbar::Size, &Scrollbar::SetSize)
      .Field("onValueChanged", &Scrollbar::onValueChanged);
}

template <Axis axis>
void DeclareNormalizedPosition(const char* name) {
  lua::Extend<ScrollView>().Property(
      name, [](ScrollView& view) { return view.NormalizedPosition()[axis]; },
      [](ScrollView& view, float position) { view.SetNormalizedPosition(axis, position); });
}

void DeclareScrollView() {
  using enum MovementType;
  DeclareEnum<MovementType>(
      "Engine.MovementType",
      {{"Unrestricted", Unrestricted}, {"Elastic", Elastic}, {"Clamped", Clamped}});
  using V = ScrollView;
  Declare<V, Element>("Engine.ScrollView")
      .Field("content", &V::content)
      .Field("viewport", &V::viewport)
      .Field("horizontal", &V::horizontal)
      .Field("vertical", &V::vertical)
      .Field("movementType", &V::movementType)
      .Field("elasticity", &V::elasticity)
      .Field("inertia", &V::inertia)
      .Field("decelerationRate", &V::decelerationRate)
      .Field("horizontalScrollbar", &V::horizontalScrollbar)
      .Field("verticalScrollbar", &V::verticalScrollbar)
      .Transient("velocity", &V::velocity)
      .Field("onValueChanged", &V::onValueChanged)
      .Property("normalizedPosition", &V::NormalizedPosition)
      .Method("OnInitializePotentialDrag(eventData)", &V::OnInitializePotentialDrag)
      .Method("OnBeginDrag(eventData)", &V::OnBeginDrag)
      .Method("OnDrag(eventData)", &V::OnDrag)
      .Method("OnEndDrag(eventData)", &V::OnEndDrag);
  DeclareNormalizedPosition<Horizontal>("horizontalNormalizedPosition");
  DeclareNormalizedPosition<Vertical>("verticalNormalizedPosition");
}

void DeclarePackages() {
  using enum DestroyMethod;
  DeclareEnum<DestroyMethod>("Engine.DestroyMethod",
                             {{"Destroy", Destroy}, {"Unload", Unload}, {"None", None}});
  Declare<UIPackage>("Engine.UIPackage")
      .Static("AddPackage(descFilePath)",
              [](const std::string& path) { return UIPackage::AddPackage(path); })
      .Static("AddPackage(descFilePath, loader)",
              [](const std::string& path, UIPackage::LoadResource loader) {
                return UIPackage::AddPackage(path, std::move(loader));
              })
      .Static("GetByName(name)", &UIPackage::GetByName)
      .Static("RemovePackage(name)", &UIPackage::RemovePackage)
      .Property("name", &UIPackage::Name)
      .Method("GetItemAsset(item, type)", &UIPackage::GetItemAsset)
      .Method("CreateObject(item, parent)", &UIPackage::CreateObject);
}

}  // namespace

void DeclareTypes() {
  DeclareCanvases();
  DeclareGraphics();
  DeclareLayout();
  DeclareEvents();
  DeclareControls();
  DeclareScrollView();
  DeclarePackages();
}

}  // namespace tamrik::canvas
