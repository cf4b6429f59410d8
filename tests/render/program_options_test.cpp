/*
 * Checks that --seconds reads a decimal number, and that empty, non-numeric, negative, infinite or
 * trailing text leaves an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/program.h"

namespace hex {
namespace {

ProgramOptions Parse(std::vector<std::string> args) {
  // The name goes in before the pointers are taken, since inserting moves the strings they point
  // to.
  args.insert(args.begin(), "hexstead");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ParseProgramOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(ProgramOptionsTest, SecondsMustBeAReachableNumber) {
  EXPECT_EQ(Parse({"--headless", "--seconds", "2.5"}).seconds, 2.5);
  EXPECT_TRUE(Parse({"--headless", "--seconds", "2.5"}).error.empty());
  for (const char* bad : {"", "x", "-1", "nan", "inf", "3s"})
    EXPECT_FALSE(Parse({"--headless", "--seconds", bad}).error.empty()) << bad;
}

}  // namespace
}  // namespace hex
