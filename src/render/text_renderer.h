#pragma once
// Text drawn with SDL_ttf: one font file, opened at every pixel size asked for, and a cache of rendered
// strings, so a label that does not change costs one texture copy per frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math.h"
#include "platform/rich_text.h"

namespace hex {

// The game's font: DejaVu Sans at its installed path, else where fontconfig says it is; empty if neither.
std::string FindFontFile(bool bold = false);
// The font the game ships in <contentDir>/fonts (the only one a web page has), else as above.
std::string FindFontFile(const std::string& contentDir, bool bold);

class TextRenderer {
 public:
  // `renderer` may be null for measuring only. `pixelScale` is output pixels per logical pixel.
  TextRenderer(SDL_Renderer* renderer, const std::string& fontFile, float pixelScale = 1.0f);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool Ok() const { return ok_; }
  void SetPixelScale(float scale);

  // Width in logical pixels.
  float Measure(std::string_view text, float fontSize);
  TextMeasure Measurer() {
    return [this](std::string_view text, float fontSize) { return Measure(text, fontSize); };
  }
  // Height of the glyph box the font draws at this size, in logical pixels.
  float GlyphHeight(float fontSize);
  // Draws with the top left of the glyph box at x, y (logical pixels, y down).
  void Draw(std::string_view text, float fontSize, float x, float y, Color color);
  // Same, with four copies of the text in `outlineColor` behind it, moved by (±d.x, ±d.y) logical pixels
  // (d.y up). The whole picture is made once and kept, so an outlined label costs one copy per frame.
  void DrawOutlined(std::string_view text, float fontSize, float x, float y, Color color, Color outlineColor,
                    Vec2 d);

 private:
  struct Rendered {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  TTF_Font* FontAt(int pixelSize);
  int PixelSize(float fontSize) const;
  const Rendered& Render(std::string_view text, int pixelSize);
  const Rendered& RenderOutlined(const std::string& key, std::string_view text, int pixelSize, Color color,
                                 Color outlineColor, int dx, int dy);
  void Copy(const Rendered& r, float x, float y);
  void ClearTextures();

  SDL_Renderer* renderer_;
  std::string fontFile_;
  float pixelScale_;
  bool ok_ = false;
  bool startedTtf_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, Rendered> textures_;
  std::unordered_map<std::string, float> widths_;
};

}  // namespace hex
