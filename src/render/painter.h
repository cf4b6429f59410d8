#pragma once
// Filled shapes through SDL_RenderGeometry, in a design space scaled onto the render target. Polygons
// must be convex (they are drawn as triangle fans).
#include <SDL.h>

#include <initializer_list>
#include <vector>

#include "platform/math.h"

namespace hex {

SDL_Color ToSdlColor(Color c);
// "#RRGGBB" as a colour; for code-made art.
Color HexColor(unsigned rgb, float alpha = 1.0f);

class Painter {
 public:
  // Design coordinates (x, y down) are multiplied by `scale` and moved by `origin`.
  Painter(SDL_Renderer* renderer, float scale = 1.0f, Vec2 origin = {});

  void Polygon(std::initializer_list<Vec2> points, Color color);
  void Polygon(const std::vector<Vec2>& points, Color color);
  void Ellipse(Vec2 centre, float rx, float ry, Color color, float rotationDegrees = 0);
  void Circle(Vec2 centre, float r, Color color) { Ellipse(centre, r, r, color); }
  void Rect(float x, float y, float w, float h, Color color);
  // A straight stroke with round ends.
  void Line(Vec2 from, Vec2 to, float width, Color color);
  // A circular band between radius `inner` and `outer`, `fraction` of the way round clockwise from the top.
  void Ring(Vec2 centre, float inner, float outer, Color color, float fraction = 1.0f);

 private:
  void Fan(const std::vector<Vec2>& points, Color color);
  SDL_FPoint Map(Vec2 p) const { return {origin_.x + p.x * scale_, origin_.y + p.y * scale_}; }

  SDL_Renderer* renderer_;
  float scale_;
  Vec2 origin_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace hex
