#include "host/program.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "host/browser_frames.h"
#include "host/object_point.h"
#include "host/program_signals.h"
#include "host/script.h"
#include "host/video_recorder.h"
#include "platform/ad_service.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/save_store.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "render/input_translator.h"
#include "render/screen.h"
#include "render/sdl_audio.h"

namespace hex {
namespace {

constexpr double kOffscreenFrame = 1.0 / 60.0;
// A window whose renderer does not wait for the display's refresh draws at most 60 frames a second. One
// that does is still held to 240: a minimised or hidden window's presents may not wait at all.
constexpr std::chrono::duration<double> kFrameCapWithoutRefresh(1.0 / 60.0);
constexpr std::chrono::duration<double> kFrameCapWithRefresh(1.0 / 240.0);
// The machine's time catching up on time away between two drawings of the loading screen.
constexpr std::chrono::duration<double> kCatchUpSlice(1.0 / 30.0);

bool IsContentDir(const std::filesystem::path& dir) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(dir / "scenes" / "main.json", ignored);
}

std::string ContentBesideProgram() {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::string folder(base);
  SDL_free(base);
  return ContentDirBeside(folder);
}

std::string InFolder(const std::string& folder, const std::string& file) {
  std::filesystem::path path(file);
  if (path.is_relative() && !folder.empty()) path = std::filesystem::path(folder) / path;
  return path.string();
}

// The log goes to the data directory from the start, so that a failure before the level loads is there too.
void OpenLog(const ProgramOptions& o) {
  std::string dataDir = o.dataDir.empty() ? SaveStore::DefaultDirectory() : o.dataDir;
  std::error_code ignored;
  std::filesystem::create_directories(dataDir, ignored);
  Log::SetFile((std::filesystem::path(dataDir) / "hexstead.log").string());
}

class ProgramHost final : public ScriptHost {
 public:
  ProgramHost(World& world, Screen* screen, std::string screenshotDir)
      : world_(world), screen_(screen), screenshotDir_(std::move(screenshotDir)) {}

  bool Screenshot(const std::string& file, std::string& error) override {
    std::string path = InFolder(screenshotDir_, file);
    if (!screen_) {
      Log::Info("Headless run: no screenshot " + path);
      return true;
    }
    screen_->DrawFrame(world_);
    return screen_->SavePng(path, error);
  }

  bool ScreenPointOf(GameObject& object, Vec2& point, std::string& error) override {
    return ObjectScreenPoint(world_, object, point, error);
  }

  bool ReadFrame(FramePixels& frame, std::string& error) override {
    if (!screen_) {
      error = "a headless run draws no frame to check colours on";
      return false;
    }
    screen_->DrawFrame(world_);
    return screen_->ReadFrame(frame.pixels, frame.width, frame.height, error);
  }

 private:
  World& world_;
  Screen* screen_;
  std::string screenshotDir_;
};

struct RunState {
  int exitCode = kExitOk;
  bool quit = false;
  bool restart = false;  // the game emptied its save for a new game: the level starts again
  std::string ending = "the run ended";
};

bool ReachedEnd(const ProgramOptions& o, const World& world, const ScriptRunner* runner) {
  if (runner && !runner->Finished()) return false;
  if (o.mode == ProgramMode::Window && o.seconds < 0) return false;
  // A run's seconds are of play: the time away caught up on before it does not count.
  const Time& time = world.GetTime();
  return time.frameCount > time.caughtUpFrames &&
         time.time - time.caughtUpTime >= std::max(0.0, o.seconds) - 1e-6;
}

// Frame length of the simulated modes: --frame, else a fixed step a frame headless (a simulation needs
// no finer frames), else a display's 1/60 s offscreen (animations as a player sees them).
double SimulatedFrame(const ProgramOptions& o, const World& world) {
  // A recording's frames are its video frames, so it is exact and the same on every machine.
  if (!o.recordFile.empty()) return 1.0 / o.recordFps;
  if (o.frameSeconds > 0) return o.frameSeconds;
  if (o.mode != ProgramMode::Headless) return kOffscreenFrame;
  double step = world.GetTime().fixedDeltaTime;
  // A step of no length (or no number) would never reach the end of the run.
  return std::isfinite(step) ? std::clamp(step, kShortestFrame, kLongestFrame) : kOffscreenFrame;
}

// Esc and the phone's back key close what the game has open; with nothing open they end the program.
// A player at a window is asked first (the game's "Leave the game?"); a script's key ends the run at once.
bool QuitKeyReleased(const ProgramOptions& o, World& world, const ScriptRunner* runner) {
  const Input& input = world.GetInput();
  if (!input.KeyUp("escape") && !input.KeyUp("ac back")) return false;
  // A full-screen ad takes the key itself (it closes the ad), so nothing of the game closes beneath it.
  if (world.GetAds().ShowsFullScreenAd()) return false;
  const UiSystem& ui = world.GetUi();
  if (ui.closeOnBack && ui.closeOnBack()) return false;
  const bool playerAtWindow = o.mode == ProgramMode::Window && !runner;
  return !(playerAtWindow && ui.askBeforeQuit && ui.askBeforeQuit());
}

// The game's own way out after a frame: leaving, or a new game.
void TakeEndRequest(World& world, RunState& state) {
  switch (world.EndRequested()) {
    case World::EndRequest::kNone:
      return;
    case World::EndRequest::kQuit:
      state.ending = "the player left";
      break;
    case World::EndRequest::kRestart:
      state.ending = "a new game was started";
      state.restart = true;
      break;
  }
  state.quit = true;
}

class FramePacer {
 public:
  explicit FramePacer(std::chrono::duration<double> period)
      : period_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(period)),
        next_(std::chrono::steady_clock::now()) {}
  void Wait() {
    next_ += period_;
    auto now = std::chrono::steady_clock::now();
    if (next_ > now)
      std::this_thread::sleep_until(next_);
    else
      next_ = now;  // late: start counting again rather than rushing to catch up
  }

