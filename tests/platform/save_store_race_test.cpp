// Two copies of the game opening one save at the same instant, as two processes released together.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/startup_error.h"
#include "temp_dir.h"

namespace hex {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRaces = 100;
#else
constexpr int kRaces = 300;
#endif

struct Copy {
  pid_t pid = -1;
  int answer = -1;  // the copy writes 'P' (it plays) or 'R' (refused) here
};

// Both ends of the parent's two signals: closing start's writing end sets both copies going, closing end's
// lets the one that plays quit.
struct Signals {
  int start[2];
  int end[2];
};

// A child that waits for the start, opens the save, says how it went and, when it plays, keeps the save
// open until the end, as a running game does.
Copy StartCopy(const std::string& dir, const Signals& signals) {
  int answer[2];
  if (pipe(answer) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(answer[0]);
    close(signals.start[1]);
    close(signals.end[1]);
    const int start = signals.start[0], end = signals.end[0];
    char ignored;
    while (read(start, &ignored, 1) > 0) {
    }
    char said = 'R';
    try {
      SaveStore store(dir);
      store.SetInt("played", 1);
      said = 'P';
      [[maybe_unused]] ssize_t written = write(answer[1], &said, 1);
      while (read(end, &ignored, 1) > 0) {
      }
    } catch (const StartupError&) {
      [[maybe_unused]] ssize_t written = write(answer[1], &said, 1);
    }
    _exit(0);
  }
  close(answer[1]);
  return {pid, answer[0]};
}

char AnswerOf(Copy& copy) {
  char said = '?';
  if (read(copy.answer, &said, 1) != 1) said = '?';
  close(copy.answer);
  return said;
}

TEST(SaveStoreRaceTest, OfTwoCopiesStartedAtOnceExactlyOnePlaysAndTheOtherIsRefused) {
  Log::SetQuiet(true);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int races = 0;
  for (; races < kRaces && std::chrono::steady_clock::now() < deadline; ++races) {
    TempDir dir("hexstead-race");
    // Every other race is on a save that is already there.
    if (races % 2) SaveStore(dir.String()).SetInt("played", 0);
    Signals signals;
    ASSERT_EQ(pipe(signals.start), 0);
    ASSERT_EQ(pipe(signals.end), 0);
    Copy copies[2] = {StartCopy(dir.String(), signals), StartCopy(dir.String(), signals)};
    close(signals.start[0]);
    close(signals.end[0]);
    close(signals.start[1]);  // both go
    const char first = AnswerOf(copies[0]);
    const char second = AnswerOf(copies[1]);
    close(signals.end[1]);  // the one that plays quits
    for (Copy& copy : copies) waitpid(copy.pid, nullptr, 0);
    ASSERT_TRUE((first == 'P' && second == 'R') || (first == 'R' && second == 'P'))
        << "race " << races << ": the copies said " << first << " and " << second
        << " (P: plays, R: refused)";
  }
  Log::SetQuiet(false);
  EXPECT_GE(races, 50) << "too few races ran in the time allowed";
}

}  // namespace
}  // namespace hex
