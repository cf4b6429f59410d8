// hexstead: the game in a window, offscreen for screenshots, or headless for simulation and scripts.
#include <cstdio>
#include <exception>

#include "level/level_loader.h"
#include "platform/log.h"
#include "render/program.h"

int main(int argc, char** argv) {
  hex::ProgramOptions options = hex::ParseProgramOptions(argc, argv);
  try {
    return hex::RunProgram(options, [&](hex::World& world) {
      hex::LevelOptions level;
      level.dataDir = options.dataDir;
      if (!options.scene.empty()) level.scene = "scenes/" + options.scene;
      hex::LoadLevel(world, level);
    });
  } catch (const std::exception& e) {
    hex::Log::Error(e.what());
    std::fprintf(stderr, "hexstead could not start: the game's content has problems (listed above).\n");
    return 1;
  }
}
