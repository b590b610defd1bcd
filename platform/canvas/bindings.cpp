/*
 * Describes the interface system to Lua: for each type its name, base, members and help text.
 * `DeclareTypes` runs one function for each group of types, and each function builds chains in
 * which a `Describe` belongs to the member just before it and a `DescribeType` to the whole type.
 * Most members are bound straight to C++ members; lambdas stand in where a call needs a system's
 * instance, a default argument or one axis of a pair. A base declared here comes before the types
 * that name it, through the order of the calls as well as within each function.
 */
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

// `Element` is declared here, so this group has to stay ahead of the graphics, layout and control
// groups if bases are to come before the types derived from them.
void DeclareCanvases() {
  using R = RectTransform;
  // The offsets and `sizeDelta` are views of the same rectangle. In a parent 800 wide, anchors at
  // 0 and 1 with x offsets of 10 and -10 put the edges at 10 and 790: the width is 780 and
  // `sizeDelta.x` is -20. A pointer to a member function carries no default arguments, so the
  // `Stretch` without arguments is a lambda that makes the call, while the one with anchors is
  // bound directly.
  Declare<R, engine::Component>("Engine.RectTransform")
      .DescribeType(
          "An object's rectangle within its parent's, beside its transform: the two share the "
          "local x and y, so moving either moves both. Interface units are the screen's pixels, or "
          "a `CanvasScaler`'s.")
      .StoredProperty("anchorMin", &R::AnchorMin, &R::SetAnchorMin)
      .Describe(
          "The bottom left corner of the part of the parent's rectangle that this one follows, as "
          "shares of it: (0, 0) its bottom left, (1, 1) its top right.")
      .StoredProperty("anchorMax", &R::AnchorMax, &R::SetAnchorMax)
      .Describe("The top right corner of that part, as shares of the parent's rectangle.")
      .StoredProperty("pivot", &R::Pivot, &R::SetPivot)
      .Describe(
          "The point of this rectangle, as shares of it, that is the object's origin; it turns and "
          "scales about it.")
      .StoredProperty("offsetMin", &R::OffsetMin, &R::SetOffsetMin)
      .Describe(
          "From the bottom left anchor to the rectangle's bottom left corner; setting it leaves "
          "`offsetMax`.")
      .StoredProperty("offsetMax", &R::OffsetMax, &R::SetOffsetMax)
      .Describe("From the top right anchor to the rectangle's top right corner.")
      .StoredProperty("sizeDelta", &R::SizeDelta, &R::SetSizeDelta)
      .Describe(
          "How much larger the rectangle is than the space between its anchors: its size, where "
          "the anchors meet.")
      .StoredProperty("anchoredPosition", &R::AnchoredPosition, &R::SetAnchoredPosition)
      .Describe("From the point between the anchors that matches the pivot, to the pivot.")
      .Property("rect", &R::GetRect)
      .Describe("In the object's own space, as laid out last.")
      .Method("Stretch", [](R& self) { self.Stretch(); })
      .Describe("Fills the parent's rectangle: anchors (0, 0) and (1, 1), no offsets.")
      .Method("Stretch(anchorMin, anchorMax)", &R::Stretch)
      .Describe("Sets the anchors and fills the space between them.")
      .Method("ScreenToLocalPoint(point)", &R::ScreenToLocalPoint)
      .Describe(
          "Where a point of the screen, in pixels from the bottom left, lies in the rectangle's "
          "own space.");

  // The base, directly or through another type, of the other components declared in these
  // functions, `RectTransform` apart. They take `rectTransform` from here, so it is not repeated
  // on them.
  Declare<Element, engine::Component>("Engine.Element")
      .DescribeType(
          "A component of the interface; its object gets a `RectTransform` when it first runs.")
      .Property("rectTransform", &Element::GetRectTransform);
  // `sortingOrder` is a plain number that the canvas stack reads afresh whenever it draws or looks
  // for a touch, so a change needs no notice; equal numbers fall back on the instance ids.
  // `ForceUpdateCanvases` is static because it works on the whole stack: it fits each running root
  // canvas to the screen and then flushes the layout queue, the same step that precedes drawing.
  Declare<Canvas, Element>("Engine.Canvas")
      .DescribeType(
          "The root of an interface: it covers the screen, over what the cameras see, and its "
          "coordinates are the screen's pixels. One within another canvas has no effect.")
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Describe("The higher is drawn later and touched first.")
      .Static("ForceUpdateCanvases", [] { CanvasStack::Get().Layout(); })
      .Describe(
          "Lays out now what has changed, for code that must know the outcome within the frame; "
          "otherwise layout runs once a frame, before drawing.");
  // On a screen of 1600 × 900 with the default reference, the ratios are 2 and 1.5. A match of 0
  // gives a scale of 2 and a canvas of 800 × 450 units; 1 gives 1.5 and about 1067 × 600; 0.5
  // gives the geometric mean, about 1.73. `scaleFactor` has a getter alone, as it is worked out
  // from the two fields and the screen at each reading.
  Declare<CanvasScaler, Element>("Engine.CanvasScaler")
      .DescribeType(
          "Scales the canvas on its object, so that a design for one resolution suits any screen.")
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Describe("The resolution designed for; 800 × 600 by default.")
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Describe(
          "0 keeps the reference width across the screen, 1 the reference height; between, a "
          "blend.")
      .Property("scaleFactor", &CanvasScaler::ScaleFactor)
      .Describe("Screen pixels to a unit of the canvas.");
}

