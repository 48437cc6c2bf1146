/*
 * Pins down the 64-bit recipe hash that serves as a cache key: which edits must change it and
 * which must not. The fixture loads the head recipe and the palette afresh for each test, and
 * tests edit copies of them. Edits reach shapes by index, so the order and kind of shapes in
 * Head.json are part of what these tests rely on.
 */
#include "engine/render/RecipeHash.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>

namespace engine {
namespace {

const std::string kContent = VALDROME_TEST_CONTENT_DIR;

class RecipeHashTest : public ::testing::Test {
 protected:
  SpriteRecipe head_ = LoadSpriteRecipeFile(kContent + "/Art/Head.json");
  Palette palette_ = LoadPaletteFile(kContent + "/Art/Palette.json");
};

// An edit to a drawn value in Head.json, to a colour it uses, or to the canonical text also breaks
// the recorded number, so the failure message prints that text for comparison.
TEST_F(RecipeHashTest, MatchesTheValueRecordedInEarlierRuns) {
  // Bake caches on disk are keyed by this value: it must not drift between runs or builds.
  EXPECT_EQ(Hash(head_, palette_), 0xec9a0a40bf4ab16full) << std::hex << Hash(head_, palette_) << "\n"
                                                          << CanonicalRecipeText(head_, palette_);
  EXPECT_EQ(Fnv1a64(""), kFnv1aOffset);
  // The standard FNV-1a result for this one byte; the sibling FNV-1, which multiplies before it
  // xors, gives another value.
  EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
}

TEST_F(RecipeHashTest, ChangesWithAnythingThatIsDrawn) {
  using Edit = std::function<void(SpriteRecipe&, Palette&)>;
  // Each edit must really alter the loaded value, and its shape must fit: shapes[1] needs a stroke
  // and a shade, shapes[2] must be a path, shapes[3] needs two gradient stops. std::get throws on
  // a wrong kind, but dereferencing an empty optional is undefined.
  const std::pair<const char*, Edit> edits[] = {
      {"used palette slot",
       [](SpriteRecipe&, Palette& p) {
         p.Set("skin", Color{0.9f, 0.7f, 0.5f});
       }},
      {"outline colour", [](SpriteRecipe&, Palette& p) { p.Set("outline", Color::Black()); }},
      {"canvas", [](SpriteRecipe& r, Palette&) { r.canvas.width += 1; }},
      {"pivot", [](SpriteRecipe& r, Palette&) { r.pivot.y = 0.5f; }},
      {"resolution", [](SpriteRecipe& r, Palette&) { r.pixelsPerUnit = 3; }},
      {"shape order", [](SpriteRecipe& r, Palette&) { std::swap(r.shapes[0], r.shapes[1]); }},
      {"removed shape", [](SpriteRecipe& r, Palette&) { r.shapes.pop_back(); }},
      {"ellipse radius",
       [](SpriteRecipe& r, Palette&) { std::get<EllipseGeometry>(r.shapes[1].geometry).radii.x += 0.5f; }},
      {"path point",
       [](SpriteRecipe& r, Palette&) {
         std::get<VectorPath>(r.shapes[2].geometry).segments[1].points[0].x += 1;
       }},
      {"stroke width", [](SpriteRecipe& r, Palette&) { r.shapes[1].stroke->width = 3; }},
      {"stroke join", [](SpriteRecipe& r, Palette&) { r.shapes[1].stroke->join = LineJoin::Bevel; }},
      {"no stroke", [](SpriteRecipe& r, Palette&) { r.shapes[1].stroke.reset(); }},
      {"fill slot", [](SpriteRecipe& r, Palette&) { r.shapes[1].fill.color = ColorRef::Slot("hair"); }},
      {"gradient stop", [](SpriteRecipe& r, Palette&) { r.shapes[3].fill.stops[1].opacity = 0.5f; }},
      {"opacity", [](SpriteRecipe& r, Palette&) { r.shapes[1].opacity = 0.9f; }},
      {"transform", [](SpriteRecipe& r, Palette&) { r.shapes[4].transform.rotateDegrees = -7; }},
      {"shade", [](SpriteRecipe& r, Palette&) { r.shapes[1].shade->coverage = 0.5f; }},
      {"rect corner",
       [](SpriteRecipe& r, Palette&) { std::get<RectGeometry>(r.shapes[0].geometry).cornerRadius = 2; }},
  };
  // Seeded with the unedited hash and grown with each result, so an edit that collides with the
  // base or with an earlier edit makes insert() report false.
  std::set<std::uint64_t> seen = {Hash(head_, palette_)};
  for (const auto& [name, edit] : edits) {
    // Fresh copies keep edits independent; otherwise the swap would shift the indexes that later
    // edits use.
    SpriteRecipe recipe = head_;
    Palette palette = palette_;
    edit(recipe, palette);
    EXPECT_TRUE(seen.insert(Hash(recipe, palette)).second) << name << " did not give a new hash";
  }
}

// These cases hold only if the hash is built from the resolved colours of slots in use and leaves
// shape names out.
TEST_F(RecipeHashTest, IgnoresWhatIsNotDrawn) {
  const std::uint64_t base = Hash(head_, palette_);

  Palette extra = palette_;
  extra.Set("boots", Color{0.1f, 0.9f, 0.1f});  // a slot the head does not use
  extra.Set("scar", Color::White());
  EXPECT_EQ(Hash(head_, extra), base);

  SpriteRecipe renamed = head_;
  renamed.shapes[0].name = "throat";
  EXPECT_EQ(Hash(renamed, palette_), base);

  // A literal colour equal to the slot's colour draws the same pixels.
  SpriteRecipe literal = head_;
  literal.shapes[1].fill.color = ColorRef::Literal(*palette_.Find("skin"));
  EXPECT_EQ(Hash(literal, palette_), base);

  // Reparsing gives the same value.
  EXPECT_EQ(Hash(LoadSpriteRecipeFile(kContent + "/Art/Head.json"), palette_), base);
}

// A missing slot goes into the canonical text as its name with a question mark, so hashing still
// gives a value where ResolveRecipe would throw.
TEST_F(RecipeHashTest, MissingSlotsStillHashAndDifferFromDefinedOnes) {
  const std::uint64_t full = Hash(head_, palette_);
  const Palette partial = {{"skin", *palette_.Find("skin")}};
  EXPECT_NE(Hash(head_, partial), full);
  EXPECT_NE(CanonicalRecipeText(head_, partial).find("@hair?"), std::string::npos);
}

// Unlike shape names, part names count towards the hash. Four distinct set members prove that the
// base and the three edits differ pairwise.
TEST_F(RecipeHashTest, SheetHashFollowsPartsAndNames) {
  const SpriteSheetRecipe sheet = LoadSpriteSheetRecipeFile(kContent + "/Art/Sheet.json");
  const std::uint64_t base = Hash(sheet, palette_);
  EXPECT_EQ(Hash(LoadSpriteSheetRecipeFile(kContent + "/Art/Sheet.json"), palette_), base);

  SpriteSheetRecipe renamed = sheet;
  renamed.parts[0].name = "arm_top";
  SpriteSheetRecipe reordered = sheet;
  std::swap(reordered.parts[0], reordered.parts[1]);
  Palette recoloured = palette_;
  recoloured.Set("outfit_main", Color::White());
  const std::set<std::uint64_t> hashes = {base, Hash(renamed, palette_), Hash(reordered, palette_),
                                          Hash(sheet, recoloured)};
  EXPECT_EQ(hashes.size(), 4u);
}

}  // namespace
}  // namespace engine
