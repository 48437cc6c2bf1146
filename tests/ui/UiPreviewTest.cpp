// The preview scene brings both managers up as the boot does and ends with the stand-in menu
// current and the message over it.

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Prefab.h"
#include "ui/DialogManager.h"
#include "ui/MessageDialog.h"
#include "ui/ViewManager.h"

namespace ui_test {
namespace {

using UiPreviewSceneTest = UiTest;

TEST_F(UiPreviewSceneTest, TheStandInMenuIsCurrentWithTheMessageOnTop) {
  engine::Resources::SetRoot(VALDROME_CONTENT_DIR);
  engine.scenes().Register(101, "UiPreview", engine::SceneFile::Builder("Scenes/UiPreview"));
  engine.scenes().LoadScene(101);
  Tick(30);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
  const View* view = ViewManager::I()->currentView.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->viewID, ViewIndex::MenuView);
  EXPECT_TRUE(view->_canv->enabled());
  const auto* dialog = dynamic_cast<const MessageDialog*>(DialogManager::I()->currentDialog.Get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->_canv->enabled());
  EXPECT_FALSE(dialog->msg->text.empty());
}

}  // namespace
}  // namespace ui_test
