#include "render/program.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "render/input_translator.h"
#include "render/screen.h"
#include "render/script.h"

namespace hex {
namespace {

constexpr float kSimulatedFrame = 1.0f / 60.0f;

std::string ContentDir(const ProgramOptions& o) {
  if (!o.dataDir.empty()) return o.dataDir;
#ifdef HEXSTEAD_CONTENT_DIR
  return HEXSTEAD_CONTENT_DIR;
#else
  return "content";
#endif
}

// The world-space canvases and taps on the map see the world through the main camera.
void ConnectCameraToInterface(World& world) {
  world.GetUi().worldToScreen = [&world](Vec3 point) -> std::optional<Vec2> {
    Camera* camera = world.MainCamera();
    if (!camera) return std::nullopt;
    Vec3 screen = camera->WorldToScreenPoint(point);
    if (screen.z < camera->nearClipPlane) return std::nullopt;
    return Vec2{screen.x, screen.y};
  };
}

class ProgramHost final : public ScriptHost {
 public:
  ProgramHost(World& world, Screen* screen, std::string screenshotDir)
      : world_(world), screen_(screen), screenshotDir_(std::move(screenshotDir)) {}

  bool Screenshot(const std::string& file, std::string& error) override {
    std::filesystem::path path(file);
    if (path.is_relative() && !screenshotDir_.empty()) path = std::filesystem::path(screenshotDir_) / path;
    if (!screen_) {
      Log::Info("Headless run: no screenshot " + path.string());
      return true;
    }
    screen_->DrawFrame(world_);
    return screen_->SavePng(path.string(), error);
  }

  bool ScreenPointOf(GameObject& object, Vec2& point, std::string& error) override {
    // Interface objects are located by the centre of their rectangle; everything else is projected
    // through the main camera.
    if (object.GetComponentInParent<Canvas>() || object.GetComponent<RectTransform>()) {
      std::optional<UiFrame> frame = FrameOf(object);
      if (!frame) {
        error = object.Path() + " is not on the screen";
        return false;
      }
      point = frame->rect.Center();
      return true;
    }
    Camera* camera = world_.MainCamera();
    if (!camera) {
      error = "no main camera to find " + object.Path() + " with";
      return false;
    }
    Vec3 screen = camera->WorldToScreenPoint(object.GetTransform().Position());
    // A point nearer than the near plane is refused, since its x and y would not be a place the
    // camera shows.
    if (screen.z < camera->nearClipPlane) {
      error = object.Path() + " is behind the camera";
      return false;
    }
    point = {screen.x, screen.y};
    return true;
  }

 private:
  World& world_;
  Screen* screen_;
  std::string screenshotDir_;
};

struct RunState {
  int exitCode = 0;
  bool quit = false;
};

bool ReachedEnd(const ProgramOptions& o, const World& world, const ScriptRunner* runner) {
  // An unfinished script keeps the run going even after its seconds have passed.
  if (runner && !runner->Finished()) return false;
  // With negative seconds a window stays open after its script has finished. The other modes treat
  // negative seconds as 0 and end once a frame has run.
  if (o.mode == ProgramMode::Window && o.seconds < 0) return false;
  const Time& time = world.GetTime();
  // The small allowance absorbs rounding: sixty steps of 1/60 s may add up to slightly less than 1
  // and would otherwise cost an extra frame.
  return time.frameCount > 0 && time.time >= std::max(0.0, o.seconds) - 1e-6;
}

void RunFrames(const ProgramOptions& o, World& world, Screen* screen, ScriptRunner* runner, RunState& state) {
  RealClock realClock;
  SimulatedClock simulatedClock(kSimulatedFrame);
  Clock& clock = o.mode == ProgramMode::Window ? static_cast<Clock&>(realClock) : simulatedClock;
  std::optional<InputTranslator> translator;
  if (o.mode == ProgramMode::Window) translator.emplace(screen->Renderer());
  while (!state.quit) {
    SDL_Event event;
    while (translator && SDL_PollEvent(&event)) {
      if (!translator->Handle(event, world.GetInput())) state.quit = true;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        screen->Resized();
    }
    if (state.quit || ReachedEnd(o, world, runner)) break;
    float dt = clock.NextFrameSeconds();
    if (runner && !runner->Finished()) {
      runner->BeforeFrame(dt);
      if (runner->Failed()) {
        std::fprintf(stderr, "%s\n", runner->Error().c_str());
        state.exitCode = 1;
        return;
      }
      if (runner->QuitRequested()) return;
    }
    world.Step(dt);
    if (o.mode == ProgramMode::Window) {
      screen->DrawFrame(world);
      screen->Present();
    }
  }
}

}  // namespace

int RunProgram(const ProgramOptions& o, const std::function<void(World&)>& buildScene) {
  if (o.help) {
    std::fputs(ProgramUsage().c_str(), stdout);
    return 0;
  }
  if (!o.error.empty()) {
    std::fprintf(stderr, "hexstead: %s\n%s", o.error.c_str(), ProgramUsage().c_str());
    return 2;
  }
  if (!o.checkPngFile.empty()) return CheckPng(o.checkPngFile);

  Script script;
  std::string error;
  if (!o.scriptFile.empty() && !LoadScript(o.scriptFile, script, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<Screen> screen;
  if (o.mode != ProgramMode::Headless) {
    screen = Screen::Open(o.mode == ProgramMode::Offscreen, ContentDir(o), error);
    if (!screen) {
      std::fprintf(stderr, "hexstead: %s\n", error.c_str());
      return 1;
    }
  }

  RunState state;
  {
    World world;
    world.GetInput().SetScreenSize({static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)});
    ConnectCameraToInterface(world);
    if (buildScene) buildScene(world);
    ProgramHost host(world, screen.get(), o.screenshotDir);
    std::optional<ScriptRunner> runner;
    if (!o.scriptFile.empty()) runner.emplace(std::move(script), world, host);
    RunFrames(o, world, screen.get(), runner ? &*runner : nullptr, state);

    if (state.exitCode == 0 && !o.screenshotFile.empty()) {
      screen->DrawFrame(world);
      if (!screen->SavePng(o.screenshotFile, error)) {
        std::fprintf(stderr, "hexstead: %s\n", error.c_str());
        state.exitCode = 1;
      }
    }
    if (o.mode == ProgramMode::Headless) {
      const Time& time = world.GetTime();
      std::printf("Ran %llu frames and %llu fixed steps in %.2f simulated seconds\n",
                  static_cast<unsigned long long>(time.frameCount),
                  static_cast<unsigned long long>(time.fixedStepCount), time.time);
    }
  }
  return state.exitCode;
}

// Returns 0 when the picture has at least two different pixels, and 1 when it cannot be read or is
// a single colour, such as an empty screenshot.
int CheckPng(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    std::fprintf(stderr, "hexstead: cannot read %s: %s\n", file.c_str(), IMG_GetError());
    return 1;
  }
  // With 32 bits a pixel, two pixels can be compared as single numbers whatever format the file
  // had.
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!pixels) return 1;
  bool varied = false;
  auto row = [&](int y) {
    // `pitch` is a row's length in bytes and may include padding, so the offset is added to a byte
    // pointer before the cast.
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
