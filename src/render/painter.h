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

// A rounded rectangle's outline as a ring of points, each on the arc of its corner: point i at a distance
// `radius` from its corner's centre along its outward direction. One outline gives the shape at several
// radii, point for point: the solid part of a soft shadow and its fading rim, a shape and its smooth edge.
class RoundedOutline {
 public:
  // Corner centres `inset` inside each edge (at most half of each side); `pointsPerCorner` at least 2.
  RoundedOutline(float x, float y, float w, float h, float inset, int pointsPerCorner);
  size_t Size() const { return normals_.size(); }
  Vec2 At(size_t i, float radius) const { return centres_[i] + normals_[i] * radius; }
  std::vector<Vec2> Points(float radius) const;
  // The inset it was made with, after limiting it to the rectangle.
  float Inset() const { return inset_; }

 private:
  std::vector<Vec2> centres_, normals_;
  float inset_ = 0;
};

// Points on each corner's arc for a corner of this radius in output pixels.
int CornerPoints(float radiusPixels);

// One colour at each end of a band between two radii of an outline.
struct BandColors {
  Color inner, outer;
};
// Appends the triangles of the band between `innerRadius` and `outerRadius` of `outline`, coloured from
// `colors.inner` to `colors.outer`; `vertex` makes an SDL vertex from a point and a colour.
template <class MakeVertex>
void AppendBand(std::vector<SDL_Vertex>& out, const RoundedOutline& outline, float innerRadius,
                float outerRadius, BandColors colors, MakeVertex&& vertex) {
  size_t n = outline.Size();
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    SDL_Vertex a = vertex(outline.At(i, innerRadius), colors.inner);
    SDL_Vertex b = vertex(outline.At(i, outerRadius), colors.outer);
    SDL_Vertex c = vertex(outline.At(j, outerRadius), colors.outer);
    SDL_Vertex d = vertex(outline.At(j, innerRadius), colors.inner);
    for (const SDL_Vertex& v : {a, b, c, a, c, d}) out.push_back(v);
  }
}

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
  // A rectangle with round corners and smoothed edges.
  void RoundedRect(float x, float y, float w, float h, float radius, Color color);
  // A blurred rounded rectangle: solid inside, fading out over `softness` across its edge.
  void SoftShadow(float x, float y, float w, float h, float radius, float softness, Color color);
  // A circular band between radius `inner` and `outer`, `fraction` of the way round clockwise from the top.
  void Ring(Vec2 centre, float inner, float outer, Color color, float fraction = 1.0f);

 private:
  void Fan(const std::vector<Vec2>& points, Color color);
  void Draw();
  SDL_FPoint Map(Vec2 p) const { return {origin_.x + p.x * scale_, origin_.y + p.y * scale_}; }

  SDL_Renderer* renderer_;
  float scale_;
  Vec2 origin_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace hex