// These are the types that the canvas stack looks for as it walks the hierarchy: graphics to draw
// or touch, and masks that narrow the area for both.
void DeclareGraphics() {
  // Drawing and touching share one walk, in which an object's own graphics come before its
  // children's. The last one drawn at a point is therefore the one touched there. With
  // `raycastTarget` false a graphic is still drawn, but the search passes over it and keeps what
  // it found below.
  Declare<Graphic, Element>("Engine.Graphic")
      .DescribeType(
          "An element that is seen and touched. Those of a canvas are drawn in the order of its "
          "hierarchy, later children over earlier ones.")
      .Field("color", &Graphic::color)
      .Field("material", &Graphic::material)
      .Describe("If set, it gives the blending and a further tint.")
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Describe("Touches on its rectangle stop here; false lets them through to what lies below.");
  // With borders of 10 pixels left and right, a sprite 30 pixels wide in a rectangle 100 units
  // wide keeps its two 10-unit edges, and its middle stretches from 10 to 80. With
  // `preserveAspect`, a sprite of 200 × 100 in a rectangle of 300 × 300 covers 300 × 150, with 75
  // units free above and below.
  Declare<Image, Graphic>("Engine.Image")
      .DescribeType(
          "Fills its rectangle with a sprite, or with plain colour if it has none. The sprite's "
          "border keeps its size, one unit for each pixel, and the middle stretches.")
      .Field("sprite", &Image::sprite)
      .Field("preserveAspect", &Image::preserveAspect)
      .Describe(
          "The sprite keeps its proportions, as large as fits, in the middle of the rectangle.");
  // A mask within a mask can narrow the visible area but not widen it, since the two areas are
  // intersected. A square mask of side 100 turned by 45 degrees clips to an upright square of
  // about 141. A mask that is not running clips nothing.
  Declare<RectMask, Element>("Engine.RectMask")
      .DescribeType(
          "Nothing on or below its object is seen or touched outside its rectangle; a turned mask "
          "clips to the upright rectangle around it.");
}

