/*
 * Switches a button's whole object on or off, and does nothing when its reference is empty.
 */
#include "fighters/InputGUIHandle.h"

void InputGUIHandle::EnableSpecial(bool _isEnable) {
  if (engine::GameObject* button = specialBtn.Get()) button->SetActive(_isEnable);
}

void InputGUIHandle::EnableTransform(bool _isEnable) {
  if (engine::GameObject* button = transformBtn.Get()) button->SetActive(_isEnable);
}
