#pragma once
// The main level as a new game starts it, on a save file of its own, loaded in-process without waking the
// program around it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/scene_loader.h"
#include "platform/world.h"
#include "temp_dir.h"

namespace hex {

class MainLevelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    world_.SetSaveStore(std::make_unique<SaveStore>(dir_.String()));
    SceneLoader loader(world_, HEXSTEAD_CONTENT_DIR);
    loader.LoadAllRecords();
    loader.LoadScene("scenes/main");
  }
  void TearDown() override { Log::SetQuiet(false); }

  TempDir dir_{"hexstead-level"};
  World world_;
};

}  // namespace hex