// `Alignment` and `Padding` come first because `LayoutGroup` has fields of those types.
void DeclareLayout() {
  using enum Alignment;
  // The list pairs names with values, but the order within the C++ enum carries meaning:
  // `LeadingShare` takes the column from the value modulo 3 and the row from its third.
  // `MiddleRight` is 5, which gives (1, 0.5): all of the spare width goes to the left and half of
  // the spare height above. A value added or moved in the enum would break that sum.
  DeclareEnum<Alignment>("Engine.Alignment", {{"UpperLeft", UpperLeft},
                                              {"UpperCenter", UpperCenter},
                                              {"UpperRight", UpperRight},
                                              {"MiddleLeft", MiddleLeft},
                                              {"MiddleCenter", MiddleCenter},
                                              {"MiddleRight", MiddleRight},
                                              {"LowerLeft", LowerLeft},
                                              {"LowerCenter", LowerCenter},
                                              {"LowerRight", LowerRight}});
  // The arguments come as the two horizontal sides and then the two vertical ones, not round the
  // rectangle. (10, 20, 0, 0) in a group 100 wide leaves 70 for the children.
  lua::DeclareValue<Padding>("Engine.Padding")
      .DescribeType("Room kept free inside a layout group's edges, in units.")
      .Constructor<int, int, int, int>("(left, right, top, bottom)")
      .Defaults(0, 0, 0, 0)
      .Field("left", &Padding::left)
      .Field("right", &Padding::right)
      .Field("top", &Padding::top)
      .Field("bottom", &Padding::bottom);

  // Zero and a negative number differ: a `preferredWidth` of 0 asks for no width, while -1 leaves
  // the question to the object's content. The sizes are independent of one another, so an object
  // can state a minimum width and let its content decide the rest.
  Declare<LayoutElement, Element>("Engine.LayoutElement")
      .DescribeType(
          "States the room its object needs in a layout group; a size left negative (the default) "
          "stays as the object's content asks.")
      .Field("minWidth", &LayoutElement::minWidth)
      .Describe(
          "A negative value, as by default, leaves it to the object's content; so do the other "
          "five sizes.")
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Describe("What it asks for once every child has its minimum.")
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Describe("Its weight when room is left over; 0 takes none.")
      .Field("flexibleHeight", &LayoutElement::flexibleHeight)
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Describe("The group that it is in leaves it alone.");
  // Take two children with a minimum of 50 and a preferred width of 100 each, no padding and no
  // spacing. In 150 units both get 75, halfway to what they prefer. In 260 both reach 100 and 60
  // are left; with flexible weights of 1 and 3 these go out as 15 and 45, so the widths are 115
  // and 145. With no flexible child the 60 stay free, and `childAlignment` decides on which side.
  Declare<LayoutGroup, Element>("Engine.LayoutGroup")
      .DescribeType(
          "Sizes its object's active children and lines them up, from the left or from the top. "
          "Each child gets its minimum; further room takes all of them towards their preferred "
          "sizes at an equal pace; what is left goes to the flexible ones by their weights.")
      .Field("padding", &LayoutGroup::padding)
      .Describe("Room kept free inside the group's edges.")
      .Field("spacing", &LayoutGroup::spacing)
      .Describe("Between two children, in units.")
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Describe("Where the children sit when they fill less than the group.")
      .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
      .Describe("Every child counts as flexible along the width.")
      .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight)
      .Describe("Every child counts as flexible along the height.");
  // This type and the next add no members of their own: what a script can set on them comes from
  // `LayoutGroup`, and a member added there reaches both.
  Declare<HorizontalLayoutGroup, LayoutGroup>("Engine.HorizontalLayoutGroup");
  Declare<VerticalLayoutGroup, LayoutGroup>("Engine.VerticalLayoutGroup");
  // The two flags work apart, so a list can take its height from its rows with `fitHeight` while
  // its width still follows its anchors.
  Declare<ContentSizeFitter, Element>("Engine.ContentSizeFitter")
      .DescribeType(
          "Gives its object the size that it prefers, as the content of a scroll view needs.")
      .Field("fitWidth", &ContentSizeFitter::fitWidth)
      .Describe("Gives the object its preferred width; `fitHeight` its preferred height.")
      .Field("fitHeight", &ContentSizeFitter::fitHeight);
}

