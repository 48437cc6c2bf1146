/*
 * Checks that sprites sharing a bare name stay reachable by sheet and full name; the library is a
 * singleton, so the test clears it before and after.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"

using namespace engine;

TEST(SpriteLibraryTest, FullNamesStayUniqueWhenBareNamesRepeat) {
  SpriteLibrary& lib = SpriteLibrary::I();
  lib.Clear();
  Sprite a;
  a.name = "head";
  a.texture = 1;
  Sprite b = a;
  b.texture = 2;
  const Sprite* ember = lib.Add("Fighters/ember", a);
  const Sprite* ash = lib.Add("Fighters/ash", b);
  EXPECT_EQ(ember->name, "Fighters/ember/head");
  EXPECT_EQ(lib.Find(ember->name), ember);
  EXPECT_EQ(lib.Find("Fighters/ash", "head"), ash);
  EXPECT_EQ(lib.Find("head"), ash);  // bare name: the latest
  EXPECT_TRUE(lib.HasSheet("Fighters/ember"));
  // A mere prefix of a sheet name must not match.
  EXPECT_FALSE(lib.HasSheet("Fighters/em"));
  EXPECT_EQ(lib.Find("nope"), nullptr);
  lib.Clear();
}
