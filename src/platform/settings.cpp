#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace hex {
namespace {

constexpr const char* kFileName = "settings.json";
// A settings file is a few lines; anything past this is not one, and is not read into memory.
constexpr std::uintmax_t kLargestFileBytes = 1 << 20;
constexpr double kYearSeconds = 365 * 24 * 3600.0;
constexpr double kLongestChestSeconds = 1e6;
// A notch or a rounded corner takes far less than this many logical pixels from an edge.
constexpr double kWidestSafeInset = 200;

// The number settings the game reads: their range, whether they count whole things, and what stands in
// for a value of the wrong type.
struct NumberSetting {
  const char* name;
  double low, high;
  bool whole;
  const char* fallback;
};

const NumberSetting kNumberSettings[] = {
    {"adsInitDelay", 0, kYearSeconds, false, "the default (0.5)"},
    {"adsLoadDelay", 0, kYearSeconds, false, "the default (1)"},
    {"adsFillRate", 0, 1, false, "the default (1)"},
    {"adsFailLoads", 0, 1e6, true, "the default (0)"},
    {"adsFailDisplay", 0, 1, true, "the default (0)"},
    {"adsInterstitialCloseDelay", 0, kYearSeconds, false, "the default (3)"},
    {"adsRewardedSeconds", 0, kYearSeconds, false, "the default (5)"},
    {"chestMinTime", 0, kLongestChestSeconds, false, "the scene's value"},
    {"chestMaxTime", 0, kLongestChestSeconds, false, "the scene's value"},
    {"chestLifetime", 0, kLongestChestSeconds, false, "the scene's value"},
    {"safeAreaTop", 0, kWidestSafeInset, false, "the default (0)"},
    {"safeAreaBottom", 0, kWidestSafeInset, false, "the default (0)"},
    {"safeAreaLeft", 0, kWidestSafeInset, false, "the default (0)"},
    {"safeAreaRight", 0, kWidestSafeInset, false, "the default (0)"},
    {"effectsOn", 0, 1, true, "the default (1)"},
    {"musicOn", 0, 1, true, "the default (1)"},
    {"effectsVolume", 0, 1, false, "the default (1)"},
    {"musicVolume", 0, 1, false, "the default (0.6)"},
    {"awayProgress", 0, 1, true, "the default (1)"},
    {"awayCapHours", 0, 24, false, "the default (8)"},
};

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

void IgnoreFile(const std::filesystem::path& path, const std::string& why) {
  Log::Warning("Settings: " + path.string() + " " + why + "; the game starts without its settings");
}

// The whole text of the file, or nullopt (said in one warning) when it is not a regular file of a
// readable size. Opened without blocking and checked again once open, so that a pipe or a device put in
// its place can neither hang the start nor be read from.
std::optional<std::string> ReadSmallRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::is_directory(status)) {
    IgnoreFile(path, "is a folder, not a file");
    return std::nullopt;
  }
  if (!std::filesystem::exists(status)) {
    IgnoreFile(path, "is a link to a file that is not there");
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    IgnoreFile(path, "is not a regular file (a pipe, a device or a link to one)");
    return std::nullopt;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat opened {};
  if (fd < 0 || fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    if (fd >= 0) ::close(fd);
    IgnoreFile(path, "cannot be read");
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(opened.st_size) > kLargestFileBytes) {
    ::close(fd);
    IgnoreFile(path,
               "is " + std::to_string(opened.st_size) + " bytes, larger than a settings file can be (1 MiB)");
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while (text.size() <= kLargestFileBytes && (got = ::read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(got));
  ::close(fd);
  if (got < 0 || text.size() > kLargestFileBytes) {
    IgnoreFile(path, "cannot be read");
    return std::nullopt;
  }
  return text;
}

// The file's top-level object; null when there is none to read. A file that cannot be used is one log
// line: the parser's own message is not logged, as it quotes the text around the fault.
nlohmann::json ReadSettingsFile(const std::string& dataDir) {
  if (dataDir.empty()) return nullptr;
  std::filesystem::path path = std::filesystem::path(dataDir) / kFileName;
  std::error_code error;
  if (!std::filesystem::exists(path, error) && !std::filesystem::is_symlink(path, error)) return nullptr;
  std::optional<std::string> text = ReadSmallRegularFile(path);
  if (!text) return nullptr;
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Warning("Settings: " + path.string() +
                 " is not a JSON object of settings; its settings are ignored");
    return nullptr;
  }
  return json;
}

std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, value == std::floor(value) && std::abs(value) < 1e15 ? "%.0f" : "%g",
                value);
  return text;
}

