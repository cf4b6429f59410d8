#pragma once
// Rich-text labels: the markup every label of the game accepts, parsed into runs and laid out into lines.
//
// Markup:
//   <sprite name=Money>, <sprite name="Money">, <sprite name='Money'>  an icon from the icon set
//   <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=red> ... </color>  text colour (nestable; an
//                                                     unterminated tag colours the rest of the text)
//   "\n" (the character), the two characters '\' 'n', and <br>          line break
//   <b>, <i>, <size=..>, <align=..> and the other usual formatting tags are recognised and ignored.
// Anything else, including a '<' that does not start a known tag, is shown as it is.
//
// The parser and the layout are pure functions, so they can be used without a world.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace hex {

enum class TextRunKind { Text, Icon, LineBreak };

struct TextRun {
  TextRunKind kind = TextRunKind::Text;
  std::string text;  // Text: the characters; Icon: the tag as written (shown when the icon is unknown)
  std::string icon;  // Icon: the icon name
  Color color;       // Text and Icon: the colour in force (the label's colour unless a colour tag says else)
  bool tinted = false;  // a colour tag is in force
};

// Runs in text order; adjacent characters of the same colour form one run.
std::vector<TextRun> ParseRichText(std::string_view markup, Color baseColor = Color::White());
// The text with the markup removed: icons leave nothing, line breaks become '\n'.
std::string PlainRichText(std::string_view markup);
// "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name ("red", "green", "blue", "white", "black",
// "yellow", "orange", "purple", "grey"/"gray", "cyan", "magenta"); quotes around it are allowed.
bool ParseTagColor(std::string_view value, Color& color);

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };
template <>
struct EnumTraits<TextAlignH> {
  static const EnumInfo& Info();
};
template <>
struct EnumTraits<TextAlignV> {
  static const EnumInfo& Info();
};

// Width in pixels of `text` (no line breaks) at `fontSize`.
using TextMeasure = std::function<float(std::string_view text, float fontSize)>;
// A measure for tests and headless runs: every character (byte) is `fontSize * factor` wide.
TextMeasure FixedWidthMeasure(float factor = 0.5f);

struct TextLayoutOptions {
  float fontSize = 36;
  float maxWidth = 0;        // wrap at spaces beyond this width; 0 or less: no wrapping
  float iconScale = 1.0f;    // an icon is a square of fontSize * iconScale
  float lineSpacing = 1.2f;  // line height = fontSize * lineSpacing
  TextAlignH align = TextAlignH::Left;
  // Icons for which this says false are laid out as their tag text; none: every icon is known.
  std::function<bool(std::string_view)> isKnownIcon;
};

struct PlacedRun {
  TextRunKind kind = TextRunKind::Text;  // Text or Icon
  std::string text;
  std::string icon;
  Color color;
  float x = 0;  // left edge, from the left of the layout box
  float width = 0;
};

struct TextLine {
  std::vector<PlacedRun> runs;
  float width = 0;  // without trailing spaces
  float top = 0;    // distance from the top of the layout box to the top of the line
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;   // the widest line
  float height = 0;  // lines * line height
  float lineHeight = 0;
};

// Lays runs into lines: explicit breaks, word wrapping at spaces (a word wider than the box stays whole on
// its own line), spaces at a wrap dropped, horizontal alignment inside maxWidth (or the widest line).
TextLayout LayoutRichText(const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                          const TextMeasure& measure);
// Offset from the top of a box of `boxHeight` to the top of a layout of `layoutHeight`.
float VerticalAlignOffset(float layoutHeight, float boxHeight, TextAlignV align);

// A text label. Its box is the object's RectTransform (when it has one); the renderer lays the text into
// the box's width with its real font and aligns it inside the box.
class RichText : public Component {
  HEX_COMPONENT(RichText);

 public:
  std::string text;
  float fontSize = 36;
  Color color = Color::White();
  TextAlignH alignment = TextAlignH::Left;
  TextAlignV verticalAlignment = TextAlignV::Top;
  bool wordWrapping = true;
  bool raycastTarget = true;

  void Fields(FieldVisitor& v) override;
  void SetText(std::string value) { text = std::move(value); }
  // The text without markup (what the player reads, icons left out).
  std::string PlainText() const { return PlainRichText(text); }
  // The parsed text; re-parsed only when text or colour changed since the last call.
  const std::vector<TextRun>& Runs() const;
  // Layout into the label's box width (no wrapping without a box or with wordWrapping off). Laid out again
  // only when the text, its look, the box width or `measureScale` (the pixel density `measure` measures
  // at) changed since the last call: a label that keeps its value is not rebuilt every frame.
  const TextLayout& Layout(const TextMeasure& measure, float iconScale = 1.0f,
                           float measureScale = 1.0f) const;

 private:
  mutable std::string parsedText_;
  mutable Color parsedColor_;
  mutable bool parsed_ = false;
  mutable std::vector<TextRun> runs_;
  mutable uint64_t runsVersion_ = 0;
  // What the cached layout was made from.
  struct LayoutKey {
    uint64_t runsVersion = 0;
    float fontSize = 0, iconScale = 0, maxWidth = 0, measureScale = 0;
    TextAlignH align = TextAlignH::Left;
    bool operator==(const LayoutKey&) const = default;
  };
  mutable std::optional<LayoutKey> layoutKey_;
  mutable TextLayout layout_;
};

}  // namespace hex
