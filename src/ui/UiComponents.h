#pragma once
// Registers the screen and dialog component types for prefabs and scene files, after everything
// below them (the battle's, the fighters', the audio's…):
//   {"type": "EmptyView" | "BattleView", "viewID": "EmptyView", "texturesUnloadWhenDestroy": []}
//   {"type": "ViewGroup", "viewObjectList": ["UI/Views/EmptyView", …]}
//   {"type": "ViewManager", "mainGroupTemplate": "UI/MainViewGroup",
//    "ingameGroupTemplate": "UI/IngameViewGroup"}
//   {"type": "DialogGroup", "dialogObjectList": ["UI/Dialogs/MessageDialog", …]}
//   {"type": "DialogManager", "groupTemplate": "UI/MainDialogGroup"}
//   every dialog: "dialogID", "texturesUnloadWhenDestroy", "defaultButton" (a path in the prefab), and
//     MessageDialog {msg, BTN_OK}; YesNoDialog {LBL_CONTENT, BTN_YES, BTN_NO};
//     CreditDialog {contentList: [paths], BTN_NEXT, BTN_PREV, BTN_CLOSE, LBL_PAGE};
//     UnlockWarriorDialog {LBL_TITLE, LBL_PRICE, BTN_YES, BTN_NO};
//     DailyLoginDialog {BTN_COLLECT_BALL, LBL_COLLECT_BALL, LBL_DAYLEFT, IMG_AVATAR, AVATAR_PACK, BTN_CLOSE};
//     FreeMoneyDialog {LBL_NUMBER, BTN_YES, BTN_NO}
//   {"type": "UI2DManager", "UIList": [7 paths], "characterAtlas": "Avatars", "arcadeChoose",
//    "versusPlayer1", "versusPlayer2", "unlockWarrior", "main_cam"}
//   {"type": "ViewContainerObject"}
//   {"type": "UiPreview", "view": "MenuView", "dialog": "MessageDialog", "message": "…"}
// Ids are written by name or number; references are paths inside the prefab.

#include "engine/resources/FieldReader.h"

class View;
class BaseDialog;

// The fields every view or dialog template has, for the layers above that register their own.
void ReadViewFields(View& view, engine::FieldReader& fields);
void ReadDialogFields(BaseDialog& dialog, engine::FieldReader& fields);

void RegisterUiComponents();
