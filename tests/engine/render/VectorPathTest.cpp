/*
 * Checks the parser that turns path text into a VectorPath, and the writer that turns a path back
 * into text. Accepted text is compared with paths built by hand through the chained calls, then
 * sent through the writer and parsed again. Refused text must raise a RecipeError with an exact
 * problem and position.
 */
#include "engine/render/VectorPath.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/RecipeError.h"

namespace engine {
namespace {

TEST(VectorPathTest, ParsesCommandsToAbsoluteSegments) {
  struct Case {
    const char* text;
    VectorPath expected;
  };
  // The expected points are absolute. In the q and c row, the points of a relative curve all count
  // from where the previous command ended: q ends at 10 + 10 = 20, so c's first control point is
  // 20 + 1 = 21, 10 + 1 = 11.
  const Case cases[] = {
      {"M 0 0 C 10 0 20 10 20 20 Z",
       VectorPath().MoveTo({0, 0}).CubicTo({10, 0}, {20, 10}, {20, 20}).Close()},
      {"M1,2L3,4", VectorPath().MoveTo({1, 2}).LineTo({3, 4})},
      // Extra pairs after a move are lines; relative after m too.
      {"M 0 0 10 0 10 10", VectorPath().MoveTo({0, 0}).LineTo({10, 0}).LineTo({10, 10})},
      {"m 5 5 2 0 0 2", VectorPath().MoveTo({5, 5}).LineTo({7, 5}).LineTo({7, 7})},
      {"M 1 1 h 4 v 3 H 0 V -2",
       VectorPath().MoveTo({1, 1}).LineTo({5, 1}).LineTo({5, 4}).LineTo({0, 4}).LineTo({0, -2})},
      {"M 10 10 q 5 -5 10 0 c 1 1 2 2 3 0",
       VectorPath().MoveTo({10, 10}).QuadTo({15, 5}, {20, 10}).CubicTo({21, 11}, {22, 12}, {23, 10})},
      // Repeated arguments repeat the command.
      {"M 0 0 Q 1 1 2 0 3 -1 4 0",
       VectorPath().MoveTo({0, 0}).QuadTo({1, 1}, {2, 0}).QuadTo({3, -1}, {4, 0})},
      // Drawing after a close starts a new sub-path at the old start; relative moves follow it.
      {"M 2 2 L 4 2 Z l 0 3",
       VectorPath().MoveTo({2, 2}).LineTo({4, 2}).Close().MoveTo({2, 2}).LineTo({2, 5})},
      {"M 2 2 L 4 2 z m 1 1 l 1 0",
       VectorPath().MoveTo({2, 2}).LineTo({4, 2}).Close().MoveTo({3, 3}).LineTo({4, 3})},
      {"M.5-.5L1e1 +2", VectorPath().MoveTo({0.5f, -0.5f}).LineTo({10, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const VectorPath parsed = ParsePathText(c.text);
    // Comparing the text forms as well makes a mismatch readable in the failure output.
    EXPECT_EQ(ToPathText(parsed), ToPathText(c.expected));
    EXPECT_EQ(parsed, c.expected);
  }
}

TEST(VectorPathTest, CanonicalTextParsesBackToTheSamePath) {
  for (const char* text :
       {"m 1.25 2 c 1 1 2 2 3 0 z", "M 0 0 h 0.1 v 1e-3 q 3 3 -1 -1 Z L 5 5", "M 3 3 M 4 4 L 1 1"}) {
    SCOPED_TRACE(text);
    const VectorPath path = ParsePathText(text);
    // The written text must keep enough digits for values such as 0.1 and 1e-3 to come back equal.
    EXPECT_EQ(ParsePathText(ToPathText(path)), path);
  }
}

TEST(VectorPathTest, ErrorsNameKeyPathAndCharacter) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Positions count from 1, and text that ends too early is reported one past its end: "M 0 0 L 5"
  // has nine characters, so the missing number is at 10. The same "inf" is a bad number after L
  // but an unknown command once L has its pair.
  const Case cases[] = {
      {"", "the path is empty"},
      {"   ", "the path is empty"},
      {"L 0 0", "a path starts with M, not 'L', at character 1"},
      {"10 10", "a path starts with M"},
      {"M 0 0 A 1 1 0 0 1 5 5", "unsupported path command 'A' at character 7"},
      {"M 0 0 L 5", "expected a number at character 10"},
      {"M 0 0 L 5 x", "expected a number at character 11"},
      {"M 0 0 L 5 5 #", "unexpected '#' at character 13"},
      {"M 0 0 L 5 5 Z 3", "Z takes no numbers, got one at character 15"},
      {"M 0 0 L - 5", "expected a number at character 9"},
      {"M 0 0 L inf 5", "expected a number at character 9"},
      {"M 0 0 L 5 5 inf", "unsupported path command 'i' at character 13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParsePathText(c.text, "shapes[3].d");
      ADD_FAILURE() << "accepted";
    } catch (const RecipeError& error) {
      // The key path is the caller's second argument, kept apart from the problem text.
      EXPECT_EQ(error.KeyPath(), "shapes[3].d");
      EXPECT_EQ(error.Problem(), c.problem);
    }
  }
}

}  // namespace
}  // namespace engine
