#include "level/level_loader.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/game_helper.h"

#include "level/content_validator.h"
#include "platform/analytics_client.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/scene_loader.h"
#include "platform/settings.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "ui/stocks_display.h"

namespace hex {

namespace {

// Group and decimal separators of the player's language, from the texts.
void ApplyNumberLocale(const std::string& contentDir) {
  std::ifstream in(std::filesystem::path(contentDir) / "texts" / "en.json");
  nlohmann::json texts = nlohmann::json::parse(in, nullptr, false);
  if (texts.is_discarded() || !texts.contains("numberLocale")) return;
  const auto& locale = texts["numberLocale"];
  GameHelper::SetNumberLocale(locale.value("groupSeparator", ","), locale.value("decimalSeparator", "."));
}

// The save notice's texts; a text the file lacks keeps the built-in English one.
void ApplySaveNoticeTexts(const std::string& contentDir) {
  std::ifstream in(std::filesystem::path(contentDir) / "texts" / "en.json");
  nlohmann::json texts = nlohmann::json::parse(in, nullptr, false);
  if (texts.is_discarded() || !texts.is_object()) return;
  auto take = [&](const char* key, std::string& text) {
    if (auto it = texts.find(key); it != texts.end() && it->is_string()) text = it->get<std::string>();
  };
  SaveNoticeTexts& shown = StocksDisplay::saveTexts;
  take("saveKeptAside", shown.keptAside);
  take("saveDamaged", shown.damaged);
  take("saveNotSaved", shown.notSaved);
  take("saveNoticeTapToClose", shown.tapToClose);
}

void ShowDebugObjects(World& world) {
  for (size_t i = 0; i < world.RootCount(); ++i)
    for (GameObject* object : world.Root(i)->SelfAndDescendants())
      if (object->CompareTag(kDebugTag)) object->SetActive(true);
}

constexpr LevelScene kLevelScenes[] = {
    {"main", "scenes/main", false},
    {"demo", "scenes/demo", false},
    {"promo1", "scenes/promo1", true},
    {"promo2", "scenes/promo2", true},
};

void UseServicesOfItsOwn(World& world) {
  world.SetSaveStore(SaveStore::InMemory());
  world.SetSettings(Settings{});
  world.SetAnalytics(std::make_unique<AnalyticsClient>());
}

void UsePlayerServices(World& world, const std::string& dataDir) {
  // Throws StartupError when the save is held by another running copy or the data directory is unusable.
  world.SetSaveStore(std::make_unique<SaveStore>(dataDir));
  // The ad network reads its settings when made, so they come before the level's components start it.
  world.SetSettings(Settings::Load(dataDir));
  world.SetAnalytics(
      std::make_unique<AnalyticsClient>((std::filesystem::path(dataDir) / "analytics.jsonl").string()));
}

// A phone's notch and rounded corners: the settings say how much of each edge they hide.
void KeepInterfaceInSafeArea(World& world) {
  const Settings& settings = world.GetSettings();
  UiSystem::Insets& safe = world.GetUi().safeArea;
  safe.top = static_cast<float>(settings.Number("safeAreaTop", 0));
  safe.bottom = static_cast<float>(settings.Number("safeAreaBottom", 0));
  safe.left = static_cast<float>(settings.Number("safeAreaLeft", 0));
  safe.right = static_cast<float>(settings.Number("safeAreaRight", 0));
}

}  // namespace

const LevelScene* FindLevelScene(const std::string& name) {
  for (const LevelScene& scene : kLevelScenes)
    if (name == scene.name) return &scene;
  return nullptr;
}

std::string LevelSceneNames() {
  std::string names;
  for (size_t i = 0; i < std::size(kLevelScenes); ++i)
    names += (i == 0                             ? ""
              : i + 1 == std::size(kLevelScenes) ? " or "
                                                 : ", ") +
             std::string(kLevelScenes[i].name);
  return names;
}

void LoadLevel(World& world, const LevelOptions& options) {
  std::string contentDir = options.contentDir.empty() ? SceneLoader::DefaultContentDir() : options.contentDir;
  std::string dataDir = options.dataDir.empty() ? SaveStore::DefaultDirectory() : options.dataDir;
  std::error_code ignored;
  std::filesystem::create_directories(dataDir, ignored);
  Log::SetFile((std::filesystem::path(dataDir) / "hexstead.log").string());

  // The level is built once and checked before it wakes: the save is opened only for content that passed.
  ContentValidator::LoadValidLevel(world, contentDir, options.scene, [&] {
    ApplyNumberLocale(contentDir);
    ApplySaveNoticeTexts(contentDir);
    if (options.ownServices)
      UseServicesOfItsOwn(world);
    else
      UsePlayerServices(world, dataDir);
    KeepInterfaceInSafeArea(world);
  });
  if (options.debug) ShowDebugObjects(world);
  Log::Info("Started " + options.scene + " with the save file " + world.GetSaveStore()->FilePath());
}

}  // namespace hex
