/*
 * Checks that StderrCapture collects what is written to standard error and then restores it, and
 * that debug log lines reach the log file without showing on the terminal. Googletest's own
 * capture serves as the terminal in both tests, so the two captures must not overlap.
 */
#include "render/stderr_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "temp_dir.h"

namespace hex {
namespace {

// What a library prints during the capture comes back as lines, and standard error works as before after it.
TEST(StderrCaptureTest, HoldsWhatIsPrintedMeanwhileAndGivesStandardErrorBack) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "Node's wasm writes standard error past its file descriptor, which cannot be swapped";
#endif
  std::vector<std::string> lines;
  {
    StderrCapture capture;
    // The text has a blank line and no final newline: the blank line is dropped and the unfinished
    // last line is still returned.
    std::fputs("error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n\nsecond line", stderr);
    lines = capture.Finish();
    EXPECT_TRUE(capture.Finish().empty()) << "a capture ends once";
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "error: XDG_RUNTIME_DIR is invalid or not set in the environment.", "second line"}));
  // A second capture sees this text only if the first one has put standard error back.
  testing::internal::CaptureStderr();
  std::fputs("after\n", stderr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
}

TEST(StderrCaptureTest, DebugLinesGoToTheLogFileOnly) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "Node's wasm writes standard error past its file descriptor, which cannot be swapped";
#endif
  TempDir dir("hexstead-log");
  const std::string file = dir.String() + "/hexstead.log";
  Log::SetFile(file);
  testing::internal::CaptureStderr();
  Log::Debug("SDL start-up: a detail");
  // The capture ends before the expectations, so their failure messages are not swallowed.
  const std::string terminal = testing::internal::GetCapturedStderr();
  Log::SetFile("");
  std::ifstream in(file);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(terminal, "");
  EXPECT_NE(written.str().find("debug: SDL start-up: a detail"), std::string::npos) << written.str();
}

}  // namespace
}  // namespace hex
