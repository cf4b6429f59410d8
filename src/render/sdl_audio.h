#pragma once
// The game's sound through SDL_mixer: effects and the music loop are WAV files of the sounds folder, loaded
// the first time they are asked for. Channel 0 holds the music (a sample-exact loop); the others take the
// effects, a new one taking the oldest channel when all are busy.
//
// Everything the game asks for is handed to the audio thread, which carries it out between two buffers:
// the game thread never waits on the device. A run that simulates its frames (an offscreen test) can keep
// the device in step with the game's clock instead of the wall clock, so that what the device writes at a
// point of its output is what the game played at that moment (FollowGameTime).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio_service.h"

struct Mix_Chunk;

namespace hex {

class SdlAudio final : public AudioService {
 public:
  // How the device keeps time: the wall clock (a window), or the game's simulated clock.
  enum class Clock { Real, Game };

  // Opens the audio device; none, said once in the log, when there is no device to open.
  static std::unique_ptr<SdlAudio> Open(const std::string& soundsFolder, Clock clock);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayEffect(const std::string& name) override;
  void PlayMusic(const std::string& name) override;
  void StopMusic() override;
  void SetLevels(const AudioLevels& levels) override;
  void SetPaused(bool paused) override;

  // With Clock::Game: lets the device write up to `seconds` of game time and waits until it has.
  void FollowGameTime(double seconds);
  // The seconds of sound the device has mixed so far.
  double MixedSeconds() const;

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const;
  };
  using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;

  SdlAudio(std::string soundsFolder, Clock clock, int rate, int frameBytes);
  static void AfterBuffer(void* self, uint8_t* stream, int bytes);
  void AfterBuffer(int bytes);
  // Runs `command` on the audio thread before its next buffer.
  void Post(std::function<void()> command);
  void RunPosted();
  // The loaded sound of that name; null (said once in the log) when its file cannot be read.
  Mix_Chunk* Sound(const std::string& name);
  // Starts, keeps or stops the music loop as the levels and the wanted loop say.
  void UpdateMusic();
  static void ApplyVolumes(const AudioLevels& levels);
  void ReleaseDevice();

  std::string soundsFolder_;
  Clock clock_;
  int rate_;
  int frameBytes_;
  std::map<std::string, Chunk> sounds_;
  std::string wantedMusic_;
  std::string playingMusic_;  // the loop started on the music channel; empty when none plays

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;

  mutable std::mutex clockMutex_;
  std::condition_variable clockChanged_;
  int64_t mixedFrames_ = 0;
  int64_t allowedFrames_ = 0;
  bool released_ = false;  // the device runs free: the game no longer steps it
};

}  // namespace hex
