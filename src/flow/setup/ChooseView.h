#pragma once
// What the three pick screens share: a scrolling list of warrior portraits and a list of stage
// pictures, each built once from its item template and refreshed on every Setup, the stage pick,
// the vertical slides between the two lists and the menu-switch curtain.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/MenuSoundIndex.h"
#include "data/ViewIndex.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/setup/CharacterItem.h"
#include "flow/setup/StageItem.h"
#include "ui/View.h"

struct ConfigWarriorRecord;
struct ConfigBattleMapRecord;

class ChooseView : public View {
 public:
  static constexpr float kSlideSeconds = 0.5f;

  // The step forward (its caption NEXT, or FIGHT! on the last step) and the step back.
  engine::Ref<engine::Button> BTN_DONE;
  engine::Ref<engine::Text> LBL_DONE;
  engine::Ref<engine::Button> BTN_BACK;
  // The two panels, moved by their anchored position.
  engine::Ref<engine::RectTransform> warriorListRoot;
  engine::Ref<engine::RectTransform> mapListRoot;
  // The list containers the items are made under.
  engine::Ref<engine::RectTransform> warriorListContent;
  engine::Ref<engine::RectTransform> mapListContent;
  // Item templates (resource paths).
  std::string characterItem;
  std::string mapItem;
  // One item per warrior record and per map record, in table order.
  std::vector<engine::Ref<CharacterItem>> fighterList;
  std::vector<engine::Ref<StageItem>> mapList;
  // The sheets the pictures come from.
  std::string warriorAvatarPack = "Avatars";
  std::string mapImagePack = "Avatars";
  // Position of the picked map in the map table.
  std::int32_t currentMap = 0;

  // Picks the warrior at table position `index` (what each screen does with it differs).
  virtual void OnChooseFighter(int index) = 0;
  // The screen's done button: the next step, or the fight on the last one.
  virtual void OnDone() = 0;
  // Moves the stage mark to `index`; picking the current one again does nothing, except at 0.
  void OnChooseStage(int index);
  // Moves the stage mark to `index` and keeps it as the pick, whatever was picked before.
  void ApplyStage(int index);

  // The record at a table position, or null.
  static const ConfigWarriorRecord* WarriorAt(int index);
  static const ConfigBattleMapRecord* MapAt(int index);

 protected:
  // Creates the items, once per screen.
  void BuildLists();
  // Every Setup: click handlers and marks afresh. With `unlockedFirst` the unlocked warriors move
  // to the front of the list in table order; a locked warrior's click runs `onLocked(index)`.
  void RefreshWarriorList(bool unlockedFirst, std::function<void(int)> onLocked);
  void RefreshMapList();
  void PlacePanels(engine::Vector2 warriors, engine::Vector2 maps);
  // Tweens the panels' vertical positions over kSlideSeconds, in-out cubic.
  void SlidePanels(float warriorY, float mapY);
  // Places the items once more and leaves them there (no layout pass moves them afterwards).
  void FreezeLayouts();
  void LowerCurtain();
  // Keyboard and pad focus goes to the warrior or stage at `index`, or to the done button (a pick
  // moves it there); it shows only while keys drive the screen.
  void FocusWarrior(int index) const;
  void FocusStage(int index) const;
  void FocusDone() const;
  // Raises the menu-switch curtain and switches to `view` under it.
  static void SwitchBehindCurtain(ViewIndex view);
  static void Play(MenuSoundIndex sound);
  // The unlock offer for the locked warrior at `index`.
  static void ShowUnlockDialog(int index);

  CharacterItem* FighterItem(int index) const;
  StageItem* MapItem(int index) const;

 private:
  bool built_ = false;
};
