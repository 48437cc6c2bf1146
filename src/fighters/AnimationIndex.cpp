/*
 * Turns the text name of each animation state into an integer id, and lists the same names as
 * text. Each constant is hashed from a literal in this file, and BaseCharacter::PlayAnimation
 * takes such a value and hands it to the Animator. StateNames repeats the literals in the order of
 * the definitions, so a check can go through the names themselves, which cannot be read back from
 * the hashes. The two lists are not linked in code: a state added, renamed or removed in one has
 * to be changed in the other too.
 */
#include "fighters/AnimationIndex.h"

#include "engine/animation/StateHash.h"

namespace {
// Sends every constant through the engine's own state-name hash, so ids made here agree with
// whatever else the engine hashes with that function. Being constexpr, it can be evaluated at
// compile time for literal arguments.
constexpr int Hash(std::string_view name) {
  return engine::HashStateName(name);
}
}  // namespace

const int AnimationIndex::WIN = Hash("Win");
const int AnimationIndex::INTRO = Hash("Intro");
const int AnimationIndex::IDLE = Hash("Idle");
const int AnimationIndex::PREPARE = Hash("Prepare");
// The text has a small "u", unlike "Move_Up" below; StateNames spells it the same way, and the two
// must stay equal.
const int AnimationIndex::SHOW_UP = Hash("Show_up");
const int AnimationIndex::BLOCK = Hash("Block");
const int AnimationIndex::COUNTER = Hash("Counter");
const int AnimationIndex::COUNTER_PREPARE = Hash("Counter_Prepare");
const int AnimationIndex::CHARGE = Hash("Charge");
const int AnimationIndex::TRANSFORM = Hash("Transform");
const int AnimationIndex::TRANSFORM_PREPARE = Hash("Transform_Prepare");
const int AnimationIndex::MOVE_UP = Hash("Move_Up");
const int AnimationIndex::MOVE_DOWN = Hash("Move_Down");
const int AnimationIndex::MOVE_FORWARD = Hash("Move_Forward");
const int AnimationIndex::MOVE_BACK = Hash("Move_Back");
const int AnimationIndex::MOVE_PUSH = Hash("Move_Push");
// The four combo steps are separate hashes, not consecutive numbers: ATK_COMBO_0 + 1 cannot be
// relied on to give ATK_COMBO_1, so code that steps through the combo has to pick each constant by
// name.
const int AnimationIndex::ATK_COMBO_0 = Hash("Atk_Combo_0");
const int AnimationIndex::ATK_COMBO_1 = Hash("Atk_Combo_1");
const int AnimationIndex::ATK_COMBO_2 = Hash("Atk_Combo_2");
const int AnimationIndex::ATK_COMBO_3 = Hash("Atk_Combo_3");
// Here the constant and the text differ: SUPER_ATK and SUPER_ATK_DASH stand for the states
// "Atk_Strong" and "Atk_Strong_Dash". Search for the text, not the constant's name, when matching
// them to a controller.
const int AnimationIndex::SUPER_ATK = Hash("Atk_Strong");
const int AnimationIndex::SUPER_ATK_DASH = Hash("Atk_Strong_Dash");
const int AnimationIndex::NORMAL_SKILL_0 = Hash("Normal_Skill_0");
const int AnimationIndex::NORMAL_SKILL_1 = Hash("Normal_Skill_1");
const int AnimationIndex::ULTIMATE_SKILL = Hash("Ultimate_Skill");
const int AnimationIndex::ULTIMATE_SKILL_CHARGE = Hash("Ultimate_Skill_Charge");
const int AnimationIndex::SPECIAL_SKILL_CHARGE = Hash("Special_Skill_Charge");
const int AnimationIndex::SPECIAL_SKILL = Hash("Special_Skill");
const int AnimationIndex::HIT_NORMAL_0 = Hash("Hit_Normal_0");
const int AnimationIndex::HIT_NORMAL_1 = Hash("Hit_Normal_1");
const int AnimationIndex::HIT_HARD = Hash("Hit_Hard");
const int AnimationIndex::DEAD = Hash("Dead");
const int AnimationIndex::FALL = Hash("Fall");
const int AnimationIndex::DASH = Hash("Dash");
const int AnimationIndex::DASH_END = Hash("Dash_End");
const int AnimationIndex::DASH_ATK_UP = Hash("Dash_Atk_Up");
const int AnimationIndex::DASH_ATK_DOWN = Hash("Dash_Atk_Down");
const int AnimationIndex::DASH_ATK_FORWARD = Hash("Dash_Atk_Forward");
const int AnimationIndex::DASH_ATK_BACK = Hash("Dash_Atk_Back");

// The returned reference stays valid until the program ends, because the array is a function-local
// static, built once, and its views point at string literals. Callers can keep it without copying.
const std::array<std::string_view, 39>& AnimationIndex::StateNames() {
  // The size is written out here and in the return type, and both must change with the list. One
  // entry too many fails to compile, but one too few compiles and leaves an empty view at the end.
  // Entries follow the order of the constants: names[20] is "Atk_Strong", the text behind
  // SUPER_ATK.
  static const std::array<std::string_view, 39> names = {"Win",
                                                         "Intro",
                                                         "Idle",
                                                         "Prepare",
                                                         "Show_up",
                                                         "Block",
                                                         "Counter",
                                                         "Counter_Prepare",
                                                         "Charge",
                                                         "Transform",
                                                         "Transform_Prepare",
                                                         "Move_Up",
                                                         "Move_Down",
                                                         "Move_Forward",
                                                         "Move_Back",
                                                         "Move_Push",
                                                         "Atk_Combo_0",
                                                         "Atk_Combo_1",
                                                         "Atk_Combo_2",
                                                         "Atk_Combo_3",
                                                         "Atk_Strong",
                                                         "Atk_Strong_Dash",
                                                         "Normal_Skill_0",
                                                         "Normal_Skill_1",
                                                         "Ultimate_Skill",
                                                         "Ultimate_Skill_Charge",
                                                         "Special_Skill_Charge",
                                                         "Special_Skill",
                                                         "Hit_Normal_0",
                                                         "Hit_Normal_1",
                                                         "Hit_Hard",
                                                         "Dead",
                                                         "Fall",
                                                         "Dash",
                                                         "Dash_End",
                                                         "Dash_Atk_Up",
                                                         "Dash_Atk_Down",
                                                         "Dash_Atk_Forward",
                                                         "Dash_Atk_Back"};
  return names;
}
