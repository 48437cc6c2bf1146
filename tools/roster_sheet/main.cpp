// roster_sheet: every form of every warrior at rest, one row per warrior (base form first, then
// its transformations in order), each with its name, so silhouettes can be compared at a glance.
//
//   roster_sheet [--content DIR] --out FILE.png

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SheetCanvas.h"
#include "data/ConfigWarrior.h"
#include "data/GameConfig.h"
#include "engine/core/Engine.h"
#include "engine/render/ComposedPicture.h"
#include "engine/render/Palette.h"
#include "engine/render/RecipeError.h"
#include "engine/render/SpriteSheetRecipe.h"
#include "engine/resources/Resources.h"
#include "fighters/CharacterInfo.h"
#include "fighters/PortraitRecipe.h"
#include "platform/sdl/render/RecipeRasterizer.h"

namespace fs = std::filesystem;

namespace {

// A family has at most six forms, so it always fits on one line of eight.
constexpr int kColumns = 8;
constexpr int kCellWidth = 190;
constexpr int kCellHeight = 410;
constexpr int kPixelsPerUnit = 2;
// Feet this far above the cell's picture bottom, in pixels; the tallest hair fits above.
constexpr int kFeetFromBottom = 24;

const engine::Json& Load(const std::string& path) {
  const engine::Json* json = engine::Resources::LoadJson(path);
  if (json == nullptr) throw engine::RecipeError("", path + " does not load");
  return *json;
}

// Like Load, throws when the asset is missing, so one bad form ends the run with a message and
// exit code 1.
const CharacterInfo& LoadForm(const std::string& asset) {
  const auto* form = engine::Resources::Load<CharacterInfo>("CharacterInfo/" + asset);
  if (form == nullptr) throw engine::RecipeError("", "CharacterInfo/" + asset + " does not load");
  return *form;
}

// The whole look at rest: every dressed bone's part at its rest position (feet at the origin), in
// the template's draw order.
std::vector<engine::PictureLayer> StandingLayers(const std::vector<portrait::PuppetBone>& bones,
                                                 const LookData& look) {
  // Positions of the bones from the origin, filled in list order. A bone reads its parent's entry,
  // so parents must come before their children in the list.
  std::vector<engine::Vector2> at(bones.size());
  std::vector<std::pair<int, engine::PictureLayer>> placed;
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const portrait::PuppetBone& bone = bones[i];
    engine::Vector2 local = bone.local;
    // The look may move a joint, but only of a drawn bone; the others keep the template's
    // position.
    if (const auto joint = look.joints.find(bone.name); bone.drawn && joint != look.joints.end())
      local = joint->second;
    // Undrawn bones are placed too, since drawn ones may hang from them. A parent at (0, 50) and a
    // local offset of (3, 20) give (3, 70).
    at[i] = bone.parent < 0 ? local : at[static_cast<std::size_t>(bone.parent)] + local;
    const auto part = look.parts.find(bone.name);
    if (bone.drawn && part != look.parts.end()) placed.push_back({bone.sortingOrder, {part->second, at[i]}});
  }
  // A stable sort, so parts with the same sorting order stay in the order of the bones.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<engine::PictureLayer> layers;
  for (auto& p : placed)
    layers.push_back(std::move(p.second));
  return layers;
}

