#pragma once
// The player's progress: open tiles, buildings and constructions per tile, the four stocks, the era, the
// research levels and the tutorial stage. Every change is written to the save file at once, one commit per
// operation (a StockChange makes a purchase or a payout one operation with its stocks); Load restores
// everything at start-up, sets the map up and writes the values it used back over any damaged ones.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/save_store.h"

namespace hex {

class LevelController;
class MiracleBuyUIController;
class PricesController;
class ResourcesController;
class StudyData;
class TileController;
class TutorialController;

class PlayerData : public Component {
  HEX_COMPONENT(PlayerData);

 public:
  static inline Ref<PlayerData> playerData;
  // Raised by CompliteStageTutorial once the stage is saved, with that stage: analytics reports it as a
  // completed tutorial step and sends its buffer.
  static inline Event<PlayerData, int> CompliteStageTutorialReported;

  // A purchase, a payout or any other change of the stocks, saved whole: every record written while it
  // lives waits, and when it ends the stocks are written with them in one commit, so a kill at any moment
  // finds the item and what it cost (or the payout) in the save together, or neither.
  //   PlayerData::StockChange change(player);
  //   player.money -= price;
  //   player.AddOpenTile(id);
  class StockChange {
   public:
    explicit StockChange(PlayerData& player);
    ~StockChange();
    StockChange(const StockChange&) = delete;
    StockChange& operator=(const StockChange&) = delete;

   private:
    PlayerData& player_;
    SaveStore::Batch batch_;
  };

  static constexpr double kNewGameMoney = 70;
  static constexpr float kLastEra = 6;
  static constexpr int kLastStageTutorial = 16;
  // The research levels the tutorial's stages 5 and 8 have the player buy (the interface's card locks
  // follow them too).
  static constexpr int kFirstResearchTutorial = 1;
  static constexpr int kSecondResearchTutorial = 3;

  Ref<TutorialController> tutorialController;
  // The tutorial's current stage (0 when there is no tutorial here).
  int TutorialStage() const;
  bool compliteAllTutorial = false;
  // The tutorial's end was reached and its reward is not collected yet: offered again at every start.
  bool rewardForTutorialPending = false;
  Ref<MiracleBuyUIController> miracleBuyUIController;
  Ref<LevelController> levelController;
  Ref<ResourcesController> resourcesController;
  Ref<PricesController> pricesController;
  Ref<GameObject> wrapTiles;
  std::vector<Ref<TileController>> tileControllers;
  std::vector<int> openTiles;
  std::vector<int> constructionTiles;
  float numberEra = 0;
  double money = 0;
  double food = 0;
  double wood = 0;
  double stone = 0;
  std::vector<Ref<StudyData>> studyDatas;
  std::vector<float> currentStudyProgressions;
  float studyTimeConstruction = 0;
  int maxLevel = 0;
  // Per tile number: two era digits followed by the building kind ("00Capital").
  std::map<int, std::string> buildingsDictionary;
  // The calendar time (seconds since 1970) of the save's last write of the stocks, as loaded; 0 when the
  // save has none (a new game, or a save older than the key). The time since is the time away.
  double lastSaveTime = 0;
  // The calendar time of the stocks' latest write, now (lastSaveTime stays as loaded); 0 when none.
  double TimeOfLastWrite() const;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Load();
  void AddOpenTile(int _idTile);
  void SaveOpenTiles();
  void AddBuildingTile(int _idTile, float _numberEra, const std::string& _nameBuilding);
  void RemoveBuildingTiles(int _idTile);
  void SaveBuildingDictionary();
  void AddConstractionTile(int _idTile);
  void RemoveConstractionTile(int _idTile);
  void SaveConstractionTiles();
  void AddStudyProgression(int _numberStudy, float _currentStudyProgression);
  void SaveStudyProgression();
  void SaveResources();
  void NextLevel();
  void Save();
  void DeleteSave();
  void CompliteStageTutorial(int stageTutorial);
  void SetRewardForTutorialPending(bool pending);
  void DebugAddResource(const std::string& typeResource);

  // What the last Load found unusable in the save file and skipped, one sentence per kind of damage.
  const std::vector<std::string>& LoadProblems() const { return loadProblems_; }

  // The save file's form of a building: the era as at least two digits, then the kind ("01House").
  static std::string BuildingEntry(float era, std::string_view nameBuilding);

 private:
  void CollectTiles();
  SaveStore& Store() const;
  // Records a finding about the saved `key`; the key gets the value the game uses written back after Load.
  void ReportDamage(const std::string& key, const std::string& sentence);
  void RepairDamagedKeys();

  void LoadOpenTiles();
  void LoadBuildings();
  void LoadConstructionTiles();
  void DropOrphanedConstructions();
  void RestoreTileStates();
  void LoadEra();
  void LoadStocks();
  void LoadLastSaveTime();
  void LoadStudyProgressions();
  void LoadTutorialStage();
  void DropTilesOutsideMap(std::vector<int>& tiles, std::string_view listName, const std::string& key);
  bool IsTileOnMap(int idTile) const;

  std::vector<std::string> loadProblems_;
  std::set<std::string> repairKeys_;
  int loadedStageTutorial_ = 0;
};

}  // namespace hex
