#include "render/screen.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/log.h"
#include "platform/world.h"
#include "render/icon_atlas.h"
#include "render/picture_cache.h"
#include "render/stderr_capture.h"
#include "render/text_renderer.h"
#include "render/ui_renderer.h"
#include "render/world_renderer.h"

namespace hex {
namespace {

// The largest window of the canvas's shape that fits the display with room for its frame.
void WindowSizeFor(int& w, int& h) {
  w = kLogicalWidth, h = kLogicalHeight;
  SDL_Rect usable;
  // Without usable bounds the window keeps the canvas's own size.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
  // The factor is capped at 1, so the window is shrunk but not enlarged. With 1280x800 usable, the
  // height decides: 800 * 0.9 / 960 = 0.75, giving a 405x720 window.
  float fit = std::min(1.0f, std::min(static_cast<float>(usable.w) * 0.95f / static_cast<float>(w),
                                      static_cast<float>(usable.h) * 0.9f / static_cast<float>(h)));
  w = static_cast<int>(static_cast<float>(w) * fit);
  h = static_cast<int>(static_cast<float>(h) * fit);
}

// Drivers that show nothing on a display.
bool IsWindowlessDriver(const char* driver) {
  // SDL returns null when no driver is running, and a std::string must not be built from null.
  std::string name = driver ? driver : "";
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

// SDL's own messages, and what it and the display libraries print while the video starts ("XDG_RUNTIME_DIR
// is invalid", a missing display server it tried first), are details for the log file: the player's
// terminal shows only the game's own lines.
bool StartVideo() {
  SDL_LogSetOutputFunction(
      [](void*, int, SDL_LogPriority, const char* message) { Log::Debug(std::string("SDL: ") + message); },
      nullptr);
  StderrCapture startupNoise;
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  for (const std::string& line : startupNoise.Finish()) Log::Debug("SDL start-up: " + line);
  return started;
}

}  // namespace

Vec2 LogicalSizeFor(Vec2 window) {
  constexpr float kLeastReadableHeight = 720;
  if (!(window.x > 0 && window.y > 0)) return {kLogicalWidth, kLogicalHeight};
  const float scale =
      std::min({1.0f, window.x / static_cast<float>(kLogicalWidth), window.y / kLeastReadableHeight});
  return {std::round(window.x / scale), std::round(window.y / scale)};
}

void Screen::ShowProblem(const std::string& title, const std::string& message) {
  // No parent window is passed, so this works without a Screen, even when opening one has failed.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

bool Screen::WaitsForRefresh() const {
  SDL_RendererInfo info;
  // Asks the renderer that was really made, since Create() may have fallen back to the software
  // one.
  return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

std::unique_ptr<Screen> Screen::Open(bool offscreen, const std::string& contentDir, Vec2 windowSize,
                                     std::string& error) {
  std::unique_ptr<Screen> screen(new Screen());
  if (!screen->Create(offscreen, contentDir, windowSize, error)) return nullptr;
  return screen;
}

bool Screen::Create(bool offscreen, const std::string& contentDir, Vec2 windowSize, std::string& error) {
  if (offscreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Plain memory frames: no OpenGL behind the window's pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (!StartVideo()) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  if (!offscreen && IsWindowlessDriver(SDL_GetCurrentVideoDriver())) {
    error = std::string("no display to open a window on (SDL's video driver is \"") +
            SDL_GetCurrentVideoDriver() + "\"); run under a display, or use --offscreen or --headless";
    return false;
  }
  int w = kLogicalWidth, h = kLogicalHeight;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (offscreen) flags = SDL_WINDOW_HIDDEN;
  if (windowSize.x > 0 && windowSize.y > 0) {
    w = static_cast<int>(windowSize.x), h = static_cast<int>(windowSize.y);
  } else if (!offscreen) {
    WindowSizeFor(w, h);
  }
  window_ = SDL_CreateWindow("Hexstead", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  if (!offscreen)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  text_ = std::make_unique<TextRenderer>(renderer_, FindFontFile(contentDir, false));
  bold_ = std::make_unique<TextRenderer>(renderer_, FindFontFile(contentDir, true));
  if (!text_->Ok()) {
    error = "cannot load the font (DejaVu Sans, package fonts-dejavu-core)";
    return false;
  }
  icons_ = std::make_unique<IconAtlas>(renderer_, bold_->Ok() ? bold_.get() : text_.get());
  pictures_ = std::make_unique<PictureCache>(renderer_, *icons_, contentDir);
  worldRenderer_ = std::make_unique<WorldRenderer>(renderer_, *icons_);
  uiRenderer_ = std::make_unique<UiRenderer>(renderer_, *text_, *pictures_, *icons_);
  Resized();
  return true;
}

Screen::~Screen() {
  // Members would be destroyed only after this body, when the renderer is already gone. They are
  // therefore released by hand, in reverse order of creation, because the later ones were given
  // references to the earlier ones.
  uiRenderer_.reset();
  worldRenderer_.reset();
  pictures_.reset();
  icons_.reset();
  bold_.reset();
  text_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Screen::Resized() {
  int w = kLogicalWidth, h = kLogicalHeight;
  SDL_GetWindowSize(window_, &w, &h);
  logicalSize_ = LogicalSizeFor({static_cast<float>(w), static_cast<float>(h)});
  SDL_RenderSetLogicalSize(renderer_, static_cast<int>(logicalSize_.x), static_cast<int>(logicalSize_.y));
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  pixelScale_ = std::max(0.25f, std::min(sx, sy));
  text_->SetPixelScale(pixelScale_);
}

void Screen::DrawFrame(World& world) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  worldRenderer_->Draw(world, uiRenderer_->Prepare(world));
  uiRenderer_->Draw(world, pixelScale_);
}

void Screen::Present() {
  SDL_RenderPresent(renderer_);
}

bool Screen::SavePng(const std::string& file, std::string& error) {
  std::error_code ignored;
  std::filesystem::path folder = std::filesystem::path(file).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  // SDL reads the canvas's part of the output (the window may show bars beside it). Its exact size in
  // output pixels is SDL's own rounding, so read into a buffer the size of the whole output and keep the
  // part the canvas covers.
  int outW = static_cast<int>(logicalSize_.x), outH = static_cast<int>(logicalSize_.y);
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_Surface* buffer = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!buffer) {
    error = std::string("cannot make a picture: ") + SDL_GetError();
    return false;
  }
  SDL_FillRect(buffer, nullptr, 0xFF000000);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  int w = std::clamp(static_cast<int>(std::lround(static_cast<float>(viewport.w) * sx)), 1, outW);
  int h = std::clamp(static_cast<int>(std::lround(static_cast<float>(viewport.h) * sy)), 1, outH);
  bool ok =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, buffer->pixels, buffer->pitch) == 0;
  SDL_Surface* canvas =
      SDL_CreateRGBSurfaceWithFormatFrom(buffer->pixels, w, h, 32, buffer->pitch, SDL_PIXELFORMAT_ARGB8888);
  ok = ok && canvas && IMG_SavePNG(canvas, file.c_str()) == 0;
  if (!ok) error = "cannot write " + file + ": " + SDL_GetError();
  if (canvas) SDL_FreeSurface(canvas);
  SDL_FreeSurface(buffer);
  return ok;
}

bool Screen::ReadFrame(std::vector<uint32_t>& pixels, int& width, int& height, std::string& error) {
  // As SavePng: the whole output is read, and the canvas's part of it kept.
  int outW = kLogicalWidth, outH = kLogicalHeight;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  width = std::clamp(static_cast<int>(static_cast<float>(viewport.w) * sx), 1, outW);
  height = std::clamp(static_cast<int>(static_cast<float>(viewport.h) * sy), 1, outH);
  pixels.resize(static_cast<size_t>(outW) * static_cast<size_t>(outH));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), outW * 4) != 0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  for (int y = 1; y < height && width < outW; ++y)
    std::copy_n(pixels.begin() + y * outW, width, pixels.begin() + y * width);
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  return true;
}

}  // namespace hex