// Base forms (no form transforms into them), each followed by its chain of transformations.
std::vector<std::vector<const ConfigWarriorRecord*>> Families(const ConfigWarrior& warriors) {
  // Ids that some form turns into. transformLevel is used as the id of the next form, and zero or
  // less means there is none.
  std::set<int> targets;
  for (const ConfigWarriorRecord& w : warriors.records) {
    if (const int next = LoadForm(w.config_asset).transformLevel; next > 0) targets.insert(next);
  }
  std::vector<std::vector<const ConfigWarriorRecord*>> rows;
  for (const ConfigWarriorRecord& w : warriors.records) {
    if (targets.count(w.id) != 0) continue;
    std::vector<const ConfigWarriorRecord*> row{&w};
    // The limit of six also ends a chain that leads back into itself, which would otherwise never
    // stop. An id that is not in the table ends the row quietly.
    for (int next = LoadForm(w.config_asset).transformLevel; next > 0 && row.size() < 6;) {
      const ConfigWarriorRecord* form = warriors.GetWarriorById(next);
      if (form == nullptr) break;
      row.push_back(form);
      next = LoadForm(form->config_asset).transformLevel;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Finds the palette path by sheet name; a sheet that is not in the manifest is an error.
std::string PaletteOf(const engine::Json& manifest, const std::string& sheet) {
  for (const engine::Json& entry : manifest.at("sheets")) {
    if (entry.value("name", std::string()) == sheet) return entry.value("palette", std::string());
  }
  throw engine::RecipeError("Art/Sheets", "no sheet " + sheet);
}

// Places the families in cells first, because the number of lines decides the canvas height, then
// paints cell by cell: panel, picture, name and id.
int Draw(const fs::path& content, const fs::path& out) {
  const auto* warriors = engine::Resources::Load<ConfigWarrior>(ConfigWarrior::kResource);
  if (warriors == nullptr) throw engine::RecipeError("", "the warrior table does not load");
  const engine::Json& manifest = Load("Art/Sheets");
  const std::vector<portrait::PuppetBone> bones =
      portrait::ReadPuppetBones(Load(GameConfig::PLAYER_PREFAB_PATH));
  const engine::SpriteSheetRecipe parts =
      engine::ReadSpriteSheetRecipe(Load("Art/Fighters/puppet_body"), "Art/Fighters/puppet_body");
  engine::SpriteRecipe frame;
  // The picture is 40 pixels shorter than the cell, which leaves the strip below it for the two
  // lines of text.
  frame.canvas = {kCellWidth, kCellHeight - 40};
  frame.pixelsPerUnit = kPixelsPerUnit;
  // Measured from the top: the feet are at 346 of 370 pixels, about 0.935.
  frame.pivot = {0.5f, 1.0f - static_cast<float>(kFeetFromBottom) / static_cast<float>(frame.canvas.height)};

  // Families flow left to right, kColumns cells a line, never split over two lines.
  struct Cell {
    const ConfigWarriorRecord* warrior;
    int column, line;
  };
  std::vector<Cell> cells;
  int column = 0;
  int line = 0;
  for (const auto& family : Families(*warriors)) {
    // With five cells taken, a family of four would need nine, so it starts the next line.
    if (column + static_cast<int>(family.size()) > kColumns) {
      column = 0;
      ++line;
    }
    for (const ConfigWarriorRecord* w : family)
      cells.push_back({w, column++, line});
  }
  // The line number counts from zero, hence the plus one. The extra pixels are a margin of 10 at
  // both sides and below, and 50 above for the title.
  SheetCanvas sheet(kColumns * kCellWidth + 20, (line + 1) * kCellHeight + 60, {24, 28, 40, 255},
                    content / "Fonts");
  sheet.Text("Every form at rest: each warrior's base form, then its transformations", 12, 14, 18,
             {235, 235, 240, 255}, true);
  for (const Cell& cell : cells) {
    const ConfigWarriorRecord& w = *cell.warrior;
    const CharacterInfo& form = LoadForm(w.config_asset);
    const int x = 10 + cell.column * kCellWidth;
    const int y = 50 + cell.line * kCellHeight;
    // Brighter panel for the start of a family: the first cell, the first of a line, or one that
    // the cell before does not turn into. Looking back with [-1] relies on the cells lying side by
    // side in the vector and on the loop variable being a reference; the test for the front cell
    // must come first, as nothing lies before it.
    const bool base = &cell == &cells.front() || (&cell)[-1].line != cell.line ||
                      LoadForm((&cell)[-1].warrior->config_asset).transformLevel != w.id;
    sheet.FillRect(x + 4, y + 4, kCellWidth - 8, kCellHeight - 8,
                   base ? SheetColor{46, 54, 76, 255} : SheetColor{36, 42, 58, 255});
    // Drawn at the form's build: more pixels a unit, about the feet.
    engine::SpriteRecipe built = frame;
    // A scale of 1.5 gives 3 pixels a unit. The pivot is unchanged, so large and small forms stand
    // at the same height in their cells.
    built.pixelsPerUnit = frame.pixelsPerUnit * form.look.scale;
    const engine::SpriteRecipe picture =
        engine::ComposePicture(built, parts, StandingLayers(bones, form.look));
    const engine::Palette palette = Load(PaletteOf(manifest, form.look.sheet)).get<engine::Palette>();
    sheet.Over(sdlbackend::RasterizeRecipe(picture, palette), x, y + 4);
    sheet.Text(w.name, x + kCellWidth / 2, y + kCellHeight - 38, 13, {240, 240, 244, 255}, true, true);
    // Forms with an unlock_power of zero are marked as free beside their id.
    sheet.Text(std::to_string(w.id) + (w.unlock_power == 0 ? "  free" : ""), x + kCellWidth / 2,
               y + kCellHeight - 20, 11, {170, 176, 196, 255}, false, true);
  }
  return sheet.Save(out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path content = VALDROME_CONTENT_DIR;
  fs::path out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: roster_sheet [--content DIR] --out FILE.png\n");
      return 2;
    }
  }
  // The output file is required, and this is settled before any content is loaded.
  if (out.empty()) {
    std::fprintf(stderr, "usage: roster_sheet [--content DIR] --out FILE.png\n");
    return 2;
  }
  engine::Engine engine;
  engine::Resources::SetRoot(content);
  try {
    return Draw(content, out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "roster_sheet: %s\n", e.what());
    return 1;
  }
}
