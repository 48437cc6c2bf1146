// Reading a warrior form's data asset.

#include <gtest/gtest.h>

#include <functional>

#include "FighterTestKit.h"
#include "engine/resources/ContentError.h"

namespace fighter_test {
namespace {

using CharacterInfoTest = FighterTest;

// Checks a loaded form field by field against literal values, so a changed value in the TestEmber
// data needs the same change here. The ASSERT lines guard what follows them: a null form or a
// short list ends the test there instead of letting a later line dereference null or index past
// the end.
TEST_F(CharacterInfoTest, AFormReadsEveryRecordThroughItsArchetype) {
  const CharacterInfo* info = Form("TestEmber");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->fighterName, "Ember");
  EXPECT_EQ(info->animatorController, "TestEmber");
  EXPECT_EQ(info->powerLv, 10);
  EXPECT_EQ(info->transformLevel, 101);
  EXPECT_FALSE(info->hasSpecialSkill);
  EXPECT_FLOAT_EQ(info->kiHitRecover, 7.5f);
  // The divisors are floats because 208 / 255 in integers would give 0.
  EXPECT_EQ(info->kiColor, engine::Color(1.0f, 208 / 255.0f, 64 / 255.0f, 1.0f));
  EXPECT_EQ(info->ghostColor, engine::Color(0.4f, 0.6f, 1.0f, 0.8f));

  // Entries 2 and 3 are read below, so the size has to be settled first. Four is also the only
  // count the ThreeComboSteps case below accepts in its message.
  ASSERT_EQ(info->atkData.size(), 4u);
  EXPECT_EQ(info->atkData[2].dashDirection, Direction::RIGHT_UP);
  EXPECT_TRUE(info->atkData[2].needDash);
  // Numbers and names mean the same.
  EXPECT_EQ(info->atkData[3].atkSound, SoundIndex::ATK_3);
  EXPECT_EQ(info->atkData[3].pushType, PushType::STRONG_ATTACK);
  EXPECT_EQ(info->atkData[3].dashDirection, Direction::NONE);

  EXPECT_EQ(info->counterStateData.dasDirection, Direction::LEFT);
  ASSERT_EQ(info->counterStateData.particleFx.size(), 1u);
  EXPECT_EQ(info->counterStateData.particleFx[0].offset, engine::Vector3(0, 20, 0));
  EXPECT_TRUE(info->counterStateData.particleFx[0].isAutoDestroy);
  EXPECT_EQ(info->normalMoveData.projectile.offset, engine::Vector3(30, 10, 0));
  EXPECT_FLOAT_EQ(info->normalMoveData.projectile.timeCreate, 0.2f);
  EXPECT_FLOAT_EQ(info->chargeEnergyData.tranformNeedKi, 50.0f);
  EXPECT_FLOAT_EQ(info->dashAtkStateData.kiCost, 15.0f);

  // Records are reached by position, and the index field read back from entry 1 must agree with
  // that position's name, COUNTER.
  ASSERT_EQ(info->hitDataList.size(), 9u);
  const HitData& counter = info->hitDataList[1];
  EXPECT_EQ(counter.index, HitDataIndexName::COUNTER);
  EXPECT_EQ(counter.hitType, HitType::HARD);
  EXPECT_EQ(counter.hitAnimation, HitAnimation::HIT_HARD);
  EXPECT_EQ(counter.hitSound, SoundIndex::HIT_4);
  EXPECT_EQ(counter.pushType, PushType::HARD_HIT);
  EXPECT_EQ(counter.damageType, HitDamageType::DAMAGE_X_6);
  EXPECT_FLOAT_EQ(counter.pushDirection, 30.0f);
  EXPECT_TRUE(counter.canBreakBlock);

