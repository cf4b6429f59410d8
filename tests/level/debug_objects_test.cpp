// The debug panel of the main level is hidden unless the level is started for debugging.
#include <gtest/gtest.h>

#include "level/level_loader.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"
#include "temp_dir.h"

namespace hex {
namespace {

bool DebugPanelShown(bool debug) {
  TempDir dir("hexstead-debug");
  World world;
  LevelOptions options;
  options.dataDir = dir.String();
  options.debug = debug;
  LoadLevel(world, options);
  GameObject* panel = world.Find("/HUD/Debug Panel");
  EXPECT_NE(panel, nullptr);
  EXPECT_TRUE(panel && panel->CompareTag(kDebugTag));
  return panel && panel->ActiveInHierarchy();
}

TEST(DebugObjectsTest, DebugPanelShowsOnlyWhenDebugging) {
  Log::SetQuiet(true);
  EXPECT_FALSE(DebugPanelShown(false));
  EXPECT_TRUE(DebugPanelShown(true));
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace hex
