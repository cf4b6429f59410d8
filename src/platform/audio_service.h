#pragma once
// The game's sound: short effects by name and one music loop, with the player's switches and volumes.
//
// The world always holds one (silent until the program sets a mixer), so the game plays sounds without asking
// whether there is a device. Effects and music are content: names of files under content/sounds/.
#include <string>

namespace hex {

struct AudioLevels {
  bool effectsOn = true;
  bool musicOn = true;
  float effectsVolume = 1.0f;  // 0 to 1
  float musicVolume = 0.6f;    // 0 to 1
};

class AudioService {
 public:
  virtual ~AudioService() = default;

  // A short effect ("tap", "purchase", ...); nothing when effects are off or paused.
  virtual void PlayEffect(const std::string& name) { (void)name; }
  // Starts the named music loop, or keeps it going when it already plays.
  virtual void PlayMusic(const std::string& name) { (void)name; }
  virtual void StopMusic() {}
  virtual void SetLevels(const AudioLevels& levels) { levels_ = levels; }
  const AudioLevels& Levels() const { return levels_; }
  // While paused (an ad shows) nothing is heard; resuming goes on where the music was.
  virtual void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

 protected:
  AudioLevels levels_;
  bool paused_ = false;
};

}  // namespace hex
