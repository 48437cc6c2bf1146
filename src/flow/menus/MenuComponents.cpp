/*
 * Fills the public fields of the five menu views from JSON and ties each reader to its type name
 * in the component registry. A reader first takes the view base's fields through ReadViewFields,
 * then resolves its own references by key. Lists of paths are read as plain strings first and then
 * resolved one element at a time. RegisterMenuComponents is the entry point; the readers run
 * later, when the registry calls them.
 */
#include "flow/menus/MenuComponents.h"

#include <string>
#include <vector>

#include "engine/render/FieldReaders.h"
#include "engine/resources/ComponentRegistry.h"
#include "flow/menus/MenuView.h"
#include "flow/menus/PauseView.h"
#include "flow/menus/SelectModeView.h"
#include "flow/menus/SettingView.h"
#include "flow/menus/TutorialView.h"
#include "ui/UiComponents.h"

namespace {

// Reference `i` of a list of paths to objects of the same prefab.
template <typename T>
void ReadRefAt(engine::FieldReader& fields, const char* key, std::size_t i, const std::string& path,
               engine::Ref<T>& out) {
  // ReadRef looks a reference up by key, so a bare path is wrapped in a one-key object. The nested
  // reader's path ends in the list key and index, for example "/tutorialStep/2", which places the
  // element within the list.
  const engine::Json one = {{"ref", path}};
  engine::FieldReader entry(one, fields.path() + "/" + key + "/" + std::to_string(i), fields.context());
  entry.ReadRef("ref", out);
}

std::vector<std::string> ReadPaths(engine::FieldReader& fields, const char* key) {
  std::vector<std::string> paths;
  fields.Read(key, paths);
  return paths;
}

void ReadMenu(MenuView& v, engine::FieldReader& f) {
  ReadViewFields(v, f);
  f.ReadRef("LBL_POWER", v.LBL_POWER);
  f.ReadRef("BTN_STORY", v.BTN_STORY);
  f.ReadRef("BTN_VERSUS", v.BTN_VERSUS);
  f.ReadRef("BTN_TOURNAMENT", v.BTN_TOURNAMENT);
  f.ReadRef("BTN_TRANING", v.BTN_TRANING);
  f.ReadRef("BTN_MODES", v.BTN_MODES);
  f.ReadRef("BTN_SETTING", v.BTN_SETTING);
  f.ReadRef("BTN_SHOP", v.BTN_SHOP);
  f.ReadRef("BTN_CREDIT", v.BTN_CREDIT);
}

void ReadSelectMode(SelectModeView& v, engine::FieldReader& f) {
  ReadViewFields(v, f);
  f.ReadRef("LBL_MONEY", v.LBL_MONEY);
  f.ReadRef("LBL_MODE_NAME", v.LBL_MODE_NAME);
  f.ReadRef("LBL_REWARD", v.LBL_REWARD);
  f.ReadRef("LBL_RULE", v.LBL_RULE);
  f.ReadRef("LBL_DIFF", v.LBL_DIFF);
  const std::vector<std::string> modes = ReadPaths(f, "IMG_BTN_MODE");
  // The array has a fixed size, so a sixth path would index past its end; the check throws before
  // any button is resolved. A shorter list is accepted, and the remaining references keep their
  // defaults, which SelectModeView::Awake skips when they resolve to nothing.
  if (modes.size() > v.IMG_BTN_MODE.size()) throw f.Error("IMG_BTN_MODE", "at most one button per GameMode");
  for (std::size_t i = 0; i < modes.size(); ++i)
    ReadRefAt(f, "IMG_BTN_MODE", i, modes[i], v.IMG_BTN_MODE[i]);
  engine::ReadColor(f, "choosedColor", v.choosedColor);
  f.ReadRef("BTN_DIFF", v.BTN_DIFF);
  f.ReadRef("BTN_GO", v.BTN_GO);
  f.ReadRef("BTN_BACK", v.BTN_BACK);
  f.ReadRef("BTN_SHOP", v.BTN_SHOP);
}

void ReadSetting(SettingView& v, engine::FieldReader& f) {
  ReadViewFields(v, f);
  f.ReadRef("Sound", v.Sound);
  f.ReadRef("Music", v.Music);
  f.ReadRef("DIFF_LBL", v.DIFF_LBL);
  f.ReadRef("Version", v.Version);
  f.ReadRef("notify", v.notify);
  f.ReadRef("BTN_DIFF", v.BTN_DIFF);
  f.ReadRef("BTN_CONTROL", v.BTN_CONTROL);
  f.ReadRef("BTN_DEV", v.BTN_DEV);
  f.ReadRef("BTN_BACK", v.BTN_BACK);
}

void ReadTutorial(TutorialView& v, engine::FieldReader& f) {
  ReadViewFields(v, f);
  f.ReadRef("LBL_TITLE", v.LBL_TITLE);
  const std::vector<std::string> pages = ReadPaths(f, "tutorialStep");
  // Sizing the list before the loop gives each index an element to write into: three paths make
  // elements 0 to 2, and no paths leave it empty.
  v.tutorialStep.assign(pages.size(), {});
  for (std::size_t i = 0; i < pages.size(); ++i)
    ReadRefAt(f, "tutorialStep", i, pages[i], v.tutorialStep[i]);
  f.ReadRef("BTN_NEXT", v.BTN_NEXT);
  f.ReadRef("BTN_PREV", v.BTN_PREV);
  f.ReadRef("BTN_BACK", v.BTN_BACK);
}

void ReadPause(PauseView& v, engine::FieldReader& f) {
  ReadViewFields(v, f);
  f.ReadRef("BTN_RESUME", v.BTN_RESUME);
  f.ReadRef("BTN_EXIT", v.BTN_EXIT);
}

}  // namespace

void RegisterMenuComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::I();
  r.Register<MenuView>("MenuView", ReadMenu);
  r.Register<SelectModeView>("SelectModeView", ReadSelectMode);
  r.Register<SettingView>("SettingView", ReadSetting);
  r.Register<TutorialView>("TutorialView", ReadTutorial);
  r.Register<PauseView>("PauseView", ReadPause);
}