const NumberSetting* FindNumberSetting(std::string_view name) {
  for (const NumberSetting& setting : kNumberSettings)
    if (name == setting.name) return &setting;
  return nullptr;
}

const char* JsonTypeName(const nlohmann::json& value) {
  if (value.is_string()) return "text";
  if (value.is_boolean()) return "true or false";
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return "not a number";
}

// The value a known number setting gets from the file, or none (said in a warning) when its value has
// the wrong type; a value out of its range is brought into it, with a warning.
std::optional<double> CheckedNumber(const NumberSetting& setting, const nlohmann::json& value) {
  if (!value.is_number()) {
    Log::Warning(std::string("Settings: ") + setting.name + " in " + kFileName + " is " +
                 JsonTypeName(value) + ", not a number; " + setting.fallback + " is used instead");
    return std::nullopt;
  }
  const double given = value.get<double>();
  double used = std::clamp(given, setting.low, setting.high);
  if (setting.whole) used = std::round(used);
  if (used != given)
    Log::Warning(std::string("Settings: ") + setting.name + " in " + kFileName + " is " + NumberText(given) +
                 ", outside " + NumberText(setting.low) + " to " + NumberText(setting.high) +
                 (setting.whole ? " in whole numbers" : "") + "; " + NumberText(used) + " is used instead");
  return used;
}

// The chest's wait runs from its minimum to its maximum: a minimum above the maximum becomes the maximum.
void CheckChestRange(Settings& settings) {
  std::optional<double> low = settings.Number("chestMinTime"), high = settings.Number("chestMaxTime");
  if (!low || !high || *low <= *high) return;
  Log::Warning("Settings: chestMinTime (" + NumberText(*low) + ") is above chestMaxTime (" +
               NumberText(*high) + ") in " + kFileName + "; chestMinTime " + NumberText(*high) +
               " is used instead");
  settings.SetNumber("chestMinTime", *high);
}

size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                  std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// A name written where a value belongs (a key pasted as a name) is not repeated in the log.
bool LooksLikeAKey(std::string_view name) {
  return Settings::IsAdUnitId(name) || Settings::IsAdServiceSdkKey(name) || Settings::IsAnalyticsApiKey(name);
}

void WarnUnknownName(const std::string& name, const std::vector<std::string>& known) {
  const std::string* nearest = &known.front();
  for (const std::string& candidate : known)
    if (EditDistance(name, candidate) < EditDistance(name, *nearest)) nearest = &candidate;
  constexpr size_t kShown = 60;
  const std::string shown = LooksLikeAKey(name)    ? "a name that has the form of a key"
                            : name.size() > kShown ? "\"" + name.substr(0, kShown) + "...\""
                                                   : "\"" + name + "\"";
  Log::Warning(std::string("Settings: ") + kFileName + " sets " + shown +
               ", which the game does not read; did you mean \"" + *nearest + "\"?");
}
bool IsKeyName(std::string_view name) {
  for (const KeySetting& key : kKeySettings)
    if (name == key.fileKey) return true;
  return false;
}

std::vector<std::string> KnownNames() {
  std::vector<std::string> names;
  for (const KeySetting& key : kKeySettings) names.emplace_back(key.fileKey);
  for (const NumberSetting& setting : kNumberSettings) names.emplace_back(setting.name);
  return names;
}

// Every number of the file is a number setting; the ones the game reads are checked first.
void TakeNumbers(const nlohmann::json& file, Settings& settings) {
  for (auto it = file.begin(); it != file.end(); ++it) {
    const nlohmann::json& value = it.value();
    if (IsKeyName(it.key())) continue;
    if (const NumberSetting* known = FindNumberSetting(it.key())) {
      if (value.is_null()) continue;
      if (std::optional<double> number = CheckedNumber(*known, value)) settings.SetNumber(it.key(), *number);
      continue;
    }
    WarnUnknownName(it.key(), KnownNames());
    if (value.is_number()) settings.SetNumber(it.key(), value.get<double>());
  }
  CheckChestRange(settings);
}

