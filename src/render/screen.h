#pragma once
// Where frames go: a window (resizable, high-DPI aware) or an offscreen surface, both showing the game's
// 540x960 logical portrait canvas, with the text, icons and the two renderers that draw into it.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace hex {

class IconAtlas;
class PictureCache;
class TextRenderer;
class UiRenderer;
class World;
class WorldRenderer;

constexpr int kLogicalWidth = 540;
constexpr int kLogicalHeight = 960;

class Screen {
 public:
  // Offscreen selects SDL's offscreen video driver and the software renderer (no display needed). A window
  // needs a display: SDL's offscreen and dummy drivers (chosen by SDL_VIDEODRIVER, or by SDL when it
  // finds no display) are refused with a reason in `error`.
  static std::unique_ptr<Screen> Open(bool offscreen, const std::string& contentDir, std::string& error);
  // A message box for a problem the player must read; nothing happens where no box can be shown.
  static void ShowProblem(const std::string& title, const std::string& message);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Draws the world and its interface; Present() shows it in the window.
  void DrawFrame(World& world);
  void Present();
  bool SavePng(const std::string& file, std::string& error);
  // The canvas's pixels as last drawn, 32-bit ARGB (B, G, R, A bytes in memory), row after row.
  bool ReadFrame(std::vector<uint32_t>& pixels, int& width, int& height, std::string& error);
  // The window changed size: text and icons are drawn for the new pixel density.
  void Resized();

  // Present() waits for the display's refresh, which paces the frames.
  bool WaitsForRefresh() const;
  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* Window() const { return window_; }
  TextRenderer& Text() { return *text_; }
  // Output pixels per logical pixel.
  float PixelScale() const { return pixelScale_; }

 private:
  Screen() = default;
  bool Create(bool offscreen, const std::string& contentDir, std::string& error);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool sdlStarted_ = false;
  float pixelScale_ = 1;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<TextRenderer> bold_;
  std::unique_ptr<IconAtlas> icons_;
  std::unique_ptr<PictureCache> pictures_;
  std::unique_ptr<WorldRenderer> worldRenderer_;
  std::unique_ptr<UiRenderer> uiRenderer_;
};

}  // namespace hex
