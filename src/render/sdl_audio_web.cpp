// The page has no mixer yet: the browser build plays silently, and says so once. No SdlAudio is ever made
// here; the members below exist only so that the host links the same way as on the desktop.
#include "platform/log.h"
#include "render/sdl_audio.h"

namespace hex {

std::unique_ptr<SdlAudio> SdlAudio::Open(const std::string&, Clock) {
  Log::Info("The page plays without sound");
  return nullptr;
}

SdlAudio::~SdlAudio() = default;
void SdlAudio::ChunkFree::operator()(Mix_Chunk*) const {}
void SdlAudio::PlayEffect(const std::string&) {}
void SdlAudio::PlayMusic(const std::string&) {}
void SdlAudio::StopMusic() {}
void SdlAudio::SetLevels(const AudioLevels& levels) {
  AudioService::SetLevels(levels);
}
void SdlAudio::SetPaused(bool paused) {
  AudioService::SetPaused(paused);
}
void SdlAudio::FollowGameTime(double) {}

}  // namespace hex
