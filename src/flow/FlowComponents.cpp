/*
 * Ties the type names found in scene files and prefabs to component classes, with a reader
 * wherever references must be filled in. The curtains share one reader, GlobalGUI links to the
 * three curtains, and the closing calls let each group of screens register its own types.
 */
#include "flow/FlowComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "flow/BootGameManager.h"
#include "flow/GlobalGUI.h"
#include "flow/LoadEmptySceneHandle.h"
#include "flow/challenges/ChallengesComponents.h"
#include "flow/controls/OpenControlsSetup.h"
#include "flow/menus/MenuComponents.h"
#include "flow/rewards/RewardComponents.h"
#include "flow/setup/SetupComponents.h"
#include "flow/tournament/TournamentComponents.h"

namespace {

// Takes the base class because canv belongs to LoadCurtain; the small lambdas below only adapt it
// to each concrete type.
void ReadCurtain(LoadCurtain& curtain, engine::FieldReader& fields) {
  fields.ReadRef("canv", curtain.canv);
}

}  // namespace

void RegisterFlowComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::I();
  r.Register<BootGameManager>("BootGameManager");
  r.Register<LoadEmptySceneHandle>("LoadEmptySceneHandle");
  r.Register<LoadBattle>("LoadBattle", [](LoadBattle& c, engine::FieldReader& f) { ReadCurtain(c, f); });
  r.Register<LoadMainMenu>("LoadMainMenu",
                           [](LoadMainMenu& c, engine::FieldReader& f) { ReadCurtain(c, f); });
  r.Register<LoadUIView>("LoadUIView", [](LoadUIView& c, engine::FieldReader& f) { ReadCurtain(c, f); });
  // The keys must match the field names in the scene files.
  r.Register<GlobalGUI>("GlobalGUI", [](GlobalGUI& g, engine::FieldReader& f) {
    f.ReadRef("loadBattle", g.loadBattle);
    f.ReadRef("loadMainMenu", g.loadMainMenu);
    f.ReadRef("loadUIView", g.loadUIView);
  });
  RegisterMenuComponents();
  RegisterSetupComponents();
  RegisterRewardComponents();
  RegisterTournamentComponents();
  RegisterChallengesComponents();
  RegisterControlsComponents();
}
