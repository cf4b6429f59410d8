// The renderer's demo program: the real program loop with a scene built in code ("--scene field" shows
// the benchmark's 500 labelled tiles, anything else the demo scene).
#include "render/demo_scene.h"
#include "render/program.h"

int main(int argc, char** argv) {
  hex::ProgramOptions options = hex::ParseProgramOptions(argc, argv);
  return hex::RunProgram(options, [&](hex::World& world) {
    if (options.scene == "field") {
      hex::BuildTileField(world, 500);
    } else {
      hex::BuildDemoScene(world);
    }
  });
}
