#include "render/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/log.h"

namespace hex {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// About 12 ms a buffer: an effect sounds at most two buffers after the game asked for it.
constexpr int kBufferFrames = 512;
constexpr int kMusicChannel = 0;
constexpr int kMixChannels = 9;
constexpr int kEffectsGroup = 1;

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int BytesPerSample(Uint16 format) {
  return SDL_AUDIO_BITSIZE(format) / 8;
}

}  // namespace

void SdlAudio::ChunkFree::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlAudio> SdlAudio::Open(const std::string& soundsFolder, Clock clock) {
  auto silent = [](const std::string& why) {
    Log::Warning("No audio device (" + why + "): the game plays without sound");
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return silent(why);
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  std::unique_ptr<SdlAudio> audio(new SdlAudio(soundsFolder, clock, rate, channels * BytesPerSample(format)));
  Log::Info("Audio: " + std::string(SDL_GetCurrentAudioDriver()) + ", " + std::to_string(rate) + " Hz, " +
            std::to_string(channels) + " channels" + (clock == Clock::Game ? ", in step with the game" : ""));
  return audio;
}

SdlAudio::SdlAudio(std::string soundsFolder, Clock clock, int rate, int frameBytes)
    : soundsFolder_(std::move(soundsFolder)), clock_(clock), rate_(rate), frameBytes_(frameBytes) {
  Mix_AllocateChannels(kMixChannels);
  Mix_ReserveChannels(kMusicChannel + 1);
  Mix_GroupChannels(kMusicChannel + 1, kMixChannels - 1, kEffectsGroup);
  ApplyVolumes(levels_);
  Mix_SetPostMix(&SdlAudio::AfterBuffer, this);
}

SdlAudio::~SdlAudio() {
  ReleaseDevice();
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  sounds_.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::ReleaseDevice() {
  std::lock_guard lock(clockMutex_);
  released_ = true;
  clockChanged_.notify_all();
}

// --- What the game asks for (its own thread) ----------------------------------------------------------

void SdlAudio::PlayEffect(const std::string& name) {
  if (!levels_.effectsOn || paused_) return;
  Mix_Chunk* sound = Sound(name);
  if (!sound) return;
  Post([sound] {
    if (Mix_PlayChannel(-1, sound, 0) < 0) Mix_PlayChannel(Mix_GroupOldest(kEffectsGroup), sound, 0);
  });
}

void SdlAudio::PlayMusic(const std::string& name) {
  wantedMusic_ = name;
  UpdateMusic();
}

void SdlAudio::StopMusic() {
  wantedMusic_.clear();
  UpdateMusic();
}

void SdlAudio::SetLevels(const AudioLevels& levels) {
  AudioService::SetLevels(levels);
  Post([levels] {
    if (!levels.effectsOn) Mix_HaltGroup(kEffectsGroup);
    ApplyVolumes(levels);
  });
  UpdateMusic();
}

void SdlAudio::SetPaused(bool paused) {
  if (paused == paused_) return;
  AudioService::SetPaused(paused);
  Post([paused] {
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  });
}

void SdlAudio::UpdateMusic() {
  const std::string wanted = levels_.musicOn ? wantedMusic_ : std::string();
  if (wanted == playingMusic_) return;
  Mix_Chunk* loop = wanted.empty() ? nullptr : Sound(wanted);
  playingMusic_ = loop ? wanted : std::string();
  const bool paused = paused_;
  Post([loop, paused] {
    if (!loop) {
      Mix_HaltChannel(kMusicChannel);
      return;
    }
    Mix_PlayChannel(kMusicChannel, loop, -1);
    // Starting a channel wakes it: one started during an ad stays quiet until the ad ends.
    if (paused) Mix_Pause(kMusicChannel);
  });
}

Mix_Chunk* SdlAudio::Sound(const std::string& name) {
  auto found = sounds_.find(name);
  if (found != sounds_.end()) return found->second.get();
  const std::string path = (std::filesystem::path(soundsFolder_) / (name + ".wav")).string();
  Chunk chunk(Mix_LoadWAV(path.c_str()));
  if (!chunk) Log::Warning("Sound " + name + " cannot be played: " + Mix_GetError());
  return sounds_.emplace(name, std::move(chunk)).first->second.get();
}

void SdlAudio::ApplyVolumes(const AudioLevels& levels) {
  Mix_Volume(kMusicChannel, MixVolume(levels.musicVolume));
  const int effects = MixVolume(levels.effectsVolume);
  for (int channel = kMusicChannel + 1; channel < kMixChannels; ++channel) Mix_Volume(channel, effects);
}

void SdlAudio::Post(std::function<void()> command) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(command));
}

// --- The audio thread ---------------------------------------------------------------------------------

void SdlAudio::AfterBuffer(void* self, uint8_t*, int bytes) {
  static_cast<SdlAudio*>(self)->AfterBuffer(bytes);
}

// Called by the mixer after each buffer, holding the device's lock (which is why the game thread never
// calls the mixer itself: it would wait here while the device waits for the game).
void SdlAudio::AfterBuffer(int bytes) {
  {
    std::unique_lock lock(clockMutex_);
    mixedFrames_ += bytes / frameBytes_;
    if (clock_ == Clock::Game) {
      clockChanged_.notify_all();
      // Strictly behind the game, so that once the game has seen the device reach its time, the device
      // waits: what the next frame asks for lands in the next buffer, the same on every run.
      clockChanged_.wait(lock, [this] { return released_ || mixedFrames_ < allowedFrames_; });
    }
  }
  RunPosted();
}

void SdlAudio::RunPosted() {
  std::vector<std::function<void()>> commands;
  {
    std::lock_guard lock(postedMutex_);
    commands.swap(posted_);
  }
  for (const auto& command : commands) command();
}

void SdlAudio::FollowGameTime(double seconds) {
  if (clock_ != Clock::Game) return;
  std::unique_lock lock(clockMutex_);
  allowedFrames_ = static_cast<int64_t>(seconds * rate_);
  clockChanged_.notify_all();
  clockChanged_.wait(lock, [this] { return released_ || mixedFrames_ >= allowedFrames_; });
}

double SdlAudio::MixedSeconds() const {
  std::lock_guard lock(clockMutex_);
  return static_cast<double>(mixedFrames_) / rate_;
}

}  // namespace hex
