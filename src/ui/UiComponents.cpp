/*
 * Tells the component registry how to build the UI components from content. RegisterUiComponents
 * pairs each type name with a function that copies fields into a new component; fields common to
 * views or dialogs go through ReadViewFields and ReadDialogFields, and lists of references through
 * ReadRefAt. The quoted type names and keys are what prefabs and scenes spell out, so renaming one
 * here means changing the content too.
 */
#include "ui/UiComponents.h"

#include <string>
#include <vector>

#include "battle/BattleComponents.h"
#include "data/ContentRead.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/CreditDialog.h"
#include "ui/DailyLoginDialog.h"
#include "ui/DialogGroup.h"
#include "ui/DialogManager.h"
#include "ui/FreeMoneyDialog.h"
#include "ui/MessageDialog.h"
#include "ui/SimpleViews.h"
#include "ui/UI2DManager.h"
#include "ui/UiEnumNames.h"
#include "ui/UiPreview.h"
#include "ui/UnlockWarriorDialog.h"
#include "ui/ViewGroup.h"
#include "ui/ViewManager.h"
#include "ui/YesNoDialog.h"

namespace {

// Reference `i` of a list of paths to objects of the same prefab.
template <typename T>
void ReadRefAt(engine::FieldReader& fields, const char* key, std::size_t i, const std::string& path,
               engine::Ref<T>& out) {
  // ReadRef looks a reference up by key, but a list entry is a bare string, so the path is wrapped
  // in a one-key object first.
  const engine::Json one = {{"ref", path}};
  // The reader's own path is extended with key and index, such as "/UIList/2", so it names the
  // list entry and not the temporary object; the context is the caller's.
  engine::FieldReader entry(one, fields.path() + "/" + key + "/" + std::to_string(i), fields.context());
  entry.ReadRef("ref", out);
}

template <typename T>
void ReadRefList(engine::FieldReader& fields, const char* key, std::vector<engine::Ref<T>>& out) {
  std::vector<std::string> paths;
  // When Read reports nothing, the list keeps its present contents.
  if (!fields.Read(key, paths)) return;
  // Sized once before the loop, so entry i belongs to path i and the elements do not move while
  // references are read into them.
  out.assign(paths.size(), {});
  for (std::size_t i = 0; i < paths.size(); ++i)
    ReadRefAt(fields, key, i, paths[i], out[i]);
}

void LoadUI2DManager(UI2DManager& m, engine::FieldReader& f) {
  std::vector<std::string> paths;
  f.Read("UIList", paths);
  // UIList is a fixed array of kUI2DCount entries, so an eighth path would be written past its
  // end. Fewer are fine: three paths fill MENU, ARCADE and VERSUS and leave the other four empty.
  if (paths.size() > m.UIList.size()) throw f.Error("UIList", "at most 7 scenery roots, one per UI2D");
  for (std::size_t i = 0; i < paths.size(); ++i)
    ReadRefAt(f, "UIList", i, paths[i], m.UIList[i]);
  f.Read("characterAtlas", m.characterAtlas);
  f.ReadRef("arcadeChoose", m.arcadeChoose);
  f.ReadRef("versusPlayer1", m.versusPlayer1);
  f.ReadRef("versusPlayer2", m.versusPlayer2);
  f.ReadRef("unlockWarrior", m.unlockWarrior);
  f.ReadRef("main_cam", m.main_cam);
}

}  // namespace

void ReadViewFields(View& view, engine::FieldReader& fields) {
  content_read::ReadEnum(fields, "viewID", view.viewID);
  fields.Read("texturesUnloadWhenDestroy", view.texturesUnloadWhenDestroy);
}

void ReadDialogFields(BaseDialog& dialog, engine::FieldReader& fields) {
  // SpawmDialog searches by this id and stops at the first match, so each template in a group
  // needs its own id.
  content_read::ReadEnum(fields, "dialogID", dialog.dialogID);
  // DialogManager releases these each time the dialog is hidden, although the instance itself
  // lives on.
  fields.Read("texturesUnloadWhenDestroy", dialog.texturesUnloadWhenDestroy);
  fields.ReadRef("defaultButton", dialog.defaultButton);
}

