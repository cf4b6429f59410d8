/*
 * Turns strings into textures in output pixels and places them in logical pixels, with pixelScale_
 * converting between the two. Sizes go through PixelSize to FontAt, which opens a font on first
 * use; Render and RenderOutlined look in textures_ before rasterising, and Copy puts the result on
 * the renderer. Measure takes the same path to the font but needs no renderer. Both kinds of
 * picture share textures_, and a reference to one lasts only until ClearTextures runs.
 */
#include "render/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/log.h"

namespace hex {
namespace {

// A cache past its limit is emptied whole, not entry by entry, just before the next insertion.
constexpr size_t kMaxCachedTextures = 4096;
constexpr size_t kMaxCachedWidths = 16384;

std::string AskFontconfig(const char* family) {
  std::string command = std::string("fc-match -f %{file} ") + family + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  char buffer[512];
  std::string path;
  while (fgets(buffer, sizeof buffer, pipe)) path += buffer;
  pclose(pipe);
  return std::filesystem::exists(path) ? path : std::string();
}

SDL_Color ToSdl(Color c) {
  // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
  auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The separator keeps size 1 with "23" (1|23) apart from size 12 with "3" (12|3). The text stays
// last because callers read it from the key's tail.
std::string CacheKey(std::string_view text, int pixelSize) {
  std::string key = std::to_string(pixelSize);
  key += '|';
  key += text;
  return key;
}

}  // namespace

std::string FindFontFile(bool bold) {
  const char* installed = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                               : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (std::filesystem::exists(installed)) return installed;
  return AskFontconfig(bold ? "DejaVuSans:bold" : "DejaVuSans");
}

std::string FindFontFile(const std::string& contentDir, bool bold) {
  std::filesystem::path shipped =
      std::filesystem::path(contentDir) / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  std::error_code ignored;
  if (std::filesystem::is_regular_file(shipped, ignored)) return shipped.string();
  return FindFontFile(bold);
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::string& fontFile, float pixelScale)
    : renderer_(renderer), fontFile_(fontFile), pixelScale_(pixelScale) {
  // SDL_ttf counts its starts and stops, so every renderer can start and stop it.
  if (TTF_Init() != 0) {
    Log::Error(std::string("Text: cannot start SDL_ttf: ") + TTF_GetError());
    return;
  }
  startedTtf_ = true;
  // Opening one size tests the font file; ok_ stays false if that fails.
  ok_ = FontAt(PixelSize(36)) != nullptr;
}

// The textures belong to renderer_, so it must still exist here; fonts are closed before SDL_ttf
// stops.
TextRenderer::~TextRenderer() {
  ClearTextures();
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (startedTtf_) TTF_Quit();
}

void TextRenderer::SetPixelScale(float scale) {
  if (scale == pixelScale_) return;
  pixelScale_ = scale;
  ClearTextures();
  // Widths are keyed by pixel size but kept in logical pixels, so a new scale makes them stale: a
  // text 100 output pixels wide is 50 at scale 2 and 100 at scale 1. Fonts depend on the pixel
  // size alone and stay open.
  widths_.clear();
}

int TextRenderer::PixelSize(float fontSize) const {
  // A glyph taller than any screen would only cost memory; a size that is no number draws at the smallest.
  constexpr float kMaxPixels = 1024;
  float pixels = fontSize * pixelScale_;
  // The negated test also catches NaN, which pixels < 1 would let through to lround.
  if (!(pixels >= 1)) return 1;
  return static_cast<int>(std::lround(std::min(pixels, kMaxPixels)));
}

TTF_Font* TextRenderer::FontAt(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = fontFile_.empty() ? nullptr : TTF_OpenFont(fontFile_.c_str(), pixelSize);
  if (!font) {
    Log::Error("Text: cannot open the font \"" + fontFile_ + "\": " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_[pixelSize] = font;
  return font;
}

float TextRenderer::Measure(std::string_view text, float fontSize) {
  if (text.empty()) return 0;
  int pixelSize = PixelSize(fontSize);
  std::string key = CacheKey(text, pixelSize);
  auto it = widths_.find(key);
  if (it != widths_.end()) return it->second;
  TTF_Font* font = FontAt(pixelSize);
  int w = 0, h = 0;
  // SDL_ttf wants a terminated string, which a string_view need not be; the key ends with the
  // text, so its tail serves without another copy. A failed measure counts as width 0 and is
  // cached.
  if (!font || TTF_SizeUTF8(font, key.c_str() + key.size() - text.size(), &w, &h) != 0) w = 0;
  float width = static_cast<float>(w) / pixelScale_;
  if (widths_.size() > kMaxCachedWidths) widths_.clear();
  widths_.emplace(std::move(key), width);
  return width;
}

float TextRenderer::GlyphHeight(float fontSize) {
  TTF_Font* font = FontAt(PixelSize(fontSize));
  return font ? static_cast<float>(TTF_FontHeight(font)) / pixelScale_ : fontSize;
}

const TextRenderer::Rendered& TextRenderer::Render(std::string_view text, int pixelSize) {
  static const Rendered none;
  std::string key = CacheKey(text, pixelSize);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  if (textures_.size() > kMaxCachedTextures) ClearTextures();
  Rendered rendered;
  TTF_Font* font = FontAt(pixelSize);
  // Rendered in white so that Draw can tint one texture to any colour.
  SDL_Surface* surface = font ? TTF_RenderUTF8_Blended(font, key.c_str() + key.size() - text.size(),
                                                       SDL_Color{255, 255, 255, 255})
                              : nullptr;
  if (surface) {
    rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    rendered.w = surface->w;
    rendered.h = surface->h;
    SDL_FreeSurface(surface);
    if (rendered.texture) SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
  }
  // Failures are not cached, so the next call tries again.
  if (!rendered.texture) return none;
  return textures_.emplace(std::move(key), rendered).first->second;
}

void TextRenderer::Draw(std::string_view text, float fontSize, float x, float y, Color color) {
  if (!renderer_ || text.empty() || color.a <= 0) return;
  const Rendered& r = Render(text, PixelSize(fontSize));
  if (!r.texture) return;
  SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(r.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(r.texture, c.a);
  Copy(r, x, y);
}

void TextRenderer::Copy(const Rendered& r, float x, float y) {
  // Glyphs are rasterised for the screen's pixels: set on whole screen pixels they are copied one to one,
  // where a fractional place in a scaled window doubles or drops columns of them.
  auto snap = [this](float v) { return std::round(v * pixelScale_) / pixelScale_; };
  // At scale 1.5, x = 10.5 is pixel 15.75, which snaps to 16 and is placed at 16 / 1.5 = 10.67.
  SDL_FRect dest{snap(x), snap(y), static_cast<float>(r.w) / pixelScale_,
                 static_cast<float>(r.h) / pixelScale_};
  SDL_RenderCopyF(renderer_, r.texture, nullptr, &dest);
}

void TextRenderer::DrawOutlined(std::string_view text, float fontSize, float x, float y, Color color,
                                Color outlineColor, Vec2 d) {
  if (!renderer_ || text.empty() || color.a <= 0) return;
  int pixelSize = PixelSize(fontSize);
  // Signs are dropped because the copies go to both sides anyway; 2 logical pixels at scale 1.5
  // give 3.
  int dx = static_cast<int>(std::lround(std::fabs(d.x) * pixelScale_));
  int dy = static_cast<int>(std::lround(std::fabs(d.y) * pixelScale_));
  SDL_Color c = ToSdl(color), o = ToSdl(outlineColor);
  char style[64];
  // Both colours are baked into the picture, so they belong in the key: white text outlined in
  // opaque black at 36 pixels, shifted by 2, starts 36|ffffffff|000000ff|2|2|.
  std::snprintf(style, sizeof style, "%d|%02x%02x%02x%02x|%02x%02x%02x%02x|%d|%d|", pixelSize, c.r, c.g, c.b,
                c.a, o.r, o.g, o.b, o.a, dx, dy);
  std::string key = std::string(style) + std::string(text);
  const Rendered& r = RenderOutlined(key, text, pixelSize, color, outlineColor, dx, dy);
  if (!r.texture) return;
  // The picture has a margin of dx and dy around the text; stepping back by it puts the text where
  // Draw would.
  Copy(r, x - static_cast<float>(dx) / pixelScale_, y - static_cast<float>(dy) / pixelScale_);
}

const TextRenderer::Rendered& TextRenderer::RenderOutlined(const std::string& key, std::string_view text,
                                                           int pixelSize, Color color, Color outlineColor,
                                                           int dx, int dy) {
  static const Rendered none;
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  if (textures_.size() > kMaxCachedTextures) ClearTextures();
  TTF_Font* font = FontAt(pixelSize);
  std::string copy(text);
  SDL_Surface* glyphs =
      font ? TTF_RenderUTF8_Blended(font, copy.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
  if (!glyphs) return none;
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormat(0, glyphs->w + 2 * dx, glyphs->h + 2 * dy, 32, SDL_PIXELFORMAT_ARGB8888);
  Rendered rendered;
  if (picture) {
    SDL_FillRect(picture, nullptr, 0);
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    auto stamp = [&](Color tint, int x, int y) {
      SDL_Color t = ToSdl(tint);
      SDL_SetSurfaceColorMod(glyphs, t.r, t.g, t.b);
      SDL_SetSurfaceAlphaMod(glyphs, t.a);
      // SDL_BlitSurface writes the clipped rectangle back into its argument, so each stamp builds
      // its own.
      SDL_Rect at{x, y, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, picture, &at);
    };
    // With dx = 2 the copies start at x = 0 and 4 and the text, stamped last to lie on top, at 2;
    // the extra width of 2 * dx just holds them.
    for (int sx : {-dx, dx})
      for (int sy : {-dy, dy}) stamp(outlineColor, dx + sx, dy + sy);
    stamp(color, dx, dy);
    rendered.texture = SDL_CreateTextureFromSurface(renderer_, picture);
    rendered.w = picture->w;
    rendered.h = picture->h;
    SDL_FreeSurface(picture);
    if (rendered.texture) SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_FreeSurface(glyphs);
  if (!rendered.texture) return none;
  return textures_.emplace(key, rendered).first->second;
}

void TextRenderer::ClearTextures() {
  for (auto& [key, r] : textures_) SDL_DestroyTexture(r.texture);
  textures_.clear();
}

}  // namespace hex
