/*
 * Holds what the set-up screens share: one item per table row for warriors and stages, their
 * button listeners, the panels and the focus. An index names the same row in the table and in the
 * item list, even after portraits change places on screen. BuildLists must run before the
 * refreshes, which rebind the buttons, clear the marks and unfreeze the layouts; the screen then
 * marks its picks and calls FreezeLayouts.
 */
#include "flow/setup/ChooseView.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "data/ConfigBattleMap.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITween.h"
#include "flow/GlobalGUI.h"
#include "ui/DialogManager.h"
#include "ui/UnlockWarriorDialog.h"
#include "ui/ViewManager.h"

namespace {

template <typename Item>
Item* MakeItem(const std::string& templatePath, engine::RectTransform* content) {
  engine::GameObject* object = engine::Instantiate(engine::Resources::Load<engine::Prefab>(templatePath),
                                                   content != nullptr ? content->transform() : nullptr);
  if (object == nullptr) return nullptr;
  // Sets the scale outright, so the item's size does not depend on what the template or its new
  // parent left there.
  object->transform()->SetLocalScale({1, 1, 1});
  return object->GetComponent<Item>();
}

void Freeze(engine::RectTransform* content) {
  if (content == nullptr) return;
  if (auto* layout = content->gameObject()->GetComponent<engine::LayoutGroup>()) {
    // Thawed for one arranging pass and then frozen again, so the order set by RefreshWarriorList
    // is laid out first.
    layout->frozen = false;
    layout->Arrange();
    layout->frozen = true;
  }
}

void Unfreeze(engine::RectTransform* content) {
  if (content == nullptr) return;
  if (auto* layout = content->gameObject()->GetComponent<engine::LayoutGroup>()) layout->frozen = false;
}

}  // namespace

// Takes a row position, not a record id. A missing table or an index out of range gives nullptr,
// which callers test for; the record itself stays owned by the table.
const ConfigWarriorRecord* ChooseView::WarriorAt(int index) {
  const ConfigWarrior* table = ConfigDataManager::configWarrior;
  if (table == nullptr || index < 0 || index >= static_cast<int>(table->records.size())) return nullptr;
  return &table->records[static_cast<std::size_t>(index)];
}

const ConfigBattleMapRecord* ChooseView::MapAt(int index) {
  const ConfigBattleMap* table = ConfigDataManager::configBattleMap;
  if (table == nullptr || index < 0 || index >= static_cast<int>(table->records.size())) return nullptr;
  return &table->records[static_cast<std::size_t>(index)];
}

CharacterItem* ChooseView::FighterItem(int index) const {
  if (index < 0 || index >= static_cast<int>(fighterList.size())) return nullptr;
  return fighterList[static_cast<std::size_t>(index)].Get();
}

StageItem* ChooseView::MapItem(int index) const {
  if (index < 0 || index >= static_cast<int>(mapList.size())) return nullptr;
  return mapList[static_cast<std::size_t>(index)].Get();
}

void ChooseView::BuildLists() {
  // Later visits reuse the same items; building again would append a second set and break the
  // match between index and row.
  if (built_) return;
  built_ = true;
  if (const ConfigWarrior* warriors = ConfigDataManager::configWarrior) {
    for (const ConfigWarriorRecord& record : warriors->records) {
      CharacterItem* item = MakeItem<CharacterItem>(characterItem, warriorListContent.Get());
      if (item != nullptr) item->InitItem(fmt::format("{}/{}", warriorAvatarPack, record.avatar));
      // Added even when the item could not be made, so that slot i still belongs to row i;
      // FighterItem then returns nullptr for it.
      fighterList.emplace_back(item);
    }
  }
  if (const ConfigBattleMap* maps = ConfigDataManager::configBattleMap) {
    for (const ConfigBattleMapRecord& record : maps->records) {
      StageItem* item = MakeItem<StageItem>(mapItem, mapListContent.Get());
      if (item != nullptr) item->InitItem(fmt::format("{}/{}", mapImagePack, record.image));
      mapList.emplace_back(item);
    }
  }
}

void ChooseView::RefreshWarriorList(bool unlockedFirst, std::function<void(int)> onLocked) {
  Unfreeze(warriorListContent.Get());
  const DataManager* data = DataManager::I();
  int nextUnlockedPlace = 0;
  for (int i = 0; i < static_cast<int>(fighterList.size()); ++i) {
    CharacterItem* item = FighterItem(i);
    const ConfigWarriorRecord* record = WarriorAt(i);
    if (item == nullptr || record == nullptr) continue;
    engine::Button* button = item->BTN_CHOOSE.Get();
    // Without this each refresh would add another listener, and a warrior unlocked since the last
    // one would still run the locked action too.
    if (button != nullptr) button->RemoveAllListeners();
    item->ResetChoosed();
    const bool unlocked = data->IsUnlockCharacter(record->id);
    // The item uses only the first argument, for its lock mark.
    item->ShowData(unlocked, data->power() >= record->unlock_power, record->unlock_power);
    // Moves unlocked portraits to the front in table order. With rows 1 and 3 of four unlocked,
    // they take places 0 and 1 and the list reads 1, 3, 0, 2. Only the place on screen changes;
    // fighterList keeps its order.
    if (unlocked && unlockedFirst) item->transform()->SetSiblingIndex(nextUnlockedPlace++);
    if (button == nullptr) continue;
    if (unlocked) {
      button->AddListener(
          [this, i] {
            Play(MenuSoundIndex::CHOOSE);
            OnChooseFighter(i);
            FocusDone();
          },
          this);
    } else {
      // The listener holds its own copies of i and onLocked, because the press comes long after
      // this call has returned.
      button->AddListener(
          [i, onLocked] {
            Play(MenuSoundIndex::CHOOSE);
            // Calling an empty std::function throws, so a screen that passes none just gets the
            // sound.
            if (onLocked) onLocked(i);
          },
          this);
    }
  }
}