void RegisterUiComponents() {
  RegisterBattleComponents();
  engine::ComponentRegistry& r = engine::ComponentRegistry::I();
  r.Register<EmptyView>("EmptyView", [](EmptyView& v, engine::FieldReader& f) { ReadViewFields(v, f); });
  r.Register<BattleView>("BattleView", [](BattleView& v, engine::FieldReader& f) { ReadViewFields(v, f); });
  // No reader function, as this type takes no fields from content.
  r.Register<ViewContainerObject>("ViewContainerObject");
  r.Register<ViewGroup>("ViewGroup", [](ViewGroup& g, engine::FieldReader& f) {
    f.Require("viewObjectList", g.viewObjectList);
  });
  r.Register<ViewManager>("ViewManager", [](ViewManager& m, engine::FieldReader& f) {
    f.Read("mainGroupTemplate", m.mainGroupTemplate);
    f.Read("ingameGroupTemplate", m.ingameGroupTemplate);
  });
  r.Register<UI2DManager>("UI2DManager", LoadUI2DManager);
  r.Register<DialogGroup>("DialogGroup", [](DialogGroup& g, engine::FieldReader& f) {
    // Read with Require, as the group has no templates of its own to fall back on; the manager
    // below uses Read because its path has a default.
    f.Require("dialogObjectList", g.dialogObjectList);
  });
  r.Register<DialogManager>("DialogManager", [](DialogManager& m, engine::FieldReader& f) {
    // This has to be set before DoInitalize runs, since that is where the path is loaded.
    f.Read("groupTemplate", m.groupTemplate);
  });
  r.Register<MessageDialog>("MessageDialog", [](MessageDialog& d, engine::FieldReader& f) {
    ReadDialogFields(d, f);
    // MessageDialog tests both references before use, so a prefab without the label or the button
    // still gives a working component.
    f.ReadRef("msg", d.msg);
    f.ReadRef("BTN_OK", d.BTN_OK);
  });
  r.Register<YesNoDialog>("YesNoDialog", [](YesNoDialog& d, engine::FieldReader& f) {
    ReadDialogFields(d, f);
    f.ReadRef("LBL_CONTENT", d.LBL_CONTENT);
    f.ReadRef("BTN_YES", d.BTN_YES);
    f.ReadRef("BTN_NO", d.BTN_NO);
  });
  r.Register<UnlockWarriorDialog>("UnlockWarriorDialog", [](UnlockWarriorDialog& d, engine::FieldReader& f) {
    ReadDialogFields(d, f);
    f.ReadRef("LBL_TITLE", d.LBL_TITLE);
    f.ReadRef("LBL_PRICE", d.LBL_PRICE);
    f.ReadRef("BTN_YES", d.BTN_YES);
    f.ReadRef("BTN_NO", d.BTN_NO);
  });
  r.Register<DailyLoginDialog>("DailyLoginDialog", [](DailyLoginDialog& d, engine::FieldReader& f) {
    ReadDialogFields(d, f);
    f.ReadRef("BTN_COLLECT_BALL", d.BTN_COLLECT_BALL);
    f.ReadRef("LBL_COLLECT_BALL", d.LBL_COLLECT_BALL);
    f.ReadRef("LBL_DAYLEFT", d.LBL_DAYLEFT);
    f.ReadRef("IMG_AVATAR", d.IMG_AVATAR);
    // A plain string among references: it is a name, "Avatars" unless content gives another, and
    // not a path to an object in the prefab.
    f.Read("AVATAR_PACK", d.AVATAR_PACK);
    f.ReadRef("BTN_CLOSE", d.BTN_CLOSE);
  });
  r.Register<FreeMoneyDialog>("FreeMoneyDialog", [](FreeMoneyDialog& d, engine::FieldReader& f) {
    ReadDialogFields(d, f);
    f.ReadRef("LBL_NUMBER", d.LBL_NUMBER);
    f.ReadRef("BTN_YES", d.BTN_YES);
    f.ReadRef("BTN_NO", d.BTN_NO);
  });
  r.Register<CreditDialog>("CreditDialog", [](CreditDialog& d, engine::FieldReader& f) {
    ReadDialogFields(d, f);
    // The only dialog field here with a free number of references; their order in content is kept.
    ReadRefList(f, "contentList", d.contentList);
    f.ReadRef("BTN_NEXT", d.BTN_NEXT);
    f.ReadRef("BTN_PREV", d.BTN_PREV);
    f.ReadRef("BTN_CLOSE", d.BTN_CLOSE);
    f.ReadRef("LBL_PAGE", d.LBL_PAGE);
  });
  r.Register<UiPreview>("UiPreview", [](UiPreview& p, engine::FieldReader& f) {
    content_read::ReadEnum(f, "view", p.view);
    // The dialog is optional: without the key p.dialog keeps its initial value. The view is read
    // without such a test.
    if (f.Has("dialog")) content_read::ReadEnum(f, "dialog", p.dialog);
    f.Read("message", p.message);
  });
}
