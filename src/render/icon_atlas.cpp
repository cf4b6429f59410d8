/*
 * Turns an icon name and a wanted size into a cached texture. A request is stripped of its folder,
 * checked against the name list and rounded up to one of a few sizes; only the first request for a
 * name and size paints. Painting runs the icon's drawing function on an oversized transparent
 * canvas, reads the pixels back and averages them into a small static texture. The cache owns
 * these textures until the atlas is destroyed, so callers must not free what they get.
 */
#include "render/icon_atlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "render/painter.h"
#include "render/text_renderer.h"

namespace hex {
namespace {

// Icons are designed on a 64 by 64 grid.
constexpr float kDesign = 64.0f;
// Samples per side of an output pixel, so 16 are averaged into each. A 24-pixel icon is painted on
// a 96-pixel canvas.
constexpr int kSupersample = 4;

// The painter scales design units itself, but the text renderer is given canvas pixels, hence the
// multiplications by `scale`. On a 96-pixel canvas the scale is 1.5, so the sign is 54 high and
// centred on x = 48. Without a bold font the coin stays blank.
void PaintMoney(Painter& p, TextRenderer* bold, float scale) {
  p.Circle({32, 32}, 31, HexColor(0x7A4E00));
  p.Circle({32, 32}, 28, HexColor(0xF5C518));
  p.Ring({32, 32}, 21, 23.5f, HexColor(0xC99200));
  if (!bold) return;
  float size = 36 * scale;
  float w = bold->Measure("$", size), h = bold->GlyphHeight(size);
  bold->Draw("$", size, 32 * scale - w / 2, 33 * scale - h / 2, HexColor(0x7A4E00));
}

void PaintFood(Painter& p) {
  Color dark = HexColor(0x5E0B0B), red = HexColor(0xD9262C);
  p.Line({33, 22}, {37, 7}, 6, HexColor(0x3B230E));
  p.Ellipse({46, 12}, 11, 6, HexColor(0x1E5425), -30);
  // All dark circles come before the red ones, which are 2.5 units smaller. Drawn in pairs
  // instead, one circle's rim would cut across its neighbour where they overlap.
  p.Circle({22, 37}, 20, dark);
  p.Circle({42, 37}, 20, dark);
  p.Circle({32, 48}, 15, dark);
  p.Line({33, 22}, {37, 8}, 3.5f, HexColor(0x7A4A1E));
  p.Ellipse({46, 12}, 9, 4.5f, HexColor(0x49B04F), -30);
  p.Circle({22, 37}, 17.5f, red);
  p.Circle({42, 37}, 17.5f, red);
  p.Circle({32, 48}, 12.5f, red);
  p.Ellipse({20, 31}, 4, 6.5f, HexColor(0xF4A3A3), 20);
}

void PaintWood(Painter& p) {
  Color dark = HexColor(0x3D220B), bark = HexColor(0x8A5428), barkLine = HexColor(0x643A19);
  p.Ellipse({12, 32}, 9, 17, dark);
  p.Rect(12, 15, 36, 34, dark);
  p.Ellipse({12, 32}, 7, 15, bark);
  p.Rect(12, 17, 36, 30, bark);
  p.Line({14, 24}, {40, 24}, 2.5f, barkLine);
  p.Line({10, 33}, {36, 33}, 2.5f, barkLine);
  p.Line({16, 41}, {42, 41}, 2.5f, barkLine);
  // The cut end is drawn after the bark so that it covers the straight right edge of the body at x
  // = 48.
  p.Ellipse({48, 32}, 12, 17, dark);
  p.Ellipse({48, 32}, 10, 15, HexColor(0xE6B77E));
  p.Ellipse({48, 32}, 6.5f, 10, HexColor(0xB97C42));
  p.Ellipse({48, 32}, 4.5f, 7, HexColor(0xE6B77E));
  p.Circle({48, 32}, 1.8f, HexColor(0xB97C42));
}

void PaintStone(Painter& p) {
  std::vector<Vec2> outline{{6, 50}, {5, 34}, {15, 17}, {31, 9}, {48, 14}, {59, 31}, {58, 50}};
  p.Polygon(outline, HexColor(0x2F2F33));
  std::vector<Vec2> body;
  Vec2 centre{32, 33};
  // Pulls each corner 12 percent of the way to the centre, leaving the dark outline as a rim: {6,
  // 50} moves to about {9.1, 48}.
  for (Vec2 v : outline) body.push_back(centre + (v - centre) * 0.88f);
  p.Polygon(body, HexColor(0x8E9096));
  p.Polygon({{15, 23}, {31, 14}, {45, 18}, {33, 29}}, HexColor(0xC4C6CC));
  p.Polygon({{33, 29}, {45, 18}, {54, 32}, {48, 44}}, HexColor(0xA7A9AF));
  p.Rect(9, 45, 46, 5, HexColor(0x6C6E74));
}

void PaintPeople(Painter& p) {
  Color dark = HexColor(0x17355E), blue = HexColor(0x4C8FE8);
  p.Circle({32, 17}, 13.5f, dark);
  // Reaches from y = 33 to 87, but the canvas ends at 64, so only the upper part shows, as
  // shoulders.
  p.Ellipse({32, 60}, 27, 27, dark);
  p.Circle({32, 17}, 11, blue);
  p.Ellipse({32, 60}, 24.5f, 24.5f, blue);
  p.Ellipse({27, 13}, 3.5f, 4.5f, HexColor(0x9CC3F5));
}

void PaintTime(Painter& p) {
  Color dark = HexColor(0x26282C);
  p.Circle({32, 32}, 31, dark);
  p.Circle({32, 32}, 26.5f, HexColor(0xFAFAFA));
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * kPi / 6;
    float inner = i % 3 == 0 ? 19.0f : 21.5f;
    // With y pointing down, angle 0 is straight up and angles grow clockwise: mark 0 is at the top
    // and mark 3 at the right. Every third mark is longer and thicker.
    Vec2 dir{std::sin(a), -std::cos(a)};
    p.Line(Vec2{32, 32} + dir * inner, Vec2{32, 32} + dir * 24, i % 3 == 0 ? 3.0f : 1.8f, dark);
  }
  p.Line({32, 32}, {32, 13}, 4.5f, dark);
  p.Line({32, 32}, {44, 39}, 4.5f, dark);
  p.Circle({32, 32}, 3.5f, HexColor(0xD9262C));
}

// The settings: a light gear with eight teeth, its hub in the HUD bar's colour it sits on.
void PaintGear(Painter& p) {
  constexpr int kTeeth = 8;
  const Color light = HexColor(0xF6F1E7);
  const Vec2 centre{32, 32};
  for (int i = 0; i < kTeeth; ++i) {
    const float a = static_cast<float>(i) * 2 * kPi / kTeeth;
    // `across` is `along` turned a quarter, so one set of widths serves all teeth. Each tooth
    // narrows from 14 to 10 units, and its foot lies inside the body's radius of 21, which leaves
    // no gap.
    const Vec2 along{std::sin(a), -std::cos(a)}, across{along.y * -1, along.x};
    const Vec2 foot = centre + along * 18, tip = centre + along * 29;
    p.Polygon({foot - across * 7, tip - across * 5, tip + across * 5, foot + across * 7}, light);
  }
  p.Circle(centre, 21, light);
  p.Circle(centre, 9, HexColor(0x1F2A36));
}

void PaintRight(Painter& p) {
  Color dark = HexColor(0x1B5530), green = HexColor(0x3EBB70);
  p.Rect(4, 22, 32, 20, dark);
  p.Polygon({{30, 6}, {61, 32}, {30, 58}}, dark);
  p.Rect(7, 25.5f, 30, 13, green);
  p.Polygon({{33.5f, 13.5f}, {55.5f, 32}, {33.5f, 50.5f}}, green);
}

// A laurel-less star: the era the settlement has reached.
void PaintEra(Painter& p) {
  // Even points take the outer radius and odd ones the inner, 36 degrees apart. The modulo joins
  // the last point to the first; without it the last triangle would read past the end.
  auto star = [&](float outer, float inner, Color c) {
    Vec2 centre{32, 34};
    std::vector<Vec2> tips;
    for (int i = 0; i < 10; ++i) {
      float a = static_cast<float>(i) * kPi / 5;
      float r = i % 2 == 0 ? outer : inner;
      tips.push_back(centre + Vec2{std::sin(a), -std::cos(a)} * r);
    }
    // Concave: a fan from the centre, one triangle per tip.
    for (int i = 0; i < 10; ++i) p.Polygon({centre, tips[i], tips[(i + 1) % 10]}, c);
  };
  star(31, 14, HexColor(0x6B3F00));
  star(26, 11, HexColor(0xFFB531));
}

// The tutorial's pointer: a fat arrow pointing down at the place to tap, gold on a dark rim.
void PaintPointer(Painter& p) {
  std::vector<Vec2> rim{{20, 2}, {44, 2}, {44, 30}, {60, 30}, {32, 62}, {4, 30}, {20, 30}};
  p.Polygon(rim, HexColor(0x5A3A00));
  p.Polygon({{24, 6}, {40, 6}, {40, 34}, {52, 34}, {32, 56}, {12, 34}, {24, 34}}, HexColor(0xFFC83D));
  p.Polygon({{26, 8}, {31, 8}, {31, 36}, {26, 36}}, HexColor(0xFFE9A8));
}

// A hand pointing down with its index finger: the promotional scene's tapping pointer. Every part is drawn
// twice, first a little larger in the rim's colour, so the hand reads on light and dark ground alike.
void PaintHand(Painter& p) {
  auto hand = [&p](float grow, Color color) {
    p.Ellipse({34, 20}, 15 + grow, 13 + grow, color);
    // Growing moves the left edge out by `grow` and widens by twice that, so the finger stays
    // centred: at 2.5 it runs from 24.5 to 39.5. Its length is fixed, as the palm and fingertip
    // cover its ends.
    p.Rect(27 - grow, 22, 10 + 2 * grow, 34, color);
    p.Circle({32, 56}, 5 + grow, color);
    p.Ellipse({19, 27}, 5 + grow, 9 + grow, color, -30);
    for (Vec2 knuckle : {Vec2{42, 33}, Vec2{47, 27}, Vec2{48, 19}}) p.Circle(knuckle, 5 + grow, color);
  };
  hand(2.5f, HexColor(0x5A3A00));
  hand(0, HexColor(0xFFD7A8));
  p.Rect(22, 0, 26, 7, HexColor(0x3EBB70));
  p.Ellipse({30, 50}, 2, 4, HexColor(0xFFF1DE));
}

}  // namespace