void ChooseView::RefreshMapList() {
  Unfreeze(mapListContent.Get());
  for (int i = 0; i < static_cast<int>(mapList.size()); ++i) {
    StageItem* item = MapItem(i);
    if (item == nullptr) continue;
    // Unmarks the current stage too; the screen has to call ApplyStage afterwards to show it
    // again.
    item->SetChoosed(false);
    engine::Button* button = item->BTN_CHOOSE.Get();
    if (button == nullptr) continue;
    button->RemoveAllListeners();
    button->AddListener(
        [this, i] {
          Play(MenuSoundIndex::CHOOSE);
          OnChooseStage(i);
          FocusDone();
        },
        this);
  }
}

void ChooseView::OnChooseStage(int index) {
  // Picking the current stage again is ignored, except at 0, which is applied each time.
  if (index == currentMap && index != 0) return;
  ApplyStage(index);
}

void ChooseView::ApplyStage(int index) {
  // Old mark off first, then new mark on, so that applying currentMap to itself leaves it marked.
  if (StageItem* old = MapItem(currentMap)) old->SetChoosed(false);
  if (StageItem* item = MapItem(index)) item->SetChoosed(true);
  currentMap = index;
}

void ChooseView::PlacePanels(engine::Vector2 warriors, engine::Vector2 maps) {
  if (engine::RectTransform* rect = warriorListRoot.Get()) {
    // A slide still running would keep moving the panel away from the place set here.
    engine::Tween::Kill(rect);
    rect->SetAnchoredPosition(warriors);
  }
  if (engine::RectTransform* rect = mapListRoot.Get()) {
    engine::Tween::Kill(rect);
    rect->SetAnchoredPosition(maps);
  }
}

// Moves both panels by height only and tells the direction from the targets. For the arcade, 600
// and -30 bring the stages in and focus one; -30 and 600 bring the warriors back and leave the
// focus to the caller.
void ChooseView::SlidePanels(float warriorY, float mapY) {
  if (engine::RectTransform* rect = warriorListRoot.Get())
    engine::Tween::DOAnchorPosY(rect, warriorY, kSlideSeconds).SetEase(engine::Ease::InOutCubic);
  if (engine::RectTransform* rect = mapListRoot.Get())
    engine::Tween::DOAnchorPosY(rect, mapY, kSlideSeconds).SetEase(engine::Ease::InOutCubic);
  // The stages coming in take the focus; the screens give it back to a warrior on the way back.
  if (mapY < warriorY) FocusStage(currentMap);
}

void ChooseView::FreezeLayouts() {
  Freeze(warriorListContent.Get());
  Freeze(mapListContent.Get());
}

void ChooseView::FocusWarrior(int index) const {
  const CharacterItem* item = FighterItem(index);
  if (engine::Button* button = item != nullptr ? item->BTN_CHOOSE.Get() : nullptr)
    engine::UISystem::I().SetFocus(button, false);
}

void ChooseView::FocusStage(int index) const {
  const StageItem* item = MapItem(index);
  if (engine::Button* button = item != nullptr ? item->BTN_CHOOSE.Get() : nullptr)
    engine::UISystem::I().SetFocus(button, false);
}

void ChooseView::FocusDone() const {
  if (engine::Button* button = BTN_DONE.Get()) engine::UISystem::I().SetFocus(button, false);
}

void ChooseView::LowerCurtain() {
  if (LoadUIView* curtain = GlobalGUI::UIView()) curtain->EndLoadView(nullptr);
}

void ChooseView::SwitchBehindCurtain(ViewIndex view) {
  // The curtain gets the switch as a callback, with the view index copied into it. Without a
  // curtain the view switches at once, so the buttons still lead somewhere.
  if (LoadUIView* curtain = GlobalGUI::UIView()) {
    curtain->StartoadView([view] { ViewManager::SwitchView(view); });
  } else {
    ViewManager::SwitchView(view);
  }
}

void ChooseView::Play(MenuSoundIndex sound) {
  AudioManager::I()->PlaySound(sound);
}

// Takes the row index that RefreshWarriorList passes to onLocked and turns it into the price text
// and record id the dialog needs. An index without a record opens nothing.
void ChooseView::ShowUnlockDialog(int index) {
  const ConfigWarriorRecord* record = WarriorAt(index);
  if (record == nullptr) return;
  DialogManager::Show(
      DialogIndex::UnlockWarriorDialog,
      UnlockWarriorsParams("Unlock", fmt::format("{}", record->unlock_power), record->id, {}));
}
