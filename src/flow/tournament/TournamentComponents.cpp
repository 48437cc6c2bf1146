/*
 * Registers the bracket slot and the bracket screen with the component registry, mapping prefab
 * fields to members. Single references are read directly, while the three round lists go through
 * ReadItems, which insists on the exact number of slots.
 */
#include "flow/tournament/TournamentComponents.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "flow/tournament/TournamentItem.h"
#include "flow/tournament/TournamentView.h"
#include "ui/UiComponents.h"

namespace {

// A list of exactly N paths to objects of the same prefab.
template <std::size_t N>
void ReadItems(engine::FieldReader& fields, const char* key,
               std::array<engine::Ref<TournamentItem>, N>& out) {
  // N comes from the target array, so the rounds demand 8, 4 and 2 paths. A list of another length
  // throws before any slot is filled, as DrawBracket relies on fixed positions.
  std::vector<std::string> paths;
  fields.Require(key, paths);
  if (paths.size() != N) throw fields.Error(key, fmt::format("expected {} item paths", N));
  for (std::size_t i = 0; i < N; ++i) {
    // Wraps each path in a one-key object so that ReadRef can resolve it like a single reference.
    // The reader's path ends in key and index, such as "firstRoundItem/3", which tells entries of
    // a list apart.
    const engine::Json one = {{"ref", paths[i]}};
    engine::FieldReader entry(one, fields.path() + "/" + key + "/" + std::to_string(i), fields.context());
    entry.ReadRef("ref", out[i]);
  }
}

}  // namespace

void RegisterTournamentComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::I();
  r.Register<TournamentItem>("TournamentItem", [](TournamentItem& c, engine::FieldReader& f) {
    f.ReadRef("IMG_AVATAR", c.IMG_AVATAR);
    f.ReadRef("OBJ_PLAYER_MARK", c.OBJ_PLAYER_MARK);
    f.ReadRef("OBJ_UNKNOWN", c.OBJ_UNKNOWN);
  });
  r.Register<TournamentView>("TournamentView", [](TournamentView& v, engine::FieldReader& f) {
    ReadViewFields(v, f);
    f.ReadRef("BTN_START_FIGHT", v.BTN_START_FIGHT);
    f.ReadRef("BTN_NEW_TOURNAMENT", v.BTN_NEW_TOURNAMENT);
    f.ReadRef("BTN_RESET", v.BTN_RESET);
    f.ReadRef("BTN_BACK", v.BTN_BACK);
    f.ReadRef("LINE_GROUP", v.LINE_GROUP);
    f.ReadRef("LBL_POWER", v.LBL_POWER);
    f.Read("warriorAvatarPack", v.warriorAvatarPack);
    ReadItems(f, "firstRoundItem", v.firstRoundItem);
    ReadItems(f, "secondRoundItem", v.secondRoundItem);
    ReadItems(f, "finalRoundItem", v.finalRoundItem);
    f.ReadRef("championItem", v.championItem);
  });
}
