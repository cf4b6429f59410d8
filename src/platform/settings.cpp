/*
 * Fills a Settings object from two sources, driven by one table of keys. Load reads the file once,
 * copies its top-level numbers into the number map, then takes each table row in turn: find a
 * text, check its form, and store it through the row's member pointer or log a warning. Problems
 * with the file or a key's form are logged rather than thrown, so the caller gets a Settings
 * object with those parts left unset.
 */
#include "platform/settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace hex {
namespace {

constexpr const char* kFileName = "settings.json";

// The keys of the ad and analytics accounts: where each comes from and the form it must have.
struct KeySetting {
  // A pointer to member lets one loop in Load fill all the key fields.
  std::string Settings::*field;
  const char* fileKey;
  const char* environmentName;
  bool (*hasForm)(std::string_view);
  const char* form;
};

// A row's form text is what the warning prints, so it must agree with the row's check function.
// The check alone decides whether a value is accepted.
const KeySetting kKeySettings[] = {
    {&Settings::interstitialAdUnitId, "interstitialAdUnitId", "HEXSTEAD_INTERSTITIAL_AD_UNIT",
     &Settings::IsAdUnitId, "16 lowercase hexadecimal digits"},
    {&Settings::rewardedAdUnitId, "rewardedAdUnitId", "HEXSTEAD_REWARDED_AD_UNIT", &Settings::IsAdUnitId,
     "16 lowercase hexadecimal digits"},
    {&Settings::bannerAdUnitId, "bannerAdUnitId", "HEXSTEAD_BANNER_AD_UNIT", &Settings::IsAdUnitId,
     "16 lowercase hexadecimal digits"},
    {&Settings::adServiceSdkKey, "adServiceSdkKey", "HEXSTEAD_AD_SDK_KEY", &Settings::IsAdServiceSdkKey,
     "86 letters, digits, '-' or '_'"},
    {&Settings::analyticsApiKey, "analyticsApiKey", "HEXSTEAD_ANALYTICS_API_KEY",
     &Settings::IsAnalyticsApiKey, "hexadecimal groups of 8, 4, 4, 4 and 12 digits joined by '-'"},
};

bool IsLowerHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// By hand rather than <cctype>, whose answers follow the process's locale.
bool IsHex(char c) {
  return IsLowerHex(c) || (c >= 'A' && c <= 'F');
}

bool IsKeyCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

// Strips blanks at both ends only, so a key pasted with a line break still passes. A blank inside
// stays and fails the form check.
std::string Trimmed(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// Copies the text at once, since later changes to the environment can invalidate getenv's pointer.
// A variable set to nothing gives an empty text, not none.
std::optional<std::string> FromProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

// The file's top-level object; null when there is none to read. A file that cannot be used is one log
// line: the parser's own message is not logged, as it quotes the text around the fault.
nlohmann::json ReadSettingsFile(const std::string& dataDir) {
  if (dataDir.empty()) return nullptr;
  std::filesystem::path path = std::filesystem::path(dataDir) / kFileName;
  // With an error code, exists returns false instead of throwing, so a path that cannot be
  // examined is treated like a missing file.
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("Settings: cannot read " + path.string() + "; its settings are ignored");
    return nullptr;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last argument turns parser exceptions off; bad text, including an empty file, gives a
  // discarded value, tested next.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Warning("Settings: " + path.string() +
                 " is not a JSON object of settings; its settings are ignored");
    return nullptr;
  }
  return json;
}

// Only numbers directly in the top-level object are taken. Texts, booleans and nested objects are
// skipped without a warning, and integers are stored as doubles.
void TakeNumbers(const nlohmann::json& file, Settings& settings) {
  for (auto it = file.begin(); it != file.end(); ++it)
    if (it.value().is_number()) settings.SetNumber(it.key(), it.value().get<double>());
}

// The value for one key, the environment's before the file's, or none when neither sets it. `source`
// names where it came from; a value of the wrong type gives an empty text that fails the form check.
std::optional<std::string> FindKey(const KeySetting& key, const nlohmann::json& file,
                                   const Settings::Environment& environment, std::string& source) {
  // A blank variable falls through to the file. Any other text wins even when its form is wrong:
  // it then fails in Load, and the file's value is not tried in its place.
  if (std::optional<std::string> value = environment(key.environmentName)) {
    std::string trimmed = Trimmed(*value);
    if (!trimmed.empty()) {
      source = std::string("the environment variable ") + key.environmentName;
      return trimmed;
    }
  }
  if (!file.is_object()) return std::nullopt;
  auto it = file.find(key.fileKey);
  if (it == file.end() || it->is_null()) return std::nullopt;
  source = kFileName;
  if (!it->is_string()) return std::string();
  std::string trimmed = Trimmed(it->get<std::string>());
  // A blank text in the file counts as unset, so it causes no warning, unlike a value of the wrong
  // type.
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

}  // namespace

bool Settings::IsAdUnitId(std::string_view value) {
  if (value.size() != 16) return false;
  for (char c : value)
    if (!IsLowerHex(c)) return false;
  return true;
}

bool Settings::IsAdServiceSdkKey(std::string_view value) {
  if (value.size() != 86) return false;
  for (char c : value)
    if (!IsKeyCharacter(c)) return false;
  return true;
}

// Walks the text with one position, `at`. The groups hold 32 digits and the four hyphens fall at
// positions 8, 13, 18 and 23, so a valid key has 36 characters. Upper and lower case digits both
// pass.
bool Settings::IsAnalyticsApiKey(std::string_view value) {
  static constexpr size_t kGroups[] = {8, 4, 4, 4, 12};
  size_t at = 0;
  for (size_t g = 0; g < std::size(kGroups); ++g) {
    if (g > 0) {
      if (at >= value.size() || value[at] != '-') return false;
      ++at;
    }
    for (size_t i = 0; i < kGroups[g]; ++i, ++at)
      if (at >= value.size() || !IsHex(value[at])) return false;
  }
  // Characters left over after the last group make the key invalid.
  return at == value.size();
}

Settings Settings::Load(const std::string& dataDir) {
  return Load(dataDir, FromProcessEnvironment);
}

// `environment` is called once per table row, so it must hold a callable; an empty std::function
// would throw.
Settings Settings::Load(const std::string& dataDir, const Environment& environment) {
  Settings settings;
  nlohmann::json file = ReadSettingsFile(dataDir);
  if (file.is_object()) TakeNumbers(file, settings);
  for (const KeySetting& key : kKeySettings) {
    std::string source;
    std::optional<std::string> value = FindKey(key, file, environment, source);
    // Unset is normal and is passed over silently; only a value that was found but fails its check
    // is logged.
    if (!value) continue;
    if (key.hasForm(*value)) {
      settings.*key.field = std::move(*value);
      continue;
    }
    Log::Warning(std::string("Settings: ") + key.fileKey + " from " + source + " is not " + key.form +
                 "; it is left unset");
  }
  return settings;
}

// None means the name was never set, which differs from a stored 0: the overload with a fallback
// returns that 0, not the fallback.
std::optional<double> Settings::Number(const std::string& name) const {
  auto it = numbers_.find(name);
  if (it == numbers_.end()) return std::nullopt;
  return it->second;
}

}  // namespace hex
