#pragma once
// Registers the UI component types for prefabs. Field names follow the members of each class;
// vectors are [x, y], colours "#rrggbb" / "#rrggbbaa" or [r, g, b(, a)] in 0..1, references are
// paths inside the prefab ("Viewport/Content"). Enum values are written by name.
//
//   {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
//    "anchoredPosition": [40, -40], "sizeDelta": [200, 88], "clipChildren": false}
//   — must come first in "components": it replaces the object's plain Transform.
//   Canvas {sortOrder, referenceResolution, navigation}
//   CanvasGroup {alpha, interactable, blocksRaycasts}
//   Image {color, raycastTarget, sprite, imageType: Simple|Filled,
//          fillMethod: Horizontal|Vertical|Radial360, fillOrigin: Left|Right|Bottom|Top or 0..3,
//          fillAmount, fillClockwise, preserveAspect}
//   Text {text, fontSize, bold, color, alignment: UpperLeft…LowerRight, wrap, raycastTarget}
//   Button / Toggle {interactable, transition: None|ColorTint|Scale|ColorTintAndScale, normalColor,
//          focusedColor, pressedColor, disabledColor, pressedScale, targetGraphic}
//   Toggle also {isOn, group, graphic}; ToggleGroup {allowSwitchOff}
//   ScrollRect {content, viewport, scrollSensitivity, inertia, decelerationRate}
//   VerticalLayoutGroup {padding, spacing, childAlignment, childControlWidth, fitContentHeight, frozen}
//   GridLayoutGroup {padding, cellSize, spacing, constraintCount, childAlignment, fitContentHeight,
//          frozen} — padding is a number, [left, right, top, bottom] or {left, right, top, bottom}
//   VirtualStick {knob, radius, deadZone}; TouchButton {control, pressedColor}

namespace engine {

// Safe to call more than once.
void RegisterUIComponents();

}  // namespace engine