 private:
  std::chrono::steady_clock::duration period_;
  std::chrono::steady_clock::time_point next_;
};

void PollWindow(InputTranslator& translator, World& world, Screen& screen, RunState& state) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (!translator.Handle(event, world.GetInput())) {
      state.quit = true;
      state.ending = "the window was closed";
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      screen.Resized();
      world.GetInput().SetScreenSize(screen.LogicalSize());
    }
  }
}

// Feeds the script's input for the coming frame; false when the run ends here.
bool RunScript(ScriptRunner& runner, double dt, RunState& state) {
  if (runner.Finished()) return true;
  runner.BeforeFrame(dt);
  if (runner.Failed()) {
    Log::Error(runner.Error());
    state.exitCode = kExitScriptFailed;
    state.ending = "the script failed";
    return false;
  }
  if (runner.QuitRequested()) {
    state.ending = "the script quit";
    return false;
  }
  return true;
}

// Draws the frame just stepped into the recording; false when the run ends here.
bool Record(VideoRecorder& recorder, const ProgramOptions& o, World& world, Screen& screen, RunState& state) {
  std::string error;
  screen.DrawFrame(world);
  if (recorder.AddFrame(screen, error)) {
    recorder.ShowProgress(o.seconds);
    return true;
  }
  Log::Error(error);
  state.exitCode = kExitScriptFailed;
  state.ending = "the recording failed";
  return false;
}

// Time away that the game asked to catch up on is played before the first frame of play, in slices of a
// display frame so that a window keeps drawing its loading screen (and answering) meanwhile. A stop signal
// ends the run here too; the game saves what it caught up on so far.
bool CatchUp(const ProgramOptions& o, World& world, Screen* screen, RunState& state) {
  const bool window = o.mode == ProgramMode::Window;
  std::optional<InputTranslator> translator;
  if (window && world.CatchingUp()) translator.emplace(screen->Renderer());
  while (world.CatchingUp()) {
    if (StopSignals::Received()) {
      state.ending = StopSignals::Ending();
      return false;
    }
    if (translator) PollWindow(*translator, world, *screen, state);
    if (state.quit) return false;
    world.ContinueCatchUp(kCatchUpSlice.count());
    if (window) {
      screen->DrawFrame(world);
      screen->Present();
    }
  }
  return true;
}

// A window plays sound in real time; a simulated run only when asked, and then the device keeps to the
// game's clock, so its output can be compared with what the game did.
SdlAudio* OpenAudio(const ProgramOptions& o, World& world, const std::string& contentDir) {
  const bool window = o.mode == ProgramMode::Window;
  if (!window && !o.sound) return nullptr;
  const auto clock = window && o.recordFile.empty() ? SdlAudio::Clock::Real : SdlAudio::Clock::Game;
  std::unique_ptr<SdlAudio> audio = SdlAudio::Open(contentDir + "/sounds", clock);
  SdlAudio* opened = audio.get();
  if (audio) world.SetAudio(std::move(audio));
  return opened;
}

