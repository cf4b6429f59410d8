/*
 * Checks the lookup of card pictures against the game's real content folder, and the picture files
 * themselves. The fixture draws to a small surface in memory through a software renderer, so no
 * window is needed. One test tries single names through FindFile and Get; the other collects every
 * picture name from the record files and inspects the pixels of each file found.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "render/icon_atlas.h"
#include "render/picture_cache.h"
#include "render/text_renderer.h"

namespace hex {
namespace {

const std::filesystem::path kContent = HEXSTEAD_CONTENT_DIR;

class PictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    text = std::make_unique<TextRenderer>(renderer, FindFontFile());
    icons = std::make_unique<IconAtlas>(renderer, text.get());
    pictures = std::make_unique<PictureCache>(renderer, *icons, kContent.string());
  }
  // Reverse order of creation: the cache holds the atlas, the atlas was given the text renderer,
  // and all three were given the SDL renderer, which draws into the surface.
  void TearDown() override {
    pictures.reset();
    icons.reset();
    text.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextRenderer> text;
  std::unique_ptr<IconAtlas> icons;
  std::unique_ptr<PictureCache> pictures;
};

// The picture names the records of the game's content give their cards.
std::vector<std::string> RecordPictureNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / "records")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    nlohmann::json file = nlohmann::json::parse(in);
    for (const auto& record : file["records"])
      for (const char* field : {"imageBuilding", "imageStudy"})
        if (auto it = record["fields"].find(field); it != record["fields"].end() && it->is_string())
          names.push_back(it->get<std::string>());
  }
  return names;
}

TEST_F(PictureCacheTest, FindsContentPicturesAsRecordsAndTemplatesSpellThem) {
  struct Case {
    const char* name;
    const char* file;  // below content/, empty: none
  };
  // Names may differ from files in case and spacing: "Fishing farm3" is stored as
  // fishing_farm3.png. An unknown or empty name must give an empty path and no texture.
  const Case cases[] = {
      {"buildings/farm0", "pictures/buildings/farm0.png"},
      {"buildings/Farm0", "pictures/buildings/farm0.png"},
      {"buildings/Fishing farm3", "pictures/buildings/fishing_farm3.png"},
      {"research/wholemap", "pictures/research/wholemap.png"},
      {"buildings/Nothing0", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string expected = *c.file ? (kContent / c.file).string() : "";
    EXPECT_EQ(pictures->FindFile(c.name), expected) << c.name;
    EXPECT_EQ(pictures->Get(c.name, 128) != nullptr, *c.file != 0) << c.name;
  }
}

// Every card's picture is there, a small square with its building or badge in the middle and clear
// corners, and all of them together stay small.
TEST_F(PictureCacheTest, EveryRecordHasItsPicture) {
  std::vector<std::string> names = RecordPictureNames();
  // Guards the loop below, which would pass without checking a thing if no names were read.
  ASSERT_GT(names.size(), 100u);
  for (const std::string& name : names) {
    std::string file = pictures->FindFile(name);
    ASSERT_FALSE(file.empty()) << name << " has no picture (run render_pictures)";
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_TRUE(loaded) << file;
    // Brings every file to one known pixel layout, whatever format it was saved in, so alpha can
    // be read directly.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(argb);
    EXPECT_EQ(argb->w, 128) << name;
    EXPECT_EQ(argb->h, 128) << name;
    auto alpha = [&](int x, int y) {
      // Pitch is in bytes, so it is divided by 4 to count pixels: with a pitch of 512, (64, 64) is
      // index 8256. Alpha is the top byte of each ARGB value.
      return static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] >> 24;
    };
    EXPECT_EQ(alpha(0, 0), 0u) << name << ": the corners are clear";
    EXPECT_EQ(alpha(127, 127), 0u) << name;
    EXPECT_GT(alpha(64, 64), 0u) << name << ": something is drawn in the middle";
    SDL_FreeSurface(argb);
  }
  std::uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / "pictures"))
    if (entry.is_regular_file()) bytes += entry.file_size();
  // 2u << 20 is 2,097,152 bytes, and the sum takes in every file in the folder, used by a record
  // or not.
  EXPECT_LT(bytes, 2u << 20) << "the pictures together stay under 2 MB";
}

}  // namespace
}  // namespace hex
