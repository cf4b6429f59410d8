#pragma once
// Filled shapes through SDL_RenderGeometry, in a design space scaled onto the render target. Polygons
// must be convex (they are drawn as triangle fans).
#include <SDL.h>

#include <initializer_list>
#include <vector>

#include "platform/math.h"
#include "platform/rect_transform.h"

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
  // Corner k's centre (0 top right, 1 top left, 2 bottom left, 3 bottom right in y-up space) and the
  // points of each corner's arc.
  Vec2 CornerCentre(int k) const { return centres_[static_cast<size_t>(k * pointsPerCorner_)]; }
  int PointsPerCorner() const { return pointsPerCorner_; }

 private:
  std::vector<Vec2> centres_, normals_;
  float inset_ = 0;
  int pointsPerCorner_ = 2;
};

// Points on each corner's arc for a corner of this radius in output pixels.
int CornerPoints(float radiusPixels);

// One colour at each end of a band between two radii of an outline.
struct BandColors {
  Color inner, outer;
};

// Rectangles known to be covered by something opaque drawn later (a panel over its own shadow): shapes
// leave out what lies wholly inside one of them, as the software renderer pays for every pixel it blends.
struct Hidden {
  std::vector<Rect> rects;
  bool Covers(std::initializer_list<Vec2> points) const;
  // The parts of `r` outside the first rectangle (the other ones only drop what they wholly cover).
  std::vector<Rect> Uncovered(const Rect& r) const;
};

// Appends the triangles of the band between `innerRadius` and `outerRadius` of `outline`, coloured from
// `colors.inner` to `colors.outer`; `vertex` makes an SDL vertex from a point and a colour.
template <class MakeVertex>
void AppendBand(std::vector<SDL_Vertex>& out, const RoundedOutline& outline, float innerRadius,
                float outerRadius, BandColors colors, MakeVertex&& vertex, const Hidden& hidden = {}) {
  size_t n = outline.Size();
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    Vec2 pa = outline.At(i, innerRadius), pb = outline.At(i, outerRadius);
    Vec2 pc = outline.At(j, outerRadius), pd = outline.At(j, innerRadius);
    if (hidden.Covers({pa, pb, pc, pd})) continue;
    SDL_Vertex a = vertex(pa, colors.inner), b = vertex(pb, colors.outer);
    SDL_Vertex c = vertex(pc, colors.outer), d = vertex(pd, colors.inner);
    for (const SDL_Vertex& v : {a, b, c, a, c, d}) out.push_back(v);
  }
}

// Appends the triangles that fill `outline` at `radius` in one colour: a cross of three rectangles and a
// small fan at each corner. (A fan over the whole shape would be many triangles each spanning it, and the
// software renderer walks every triangle's bounding box.)
template <class MakeVertex>
void AppendRoundedFill(std::vector<SDL_Vertex>& out, const RoundedOutline& outline, float radius, Color color,
                       MakeVertex&& vertex, const Hidden& hidden = {}) {
  Vec2 topRight = outline.CornerCentre(0), bottomLeft = outline.CornerCentre(2);
  auto quad = [&](float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    for (const Rect& r : hidden.Uncovered({x0, y0, x1 - x0, y1 - y0})) {
      SDL_Vertex a = vertex(Vec2{r.x, r.y}, color), b = vertex(Vec2{r.Right(), r.y}, color);
      SDL_Vertex c = vertex(Vec2{r.Right(), r.Top()}, color), d = vertex(Vec2{r.x, r.Top()}, color);
      for (const SDL_Vertex& v : {a, b, c, a, c, d}) out.push_back(v);
    }
  };
  float left = bottomLeft.x, right = topRight.x, bottom = bottomLeft.y, top = topRight.y;
  quad(left - radius, bottom, right + radius, top);
  quad(left, top, right, top + radius);
  quad(left, bottom - radius, right, bottom);
  if (radius <= 0) return;
  int n = outline.PointsPerCorner();
  for (int k = 0; k < 4; ++k) {
    Vec2 centre = outline.CornerCentre(k);
    for (int i = 0; i + 1 < n; ++i) {
      size_t first = static_cast<size_t>(k * n + i);
      Vec2 p = outline.At(first, radius), q = outline.At(first + 1, radius);
      if (hidden.Covers({centre, p, q})) continue;
      for (Vec2 v : {centre, p, q}) out.push_back(vertex(v, color));
    }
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