IconAtlas::IconAtlas(SDL_Renderer* renderer, TextRenderer* bold) : renderer_(renderer), bold_(bold) {}

// The atlas must be destroyed before its renderer, because SDL frees a renderer's textures along
// with it.
IconAtlas::~IconAtlas() {
  for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
}

// Keep this list in step with the name tests in Paint. A name only listed here yields an empty
// icon, and one only tested there is refused before it gets that far.
const std::vector<std::string>& IconAtlas::Names() {
  static const std::vector<std::string> names{"Money", "Food",  "Wood",    "Stone", "People", "NumberEra",
                                              "Time",  "Right", "Pointer", "Hand",  "Gear"};
  return names;
}

// The result points into the caller's text, so it lives no longer than that text does.
std::string_view IconAtlas::BareName(std::string_view name) {
  constexpr std::string_view kFolder = "icons/";
  if (name.substr(0, kFolder.size()) == kFolder) name.remove_prefix(kFolder.size());
  return name;
}

bool IconAtlas::Knows(std::string_view name) {
  name = BareName(name);
  const auto& names = Names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

SDL_Texture* IconAtlas::Get(std::string_view name, float pixelSize) {
  name = BareName(name);
  if (!Knows(name)) return nullptr;
  // A few fixed sizes keep the cache small; the copy to the screen scales the rest of the way.
  // Compared as floats: a huge or not-a-number size (a degenerate scale) must not reach an int conversion.
  int size = 16;
  while (static_cast<float>(size) < pixelSize && size < 128) size += size / 2;
  // The sizes run 16, 24, 36, 54, 81, 121, 181. A request for 20 shares the 24 entry, and anything
  // above 121 gets 181.
  auto key = std::make_pair(std::string(name), size);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  SDL_Texture* texture = Paint(key.first, size);
  textures_[key] = texture;
  return texture;
}

SDL_Texture* IconAtlas::Paint(const std::string& name, int size) {
  int big = size * kSupersample;
  SDL_Texture* canvas =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, big, big);
  if (!canvas) return nullptr;
  // Kept so that an icon first needed in the middle of drawing to another target does not redirect
  // what follows.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, canvas);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  float scale = static_cast<float>(big) / kDesign;
  Painter p(renderer_, scale);
  if (name == "Money") PaintMoney(p, bold_, scale);
  if (name == "Food") PaintFood(p);
  if (name == "Wood") PaintWood(p);
  if (name == "Stone") PaintStone(p);
  if (name == "People") PaintPeople(p);
  if (name == "Time") PaintTime(p);
  if (name == "Right") PaintRight(p);
  if (name == "NumberEra") PaintEra(p);
  if (name == "Pointer") PaintPointer(p);
  if (name == "Hand") PaintHand(p);
  if (name == "Gear") PaintGear(p);
  std::vector<Uint32> pixels(static_cast<size_t>(big) * big);
  // Must run while the canvas is still the target, since SDL reads from the current one. The last
  // argument is the row length in bytes, four per pixel.
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), big * 4);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_DestroyTexture(canvas);

  // Average each 4 by 4 block, weighting colour by coverage so edges do not darken.
  std::vector<Uint32> small(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      unsigned a = 0, r = 0, g = 0, b = 0;
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          Uint32 px = pixels[static_cast<size_t>(y * kSupersample + sy) * big + x * kSupersample + sx];
          unsigned pa = px >> 24;
          a += pa;
          r += ((px >> 16) & 0xFF) * pa;
          g += ((px >> 8) & 0xFF) * pa;
          b += (px & 0xFF) * pa;
        }
      unsigned n = kSupersample * kSupersample;
      // Alpha is averaged over all 16 samples, colour only over the covered ones. With 8 opaque
      // red samples and 8 empty, alpha is 2040 / 16 = 127 and red stays 2040 * 255 / 2040 = 255. A
      // fully empty block has no coverage to divide by and becomes 0.
      small[static_cast<size_t>(y) * size + x] =
          a == 0 ? 0 : ((a / n) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
    }
  SDL_Texture* icon =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
  if (!icon) return nullptr;
  SDL_UpdateTexture(icon, nullptr, small.data(), size * 4);
  SDL_SetTextureBlendMode(icon, SDL_BLENDMODE_BLEND);
  // The texture is seldom exactly the asked size, so the copy to the screen needs smooth scaling.
  SDL_SetTextureScaleMode(icon, SDL_ScaleModeLinear);
  return icon;
}

}  // namespace hex
