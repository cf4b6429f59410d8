#pragma once
// Writes drawn frames to a video through FFmpeg, or to a numbered PNG series when the target is a folder
// (an existing one, or a path ending in "/"): frame_000001.png, frame_000002.png, ...
//
// FFmpeg runs as a child process started with an argument list, never through a shell, and reads raw
// frames from a pipe; the target is handed to it as "file:PATH", so a path that looks like an option or a
// URL ("-y", "http://...") is still only a file name. The child has a process group of its own, so a
// Ctrl-C in the terminal reaches the game, which ends the session and lets FFmpeg finish the file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hex {

class Screen;

class VideoRecorder {
 public:
  // The target at `fps` frames a second; null with the reason in `error` when it cannot be started (FFmpeg
  // missing, a folder that cannot be made).
  static std::unique_ptr<VideoRecorder> Open(const std::string& target, double fps, std::string& error);
  ~VideoRecorder();
  VideoRecorder(const VideoRecorder&) = delete;
  VideoRecorder& operator=(const VideoRecorder&) = delete;

  // Adds the screen's current frame. The first frame fixes the video's size.
  bool AddFrame(Screen& screen, std::string& error);
  // Ends the video (FFmpeg writes its file and exits); false when FFmpeg failed.
  bool Finish(std::string& error);

  // The progress line on stderr, rewritten twice a second of video: "Recording promo.mp4: 4.0 of 20.0 s".
  // `totalSeconds` below zero: the length is not known.
  void ShowProgress(double totalSeconds);
  // Ends the progress line.
  void EndProgress();

  int Frames() const { return frames_; }
  double Fps() const { return fps_; }
  bool ToFolder() const { return !folder_.empty(); }

 private:
  VideoRecorder(std::string target, double fps) : target_(std::move(target)), fps_(fps) {}
  bool StartEncoder(int width, int height, std::string& error);
  bool WriteToEncoder(const std::vector<uint32_t>& pixels, std::string& error);

  std::string target_;
  std::string folder_;
  double fps_;
  int frames_ = 0;
  int width_ = 0, height_ = 0;
  bool progressShown_ = false;
  int pipe_ = -1;
  int child_ = -1;
  std::vector<uint32_t> pixels_;
};

}  // namespace hex
