#pragma once
// Draws the interface over the world: world-space canvases at their projected places, then screen-space
// canvases in sorting order, each element clipped to the scroll views around it.
#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/rect_transform.h"
#include "platform/ui_system.h"

namespace hex {

class IconAtlas;
class Image;
class Outline;
class PictureCache;
class RichText;
class TextRenderer;
class World;

class UiRenderer {
 public:
  UiRenderer(SDL_Renderer* renderer, TextRenderer& text, PictureCache& pictures, IconAtlas& icons);

  // Lists what the next Draw draws and answers the screen rectangles it paints over completely (draw
  // coordinates, y down): large panels of a plain opaque colour, less their rounded corners. The world
  // under them need not be drawn.
  std::vector<SDL_FRect> Prepare(World& world);
  // `pixelScale`: output pixels per logical pixel (for picking icon sizes). Draws what Prepare listed.
  void Draw(World& world, float pixelScale);
  // Icons are squares of the font size times this.
  static constexpr float kIconScale = 1.0f;

 private:
  // An image's rectangle and its corner radius, in screen pixels.
  struct Shape {
    Rect rect;
    float radius = 0;
  };
  void DrawImage(const Image& image, const UiElement& e, Color tint, const Outline* outline);
  // `opaque`: the image covers what is under it (a plain colour at full alpha).
  void DrawShadow(const Image& image, const Shape& shape, float units, float alpha, bool opaque);
  void DrawLabel(const RichText& label, const UiElement& e, const Outline* outline);
  void Fill(const Image& image, const Shape& shape, Color color, SDL_Texture* texture, Vec2 shift);
  void SetClip(const UiElement& e);
  // A screen rectangle (origin bottom left) to fill: the pixels whose centres it holds, or along an
  // outward axis every pixel it touches.
  struct PixelRect {
    Rect rect;
    bool outwardX = false, outwardY = false;
  };
  // Fills with a plain colour, without blending.
  void FillRects(const std::vector<PixelRect>& rects, SDL_Color colour, Vec2 shift);
  // Draws and empties vertices_; `opaque` draws without blending.
  void DrawVertices(SDL_Texture* texture, bool opaque);
  // Screen rectangle (origin bottom left) to SDL's top-left coordinates: the top edge's y.
  float DrawTop(const Rect& r) const { return screenHeight_ - r.Top(); }

  SDL_Renderer* renderer_;
  TextRenderer& text_;
  PictureCache& pictures_;
  IconAtlas& icons_;
  float screenHeight_ = 960;
  float pixelScale_ = 1;
  std::unordered_map<const Image*, Color> tints_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<UiElement> elements_;
  bool prepared_ = false;
};

}  // namespace hex