void DeclareEvents() {
  // It has a constructor without arguments, so a script can make one itself, for instance to call
  // a scroll view's handlers. The deltas of a drag add up to the whole way from the press: pressed
  // at (100, 100) and first dragged at (112, 100), the first delta is (12, 0), not just the last
  // small step.
  Declare<PointerEventData>("Engine.PointerEventData")
      .DescribeType(
          "What `OnPointerDown`, `OnDrag` and the other pointer functions of a component receive. "
          "Positions are in the screen's pixels.")
      .Constructor<>()
      .Transient("pointerId", &PointerEventData::pointerId)
      .Describe("The finger; the mouse is 0.")
      .Transient("position", &PointerEventData::position)
      .Describe("Where the pointer is now.")
      .Transient("pressPosition", &PointerEventData::pressPosition)
      .Describe("Where the pointer went down.")
      .Transient("delta", &PointerEventData::delta)
      .Describe("Since this pointer's last event; at the beginning of a drag, since the press.")
      .Transient("pressEventCamera", &PointerEventData::pressEventCamera)
      .Describe("Nil for a canvas, which lies on the screen.");
  // Declared with static members alone, so scripts need no instance. The lambdas ask for the
  // system at each call and hold no pointer to it between calls. `Raycast` is answered by the
  // canvas stack, which knows the drawing order; the event system itself is asked just for the
  // selection.
  Declare<EventSystem>("Engine.EventSystem")
      .StaticProperty(
          "selected", [] { return EventSystem::Get().Selected(); },
          [](SceneObject* object) { EventSystem::Get().SetSelected(object); })
      .Describe(
          "The control that has the selected look; a press takes the selection, or clears it.")
      .Static("Raycast(point)", [](Vector2 point) { return CanvasStack::Get().Raycast(point); })
      .Describe(
          "The object of the topmost graphic that takes touches at that screen point, or nil.");
}

// `Selectable` comes first, as the base of the two controls after it, which take its colours,
// `interactable` and `Select` from there.
void DeclareControls() {
  // `normalColor` and `selectedColor` are both white by default, so a selected control looks as it
  // does at rest until one of them is set. The selection itself is kept by the event system, not
  // here.
  Declare<Selectable, Element>("Engine.Selectable")
      .DescribeType("A control. A press selects it, and it tints its graphic to show its state.")
      .Field("interactable", &Selectable::interactable)
      .Describe("False shows `disabledColor` and ignores presses.")
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Describe("The graphic it tints; with none, the graphic on its own object.")
      .Field("normalColor", &Selectable::normalColor)
      .Describe("Tints the target graphic at rest; white by default.")
      .Field("pressedColor", &Selectable::pressedColor)
      .Describe("While a pointer holds it; a light grey by default.")
      .Field("selectedColor", &Selectable::selectedColor)
      .Describe("While it is `EventSystem.selected`; white by default.")
      .Field("disabledColor", &Selectable::disabledColor)
      .Describe("While it is not interactable; a half-transparent grey by default.")
      .Method("Select", &Selectable::Select)
      .Describe("Makes it `EventSystem.selected`, with the selected look.");
  // A press that slides off the button before it ends raises nothing. `Click` needs no pointer but
  // keeps the other conditions, so on a disabled button it does nothing either.
  Declare<Button, Selectable>("Engine.Button")
      .Field("onClick", &Button::onClick)
      .Describe("Raised when a pointer goes up over the button it went down on.")
      .Method("Click", &Button::Click)
      .Describe("Raises `onClick` as a press would, if the button is running and interactable.");
  // `value` and `size` go through setters, unlike the plain fields beside them. On a track 200
  // units long, a `size` of 0.25 makes a handle of 50 and leaves 150 to slide in: `value` 0 puts
  // its near edge at 0 and `value` 1 puts it at 150.
  Declare<Scrollbar, Selectable>("Engine.Scrollbar")
      .DescribeType(
          "A handle that slides within its parent's rectangle; a press beside the handle brings it "
          "there.")
      .Field("handleRect", &Scrollbar::handleRect)
      .Describe("The handle, sized and placed by `size` and `value` within its parent.")
      .Field("vertical", &Scrollbar::vertical)
      .Describe("Slides from the bottom up instead of from the left.")
      .StoredProperty("value", &Scrollbar::Value, &Scrollbar::SetValue)
      .Describe("From 0 at the left or the bottom to 1.")
      .StoredProperty("size", &Scrollbar::Size, &Scrollbar::SetSize)
      .Describe("The share of the track that the handle covers.")
      .Field("onValueChanged", &Scrollbar::onValueChanged)
      .Describe("Raised with the new value when it changes.");
}

