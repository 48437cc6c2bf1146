/*
 * Connects a button to the controls screen: the component adds its listener on waking, does
 * nothing on an object without a Button, and is registered by name for content.
 */
#include "flow/controls/OpenControlsSetup.h"

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "flow/controls/ControlsSetup.h"

void OpenControlsSetup::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    button->AddListener(
        [] {
          AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
          ControlsSetup::Open();
        },
        this);
  }
}

void RegisterControlsComponents() {
  engine::ComponentRegistry::I().Register<OpenControlsSetup>("OpenControlsSetup");
}
