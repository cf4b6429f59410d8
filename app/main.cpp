// hexstead: the game in a window, offscreen for screenshots, or headless for simulation and scripts.
#include <exception>

#include "core/player_data.h"
#include "host/program.h"
#include "level/level_loader.h"
#include "platform/scene_loader.h"
#include "platform/startup_error.h"

int main(int argc, char** argv) {
  hex::ProgramOptions options = hex::ParseProgramOptions(argc, argv);
  const hex::LevelScene* scene = hex::FindLevelScene(options.scene.empty() ? "main" : options.scene);
  if (!scene && options.error.empty())
    options.error = "--scene takes " + hex::LevelSceneNames() + ", not \"" + options.scene + "\"";
  try {
    return hex::RunProgram(
        options,
        [&](hex::World& world, const std::string& contentDir) {
          hex::LevelOptions level;
          level.contentDir = contentDir;
          level.dataDir = options.dataDir;
          level.debug = options.debug;
          level.scene = scene->key;
          level.ownServices = scene->ownServices;
          hex::LoadLevel(world, level);
        },
        [](hex::World&) {
          // Every change is saved as it happens; this last write makes sure of the stocks at every way out.
          if (hex::PlayerData::playerData) hex::PlayerData::playerData->SaveResources();
        });
  } catch (const hex::ContentError& e) {
    return hex::ReportFailure(options, hex::FailureKind::Content, e.what());
  } catch (const hex::StartupError& e) {
    return hex::ReportFailure(options, hex::FailureKind::Startup, e.what());
  } catch (const std::exception& e) {
    return hex::ReportFailure(options, hex::FailureKind::Unexpected, e.what());
  }
}