// The axis is a template argument, hence a constant that both lambdas can use without capturing
// it. The declaration is returned so that the caller can add the description, which differs for
// the two axes. It extends `ScrollView`, so it is called after that type is declared.
template <Axis axis>
lua::Declaration<ScrollView> DeclareNormalizedPosition(const char* name) {
  // Reading works out both axes and picks one; writing passes the axis on, so the other axis is
  // not set.
  return lua::Extend<ScrollView>().Property(
      name, [](ScrollView& view) { return view.NormalizedPosition()[axis]; },
      [](ScrollView& view, float position) { view.SetNormalizedPosition(axis, position); });
}

// The enum comes before the type that has a field of it, and the two properties for single axes
// come last, as they extend that type.
void DeclareScrollView() {
  using enum MovementType;
  DeclareEnum<MovementType>(
      "Engine.MovementType",
      {{"Unrestricted", Unrestricted}, {"Elastic", Elastic}, {"Clamped", Clamped}});
  using V = ScrollView;
  // If the content is 1000 units high and the viewport 400, there are 600 to scroll, and a
  // normalized position of 0.5 hides 300 at either end. A fling at 1000 units a second with the
  // default `decelerationRate` is down to 135 after one second and about 18 after two. The four
  // handlers form one gesture, so a component that passes drags on should pass on all four, in the
  // order in which it receives them.
  Declare<V, Element>("Engine.ScrollView")
      .DescribeType(
          "Moves its content under a finger and lets it coast afterwards, by unscaled time. It "
          "neither clips nor catches touches itself: give its object a `RectMask` and an `Image`.")
      .Field("content", &V::content)
      .Describe("The rectangle that moves under the finger; usually a child of the viewport.")
      .Field("viewport", &V::viewport)
      .Describe("The rectangle through which the content is seen; with none, its own.")
      .Field("horizontal", &V::horizontal)
      .Describe("Whether the content moves along x; `vertical` along y.")
      .Field("vertical", &V::vertical)
      .Field("movementType", &V::movementType)
      .Describe(
          "What happens at the ends: `Elastic` pulls the content back, `Clamped` stops it, "
          "`Unrestricted` lets it go.")
      .Field("elasticity", &V::elasticity)
      .Describe("About how many seconds the way back from beyond an end takes; 0.1 by default.")
      .Field("inertia", &V::inertia)
      .Describe("Lets the content coast after a fling, slowing by `decelerationRate`.")
      .Field("decelerationRate", &V::decelerationRate)
      .Describe("The share of its speed that a fling keeps a second later; 0.135 by default.")
      .Field("horizontalScrollbar", &V::horizontalScrollbar)
      .Describe("Shows and sets `horizontalNormalizedPosition`; nil for none.")
      .Field("verticalScrollbar", &V::verticalScrollbar)
      .Describe("Shows and sets `verticalNormalizedPosition`; nil for none.")
      .Transient("velocity", &V::velocity)
      .Describe("Of the content, in units a second.")
      .Field("onValueChanged", &V::onValueChanged)
      .Describe(
          "Raised with `normalizedPosition` in the late update of a frame in which the content has "
          "moved, or it or the view has been resized.")
      .Property("normalizedPosition", &V::NormalizedPosition)
      .Describe(
          "(0, 0) shows the content's bottom left and (1, 1) its top right; 0 along an axis with "
          "nothing to scroll.")
      .Method("OnInitializePotentialDrag(eventData)", &V::OnInitializePotentialDrag)
      .Describe(
          "The pointer handlers, for a component that passes drags on to the view, as "
          "`ScrollViewEx` does.")
      .Method("OnBeginDrag(eventData)", &V::OnBeginDrag)
      .Method("OnDrag(eventData)", &V::OnDrag)
      .Method("OnEndDrag(eventData)", &V::OnEndDrag);
  // `normalizedPosition` is declared with a getter alone; a script moves the content through this
  // property and the next, one axis at a time.
  DeclareNormalizedPosition<Horizontal>("horizontalNormalizedPosition")
      .Describe(
          "0 while the view shows the content's left end, 1 at its right end; setting it moves the "
          "content at once and stops it along that axis.");
  // Counted from the bottom, as y is: a list that is read from the top shows its beginning at 1,
  // not at 0.
  DeclareNormalizedPosition<Vertical>("verticalNormalizedPosition")
      .Describe("0 at the content's bottom end, 1 at its top end.");
}

