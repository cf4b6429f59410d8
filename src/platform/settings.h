#pragma once
// Settings that are not content: the ad and analytics accounts' identifiers and keys, the desktop ad
// network's behaviour, and the player's own choices (sound, away progress), which the game writes back
// (Save). Read at start-up from the environment and from "settings.json" in the data
// directory (the environment wins). Keys are checked for their form; a malformed one is named in one log
// line, never with its value, and left empty. No value of a key is ever logged, shown or written.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace hex {

class Settings {
 public:
  // A variable of the environment by name; none when unset.
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;

  // Nothing set: every key empty, the desktop network in test mode with its defaults.
  Settings() = default;
  // Reads the environment and `<dataDir>/settings.json` (missing is fine; unreadable or malformed is logged).
  static Settings Load(const std::string& dataDir);
  // The same with another environment (tests).
  static Settings Load(const std::string& dataDir, const Environment& environment);

  // The three ad units (16 lowercase hex digits each), the ad SDK key (86 letters, digits, '-' or '_') and
  // the analytics API key (UUID form); empty when unset or malformed.
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
  std::string adServiceSdkKey;
  std::string analyticsApiKey;

  static bool IsAdUnitId(std::string_view value);
  static bool IsAdServiceSdkKey(std::string_view value);
  static bool IsAnalyticsApiKey(std::string_view value);

  // A plain number setting by name (for example the desktop network's fill rate), if set.
  std::optional<double> Number(const std::string& name) const;
  double Number(const std::string& name, double fallback) const { return Number(name).value_or(fallback); }
  void SetNumber(const std::string& name, double value) { numbers_[name] = value; }
  // A number the player chose in the game: kept by the next Save.
  void SetPlayerNumber(const std::string& name, double value);
  // Writes the player's numbers into `settings.json` of the data directory the settings were loaded from,
  // atomically (a new file renamed over the old), keeping everything else the file holds. Settings not
  // loaded from a data directory have nowhere to go: nothing is written. False (and one warning) when the
  // file cannot be written, or holds something that is not a settings object, which is left as it is.
  bool Save() const;

 private:
  std::map<std::string, double> numbers_;
  std::set<std::string> playerNumbers_;
  std::string dataDir_;
};

}  // namespace hex
