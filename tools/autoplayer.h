#pragma once
// The autoplayer: plays the main level headless from a new game, by the taps a player makes (tiles, the
// open-tile panel's Buy, build cards, the building panel's Upgrade, research cards, the Miracle's buttons
// and the tutorial's popups), one tap per frame of one fixed step, and records how the game paces.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hex {

// How the player chooses among the purchases it can make.
enum class AutoplayPolicy { Greedy, ProductionFirst, ResearchHeavy };

// The policy named on the command line ("greedy", "production-first", "research-heavy"); false if unknown.
bool ParseAutoplayPolicy(const std::string& name, AutoplayPolicy& policy);
std::string PolicyName(AutoplayPolicy policy);

struct AutoplayOptions {
  AutoplayPolicy policy = AutoplayPolicy::Greedy;
  uint64_t seed = 1;
  // Simulated time after which the run ends, if era 6 has not ended it first.
  double limitSeconds = 60 * 3600.0;
  // A new, empty data folder for the run's save; the content the program was built with when empty.
  std::string dataDir;
  std::string contentDir;
  // How often the stocks and rates are sampled.
  double sampleSeconds = 60;
};

struct AutoplayAction {
  double time = 0;
  float era = 0;
  std::string kind;  // "tile", "build", "upgrade", "research", "miracle"
  std::string name;  // the building, research or terrain
  double cost = 0;   // the sum of what it took from the stocks
};

struct AutoplaySample {
  double time = 0;
  float era = 0;
  double money = 0, food = 0, wood = 0, stone = 0, people = 0;
  double moneyRate = 0, foodRate = 0, woodRate = 0, stoneRate = 0;
  int buildings = 0, openTiles = 0;
};

struct AutoplayStretch {
  double start = 0, end = 0;
  float era = 0;  // the era the stretch began in
  double Seconds() const { return end - start; }
};

struct AutoplayReport {
  std::string policy;
  uint64_t seed = 0;
  double simulatedSeconds = 0;
  float finalEra = 0;
  std::map<int, double> eraReachedAt;     // era -> time it began
  std::map<int, double> tutorialStageAt;  // stage -> time it began
  std::vector<AutoplayAction> actions;    // purchases only
  int taps = 0;                           // every tap, purchases or not
  std::vector<AutoplaySample> samples;
  std::map<std::string, int> buildingsByKind;  // at the end, Miracles and the capital included
  std::vector<std::string> kindsNeverBuilt;
  std::map<std::string, float> researchLevels;
  std::vector<std::string> researchNeverBought;

  // The longest gaps between purchases (the last one up to the end of the run), longest first.
  std::vector<AutoplayStretch> LongestStretches(size_t count) const;
  // Purchases per period of `seconds`, from the start.
  std::vector<int> ActionsPerPeriod(double seconds) const;
};

// Plays one run. Throws what the level loader throws when the level cannot start.
AutoplayReport Autoplay(const AutoplayOptions& options);

std::string ReportJson(const AutoplayReport& report);
std::string SamplesCsv(const AutoplayReport& report);
std::string ActionsCsv(const AutoplayReport& report);

}  // namespace hex