void RunFrames(const ProgramOptions& o, World& world, Screen* screen, ScriptRunner* runner,
               VideoRecorder* recorder, SdlAudio* audio, RunState& state) {
  bool window = o.mode == ProgramMode::Window;
  RealClock realClock;
  double simulatedFrame = SimulatedFrame(o, world);
  std::optional<InputTranslator> translator;
  if (window) translator.emplace(screen->Renderer());
  FramePacer pacer(window && screen->WaitsForRefresh() ? kFrameCapWithRefresh : kFrameCapWithoutRefresh);
  while (!state.quit) {
    if (StopSignals::Received()) {
      state.ending = StopSignals::Ending();
      break;
    }
    if (translator) PollWindow(*translator, world, *screen, state);
    if (state.quit) break;
    if (ReachedEnd(o, world, runner)) {
      state.ending = runner && o.seconds < 0 ? "the script ended" : "its seconds passed";
      break;
    }
    double dt = window && !recorder ? realClock.NextFrameSeconds() : simulatedFrame;
    if (runner && !RunScript(*runner, dt, state)) return;
    bool quitKey = QuitKeyReleased(o, world, runner);
    world.Step(static_cast<float>(dt));
    if (audio) audio->FollowGameTime(world.GetTime().time);
    if (quitKey) {
      state.quit = true;
      state.ending = "Esc was pressed";
    }
    TakeEndRequest(world, state);
    if (recorder && !Record(*recorder, o, world, *screen, state)) return;
    if (window) {
      if (!recorder) screen->DrawFrame(world);
      screen->Present();
      pacer.Wait();
    }
  }
}

void FinishRecording(VideoRecorder& recorder, RunState& state) {
  std::string error;
  recorder.EndProgress();
  if (recorder.Finish(error)) return;
  Log::Error(error);
  state.exitCode = kExitScriptFailed;
}

void WriteFinalScreenshot(const ProgramOptions& o, World& world, Screen& screen, RunState& state) {
  std::string error;
  screen.DrawFrame(world);
  if (!screen.SavePng(InFolder(o.screenshotDir, o.screenshotFile), error)) {
    Log::Error(error);
    state.exitCode = kExitScriptFailed;
  }
}

// The run's own frames, then the time away caught up on before them (one fixed step a frame), if any.
void PrintRun(const Time& time) {
  std::printf("Ran %llu frames and %llu fixed steps in %.2f simulated seconds",
              static_cast<unsigned long long>(time.frameCount - time.caughtUpFrames),
              static_cast<unsigned long long>(time.fixedStepCount - time.caughtUpFrames),
              time.time - time.caughtUpTime);
  if (time.caughtUpFrames > 0)
    std::printf(", after %llu fixed steps of time away",
                static_cast<unsigned long long>(time.caughtUpFrames));
  std::printf("\n");
}

void LogSessionEnd(const std::string& ending, const Time* time, int exitCode) {
  char line[256];
  if (time)
    std::snprintf(line, sizeof line,
                  "Session ended: %s after %llu frames and %.2f s of game time (exit code %d)",
                  ending.c_str(), static_cast<unsigned long long>(time->frameCount), time->time, exitCode);
  else
    std::snprintf(line, sizeof line, "Session ended: %s (exit code %d)", ending.c_str(), exitCode);
  Log::Info(line);
}

}  // namespace

std::string ContentDirBeside(const std::string& programFolder) {
  std::filesystem::path folder(programFolder);
  for (const std::filesystem::path& candidate :
       {folder / "content", folder / ".." / "content", folder / ".." / ".." / "content",
        folder / ".." / "share" / "hexstead" / "content"})
    if (IsContentDir(candidate)) return candidate.lexically_normal().string();
  return "";
}

std::string FindContentDir(const std::string& fromCommandLine) {
  if (!fromCommandLine.empty()) return fromCommandLine;
  if (const char* dir = std::getenv("HEXSTEAD_CONTENT"); dir && *dir) return dir;
  if (std::string beside = ContentBesideProgram(); !beside.empty()) return beside;
#ifdef HEXSTEAD_CONTENT_DIR
  return HEXSTEAD_CONTENT_DIR;
#else
  return "content";
#endif
}