void DeclarePackages() {
  using enum DestroyMethod;
  // The choice is made for each resource by the loader, and it counts when the package is removed:
  // items marked `Destroy` are destroyed then, and the other two values keep them out of that.
  DeclareEnum<DestroyMethod>("Engine.DestroyMethod",
                             {{"Destroy", Destroy}, {"Unload", Unload}, {"None", None}});
  // Adding goes by path, while finding and removing go by the name inside the description. If
  // "UI/Main.package.json" gives the name "Shop", `AddPackage` takes "UI/Main" but `GetByName` and
  // `RemovePackage` take "Shop". Adding the same path again gives the existing package; another
  // path whose description gives a name in use is an error.
  Declare<UIPackage>("Engine.UIPackage")
      .DescribeType(
          "A named set of interface templates and their assets. The package at \"UI/Main\" is "
          "described by \"UI/Main.package.json\", which holds its \"name\" and its \"items\": file "
          "names in the same folder, by item name. Items load on first use; unloading the engine "
          "removes every package.")
      .Static("AddPackage(descFilePath)",
              [](const std::string& path) { return UIPackage::AddPackage(path); })
      .Describe(
          "From the engine's built-in resources, which the host puts in the files folder's "
          "\"resources\".")
      .Static("AddPackage(descFilePath, loader)",
              [](const std::string& path, UIPackage::LoadResource loader) {
                // The loader is taken by value and moved on, which saves a copy. Items load on
                // first use, so it can be called long after this call has returned, and what it
                // captures must last as long.
                return UIPackage::AddPackage(path, std::move(loader));
              })
      .Describe(
          "`loader(name, extension, type)` gives each resource and a `DestroyMethod`. Gives the "
          "package already there for that path; a missing or malformed description, or a name that "
          "is taken, is an error and adds nothing.")
      .Static("GetByName(name)", &UIPackage::GetByName)
      .Describe("By the \"name\" that its description gives; nil if none is added.")
      .Static("RemovePackage(name)", &UIPackage::RemovePackage)
      .Describe(
          "Destroys the loaded items whose `DestroyMethod` is `Destroy`; a name not added is an "
          "error.")
      .Property("name", &UIPackage::Name)
      .Method("GetItemAsset(item, type)", &UIPackage::GetItemAsset)
      .Describe(
          "Loads the item as an asset of that class on first use and keeps it; an item the package "
          "lacks is an error.")
      .Method("CreateObject(item, parent)", &UIPackage::CreateObject)
      .Describe("An instance of an item that is a template, under `parent`.");
}

}  // namespace

// The order matters to the declarations: `DeclareCanvases` brings `Element`, the graphics group
// brings the `Graphic` that a control tints, and the controls bring the `Scrollbar` that a scroll
// view refers to.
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
