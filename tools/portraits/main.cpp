// portraits: the avatars of Art/Sheets, written from the forms' looks (the one list of what a form
// wears), and a contact sheet of them all.
//
//   portraits [--content DIR]                  rewrite Art/Sheets.json's avatar entries
//   portraits [--content DIR] --check          exit 1 when the file is not what would be written
//   portraits [--content DIR] --contact F.png  every warrior's portrait in the HUD's frame

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ManifestText.h"
#include "data/ConfigWarrior.h"
#include "engine/core/Engine.h"
#include "engine/render/ComposedPicture.h"
#include "engine/render/Palette.h"
#include "engine/render/RecipeError.h"
#include "engine/render/SpriteSheetRecipe.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "fighters/PortraitRecipe.h"
#include "platform/sdl/render/RecipeRasterizer.h"
#include "platform/sdl/render/RgbaImage.h"

namespace fs = std::filesystem;

namespace {

// A resource path, without the extension; the file behind it is the Sheets.json that main writes.
constexpr const char* kManifest = "Art/Sheets";
constexpr int kColumns = 6;
constexpr int kGap = 8;

int Usage() {
  std::fprintf(stderr, "usage: portraits [--content DIR] [--check | --contact FILE.png]\n");
  return 2;
}

// Binary mode keeps the bytes as they are, so the comparison in main sees line ends unchanged. A
// file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Throws instead of returning null, so callers can use the result directly; main catches it,
// prints the message and exits with 1.
const engine::Json& Load(const char* path) {
  const engine::Json* json = engine::Resources::LoadJson(path);
  if (json == nullptr) throw engine::RecipeError("", std::string(path) + " does not load");
  return *json;
}

// Draws the avatars as the manifest holds them. Each warrior is matched to a sheet entry by the
// avatar's name, and its picture is composed from that entry's parts, layers and palette. A
// warrior with no match leaves no hole, since the cell number only moves on after a portrait is
// drawn.
int Contact(const engine::Json& manifest, const ConfigWarrior& warriors, const fs::path& out) {
  const engine::SpriteSheetRecipe ui = engine::ReadSpriteSheetRecipe(Load("Art/UI"), "Art/UI");
  const engine::SpriteSheetPart* framePart = ui.Find("portrait_frame");
  if (framePart == nullptr) throw engine::RecipeError("Art/UI", "no portrait_frame");
  const sdlbackend::RgbaImage frame = sdlbackend::RasterizeRecipe(framePart->recipe, {});
  // Rounds up, so a part-filled last row still gets its space: 13 warriors give (13 + 5) / 6 = 3
  // rows.
  const int rows = (static_cast<int>(warriors.records.size()) + kColumns - 1) / kColumns;
  // One gap before each cell and one more after the last, in both directions.
  sdlbackend::RgbaImage sheet = sdlbackend::RgbaImage::Blank(kGap + kColumns * (frame.width + kGap),
                                                             kGap + rows * (frame.height + kGap));
  // Four bytes a pixel; the last is the alpha, set to opaque so that the sheet has a solid ground.
  for (std::size_t i = 0; i < sheet.pixels.size(); i += 4) {
    sheet.pixels[i] = 0x0c;
    sheet.pixels[i + 1] = 0x10;
    sheet.pixels[i + 2] = 0x1c;
    sheet.pixels[i + 3] = 0xff;
  }
  int cell = 0;
  for (const ConfigWarriorRecord& record : warriors.records) {
    for (const engine::Json& entry : manifest.at("sheets")) {
      const auto avatar = entry.find("avatar");
      if (avatar == entry.end() || avatar->value("name", std::string()) != record.avatar) continue;
      const std::string recipePath = entry.at("recipe").get<std::string>();
      const engine::SpriteSheetRecipe parts =
          engine::ReadSpriteSheetRecipe(Load(recipePath.c_str()), recipePath);
      // This frame is the recipe the portrait's layers are composed on, not the portrait_frame
      // image drawn around it.
      const std::string framePath = avatar->at("frame").get<std::string>();
      const engine::SpriteRecipe portraitFrame = engine::ReadSpriteRecipe(Load(framePath.c_str()), framePath);
      const engine::SpriteRecipe picture = engine::ComposePicture(
          portraitFrame, parts, engine::ReadPictureLayers(avatar->at("layers"), "layers"));
      const engine::Palette palette =
          Load(entry.at("palette").get<std::string>().c_str()).get<engine::Palette>();
      const sdlbackend::RgbaImage portrait = sdlbackend::RasterizeRecipe(picture, palette);
      // Cells fill row by row: cell 7 lands in column 1 of row 1.
      const int x = kGap + (cell % kColumns) * (frame.width + kGap);
      const int y = kGap + (cell / kColumns) * (frame.height + kGap);
      // The frame goes down first and the portrait over it, centred.
      sheet.Over(frame, x, y);
      sheet.Over(portrait, x + (frame.width - portrait.width) / 2, y + (frame.height - portrait.height) / 2);
      ++cell;
    }
  }
  return sdlbackend::SavePng(sheet, out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path content = VALDROME_CONTENT_DIR;
  bool check = false;
  fs::path contact;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else if (arg == "--contact" && i + 1 < argc) {
      contact = argv[++i];
    } else if (arg == "--check") {
      check = true;
    } else {
      // An option that lacks its value ends up here too, as its branch asks for one more argument.
      return Usage();
    }
  }
  engine::Engine engine;
  // Has to come after the arguments are read and before the first load, because resource paths are
  // resolved against this folder.
  engine::Resources::SetRoot(content);
  try {
    const auto* warriors = engine::Resources::Load<ConfigWarrior>(ConfigWarrior::kResource);
    if (warriors == nullptr) throw engine::RecipeError("", "the warrior table does not load");
    const engine::Json& manifest = Load(kManifest);
    // Returns before WithPortraits is applied, so the contact sheet shows what the file says now,
    // and --check has no effect beside --contact.
    if (!contact.empty()) return Contact(manifest, *warriors, contact);

    // Checking and writing share this text, so a file just written passes the check. The
    // comparison is byte for byte: a difference in layout alone also fails it.
    const std::string text = ManifestText(portrait::WithPortraits(manifest, *warriors));
    const fs::path file = content / "Art" / "Sheets.json";
    if (check) {
      if (ReadText(file) == text) return 0;
      std::fprintf(stderr, "%s is not what the looks give; run portraits to rewrite it\n",
                   file.string().c_str());
      return 1;
    }
    std::ofstream(file, std::ios::binary) << text;
    std::printf("wrote %s\n", file.string().c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "portraits: %s\n", e.what());
    return 1;
  }
}
