/*
 * Computes the points of filled shapes and hands them to SDL as plain triangles. Most Painter
 * shapes build a convex list of points in design space and end in Fan, which maps them to the
 * target and draws them at once; Ring builds its own band because it has a hole. RoundedOutline
 * and Hidden draw nothing: they supply the points and the covered areas from which the header's
 * templates append triangles to a caller's list.
 */
#include "render/painter.h"

#include <algorithm>
#include <cmath>

namespace hex {
namespace {

// A radius of 50 pixels gives 40 segments; one of 10 is raised to 12 and one of 200 is held to 64.
int SegmentsFor(float radiusPixels) {
  return std::clamp(static_cast<int>(radiusPixels * 0.8f), 12, 64);
}

}  // namespace

RoundedOutline::RoundedOutline(float x, float y, float w, float h, float inset, int pointsPerCorner) {
  // A 100 by 20 rectangle asked for an inset of 30 gets 10, so opposite corner centres meet but do
  // not cross.
  inset_ = std::clamp(inset, 0.0f, std::max(0.0f, std::min(w, h) * 0.5f));
  int steps = std::max(2, pointsPerCorner);
  pointsPerCorner_ = steps;
  // Corners in turn round the rectangle, each arc a quarter turn starting where the previous one ended.
  struct Corner {
    float cx, cy, startAngle;
  };
  const Corner corners[] = {{x + w - inset_, y + h - inset_, 0},
                            {x + inset_, y + h - inset_, kPi / 2},
                            {x + inset_, y + inset_, kPi},
                            {x + w - inset_, y + inset_, 3 * kPi / 2}};
  for (const Corner& c : corners)
    for (int i = 0; i < steps; ++i) {
      // Dividing by steps - 1 puts points on both ends of the arc, which is why at least two are
      // needed: three points stand at 0, 45 and 90 degrees. The next corner starts in the
      // direction where this one ended, so joining the two gives the straight edge.
      float a = c.startAngle + (kPi / 2) * static_cast<float>(i) / static_cast<float>(steps - 1);
      centres_.push_back({c.cx, c.cy});
      normals_.push_back({std::cos(a), std::sin(a)});
    }
}

std::vector<Vec2> RoundedOutline::Points(float radius) const {
  std::vector<Vec2> points;
  points.reserve(Size());
  for (size_t i = 0; i < Size(); ++i) points.push_back(At(i, radius));
  return points;
}

// One rectangle must hold all the points. It then holds the whole convex shape between them, which
// would not follow if several rectangles shared the points.
bool Hidden::Covers(std::initializer_list<Vec2> points) const {
  for (const Rect& r : rects)
    if (std::all_of(points.begin(), points.end(), [&](Vec2 p) { return r.Contains(p); })) return true;
  return false;
}

std::vector<Rect> Hidden::Uncovered(const Rect& r) const {
  if (rects.empty()) return {r};
  for (const Rect& h : rects)
    if (h.Contains({r.x, r.y}) && h.Contains({r.Right(), r.Top()})) return {};
  const Rect& h = rects.front();
  float x0 = std::max(r.x, h.x), x1 = std::min(r.Right(), h.Right());
  float y0 = std::max(r.y, h.y), y1 = std::min(r.Top(), h.Top());
  // Without an overlap with the first rectangle there is no hole to cut, so `r` stays whole.
  if (x1 <= x0 || y1 <= y0) return {r};
  std::vector<Rect> parts;
  // A 10 by 10 `r` at the origin with a hole from (2, 3) to (6, 7) leaves 10x3 below, 10x3 above,
  // 2x4 left and 4x4 right: 84 of 100 units, none counted twice. Where the hole reaches an edge,
  // that strip is empty and dropped.
  auto keep = [&](float x, float y, float w, float hh) {
    if (w > 0 && hh > 0) parts.push_back({x, y, w, hh});
  };
  keep(r.x, r.y, r.width, y0 - r.y);      // below the hole
  keep(r.x, y1, r.width, r.Top() - y1);   // above it
  keep(r.x, y0, x0 - r.x, y1 - y0);       // to its left
  keep(x1, y0, r.Right() - x1, y1 - y0);  // to its right
  return parts;
}

// Radius 0 gives 2 points, 10 gives 7, and from 28 on it stays at 16.
int CornerPoints(float radiusPixels) {
  return std::clamp(static_cast<int>(radiusPixels * 0.5f) + 2, 2, 16);
}

SDL_Color ToSdlColor(Color c) {
  // Clamping comes before the cast because a float outside Uint8's range has no defined result;
  // adding 0.5 rounds to the nearest step, so 0.5 becomes 128.
  auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color HexColor(unsigned rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Painter::Painter(SDL_Renderer* renderer, float scale, Vec2 origin)
    : renderer_(renderer), scale_(scale), origin_(origin) {}

void Painter::Fan(const std::vector<Vec2>& points, Color color) {
  if (points.size() < 3) return;
  SDL_Color c = ToSdlColor(color);
  vertices_.clear();
  // The triangles share the first point: five points make three triangles, or nine vertices.
  for (size_t i = 1; i + 1 < points.size(); ++i)
    for (Vec2 p : {points[0], points[i], points[i + 1]}) vertices_.push_back({Map(p), c, {0, 0}});
  Draw();
}

void Painter::Draw() {
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void Painter::Polygon(std::initializer_list<Vec2> points, Color color) {
  Fan(std::vector<Vec2>(points), color);
}
void Painter::Polygon(const std::vector<Vec2>& points, Color color) {
  Fan(points, color);
}

void Painter::Ellipse(Vec2 centre, float rx, float ry, Color color, float rotationDegrees) {
  int segments = SegmentsFor(std::max(rx, ry) * scale_);
  float rot = rotationDegrees * kDegToRad;
  float cr = std::cos(rot), sr = std::sin(rot);
  std::vector<Vec2> points;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    float x = rx * std::cos(a), y = ry * std::sin(a);
    points.push_back({centre.x + x * cr - y * sr, centre.y + x * sr + y * cr});
  }
  Fan(points, color);
}

void Painter::Rect(float x, float y, float w, float h, Color color) {
  Fan({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, color);
}

void Painter::Line(Vec2 from, Vec2 to, float width, Color color) {
  Vec2 d = to - from;
  float length = d.Length();
  if (length > 1e-6f) {
    // `side` is perpendicular to the stroke and half its width long: 10 to the right at width 4
    // gives (0, 2). Shorter strokes than the limit skip the division and leave just the round
    // ends.
    Vec2 side = Vec2{-d.y, d.x} * (width * 0.5f / length);
    Fan({from + side, to + side, to - side, from - side}, color);
  }
  Circle(from, width * 0.5f, color);
  Circle(to, width * 0.5f, color);
}

void Painter::Ring(Vec2 centre, float inner, float outer, Color color, float fraction) {
  int segments = SegmentsFor(outer * scale_);
  // A quarter of a 40-segment circle takes 10 steps; at least one step keeps the division in `at`
  // from being by zero.
  int steps = std::max(1, static_cast<int>(std::ceil(static_cast<float>(segments) * fraction)));
  SDL_Color c = ToSdlColor(color);
  vertices_.clear();
  auto at = [&](float radius, int i) {
    // Taking off a quarter turn starts at the top, and with y down growing angles run clockwise.
    float a = 2 * kPi * fraction * static_cast<float>(i) / static_cast<float>(steps) - kPi / 2;
    return Map({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  };
  for (int i = 0; i < steps; ++i) {
    SDL_FPoint a = at(inner, i), b = at(outer, i), c2 = at(outer, i + 1), d = at(inner, i + 1);
    for (SDL_FPoint p : {a, b, c2, a, c2, d}) vertices_.push_back({p, c, {0, 0}});
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

}  // namespace hex
