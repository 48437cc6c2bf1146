/*
 * Turns the JSON fields of prefab components into configured UI widgets. RegisterUIComponents
 * binds each type name to a loader, which pulls its fields from a FieldReader; shared loaders
 * cover what graphics, selectables and layout groups have in common. Setters and range checks run
 * only when a read reports success, so values a widget already holds are not checked again.
 * Several checks run after the member was written, so a component whose loader threw may be half
 * filled.
 */
#include "engine/ui/UIComponents.h"

#include "engine/render/FieldReaders.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/Palette.h"
#include "engine/render/RecipeError.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/VirtualStick.h"

namespace engine {

// Befriended by the widgets whose references live in private members.
struct UIComponentLoaders {
  // The parameter is written engine::Toggle because inside this struct the plain name means the
  // function, not the class; ScrollRect needs the same.
  static void Toggle(engine::Toggle& c, FieldReader& f);
  static void ScrollRect(engine::ScrollRect& c, FieldReader& f);
};

namespace {

std::string Quoted(std::string_view s) {
  return "'" + std::string(s) + "'";
}

// Maps a name through `names`; `out` changes only on a match. Accepted names are collected during
// the same scan, so by the time an unknown name reaches the throw, the message covers the whole
// table.
template <typename E>
bool ReadEnum(FieldReader& f, const char* key, E& out,
              std::initializer_list<std::pair<std::string_view, E>> names) {
  std::string name;
  if (!f.Read(key, name)) return false;
  std::string known;
  for (const auto& [n, value] : names) {
    if (n == name) {
      out = value;
      return true;
    }
    known += (known.empty() ? "" : ", ") + std::string(n);
  }
  throw f.Error(key, "unknown value " + Quoted(name) + " (expected one of " + known + ")");
}

void ReadAnchor(FieldReader& f, const char* key, TextAnchor& out) {
  std::string name;
  if (!f.Read(key, name)) return;
  if (auto a = ParseTextAnchor(name)) {
    out = *a;
    return;
  }
  throw f.Error(key, "unknown alignment " + Quoted(name) + " (UpperLeft … LowerRight)");
}

// Accepts three shapes. A number sets the four sides, an array of exactly four gives left, right,
// top, bottom, and an object changes just the sides it names. For example {"left": 8} over a
// padding of 2 leaves right, top and bottom at 2.
void ReadPadding(FieldReader& f, Padding& out) {
  Json j;
  if (!f.Read("padding", j)) return;
  auto number = [&](const Json& v) {
    if (!v.is_number()) throw f.Error("padding", "padding values must be numbers");
    return v.get<float>();
  };
  if (j.is_number()) {
    const float v = j.get<float>();
    out = Padding{v, v, v, v};
  } else if (j.is_array() && j.size() == 4) {
    out = Padding{number(j[0]), number(j[1]), number(j[2]), number(j[3])};
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      // Checked before the key is looked at, so an unknown key with a text value is reported as a
      // non-number.
      const float v = number(*it);
      if (it.key() == "left") {
        out.left = v;
      } else if (it.key() == "right") {
        out.right = v;
      } else if (it.key() == "top") {
        out.top = v;
      } else if (it.key() == "bottom") {
        out.bottom = v;
      } else {
        throw f.Error("padding/" + it.key(), "unknown field");
      }
    }
  } else {
    throw f.Error("padding", "expected a number, [left, right, top, bottom] or {left, right, top, bottom}");
  }
}

// One scratch vector serves the five fields; that works because each setter is guarded by its own
// read, so a value left from the previous field is not applied.
void LoadRect(RectTransform& rt, FieldReader& f) {
  Vector2 v;
  if (ReadVector2(f, "anchorMin", v)) rt.SetAnchorMin(v);
  if (ReadVector2(f, "anchorMax", v)) rt.SetAnchorMax(v);
  if (ReadVector2(f, "pivot", v)) rt.SetPivot(v);
  if (ReadVector2(f, "anchoredPosition", v)) rt.SetAnchoredPosition(v);
  if (ReadVector2(f, "sizeDelta", v)) rt.SetSizeDelta(v);
  bool clip = false;
  if (f.Read("clipChildren", clip)) rt.SetClipChildren(clip);
}

// Configures the transform the object already has instead of adding a component: an existing
// RectTransform is reused, a plain Transform is swapped for one, and the fields are then loaded
// into it.
Component* CreateRect(GameObject& go, FieldReader& f) {
  auto* rt = dynamic_cast<RectTransform*>(go.transform());
  if (rt == nullptr) {
    // The swap is allowed only while the object holds a single component; once others have been
    // added it throws.
    if (go.components().size() != 1) {
      throw f.Error("type", "RectTransform must come first in \"components\" (it replaces the Transform)");
    }
    rt = go.SetTransformType<RectTransform>();
  }
  LoadRect(*rt, f);
  return rt;
}

void LoadGraphic(Graphic& g, FieldReader& f) {
  ReadColor(f, "color", g.color);
  f.Read("raycastTarget", g.raycastTarget);
}

void LoadImage(Image& c, FieldReader& f) {
  LoadGraphic(c, f);
  std::string sprite;
  if (f.Read("sprite", sprite)) c.SetSpriteByName(sprite);
  ReadEnum(f, "imageType", c.type, {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  // Has to be read before fillOrigin, since the method decides both the numeric range and the
  // meaning of the names.
  ReadEnum(f, "fillMethod", c.fillMethod,
           {{"Horizontal", FillMethod::Horizontal},
            {"Vertical", FillMethod::Vertical},
            {"Radial360", FillMethod::Radial360}});
  // An integer is taken as the origin itself; anything else, a missing field included, goes to the
  // name tables.
  if (f.Has("fillOrigin") && f.raw()["fillOrigin"].is_number_integer()) {
    f.Read("fillOrigin", c.fillOrigin);
    // The limit matches the tables below: four origins for Radial360, two otherwise. An origin of
    // 2 therefore passes with Radial360 and throws with Horizontal.
    const int max = c.fillMethod == FillMethod::Radial360 ? 3 : 1;
    if (c.fillOrigin < 0 || c.fillOrigin > max)
      throw f.Error("fillOrigin", "out of range for the fill method");
  } else {
    // The same name can mean different numbers: "Top" is 1 for Vertical but 2 for Radial360, and
    // "Left" is 0 for Horizontal but 3 for Radial360.
    switch (c.fillMethod) {
      case FillMethod::Horizontal:
        ReadEnum(f, "fillOrigin", c.fillOrigin, {{"Left", 0}, {"Right", 1}});
        break;
      case FillMethod::Vertical:
        ReadEnum(f, "fillOrigin", c.fillOrigin, {{"Bottom", 0}, {"Top", 1}});
        break;
      case FillMethod::Radial360:
        ReadEnum(f, "fillOrigin", c.fillOrigin, {{"Bottom", 0}, {"Right", 1}, {"Top", 2}, {"Left", 3}});
        break;
    }
  }
  if (f.Read("fillAmount", c.fillAmount) && (c.fillAmount < 0 || c.fillAmount > 1)) {
    throw f.Error("fillAmount", "must be within 0..1");
  }
  f.Read("fillClockwise", c.fillClockwise);
  f.Read("preserveAspect", c.preserveAspect);
}

void LoadText(Text& c, FieldReader& f) {
  LoadGraphic(c, f);
  f.Read("text", c.text);
  if (f.Read("fontSize", c.fontSize) && c.fontSize <= 0) throw f.Error("fontSize", "must be positive");
  f.Read("bold", c.bold);
  ReadAnchor(f, "alignment", c.alignment);
  f.Read("wrap", c.wrap);
}

// Shared by Button and Toggle. The interactable flag goes through its setter, while the other
// fields are written straight into the members.
void LoadSelectable(Selectable& c, FieldReader& f) {
  bool interactable = true;
  if (f.Read("interactable", interactable)) c.SetInteractable(interactable);
  ReadEnum(f, "transition", c.transition,
           {{"None", Transition::None},
            {"ColorTint", Transition::ColorTint},
            {"Scale", Transition::Scale},
            {"ColorTintAndScale", Transition::ColorTintAndScale}});
  ReadColor(f, "normalColor", c.normalColor);
  ReadColor(f, "focusedColor", c.focusedColor);
  ReadColor(f, "pressedColor", c.pressedColor);
  ReadColor(f, "disabledColor", c.disabledColor);
  f.Read("pressedScale", c.pressedScale);
  f.ReadRef("targetGraphic", c.targetGraphic);
}

void LoadCanvas(Canvas& c, FieldReader& f) {
  f.Read("sortOrder", c.sortOrder);
  f.Read("navigation", c.navigation);
  Vector2 res;
  if (ReadVector2(f, "referenceResolution", res)) {
    // Checked before the setter runs, so [1280, 0] throws and the canvas keeps its earlier
    // resolution.
    if (res.x <= 0 || res.y <= 0) throw f.Error("referenceResolution", "must be positive");
    c.SetReferenceResolution(res);
  }
}

void LoadCanvasGroup(CanvasGroup& c, FieldReader& f) {
  if (f.Read("alpha", c.alpha) && (c.alpha < 0 || c.alpha > 1)) throw f.Error("alpha", "must be within 0..1");
  f.Read("interactable", c.interactable);
  f.Read("blocksRaycasts", c.blocksRaycasts);
}

void LoadLayoutCommon(LayoutGroup& c, FieldReader& f) {
  ReadPadding(f, c.padding);
  ReadAnchor(f, "childAlignment", c.childAlignment);
  f.Read("fitContentHeight", c.fitContentHeight);
  f.Read("frozen", c.frozen);
}

void LoadVertical(VerticalLayoutGroup& c, FieldReader& f) {
  LoadLayoutCommon(c, f);
  f.Read("spacing", c.spacing);
  f.Read("childControlWidth", c.childControlWidth);
}

void LoadGrid(GridLayoutGroup& c, FieldReader& f) {
  LoadLayoutCommon(c, f);
  if (ReadVector2(f, "cellSize", c.cellSize) && (c.cellSize.x <= 0 || c.cellSize.y <= 0)) {
    throw f.Error("cellSize", "must be positive");
  }
  ReadVector2(f, "spacing", c.spacing);
  if (f.Read("constraintCount", c.constraintCount) && c.constraintCount < 0) {
    throw f.Error("constraintCount", "must be 0 (flexible) or more");
  }
}

void LoadStick(VirtualStick& c, FieldReader& f) {
  f.ReadRef("knob", c.knob);
  if (f.Read("radius", c.radius) && c.radius < 0) throw f.Error("radius", "must not be negative");
  // The range is half-open: 0 passes and 1 throws.
  if (f.Read("deadZone", c.deadZone) && (c.deadZone < 0 || c.deadZone >= 1)) {
    throw f.Error("deadZone", "must be within 0..0.99");
  }
}

void LoadTouchButton(TouchButton& c, FieldReader& f) {
  f.Require("control", c.control);
  if (c.control.empty()) throw f.Error("control", "needs a control name such as \"ATK\"");
  ReadColor(f, "pressedColor", c.pressedColor);
}

}  // namespace

// Loads the Selectable fields first, then writes isOn_ and group_ directly into the private
// members, without calling a setter for either.
void UIComponentLoaders::Toggle(engine::Toggle& c, FieldReader& f) {
  LoadSelectable(c, f);
  f.Read("isOn", c.isOn_);
  f.ReadRef("group", c.group_);
  f.ReadRef("graphic", c.graphic);
}

void UIComponentLoaders::ScrollRect(engine::ScrollRect& c, FieldReader& f) {
  f.ReadRef("content", c.content_);
  f.ReadRef("viewport", c.viewport_);
  f.Read("scrollSensitivity", c.scrollSensitivity);
  f.Read("inertia", c.inertia);
  if (f.Read("decelerationRate", c.decelerationRate) && (c.decelerationRate < 0 || c.decelerationRate >= 1)) {
    throw f.Error("decelerationRate", "must be within 0..1");
  }
}

// RectTransform needs a factory because CreateRect itself decides whether to reuse or replace the
// transform, and returns the result. The other types register a loader that fills in a component
// it is handed. The strings are the type names prefabs use, so renaming one breaks prefabs that
// mention it.
void RegisterUIComponents() {
  ComponentRegistry& r = ComponentRegistry::I();
  r.RegisterFactory("RectTransform", CreateRect);
  r.Register<Canvas>("Canvas", LoadCanvas);
  r.Register<CanvasGroup>("CanvasGroup", LoadCanvasGroup);
  r.Register<Image>("Image", LoadImage);
  r.Register<Text>("Text", LoadText);
  // A button loads no fields beyond the shared ones; the lambda only adapts the parameter type
  // from Button to Selectable.
  r.Register<Button>("Button", [](Button& c, FieldReader& f) { LoadSelectable(c, f); });
  r.Register<Toggle>("Toggle", UIComponentLoaders::Toggle);
  r.Register<ToggleGroup>("ToggleGroup",
                          [](ToggleGroup& c, FieldReader& f) { f.Read("allowSwitchOff", c.allowSwitchOff); });
  r.Register<ScrollRect>("ScrollRect", UIComponentLoaders::ScrollRect);
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup", LoadVertical);
  r.Register<GridLayoutGroup>("GridLayoutGroup", LoadGrid);
  r.Register<VirtualStick>("VirtualStick", LoadStick);
  r.Register<TouchButton>("TouchButton", LoadTouchButton);
}

}  // namespace engine
