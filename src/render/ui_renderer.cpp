#include "render/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/button.h"
#include "platform/icon_set.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/outline.h"
#include "platform/rich_text.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "render/icon_atlas.h"
#include "render/painter.h"
#include "render/picture_cache.h"
#include "render/text_renderer.h"

namespace hex {
namespace {

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

struct FillPoint {
  Vec2 p;   // screen, origin bottom left
  Vec2 uv;  // texture, v down
};

// Clamped: on a rectangle at fractional pixels (a world-space canvas scaled with the zoom) rounding gives
// 1.0000001 or -0.0000001, and SDL refuses to draw a shape with a coordinate outside 0..1.
FillPoint At(const Rect& r, Vec2 p) {
  float u = r.width > 0 ? (p.x - r.x) / r.width : 0;
  float v = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0;
  return {p, {std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f)}};
}

// The filled part of the rectangle as a convex polygon, or for the radial fill a fan around the centre.
std::vector<FillPoint> FillShape(const Rect& r, ImageFillMethod method, float amount) {
  switch (method) {
    case ImageFillMethod::Horizontal: {
      float w = r.width * amount;
      return {At(r, {r.x, r.y}), At(r, {r.x + w, r.y}), At(r, {r.x + w, r.Top()}), At(r, {r.x, r.Top()})};
    }
    case ImageFillMethod::Vertical: {
      float h = r.height * amount;
      return {At(r, {r.x, r.y}), At(r, {r.Right(), r.y}), At(r, {r.Right(), r.y + h}), At(r, {r.x, r.y + h})};
    }
    case ImageFillMethod::Radial360: {
      Vec2 c = r.Center();
      float hw = r.width / 2, hh = r.height / 2;
      auto boundary = [&](float angle) {
        float dx = std::sin(angle), dy = std::cos(angle);
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                           std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        return At(r, {c.x + dx * t, c.y + dy * t});
      };
      float end = 2 * kPi * amount;
      float corner = std::atan2(hw, hh);
      std::vector<FillPoint> fan{At(r, c), boundary(0)};
      for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
        if (a < end) fan.push_back(boundary(a));
      fan.push_back(boundary(end));
      return fan;
    }
    case ImageFillMethod::None:
      break;
  }
  return {At(r, {r.x, r.y}), At(r, {r.Right(), r.y}), At(r, {r.Right(), r.Top()}), At(r, {r.x, r.Top()})};
}

// The part of a convex polygon on the low side of a line x = limit (axis 0) or y = limit (axis 1).
std::vector<Vec2> ClipBelow(const std::vector<Vec2>& polygon, int axis, float limit) {
  auto coord = [axis](Vec2 p) { return axis == 0 ? p.x : p.y; };
  std::vector<Vec2> out;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    bool aIn = coord(a) <= limit, bIn = coord(b) <= limit;
    if (aIn) out.push_back(a);
    if (aIn != bIn) out.push_back(a + (b - a) * ((limit - coord(a)) / (coord(b) - coord(a))));
  }
  return out;
}

// Clockwise from straight up, 0..2 pi.
float TurnFromTop(Vec2 d) {
  float a = std::atan2(d.x, d.y);
  return a < 0 ? a + 2 * kPi : a;
}

// Where a ray from a point inside a convex polygon leaves it.
Vec2 RayExit(const std::vector<Vec2>& polygon, Vec2 from, Vec2 direction) {
  float nearest = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vec2 a = polygon[i], e = polygon[(i + 1) % polygon.size()] - a;
    float denominator = direction.x * e.y - direction.y * e.x;
    if (std::fabs(denominator) < 1e-9f) continue;
    Vec2 w = a - from;
    float t = (w.x * e.y - w.y * e.x) / denominator;
    float s = (w.x * direction.y - w.y * direction.x) / denominator;
    if (t > 0 && s >= -1e-4f && s <= 1 + 1e-4f && (nearest == 0 || t < nearest)) nearest = t;
  }
  return from + direction * nearest;
}

