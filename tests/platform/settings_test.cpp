// Settings from the environment and the data directory's settings.json: the forms of the keys, a malformed
// key named in one log line without its value, the environment winning, number settings, a broken file.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/settings.h"
#include "temp_dir.h"

namespace hex {
namespace {

const std::string kAdUnit = "0123456789abcdef";
// 40 + 40 + 6 = 86 characters, with capitals, small letters, digits, '-' and '_' all present, so
// the accepted case covers the whole alphabet.
const std::string kSdkKey = std::string(40, 'A') + std::string(40, 'z') + "09-_-_";
const std::string kApiKey = "0f8fad5b-d9cb-469f-a165-70867728950e";

class SettingsTest : public ::testing::Test {
 protected:
  // The member dir is declared further down but is already built when this body runs, so LogPath
  // can use it.
  SettingsTest() {
    Log::SetQuiet(true);
    Log::SetFile(LogPath());
  }
  // Log is shared by the whole process, so it is put back for other tests. This body runs before
  // dir is destroyed, so the log has left the directory by then.
  ~SettingsTest() override {
    Log::SetFile("");
    Log::SetQuiet(false);
  }
  std::string LogPath() const { return (dir.Path() / "test.log").string(); }
  void WriteFile(const std::string& text) { std::ofstream(dir.Path() / "settings.json") << text; }
  Settings Load() {
    // The lookup replaces the real environment, so variables set on the machine cannot change a
    // result. It tells a variable that is not set (nullopt) from one that is set but empty.
    return Settings::Load(dir.String(), [this](const std::string& name) -> std::optional<std::string> {
      auto it = environment.find(name);
      if (it == environment.end()) return std::nullopt;
      return it->second;
    });
  }
  // Reads the file again on every call. If nothing was logged and no file exists, the stream
  // yields no lines and the result is empty.
  std::vector<std::string> LogLines() const {
    std::ifstream in(LogPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TempDir dir{"hexstead-settings"};
  // Has to be filled before Load is called, which is when it is looked up.
  std::map<std::string, std::string> environment;
};

TEST(SettingsForms, EachKeyHasItsForm) {
  // The checks are static functions, so a plain function pointer lets one table serve all three
  // forms.
  struct Case {
    bool (*check)(std::string_view);
    std::string value;
    bool valid;
  };
  // The refused values are near misses. The SDK key with "+" has 85 + 1 characters and the one
  // with a two-byte letter 84 + 2, both the right 86, so only the character can fail them. The API
  // key with its first dash moved to the end still has 36 characters and four dashes. Capitals are
  // accepted in the API key but not in an ad unit.
  const Case cases[] = {
      {&Settings::IsAdUnitId, kAdUnit, true},
      {&Settings::IsAdUnitId, "0123456789ABCDEF", false},
      {&Settings::IsAdUnitId, "0123456789abcde", false},
      {&Settings::IsAdUnitId, "0123456789abcdef0", false},
      {&Settings::IsAdUnitId, "0123456789abcdeg", false},
      {&Settings::IsAdServiceSdkKey, kSdkKey, true},
      {&Settings::IsAdServiceSdkKey, kSdkKey.substr(1), false},
      {&Settings::IsAdServiceSdkKey, kSdkKey + "a", false},
      {&Settings::IsAdServiceSdkKey, kSdkKey.substr(1) + "+", false},
      {&Settings::IsAdServiceSdkKey, kSdkKey.substr(2) + "\xc3\xa4", false},
      {&Settings::IsAnalyticsApiKey, kApiKey, true},
      {&Settings::IsAnalyticsApiKey, "0F8FAD5B-D9CB-469F-A165-70867728950E", true},
      {&Settings::IsAnalyticsApiKey, "0f8fad5bd9cb-469f-a165-70867728950e-", false},
      {&Settings::IsAnalyticsApiKey, "0f8fad5b-d9cb-469f-a165-70867728950", false},
      {&Settings::IsAnalyticsApiKey, "0f8fad5b-d9cb-469f-a165-70867728950e0", false},
      {&Settings::IsAnalyticsApiKey, "0f8fad5b-d9cb-469f-a165-7086772895xe", false},
      {&Settings::IsAnalyticsApiKey, "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.check(c.value), c.valid) << c.value;
}

TEST_F(SettingsTest, NothingSetLeavesEveryKeyEmptyAndLogsNothing) {
  Settings s = Load();
  // The joined text is empty only if each of the five keys is.
  EXPECT_EQ(
      s.interstitialAdUnitId + s.rewardedAdUnitId + s.bannerAdUnitId + s.adServiceSdkKey + s.analyticsApiKey,
      "");
  EXPECT_FALSE(s.Number("adsFillRate"));
  // No settings.json was written either, so a missing file must not be worth a warning.
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(SettingsTest, WellFormedKeysAreTakenFromTheFileAndFromTheEnvironment) {
  WriteFile(R"({"interstitialAdUnitId": ")" + kAdUnit + R"(", "rewardedAdUnitId": "fedcba9876543210",
                "adServiceSdkKey": ")" +
            kSdkKey + R"("})");
  environment["HEXSTEAD_BANNER_AD_UNIT"] = "00000000ffffffff";
  // The line break at the end must be dropped before the form is checked, since the key is
  // expected back without it.
  environment["HEXSTEAD_ANALYTICS_API_KEY"] = kApiKey + "\n";
  Settings s = Load();
  EXPECT_EQ(s.interstitialAdUnitId, kAdUnit);
  EXPECT_EQ(s.rewardedAdUnitId, "fedcba9876543210");
  EXPECT_EQ(s.bannerAdUnitId, "00000000ffffffff");
  EXPECT_EQ(s.adServiceSdkKey, kSdkKey);
  EXPECT_EQ(s.analyticsApiKey, kApiKey);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(SettingsTest, EachMalformedKeyIsRefusedAndNamedInOneLineWithoutItsValue) {
  struct Case {
    const char* fileKey;
    const char* environmentName;
    // A pointer to member, so that the same loop can read whichever key the case is about.
    std::string Settings::*field;
  };
  const Case cases[] = {
      {"interstitialAdUnitId", "HEXSTEAD_INTERSTITIAL_AD_UNIT", &Settings::interstitialAdUnitId},
      {"rewardedAdUnitId", "HEXSTEAD_REWARDED_AD_UNIT", &Settings::rewardedAdUnitId},
      {"bannerAdUnitId", "HEXSTEAD_BANNER_AD_UNIT", &Settings::bannerAdUnitId},
      {"adServiceSdkKey", "HEXSTEAD_AD_SDK_KEY", &Settings::adServiceSdkKey},
      {"analyticsApiKey", "HEXSTEAD_ANALYTICS_API_KEY", &Settings::analyticsApiKey},
  };
  // Fits none of the forms, although its last 16 characters alone would pass as an ad unit, so a
  // check must cover the whole value. The word SECRET is what the log is searched for.
  const std::string secret = "SECRET-sauce-0123456789abcdef";
  for (const Case& c : cases) {
    for (bool fromEnvironment : {false, true}) {
      environment.clear();
      // The old log is removed and the path set again, so the line count below belongs to this
      // round alone.
      std::filesystem::remove(LogPath());
      Log::SetFile(LogPath());
      if (fromEnvironment) {
        environment[c.environmentName] = secret;
        // Overwrites the malformed value that the previous round wrote to the file, leaving the
        // environment as the one source of the warning.
        WriteFile("{}");
      } else {
        WriteFile(std::string("{\"") + c.fileKey + "\": \"" + secret + "\"}");
      }
      Settings s = Load();
      // Reads the member of s that c.field points to; a refused key is left empty.
      EXPECT_EQ(s.*c.field, "") << c.fileKey;
      std::vector<std::string> lines = LogLines();
      ASSERT_EQ(lines.size(), 1u) << c.fileKey;
      EXPECT_NE(lines[0].find(c.fileKey), std::string::npos) << lines[0];
      // The warning must say where the value came from: the variable's name, or the file.
      EXPECT_NE(lines[0].find(fromEnvironment ? c.environmentName : "settings.json"), std::string::npos)
          << lines[0];
      EXPECT_EQ(lines[0].find("SECRET"), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find("warning"), std::string::npos) << lines[0];
    }
  }
}

TEST_F(SettingsTest, AKeyOfTheWrongTypeInTheFileIsMalformed) {
  // Sixteen digits would be a valid ad unit as a text, so the type alone makes this one malformed.
  WriteFile(R"({"bannerAdUnitId": 1234567890123456})");
  Settings s = Load();
  EXPECT_EQ(s.bannerAdUnitId, "");
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines()[0].find("bannerAdUnitId"), std::string::npos);
}

TEST_F(SettingsTest, TheEnvironmentWinsOverTheFile) {
  WriteFile(R"({"interstitialAdUnitId": "1111111111111111", "analyticsApiKey": ")" + kApiKey + R"("})");
  // Both values are well formed, so precedence alone decides.
  environment["HEXSTEAD_INTERSTITIAL_AD_UNIT"] = "2222222222222222";
  environment["HEXSTEAD_ANALYTICS_API_KEY"] = "";  // set but empty: the file's stands
  Settings s = Load();
  EXPECT_EQ(s.interstitialAdUnitId, "2222222222222222");
  EXPECT_EQ(s.analyticsApiKey, kApiKey);
}

TEST_F(SettingsTest, TopLevelNumbersOfTheFileAreNumberSettings) {
  WriteFile(R"({"adsFillRate": 0, "chestMinTime": 5, "adsLoadDelay": 0.25, "name": "x", "flag": true})");
  Settings s = Load();
  // Zero is a value that was set, not an absent one. Comparing the optional with 0.0 would also
  // fail if it were empty.
  EXPECT_EQ(s.Number("adsFillRate"), 0.0);
  EXPECT_EQ(s.Number("chestMinTime"), 5.0);
  EXPECT_EQ(s.Number("adsLoadDelay"), 0.25);
  EXPECT_FALSE(s.Number("name"));
  EXPECT_FALSE(s.Number("flag"));
  // The second argument is the fallback for a setting that is not there.
  EXPECT_EQ(s.Number("missing", 7), 7);
}

TEST_F(SettingsTest, AMalformedFileIsOneLogLineAndTheEnvironmentStillCounts) {
  // The first text is JSON cut off in the middle; the others are valid JSON but not an object. Two
  // of them contain SECRET, so a warning that quoted the file would be caught below.
  for (const char* text : {R"({"adServiceSdkKey": "SECRET-half)", "[1, 2]", "\"SECRET\""}) {
    std::filesystem::remove(LogPath());
    Log::SetFile(LogPath());
    WriteFile(text);
    environment["HEXSTEAD_REWARDED_AD_UNIT"] = kAdUnit;
    Settings s = Load();
    EXPECT_EQ(s.rewardedAdUnitId, kAdUnit);
    EXPECT_EQ(s.adServiceSdkKey, "");
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u) << text;
    EXPECT_NE(lines[0].find("settings.json"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("SECRET"), std::string::npos) << lines[0];
  }
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsOneWarningNamingItAndNeitherStopsNorHangsTheStart) {
  namespace fs = std::filesystem;
  const fs::path file = dir.Path() / "settings.json";
  struct Case {
    // Each make puts something at the path that opens or reads badly: opening a pipe waits for a
    // writer, and /dev/zero has no end. Such a file must be recognised before it is read, or the
    // start would hang.
    const char* what;
    void (*make)(const fs::path& file);
    const char* warning;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder, not a file"},
#ifndef __EMSCRIPTEN__  // Node's wasm makes a plain empty file for a pipe
      {"a pipe nobody writes to", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
       "is not a regular file"},
#endif
      {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "is not a regular file"},
      {"a link to nothing", [](const fs::path& f) { fs::create_symlink(f.string() + ".gone", f); },
       "is a link to a file that is not there"},
      {"a huge file",
       [](const fs::path& f) {
         // 2 << 20 is 2 MiB of spaces, over the limit of 1 MiB. The JSON is otherwise valid, so if
         // it were read, adsFillRate would be set and the check below would fail.
         std::ofstream(f) << "{\"adsFillRate\": 0" << std::string(2 << 20, ' ') << "}";
       },
       "larger than a settings file can be (1 MiB)"},
  };
  for (const Case& c : cases) {
    // Also removes a folder, and takes away a link itself without touching its target, so the next
    // make finds the path free.
    fs::remove_all(file);
    fs::remove(LogPath());
    Log::SetFile(LogPath());
    c.make(file);
    environment["HEXSTEAD_REWARDED_AD_UNIT"] = kAdUnit;
    Settings s = Load();
    EXPECT_EQ(s.rewardedAdUnitId, kAdUnit) << c.what;
    EXPECT_FALSE(s.Number("adsFillRate")) << c.what;
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    // Expects the full path, so that the user can tell which file is meant.
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.warning), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("warning"), std::string::npos) << lines[0];
  }
}

TEST_F(SettingsTest, EachUnusableNumberIsOneWarningNamingTheSettingAndTheValueUsedInstead) {
  struct Case {
    const char* file;
    const char* name;
    // What Number must return after the load. Nothing here means the setting counts as not set,
    // and the reader's own default applies.
    std::optional<double> used;
    const char* warning;
  };
  // An out-of-range number moves to the nearest limit, 2 to 1 and -3 to 0, and 2.5 is rounded to
  // 3. A minimum of 400 above a maximum of 300 is lowered to 300. A misspelt key is not applied
  // under the name it resembles, only suggested.
  const Case cases[] = {
      {R"({"adsFillRate": "half"})", "adsFillRate", std::nullopt,
       "adsFillRate in settings.json is text, not a number; the default (1) is used instead"},
      {R"({"chestLifetime": true})", "chestLifetime", std::nullopt,
       "chestLifetime in settings.json is true or false, not a number; the scene's value is used instead"},
      {R"({"adsFillRate": 2})", "adsFillRate", 1,
       "adsFillRate in settings.json is 2, outside 0 to 1; 1 is used"},
      {R"({"adsLoadDelay": -3})", "adsLoadDelay", 0, "adsLoadDelay in settings.json is -3, outside 0 to"},
      {R"({"adsFailLoads": 2.5})", "adsFailLoads", 3,
       "adsFailLoads in settings.json is 2.5, outside 0 to 1000000 in "
       "whole numbers; 3 is used instead"},
      {R"({"chestMinTime": 400, "chestMaxTime": 300})", "chestMinTime", 300,
       "chestMinTime (400) is above chestMaxTime (300) in settings.json; chestMinTime 300 is used instead"},
      {R"({"adsFilRate": 0})", "adsFillRate", std::nullopt,
       "settings.json sets \"adsFilRate\", which the game does not read; did you mean \"adsFillRate\"?"},
      {R"({"chestmaxtime": 5})", "chestMaxTime", std::nullopt, "did you mean \"chestMaxTime\"?"},
      {R"({"bannerAdUnit": "0123456789abcdef"})", "bannerAdUnitId", std::nullopt,
       "did you mean \"bannerAdUnitId\"?"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(LogPath());
    Log::SetFile(LogPath());
    WriteFile(c.file);
    Settings s = Load();
    if (c.used)
      EXPECT_EQ(s.Number(c.name), *c.used) << c.file;
    else
      EXPECT_FALSE(s.Number(c.name)) << c.file;
    std::vector<std::string> lines = LogLines();
    // A value must not be reported twice, for instance once for its range and once more for its
    // use.
    ASSERT_EQ(lines.size(), 1u) << c.file;
    EXPECT_NE(lines[0].find(c.warning), std::string::npos) << lines[0];
  }
}

TEST_F(SettingsTest, NumbersInTheirRangeAndAChestRangeInOrderGiveNoWarning) {
  // An equal minimum and maximum count as being in order, and null is accepted silently.
  WriteFile(
      R"({"adsFillRate": 0.5, "adsFailDisplay": 1, "chestMinTime": 4, "chestMaxTime": 4, "adsInitDelay": null})");
  Settings s = Load();
  EXPECT_EQ(s.Number("adsFillRate"), 0.5);
  EXPECT_EQ(s.Number("chestMinTime"), 4.0);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(SettingsTest, AMalformedKeyInTheEnvironmentGivesWayToAWellFormedOneInTheFile) {
  const std::string secret = "SECRET-0123";
  // The API key is good in the file and the banner unit is bad there too, so the two show both
  // outcomes: falling back to the file and staying unset.
  WriteFile(R"({"analyticsApiKey": ")" + kApiKey + R"(", "bannerAdUnitId": "SECRET-file"})");
  environment["HEXSTEAD_ANALYTICS_API_KEY"] = secret;
  environment["HEXSTEAD_BANNER_AD_UNIT"] = secret;
  Settings s = Load();
  EXPECT_EQ(s.analyticsApiKey, kApiKey);
  EXPECT_EQ(s.bannerAdUnitId, "");
  std::vector<std::string> lines = LogLines();
  // The banner unit is malformed in both places, yet gives one line, so two keys make two lines.
  ASSERT_EQ(lines.size(), 2u);
  // The banner comes first although the file lists the API key first, so the order of the warnings
  // does not follow the file.
  EXPECT_NE(lines[0].find("HEXSTEAD_BANNER_AD_UNIT is not 16 lowercase hexadecimal digits; it is left unset"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("HEXSTEAD_ANALYTICS_API_KEY is not hexadecimal groups of 8, 4, 4, 4 and 12 digits "
                          "joined by '-'; the one in settings.json is used instead"),
            std::string::npos)
      << lines[1];
  for (const std::string& line : lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(SettingsTest, TheProcessEnvironmentIsReadByDefault) {
  // The 1 replaces a value that is already set, so the test does not depend on the machine.
  setenv("HEXSTEAD_BANNER_AD_UNIT", "abcdefabcdefabcd", 1);
  // Without a lookup function, Load falls back to the variables of the process. The variable is
  // removed straight afterwards so that later tests do not see it.
  Settings s = Settings::Load(dir.String());
  unsetenv("HEXSTEAD_BANNER_AD_UNIT");
  EXPECT_EQ(s.bannerAdUnitId, "abcdefabcdefabcd");
}

}  // namespace
}  // namespace hex
