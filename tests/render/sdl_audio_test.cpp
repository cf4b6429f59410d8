#include "render/sdl_audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/log.h"
#include "temp_dir.h"

namespace hex {
namespace {

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A machine without a sound card: the game goes on silently, and the log says why once.
TEST(SdlAudioTest, WithoutAnAudioDeviceNothingOpensAndTheLogSaysSoOnce) {
  TempDir dir;
  const std::string log = (dir.Path() / "test.log").string();
  Log::SetQuiet(true);
  Log::SetFile(log);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::unique_ptr<SdlAudio> audio = SdlAudio::Open(HEXSTEAD_CONTENT_DIR "/sounds", SdlAudio::Clock::Real);
  unsetenv("SDL_AUDIODRIVER");
  Log::SetFile("");
  Log::SetQuiet(false);

  EXPECT_EQ(audio, nullptr);
  std::stringstream text;
  text << std::ifstream(log).rdbuf();
  EXPECT_EQ(CountOf(text.str(), "No audio device"), 1u) << text.str();
}

}  // namespace
}  // namespace hex