// The filled part of a rounded shape: the outline cut by the fill, or for the radial fill a fan around the
// centre (the shape is convex, so every ray from the centre leaves it once).
std::vector<Vec2> RoundedFill(const std::vector<Vec2>& outline, const Rect& r, ImageFillMethod method,
                              float amount) {
  switch (method) {
    case ImageFillMethod::Horizontal:
      return ClipBelow(outline, 0, r.x + r.width * amount);
    case ImageFillMethod::Vertical:
      return ClipBelow(outline, 1, r.y + r.height * amount);
    case ImageFillMethod::Radial360: {
      Vec2 c = r.Center();
      float end = 2 * kPi * amount;
      std::vector<std::pair<float, Vec2>> inside;
      for (Vec2 p : outline)
        if (float a = TurnFromTop(p - c); a > 0 && a < end) inside.emplace_back(a, p);
      std::sort(inside.begin(), inside.end(), [](auto& a, auto& b) { return a.first < b.first; });
      std::vector<Vec2> fan{c, RayExit(outline, c, {0, 1})};
      for (auto& [angle, p] : inside) fan.push_back(p);
      fan.push_back(RayExit(outline, c, {std::sin(end), std::cos(end)}));
      return fan;
    }
    case ImageFillMethod::None:
      break;
  }
  return outline;
}

// The four copies an outline draws behind its element.
std::vector<Vec2> OutlineShifts(const Outline* outline) {
  if (!outline || !outline->Enabled()) return {};
  Vec2 d = outline->effectDistance;
  return {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
}

// Screen pixels per unit of the element's own size: world-space canvases and scaled elements draw their
// corners and shadows at the element's scale.
float UnitScale(const UiElement& e) {
  auto* rt = e.object->GetComponent<RectTransform>();
  float own = rt ? rt->RectSize().y : 0;
  return own > 0 ? e.rect.height / own : 1.0f;
}

// An element of a scrolling list far enough outside the list's viewport that nothing of it (a shadow, an
// outline, a label running over its rectangle) can show: most cards of a long list.
bool OutsideItsClip(const UiElement& e) {
  if (!e.clip) return false;
  constexpr float kReach = 32;
  const Rect& r = e.rect;
  const Rect around{r.x - r.width - kReach, r.y - r.height - kReach, 3 * r.width + 2 * kReach,
                    3 * r.height + 2 * kReach};
  const Rect seen = around.Intersection(*e.clip);
  return seen.width <= 0 || seen.height <= 0;
}

}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, TextRenderer& text, PictureCache& pictures, IconAtlas& icons)
    : renderer_(renderer), text_(text), pictures_(pictures), icons_(icons) {}

std::vector<SDL_FRect> UiRenderer::Prepare(World& world) {
  // Smaller panels hide too little of the world to pay for the check on every shape.
  constexpr float kLeastCoverArea = 200 * 200;
  screenHeight_ = world.GetInput().ScreenSize().y;
  elements_ = world.GetUi().Elements();
  prepared_ = true;
  std::vector<SDL_FRect> covers;
  for (const UiElement& e : elements_) {
    auto* image = e.object->GetComponent<Image>();
    if (!image || !image->Enabled() || e.clip || !image->sprite.empty() ||
        e.rect.width * e.rect.height < kLeastCoverArea)
      continue;
    const bool whole = image->fillMethod == ImageFillMethod::None || image->FillAmount() >= 1;
    if (!whole || image->color.a * e.alpha < 1 || e.object->GetComponent<Button>()) continue;
    const float inset = std::max(0.0f, image->cornerRadius * UnitScale(e));
    const Rect& r = e.rect;
    if (!std::isfinite(inset) || r.width <= 2 * inset || r.height <= 2 * inset) continue;
    covers.push_back({r.x + inset, DrawTop(r) + inset, r.width - 2 * inset, r.height - 2 * inset});
  }
  return covers;
}

