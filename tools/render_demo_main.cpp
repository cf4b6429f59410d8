// The renderer's demo program: the real program loop with the demo scene built in code.
#include "render/demo_scene.h"
#include "render/program.h"

int main(int argc, char** argv) {
  hex::ProgramOptions options = hex::ParseProgramOptions(argc, argv);
  return hex::RunProgram(options, [](hex::World& world) { hex::BuildDemoScene(world); });
}