  ASSERT_EQ(info->soundData.size(), 3u);
  EXPECT_FLOAT_EQ(info->soundData[0].volume, 0.7f);  // left out: the sound defaults
  EXPECT_FLOAT_EQ(info->soundData[0].pitch, 1.0f);
  EXPECT_FLOAT_EQ(info->soundData[1].volume, 0.5f);
  EXPECT_TRUE(info->soundData[1].isLoop);
  EXPECT_EQ(info->effectData.blockFxPrefab.prefab, "FX/TestBlock");
  EXPECT_EQ(info->effectData.blockFxPrefab.offset, engine::Vector3(5, 0, 0));
  EXPECT_NE(info->sourceFile.find("TestEmber.json"), std::string::npos);
}

// One way to spoil a valid form. The damage function edits the JSON in place, path is the exact
// location the error must report, and message is a piece of text that the error must contain.
struct BrokenCase {
  // Becomes the suffix of the generated test name, so it must be unique among the cases and hold
  // only letters, digits and underscores.
  const char* name;
  std::function<void(engine::Json&)> damage;
  const char* path;
  const char* message;
};
// GoogleTest finds this through the argument's namespace when it prints a parameter. Without it, a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

class BrokenFormTest : public FighterTest, public ::testing::WithParamInterface<BrokenCase> {};

// Damages a good form, parses it and inspects the error. The file name passed to the parser is
// only a label, which shows that the error repeats the name it was given.
TEST_P(BrokenFormTest, TheErrorNamesTheFileAndTheKey) {
  const BrokenCase& c = GetParam();
  // Dereferencing into a local makes a copy, so the damage of one case does not alter the loaded
  // JSON.
  engine::Json json = *engine::Resources::LoadJson("CharacterInfo/TestEmber");
  c.damage(json);
  try {
    CharacterInfo::FromResource(json, "CharacterInfo/Broken.json");
    // Reached only when parsing accepts the damaged form. An exception of another type passes the
    // catch below and fails the test as well.
    FAIL() << "expected a content error";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.file(), "CharacterInfo/Broken.json");
    EXPECT_EQ(e.jsonPath(), c.path);
    // An empty message is found in any text, so BadColour checks only the file and the path.
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// Each case breaks one thing, so one path can be expected. Array positions in paths count from 0,
// as in /hitDataList/1/hitType, and erasing entry 3 of four combo steps leaves the three that the
// message reports.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFormTest,
    ::testing::Values(
        BrokenCase{"MissingField", [](engine::Json& j) { j.erase("powerLv"); }, "/powerLv",
                   "missing required field"},
        BrokenCase{"UnknownField", [](engine::Json& j) { j["powerLevel"] = 3; }, "/powerLevel",
                   "unknown field"},
        BrokenCase{"WrongKind", [](engine::Json& j) { j["kiHitRecover"] = "lots"; }, "/kiHitRecover",
                   "expected a number"},
        BrokenCase{"UnknownEnumName", [](engine::Json& j) { j["hitDataList"][1]["hitType"] = "SIDEWAYS"; },
                   "/hitDataList/1/hitType", "unknown name 'SIDEWAYS'"},
        BrokenCase{"EnumNumberOutOfRange", [](engine::Json& j) { j["hitDataList"][0]["damageType"] = 5; },
                   "/hitDataList/0/damageType", "5 is not one of the allowed values"},
        BrokenCase{"ThreeComboSteps", [](engine::Json& j) { j["atkData"].erase(3); }, "/atkData",
                   "expected 4 combo steps, found 3"},
        BrokenCase{"BadColour", [](engine::Json& j) { j["outlineColor"] = "#12"; }, "/outlineColor", ""},
        BrokenCase{"ChannelAboveOne",
                   [](engine::Json& j) {
                     // Only the second channel, 2, is out of range, yet the expected path stops at
                     // the colour and does not name the channel.
                     j["ghostColor"] = {0.5, 2, 0};
                   },
                   "/ghostColor", "from 0 to 1"},
        BrokenCase{"NestedUnknownField",
                   [](engine::Json& j) {
                     // The misspelt key is added as a new field, and the expected path repeats it
                     // letter for letter, so both must be changed together.
                     j["effectData"]["groundSmash"]["offest"] = {1, 2};
                   },
                   "/effectData/groundSmash/offest", "unknown field"},
        BrokenCase{"ShortVector", [](engine::Json& j) { j["normalMoveData"]["projectile"]["offset"] = {1}; },
                   "/normalMoveData/projectile/offset", "expected [x, y] or [x, y, z]"},
        BrokenCase{"LookWithoutSheet", [](engine::Json& j) { j["look"].erase("sheet"); }, "/look/sheet",
                   "missing required field"},
        BrokenCase{"LookPartNotAName", [](engine::Json& j) { j["look"]["parts"]["HEAD"] = 3; },
                   "/look/parts/HEAD", "expected a part name"},
        BrokenCase{"LookJointNotAPoint",
                   [](engine::Json& j) {
                     // The nested braces build an object with the key HEAD holding a one-number
                     // array, which is why the path ends in a key and not in an index.
                     j["look"]["joints"] = {{"HEAD", {1}}};
                   },
                   "/look/joints/HEAD", "expected [x, y]"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fighter_test