void UiRenderer::Draw(World& world, float pixelScale) {
  pixelScale_ = pixelScale;
  if (!prepared_) Prepare(world);
  prepared_ = false;
  const std::vector<UiElement>& elements = elements_;
  tints_.clear();
  UiSystem::PointedButton pointed = world.GetUi().Pointed();
  for (const UiElement& e : elements) {
    auto* button = e.object->GetComponent<Button>();
    if (!button || !button->Enabled() || !button->targetGraphic) continue;
    ButtonState state = button == pointed.button ? pointed.state : ButtonState::Normal;
    tints_[button->targetGraphic.Get()] = button->TintColor(state);
  }

  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const UiElement& e : elements) {
    if (e.rect.width <= 0 && e.rect.height <= 0) continue;
    if (OutsideItsClip(e)) continue;
    SetClip(e);
    const Outline* outline = e.object->GetComponent<Outline>();
    if (auto* image = e.object->GetComponent<Image>(); image && image->Enabled()) {
      auto tint = tints_.find(image);
      DrawImage(*image, e, tint == tints_.end() ? Color::White() : tint->second, outline);
    }
    if (auto* label = e.object->GetComponent<RichText>(); label && label->Enabled())
      DrawLabel(*label, e, outline);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void UiRenderer::SetClip(const UiElement& e) {
  if (!e.clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& c = *e.clip;
  // Scroll viewports can be scaled to any size, or to nothing that is a number; SDL wants ints.
  auto pixel = [](float v) {
    constexpr float kLimit = 1 << 24;
    return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -kLimit, kLimit));
  };
  SDL_Rect clip{pixel(std::floor(c.x)), pixel(std::floor(DrawTop(c))), pixel(std::ceil(c.width)),
                pixel(std::ceil(c.height))};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void UiRenderer::DrawImage(const Image& image, const UiElement& e, Color tint, const Outline* outline) {
  Color color = Multiply(image.color, tint);
  color.a *= e.alpha;
  float units = UnitScale(e);
  Shape shape{e.rect, std::max(0.0f, image.cornerRadius * units)};
  if (!std::isfinite(shape.radius)) shape.radius = 0;
  float longest = std::max(e.rect.width, e.rect.height) * pixelScale_;
  SDL_Texture* texture = pictures_.Get(image.sprite, longest);
  if (image.HasShadow() && color.a > 0) DrawShadow(image, shape, units, color.a, !texture && color.a >= 1);
  for (Vec2 shift : OutlineShifts(outline)) {
    Color shadow = outline->effectColor;
    shadow.a *= color.a;
    Fill(image, shape, shadow, texture, shift);
  }
  Fill(image, shape, color, texture, {});
}

void UiRenderer::DrawShadow(const Image& image, const Shape& shape, float units, float alpha, bool opaque) {
  Color color = image.shadowColor;
  color.a *= alpha;
  if (color.a <= 0) return;
  Vec2 offset = image.shadowOffset * units;
  float softness = std::max(0.0f, image.shadowSoftness * units);
  if (!std::isfinite(softness) || !std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
  float half = std::max(softness, 1.0f / pixelScale_) * 0.5f;
  const Rect& r = shape.rect;
  RoundedOutline outline(r.x + offset.x, r.y + offset.y, r.width, r.height, std::max(shape.radius, half),
                         // a blur hides corners drawn with fewer points
                         std::max(2, CornerPoints((shape.radius + half) * pixelScale_) / 2));
  float mid = outline.Inset();
  float inner = std::max(0.0f, mid - half);
  Color faint = color, clear = color;
  faint.a *= 0.35f;
  clear.a = 0;
  vertices_.clear();
  auto vertex = [&](Vec2 p, Color c) {
    return SDL_Vertex{{p.x, screenHeight_ - p.y}, ToSdlColor(c), {0, 0}};
  };
  // An opaque whole image hides the shadow under it but for its rounded corners.
  Hidden hidden;
  bool whole = image.fillMethod == ImageFillMethod::None || image.FillAmount() >= 1;
  if (opaque && whole) {
    float rr = shape.radius;
    hidden.rects = {{r.x, r.y + rr, r.width, r.height - 2 * rr}, {r.x + rr, r.y, r.width - 2 * rr, r.height}};
  }
  AppendRoundedFill(vertices_, outline, inner, color, vertex, hidden);
  // The edge fades faster at first, as a blur's does.
  AppendBand(vertices_, outline, inner, mid, {color, faint}, vertex, hidden);
  AppendBand(vertices_, outline, mid, mid + half, {faint, clear}, vertex, hidden);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void UiRenderer::Fill(const Image& image, const Shape& shape, Color color, SDL_Texture* texture, Vec2 shift) {
  if (color.a <= 0) return;
  if (image.fillMethod != ImageFillMethod::None && image.FillAmount() <= 0) return;
  SDL_Color c = ToSdlColor(color);
  const Rect& rect = shape.rect;
  vertices_.clear();
  auto vertex = [&](Vec2 p, SDL_Color colour) {
    FillPoint f = At(rect, p);
    return SDL_Vertex{{f.p.x + shift.x, screenHeight_ - (f.p.y + shift.y)},
                      colour,
                      {std::clamp(f.uv.x, 0.0f, 1.0f), std::clamp(f.uv.y, 0.0f, 1.0f)}};
  };
  // A plain opaque colour needs no blending, which the software renderer fills many times faster; only
  // a smooth edge is blended.
  bool opaque = !texture && c.a == 255;
  const bool whole = image.fillMethod == ImageFillMethod::None || image.FillAmount() >= 1;
  if (shape.radius <= 0 && opaque && whole) {
    FillRects({{rect}}, c, shift);
    return;
  }
  if (shape.radius <= 0) {
    std::vector<FillPoint> points = FillShape(rect, image.fillMethod, image.FillAmount());
    for (size_t i = 1; i + 1 < points.size(); ++i)
      for (size_t k : {size_t{0}, i, i + 1}) vertices_.push_back(vertex(points[k].p, c));
    DrawVertices(texture, opaque);
    return;
  }
  RoundedOutline outline(rect.x, rect.y, rect.width, rect.height, shape.radius,
                         CornerPoints(shape.radius * pixelScale_));
  // A whole shape gets a smooth edge: half an output pixel inside its true edge fading to half outside.
  float edge = whole ? 0.5f / pixelScale_ : 0;
  float radius = outline.Inset();
  auto colourVertex = [&](Vec2 p, Color colour) { return vertex(p, ToSdlColor(colour)); };
  if (!whole) {
    std::vector<Vec2> points =
        RoundedFill(outline.Points(radius), rect, image.fillMethod, image.FillAmount());
    for (size_t i = 1; i + 1 < points.size(); ++i)
      for (size_t k : {size_t{0}, i, i + 1}) vertices_.push_back(vertex(points[k], c));
    DrawVertices(texture, opaque);
    return;
  }
  // The middle of a plain opaque shape is two rectangles, which the software renderer fills as fast as
  // memory takes them; only the rounded corners are triangles.
  // Where the rectangles meet the corners' triangles they fill every pixel they touch, so no pixel is left
  // between them; along the shape's own edges they keep to its smooth edge.
  Hidden middle;
  if (opaque) {
    const float rr = shape.radius;
    const Rect across{rect.x + edge, rect.y + rr, rect.width - 2 * edge, rect.height - 2 * rr};
    const Rect down{rect.x + rr, rect.y + edge, rect.width - 2 * rr, rect.height - 2 * edge};
    FillRects({{across, false, true}, {down, true, false}}, c, shift);
    middle.rects = {across, down};
  }
  AppendRoundedFill(vertices_, outline, radius - edge, color, colourVertex, middle);
  DrawVertices(texture, opaque);
  Color clear = color;
  clear.a = 0;
  AppendBand(vertices_, outline, radius - edge, radius + edge, {color, clear}, colourVertex);
  DrawVertices(texture, false);
}

// SDL's software renderer cuts a float rectangle's position and size down to whole output pixels, each on
// its own; the rectangle is snapped here first: to the pixels two triangles over it would fill, or along
// an axis marked `outward` to every pixel it touches (where it meets triangles that leave the pixels on
// its edge out).
void UiRenderer::FillRects(const std::vector<PixelRect>& rects, SDL_Color colour, Vec2 shift) {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  if (!(sx > 0 && sy > 0)) return;
  // Triangles are placed on a grid of half pixels (cut down) and hold the pixels whose centres lie on or
  // after their start and before their end.
  auto asTriangles = [](float v) { return std::ceil(std::floor(v * 2) / 2 - 0.5f); };
  auto snap = [&asTriangles](float from, float to, float scale, bool outward, float& start, float& length) {
    const float a = outward ? std::floor(from * scale) : asTriangles(from * scale);
    const float b = outward ? std::ceil(to * scale) : asTriangles(to * scale);
    constexpr float kIntoThePixel = 0.25f;  // so the cut lands on the pixel meant
    start = (a + kIntoThePixel) / scale;
    length = (b - a + kIntoThePixel) / scale;
    return b > a;
  };
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  for (const PixelRect& p : rects) {
    const Rect& r = p.rect;
    const float left = r.x + shift.x, top = DrawTop(r) - shift.y;
    SDL_FRect drawn;
    if (!(r.width > 0 && r.height > 0) || !snap(left, left + r.width, sx, p.outwardX, drawn.x, drawn.w) ||
        !snap(top, top + r.height, sy, p.outwardY, drawn.y, drawn.h))
      continue;
    SDL_RenderFillRectF(renderer_, &drawn);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void UiRenderer::DrawVertices(SDL_Texture* texture, bool opaque) {
  if (!vertices_.empty()) {
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  vertices_.clear();
}

void UiRenderer::DrawLabel(const RichText& label, const UiElement& e, const Outline* outline) {
  auto* rt = label.GetComponent<RectTransform>();
  Vec2 own = rt ? rt->RectSize() : Vec2{e.rect.width, e.rect.height};
  // World-space canvases and scaled elements draw their text at the element's scale.
  float scale = own.y > 0 ? e.rect.height / own.y : 1.0f;
  TextMeasure measure = text_.Measurer();
  const TextLayout& layout = label.Layout(measure, kIconScale, pixelScale_);
  if (layout.lines.empty()) return;
  float boxWidth = own.x;
  float alignShare = label.alignment == TextAlignH::Center  ? 0.5f
                     : label.alignment == TextAlignH::Right ? 1.0f
                                                            : 0;
  // Without wrapping the layout is aligned inside its widest line; place that inside the box.
  float xOffset = (label.wordWrapping && rt) ? 0 : (boxWidth - layout.width) * alignShare;
  float top = DrawTop(e.rect) + VerticalAlignOffset(layout.height, own.y, label.verticalAlignment) * scale;
  float fontSize = label.fontSize * scale;
  float lineHeight = layout.lineHeight * scale;
  float glyphHeight = text_.GlyphHeight(fontSize);

  for (const TextLine& line : layout.lines) {
    float lineTop = top + line.top * scale;
    for (const PlacedRun& run : line.runs) {
      Color runColor = run.color;
      runColor.a *= e.alpha;
      float x = e.rect.x + (run.x + xOffset) * scale;
      if (run.kind == TextRunKind::Icon) {
        float size = label.fontSize * kIconScale * scale;
        // The icon set says which picture a sprite name shows, so icons added to it are drawn too.
        std::string picture;
        if (!IconSet::Default().Find(run.icon, picture)) continue;
        SDL_Texture* icon = pictures_.Get(picture, size * pixelScale_);
        if (!icon) continue;
        SDL_FRect dest{x, lineTop + (lineHeight - size) / 2, size, size};
        Uint8 alpha = ToSdlColor(runColor).a;
        SDL_SetTextureAlphaMod(icon, alpha);
        SDL_RenderCopyF(renderer_, icon, nullptr, &dest);
        continue;
      }
      float y = lineTop + (lineHeight - glyphHeight) / 2;
      if (outline && outline->Enabled()) {
        Color shadow = outline->effectColor;
        shadow.a *= runColor.a;
        text_.DrawOutlined(run.text, fontSize, x, y, runColor, shadow, outline->effectDistance);
      } else {
        text_.Draw(run.text, fontSize, x, y, runColor);
      }
    }
  }
}

}  // namespace hex
