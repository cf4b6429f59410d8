// The analytics file: one event a line with its parameters in order, nothing lost at a clean exit, at most
// the unsent buffer when the process is killed, numbers that do not follow the locale, sessions renewed
// after a pause, and the API key never written.
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics_client.h"
#include "platform/log.h"
#include "temp_dir.h"

namespace hex {
namespace {

const std::string kApiKey = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Gives each test a temporary folder. Every client made by Client() writes to the same path in it,
// so a second one stands for a later launch of the program.
class AnalyticsClientTest : public ::testing::Test {
 protected:
  std::string Path() const { return (dir.Path() / "analytics.jsonl").string(); }
  std::unique_ptr<AnalyticsClient> Client() {
    auto client = std::make_unique<AnalyticsClient>(Path());
    // The second value is the session timeout in seconds.
    client->Activate({kApiKey, 300});
    return client;
  }
  std::string FileText() const {
    // A file that does not exist yet reads as an empty string. Binary mode keeps line ends as they
    // were written, which the check for a final newline relies on.
    std::ifstream in(Path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(FileText());
    // The parser throws on a malformed line, so a half-written event fails the test instead of
    // being skipped.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  TempDir dir{"hexstead-analytics"};
};

TEST_F(AnalyticsClientTest, EachEventIsOneLineWithItsParametersInTheOrderReported) {
  auto client = Client();
  // The last value holds quotes and a line break. Both must be escaped, or the break would split
  // the event over two lines and the count of two would be wrong.
  client->ReportEvent("video_ads_watch", {{"placement", "chest"},
                                          {"ad_type", "rewarded"},
                                          {"result", "watched"},
                                          {"age_number", "2"},
                                          {"quote", "say \"hi\"\n"}});
  client->ReportEvent("tutorial_complete", {{"step_number", "16"}});
  client->SendNow();

  std::vector<nlohmann::json> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "video_ads_watch");
  // Parameters are an array of pairs, not an object, because nlohmann::json sorts the keys of an
  // object and the order reported would be lost.
  EXPECT_EQ(lines[0]["parameters"], nlohmann::json::parse(R"([["placement","chest"],["ad_type","rewarded"],
      ["result","watched"],["age_number","2"],["quote","say \"hi\"\n"]])"));
  EXPECT_EQ(lines[1]["parameters"], nlohmann::json::parse(R"([["step_number","16"]])"));
  EXPECT_EQ(lines[0]["session"], client->SessionId());
  EXPECT_TRUE(lines[0]["time"].is_number());
  EXPECT_EQ(FileText().find(kApiKey), std::string::npos);
}

TEST_F(AnalyticsClientTest, ACleanExitSendsTheBuffer) {
  {
    auto client = Client();
    client->ReportEvent("age_complete", {{"age_number", "1"}});
    // Reporting alone only fills the buffer; the file gets the event when the client is destroyed
    // at the end of this block.
    EXPECT_EQ(FileText(), "");
  }
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0]["name"], "age_complete");
}

TEST_F(AnalyticsClientTest, AKilledProcessLosesOnlyWhatWasNotSent) {
  auto client = Client();
  client->ReportEvent("first", {});
  client->SendNow();
  client->ReportEvent("second", {});
  // The file as a process killed now leaves it: the sent event is complete on disk.
  std::vector<nlohmann::json> lines = Lines();
  // The client is still alive here, so its destructor has not yet had the chance to send the
  // second event.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "first");
  EXPECT_EQ(FileText().back(), '\n');
  // A later launch appends to the same file.
  client.reset();
  // The reset above sent "second", and this temporary client sends "third" as it is destroyed at
  // the end of the statement, which makes three lines with "first".
  Client()->ReportEvent("third", {});
  EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(AnalyticsClientTest, NumbersAreWrittenTheSameWhateverTheLocale) {
  std::locale before;
  try {
    // Setting a named global locale changes the C library's locale too, so both stream and printf
    // formatting would write a decimal comma. If the locale is missing, its constructor throws
    // before anything has changed, so the skip has nothing to restore.
    std::locale::global(std::locale("de_DE.UTF-8"));
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "no German locale on this machine";
  }
  {
    // The client lives and sends within this block, while the German locale is still in force.
    auto client = Client();
    client->SetClock([] { return 1766550000.25; });
    client->ReportEvent("money", {{"money", "1234.5"}});
  }
  std::locale::global(before);
  std::setlocale(LC_ALL, "C");
  EXPECT_NE(FileText().find("\"time\":1766550000.250,"), std::string::npos) << FileText();
}

TEST_F(AnalyticsClientTest, TheTimeIsWrittenWithAPointAndMilliseconds) {
  auto client = Client();
  client->SetClock([] { return 1766550000.25; });
  client->ReportEvent("x", {});
  client->SendNow();
  // Searching backwards from position 0 can match only at the start, so this tests the prefix of
  // the line. The quarter second must be padded to three digits, .250.
  EXPECT_EQ(FileText().rfind("{\"time\":1766550000.250,\"session\":", 0), 0u) << FileText();
}

TEST_F(AnalyticsClientTest, ASessionIsRenewedOnlyAfterAPauseLongerThanTheTimeout) {
  AnalyticsClient client;
  client.Activate({kApiKey, 300});
  double now = 1000;
  client.SetClock([&] { return now; });
  std::vector<std::string> sessions;
  // The gaps are 100, 300, 301 and 1 s against a timeout of 300. The pause counts from the
  // previous event, not from the session's start: 1400 is 400 s after the first event and still
  // belongs to its session, while 1701 begins a new one.
  for (double at : {1000.0, 1100.0, 1400.0, 1701.0, 1702.0}) {
    now = at;
    client.ReportEvent("e", {});
    sessions.push_back(client.Buffered().back().session);
  }
  EXPECT_EQ(sessions[0], sessions[1]);
  EXPECT_EQ(sessions[1], sessions[2]);  // exactly the timeout apart
  EXPECT_NE(sessions[2], sessions[3]);
  EXPECT_EQ(sessions[3], sessions[4]);
  // Each launch is a session of its own.
  EXPECT_NE(AnalyticsClient().SessionId(), client.SessionId());
}

TEST_F(AnalyticsClientTest, TheMemoryClientKeepsWhatItSentAndEventsBeforeActivationAreKept) {
  AnalyticsClient client;
  client.ReportEvent("early", {{"step_number", "1"}});
  client.SendNow();
  client.Activate({kApiKey, 300});
  client.ReportEvent("late", {});
  // Only "late" is waiting, so "early" has already left the buffer, and Sent() must hold the two
  // in the order they were reported.
  EXPECT_EQ(client.Buffered().size(), 1u);
  client.SendNow();
  ASSERT_EQ(client.Sent().size(), 2u);
  EXPECT_EQ(client.Sent()[0].name, "early");
  EXPECT_EQ(client.Sent()[0].parameters, (AnalyticsParameters{{"step_number", "1"}}));
  EXPECT_TRUE(client.Buffered().empty());
}

TEST_F(AnalyticsClientTest, AFileThatCannotBeWrittenKeepsTheEventsForTheNextSend) {
  Log::SetQuiet(true);
  // The folder "missing" is never created, so the file cannot be opened.
  AnalyticsClient client((dir.Path() / "missing" / "analytics.jsonl").string());
  client.ReportEvent("kept", {});
  client.SendNow();
  client.SendNow();
  // Two failed sends must neither drop the event nor put it back twice.
  EXPECT_EQ(client.Buffered().size(), 1u);
  // With "kept" still waiting, this reports six events more than the buffer may hold, so its size
  // must stop at the limit.
  for (size_t i = 0; i < AnalyticsClient::kMaxBuffered + 5; ++i) client.ReportEvent("more", {});
  EXPECT_EQ(client.Buffered().size(), AnalyticsClient::kMaxBuffered);
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace hex