std::optional<std::string> FromEnvironment(const KeySetting& key, const Settings::Environment& environment) {
  std::optional<std::string> value = environment(key.environmentName);
  if (!value) return std::nullopt;
  std::string trimmed = Trimmed(*value);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

// The file's value for one key; a value of the wrong type gives an empty text that fails the form check.
std::optional<std::string> FromFile(const KeySetting& key, const nlohmann::json& file) {
  if (!file.is_object()) return std::nullopt;
  auto it = file.find(key.fileKey);
  if (it == file.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) return std::string();
  std::string trimmed = Trimmed(it->get<std::string>());
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

void WarnMalformed(const KeySetting& key, const std::string& source, const std::string& outcome) {
  Log::Warning(std::string("Settings: ") + key.fileKey + " from " + source + " is not " + key.form + "; " +
               outcome);
}

// The key from the environment, else from the file; a malformed one is named (never shown) in one
// warning, and one from the environment gives way to a well-formed one in the file.
std::string ChosenKey(const KeySetting& key, const nlohmann::json& file,
                      const Settings::Environment& environment) {
  std::optional<std::string> fromFile = FromFile(key, file);
  if (std::optional<std::string> fromEnvironment = FromEnvironment(key, environment)) {
    if (key.hasForm(*fromEnvironment)) return *fromEnvironment;
    const std::string source = std::string("the environment variable ") + key.environmentName;
    if (fromFile && key.hasForm(*fromFile)) {
      WarnMalformed(key, source, std::string("the one in ") + kFileName + " is used instead");
      return *fromFile;
    }
    WarnMalformed(key, source, "it is left unset");
    return {};
  }
  if (!fromFile) return {};
  if (key.hasForm(*fromFile)) return *fromFile;
  WarnMalformed(key, kFileName, "it is left unset");
  return {};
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

Settings Settings::Load(const std::string& dataDir, const Environment& environment) {
  Settings settings;
  settings.dataDir_ = dataDir;
  nlohmann::json file = ReadSettingsFile(dataDir);
  if (file.is_object()) TakeNumbers(file, settings);
  for (const KeySetting& key : kKeySettings) settings.*key.field = ChosenKey(key, file, environment);
  return settings;
}

void Settings::SetPlayerNumber(const std::string& name, double value) {
  SetNumber(name, value);
  playerNumbers_.insert(name);
}

// The file as it is, with the player's numbers written over it: the keys and the numbers someone wrote
// there by hand stay as they were, and nothing from the environment goes in.
bool Settings::Save() const {
  if (dataDir_.empty() || playerNumbers_.empty()) return true;
  const std::filesystem::path path = std::filesystem::path(dataDir_) / kFileName;
  std::error_code error;
  nlohmann::json file = ReadSettingsFile(dataDir_);
  if (!file.is_object()) {
    if (std::filesystem::exists(path, error) || std::filesystem::is_symlink(path, error)) {
      Log::Warning("Settings: " + path.string() +
                   " is kept as it is; the changed settings last this session");
      return false;
    }
    file = nlohmann::json::object();
  }
  for (const std::string& name : playerNumbers_) file[name] = numbers_.at(name);
  // Written beside it and renamed over it, so a crash leaves the old file or the new one, never half.
  const std::filesystem::path written = path.string() + ".new";
  {
    std::ofstream out(written, std::ios::trunc);
    out << file.dump(2) << "\n";
    if (!out.flush()) {
      Log::Warning("Settings: " + written.string() +
                   " cannot be written; the changed settings last this session");
      std::filesystem::remove(written, error);
      return false;
    }
  }
  std::filesystem::rename(written, path, error);
  if (!error) return true;
  Log::Warning("Settings: " + path.string() + " cannot be replaced; the changed settings last this session");
  std::filesystem::remove(written, error);
  return false;
}

// None means the name was never set, which differs from a stored 0: the overload with a fallback
// returns that 0, not the fallback.
std::optional<double> Settings::Number(const std::string& name) const {
  auto it = numbers_.find(name);
  if (it == numbers_.end()) return std::nullopt;
  return it->second;
}

}  // namespace hex