int RunProgram(const ProgramOptions& o,
               const std::function<void(World&, const std::string& contentDir)>& buildScene,
               const std::function<void(World&)>& endScene) {
  if (o.help) {
    std::fputs(ProgramUsage().c_str(), stdout);
    return kExitOk;
  }
  if (o.scriptHelp) {
    std::fputs(ScriptLanguage().c_str(), stdout);
    return kExitOk;
  }
  if (!o.error.empty()) {
    std::fprintf(stderr, "hexstead: %s\n(hexstead --help lists the options)\n", o.error.c_str());
    return kExitBadCommandLine;
  }
  if (!o.checkPngFile.empty()) return CheckPng(o.checkPngFile);

  // From here on SIGTERM and SIGINT end the session through the frame loop, even one that arrives while the
  // game is still starting.
  StopSignals stopSignals;
  OpenLog(o);
  Script script;
  std::string error;
  if (!o.scriptFile.empty() && !LoadScript(o.scriptFile, script, error)) {
    Log::Error(error);
    LogSessionEnd("the script could not be read", nullptr, kExitScriptFailed);
    return kExitScriptFailed;
  }
  std::string contentDir = FindContentDir(o.contentDir);
  std::unique_ptr<Screen> screen;
  if (o.mode != ProgramMode::Headless) {
    const Vec2 windowSize{static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)};
    screen = Screen::Open(o.mode == ProgramMode::Offscreen, contentDir, windowSize, error);
    if (!screen) {
      Log::Error(error);
      LogSessionEnd("no screen to draw on", nullptr, kExitCannotStart);
      return kExitCannotStart;
    }
  }

  std::unique_ptr<VideoRecorder> recorder;
  if (!o.recordFile.empty() && !(recorder = VideoRecorder::Open(o.recordFile, o.recordFps, error))) {
    Log::Error(error);
    LogSessionEnd("the recording could not start", nullptr, kExitCannotStart);
    return kExitCannotStart;
  }

#ifdef __EMSCRIPTEN__
  // A page's frames are the browser's to call: the session lives on after main returns.
  if (o.mode == ProgramMode::Window && screen) {
    RunInBrowser(std::move(screen), contentDir, buildScene, endScene);
    return kExitOk;
  }
#endif
  RunState state;
  std::optional<ScriptRunner> runner;
  do {
    if (state.restart) LogSessionEnd(state.ending, nullptr, state.exitCode);
    state = RunState{};
    World world;
    world.GetInput().SetScreenSize(
        screen ? screen->LogicalSize()
               : LogicalSizeFor({static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)}));
    ConnectInterfaceToMainCamera(world);
    if (o.now >= 0) world.GetWallClock().StandStillAt(o.now);
    SdlAudio* audio = OpenAudio(o, world, contentDir);
    if (buildScene) buildScene(world, contentDir);
    ProgramHost host(world, screen.get(), o.screenshotDir);
    if (runner)
      runner->UseWorld(world, host);
    else if (!o.scriptFile.empty())
      runner.emplace(std::move(script), world, host);
    if (CatchUp(o, world, screen.get(), state))
      RunFrames(o, world, screen.get(), runner ? &*runner : nullptr, recorder.get(), audio, state);
    // A new game starts on the save the game has just emptied: nothing of the old one is written into it.
    if (state.restart) continue;
    if (recorder) FinishRecording(*recorder, state);

    if (state.exitCode == kExitOk && !o.screenshotFile.empty())
      WriteFinalScreenshot(o, world, *screen, state);
    if (endScene) endScene(world);
    const Time& time = world.GetTime();
    if (o.mode == ProgramMode::Headless) PrintRun(time);
    LogSessionEnd(state.ending, &time, state.exitCode);
  } while (state.restart);
  return state.exitCode;
}

int ReportFailure(const ProgramOptions& o, FailureKind kind, const std::string& message) {
  Log::Error(message);
  int code = kExitUnexpected;
  const char* ending = "an unexpected error";
  switch (kind) {
    case FailureKind::Content:
      code = kExitBadContent;
      ending = "the content has problems";
      std::fprintf(stderr, "hexstead could not start: the game's content has problems (listed above).\n");
      break;
    case FailureKind::Startup:
      code = kExitCannotStart;
      ending = "the game could not start";
      std::fprintf(stderr, "hexstead could not start: %s\n", message.c_str());
      if (o.mode == ProgramMode::Window) Screen::ShowProblem("Hexstead cannot start", message);
      break;
    case FailureKind::Unexpected:
      std::fprintf(stderr, "hexstead stopped on an unexpected error: %s\n", message.c_str());
      break;
  }
  LogSessionEnd(ending, nullptr, code);
  return code;
}

int CheckPng(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    std::fprintf(stderr, "hexstead: cannot read %s: %s\n", file.c_str(), IMG_GetError());
    return 1;
  }
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!pixels) return 1;
  bool varied = false;
  auto row = [&](int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
  };
  Uint32 first = row(0)[0];
  for (int y = 0; y < pixels->h && !varied; ++y)
    for (int x = 0; x < pixels->w && !varied; ++x) varied = row(y)[x] != first;
  std::printf("%s: %dx%d, %s\n", file.c_str(), pixels->w, pixels->h,
              varied ? "more than one colour" : "one colour only");
  SDL_FreeSurface(pixels);
  return varied ? 0 : 1;
}

}  // namespace hex
