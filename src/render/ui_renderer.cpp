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

// The four copies an outline draws behind its element.
std::vector<Vec2> OutlineShifts(const Outline* outline) {
  if (!outline || !outline->Enabled()) return {};
  Vec2 d = outline->effectDistance;
  return {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
}

}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, TextRenderer& text, PictureCache& pictures, IconAtlas& icons)
    : renderer_(renderer), text_(text), pictures_(pictures), icons_(icons) {}

void UiRenderer::Draw(World& world, float pixelScale) {
  pixelScale_ = pixelScale;
  screenHeight_ = world.GetInput().ScreenSize().y;
  std::vector<UiElement> elements = world.GetUi().Elements();
  tints_.clear();
  for (const UiElement& e : elements)
    if (auto* button = e.object->GetComponent<Button>(); button && button->Enabled() && button->targetGraphic)
      tints_[button->targetGraphic.Get()] = button->TintColor();

  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const UiElement& e : elements) {
    if (e.rect.width <= 0 && e.rect.height <= 0) continue;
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
  float longest = std::max(e.rect.width, e.rect.height) * pixelScale_;
  SDL_Texture* texture = pictures_.Get(image.sprite, longest);
  for (Vec2 shift : OutlineShifts(outline)) {
    Color shadow = outline->effectColor;
    shadow.a *= color.a;
    Fill(image, e.rect, shadow, texture, shift);
  }
  Fill(image, e.rect, color, texture, {});
}

void UiRenderer::Fill(const Image& image, const Rect& rect, Color color, SDL_Texture* texture, Vec2 shift) {
  if (color.a <= 0) return;
  std::vector<FillPoint> shape = FillShape(rect, image.fillMethod, image.FillAmount());
  if (image.fillMethod != ImageFillMethod::None && image.FillAmount() <= 0) return;
  SDL_Color c = ToSdlColor(color);
  vertices_.clear();
  auto vertex = [&](const FillPoint& f) {
    return SDL_Vertex{{f.p.x + shift.x, screenHeight_ - (f.p.y + shift.y)}, c, {f.uv.x, f.uv.y}};
  };
  for (size_t i = 1; i + 1 < shape.size(); ++i)
    for (size_t k : {size_t{0}, i, i + 1}) vertices_.push_back(vertex(shape[k]));
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void UiRenderer::DrawLabel(const RichText& label, const UiElement& e, const Outline* outline) {
  auto* rt = label.GetComponent<RectTransform>();
  Vec2 own = rt ? rt->RectSize() : Vec2{e.rect.width, e.rect.height};
  // World-space canvases and scaled elements draw their text at the element's scale.
  float scale = own.y > 0 ? e.rect.height / own.y : 1.0f;
  TextMeasure measure = text_.Measurer();
  TextLayout layout = label.Layout(measure, kIconScale);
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
