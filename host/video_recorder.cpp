/*
 * Feeds rendered frames either to an FFmpeg child process or to PNG files, depending on what Open
 * finds the target to be. For a video the child starts only with the first AddFrame, because its
 * command line needs the picture size; later frames must match that size and go down the same
 * pipe. Finish closes the pipe, which FFmpeg reads as the end of the video, and then waits for its
 * exit status. The pipe and child ids are -1 whenever there is nothing to close or wait for, so
 * Finish may be called again, as the destructor does.
 */
#include "host/video_recorder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "render/screen.h"

extern char** environ;

namespace hex {
namespace {

// Zero padding keeps name order equal to frame order up to 999999: 7 gives frame_000007.png.
std::string FrameName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06d.png", number);
  return name;
}

// %g keeps six significant digits and drops trailing zeros: 30.0 becomes "30" and 29.97 stays
// "29.97".
std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The slash test catches folders that do not exist yet. A path that cannot be examined counts as a
// file, since the error code overload does not throw.
bool NamesFolder(const std::string& target) {
  std::error_code ignored;
  return target.ends_with('/') || std::filesystem::is_directory(target, ignored);
}

}  // namespace

std::unique_ptr<VideoRecorder> VideoRecorder::Open(const std::string& target, double fps,
                                                   std::string& error) {
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<VideoRecorder> recorder(new VideoRecorder(target, fps));
  if (NamesFolder(target)) {
    std::error_code failed;
    std::filesystem::create_directories(target, failed);
    if (failed) {
      error = "cannot make the folder " + target + " for the frames: " + failed.message();
      return nullptr;
    }
    // A folder_ that is not empty is what ToFolder goes by, so it is set only once the folder
    // exists.
    recorder->folder_ = target;
  }
  return recorder;
}

VideoRecorder::~VideoRecorder() {
  std::string ignored;
  Finish(ignored);
}

bool VideoRecorder::StartEncoder(int width, int height, std::string& error) {
  // A reader that went away shows as a failed write, not as a signal that ends the game.
  signal(SIGPIPE, SIG_IGN);
  int ends[2];
  if (pipe(ends) != 0) {
    error = std::string("cannot make a pipe to FFmpeg: ") + std::strerror(errno);
    return false;
  }
  // Without this FFmpeg would inherit the writing end of its own input, never see end of file, and
  // leave Finish waiting.
  fcntl(ends[1], F_SETFD, FD_CLOEXEC);
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::string rate = Decimal(fps_);
  const std::string output = "file:" + std::filesystem::absolute(target_).string();
  std::vector<std::string> arguments = {"ffmpeg",      "-hide_banner", "-loglevel",  "error",    "-nostats",
                                        "-y",          "-f",           "rawvideo",   "-pix_fmt", "bgra",
                                        "-video_size", size,           "-framerate", rate,       "-i",
                                        "pipe:0",      "-pix_fmt",     "yuv420p",    output};
  // These pointers lead into `arguments`, which must stay alive and unchanged until the spawn; the
  // null ends the list.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  // Only stdout is silenced. FFmpeg shares the game's stderr, which is where the message that the
  // errors below call "above" appears.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
#ifdef __EMSCRIPTEN__
  int spawned = ENOSYS;  // a web page starts no programs
#else
  int spawned = posix_spawnp(&pid, "ffmpeg", &actions, &attributes, argv.data(), environ);
#endif
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The game must not keep a reading end: with one open, writes after FFmpeg's death would fill
  // the pipe and block instead of failing.
  close(ends[0]);
  // posix_spawnp returns its error number, so the reason comes from `spawned` and not from errno.
  if (spawned != 0) {
    close(ends[1]);
    error = std::string("cannot start FFmpeg (install the Debian package ffmpeg): ") + std::strerror(spawned);
    return false;
  }
  child_ = pid;
  pipe_ = ends[1];
  return true;
}

bool VideoRecorder::WriteToEncoder(const std::vector<uint32_t>& pixels, std::string& error) {
  const auto* bytes = reinterpret_cast<const char*>(pixels.data());
  size_t left = pixels.size() * sizeof(uint32_t);
  // A pipe may take part of a frame; a 1280x720 one is 3686400 bytes. Raw video has no frame
  // marks, so a lost piece would shift every later picture.
  while (left > 0) {
    ssize_t written = write(pipe_, bytes, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = "FFmpeg stopped taking frames for " + target_ + " (its message is above)";
      return false;
    }
    bytes += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

bool VideoRecorder::AddFrame(Screen& screen, std::string& error) {
  // Counted before saving, so the series starts at 1.
  ++frames_;
  if (ToFolder())
    return screen.SavePng((std::filesystem::path(folder_) / FrameName(frames_)).string(), error);
  int width = 0, height = 0;
  if (!screen.ReadFrame(pixels_, width, height, error)) return false;
  if (child_ < 0) {
    width_ = width, height_ = height;
    if (!StartEncoder(width, height, error)) return false;
  }
  if (width != width_ || height != height_) {
    error = "the frame changed size while recording (" + std::to_string(width) + "x" +
            std::to_string(height) + " after " + std::to_string(width_) + "x" + std::to_string(height_) + ")";
    return false;
  }
  return WriteToEncoder(pixels_, error);
}

void VideoRecorder::ShowProgress(double totalSeconds) {
  // At 30 frames a second this is every 15th frame; at 1 the half truncates to 0, and the max
  // prevents a remainder by zero.
  int every = std::max(1, static_cast<int>(fps_ / 2));
  if (frames_ % every != 0) return;
  double seconds = frames_ / fps_;
  if (totalSeconds >= 0)
    std::fprintf(stderr, "\rRecording %s: %.1f of %.1f s (%d frames)", target_.c_str(), seconds, totalSeconds,
                 frames_);
  else
    std::fprintf(stderr, "\rRecording %s: %.1f s (%d frames)", target_.c_str(), seconds, frames_);
  std::fflush(stderr);
  progressShown_ = true;
}

void VideoRecorder::EndProgress() {
  if (progressShown_) std::fprintf(stderr, "\n");
  progressShown_ = false;
  std::fprintf(stderr, "Recorded %d frames (%.2f s at %g frames a second) to %s\n", frames_, frames_ / fps_,
               fps_, target_.c_str());
}

bool VideoRecorder::Finish(std::string& error) {
  // The pipe has to close before the wait, or FFmpeg would go on waiting for frames while the game
  // waits for FFmpeg.
  if (pipe_ >= 0) close(pipe_);
  pipe_ = -1;
  // True as well for a folder, for a recording without frames and for a repeated call.
  if (child_ < 0) return true;
  int status = 0;
  while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  error = "FFmpeg could not write " + target_ + " (its message is above)";
  return false;
}

}  // namespace hex
