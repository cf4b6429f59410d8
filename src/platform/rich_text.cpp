/*
 * Turns label markup into coloured runs, lays those runs out as measured lines, and caches both
 * results on the label. Parser walks the markup once and emits text, icon and line-break runs;
 * ToPieces cuts them at spaces and measures them; LineBuilder joins the pieces into words, wraps
 * them and aligns the lines. Text widths come from the caller's measure function, so the layout
 * needs no font of its own. RichText::Layout must call Runs before it builds its cache key,
 * because a re-parse raises the version number that the key holds.
 */
#include "platform/rich_text.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/icon_set.h"
#include "platform/rect_transform.h"

namespace hex {
namespace {

constexpr float kWrapTolerance = 0.001f;

// Formatting tags a label accepts without drawing anything different.
constexpr std::string_view kIgnoredTags[] = {
    "b",         "i",       "u",         "s",       "size",        "alpha",       "font",       "mark",
    "sup",       "sub",     "align",     "voffset", "cspace",      "mspace",      "nobr",       "lowercase",
    "uppercase", "allcaps", "smallcaps", "indent",  "line-height", "line-indent", "margin",     "pos",
    "space",     "width",   "style",     "link",    "rotate",      "gradient",    "font-weight"};

// The result has the same length as the input, so AttributeValue can use a position found in the
// lowered copy on the original. The unsigned char cast is needed because tolower is undefined for
// negative values.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Strips one matching pair of quotes and keeps blanks inside it; a lone or mismatched quote stays.
// The size check stops a single quote character from counting as both ends.
std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

bool IsTagNameChar(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '-';
}

// A tag between '<' and '>': its lower-case name ("/color" for a closing tag) and what follows the name.
struct Tag {
  std::string name;
  // A view into the markup, so a Tag must not outlive the string it was read from.
  std::string_view rest;
  size_t length = 0;  // characters from '<' to '>' inclusive
};

std::optional<Tag> ReadTag(std::string_view markup, size_t open) {
  size_t close = markup.find('>', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view inside = markup.substr(open + 1, close - open - 1);
  // Another '<' before the '>' means this one opened no tag. A stray '<' ahead of a br tag thus
  // becomes text, and the br is still read on its own.
  if (inside.find('<') != std::string_view::npos) return std::nullopt;
  // A closing tag's slash stays in the name, so the scan starts after it. For color=#fff in
  // brackets the name is "color", the rest is "=#fff" and the length is 12.
  size_t n = inside.starts_with('/') ? 1 : 0;
  while (n < inside.size() && IsTagNameChar(inside[n])) ++n;
  Tag tag{Lower(inside.substr(0, n)), inside.substr(n), close - open + 1};
  if (tag.name.empty() || tag.name == "/") return std::nullopt;
  return tag;
}

// The value of `key=value` (value possibly quoted) among a tag's attributes.
std::optional<std::string_view> AttributeValue(std::string_view attributes, std::string_view key) {
  size_t at = 0;
  // The key must be lower case, since only the attributes are lowered before the search.
  while ((at = Lower(attributes).find(key, at)) != std::string::npos) {
    size_t eq = at + key.size();
    while (eq < attributes.size() && attributes[eq] == ' ') ++eq;
    // Rejects a hit at the tail of a longer word, such as "name" inside "filename=x".
    bool startsWord = at == 0 || !IsTagNameChar(attributes[at - 1]);
    if (startsWord && eq < attributes.size() && attributes[eq] == '=') {
      size_t begin = eq + 1;
      while (begin < attributes.size() && attributes[begin] == ' ') ++begin;
      if (begin < attributes.size() && (attributes[begin] == '"' || attributes[begin] == '\'')) {
        size_t end = attributes.find(attributes[begin], begin + 1);
        // Without a closing quote the value runs to the end of the attributes.
        if (end == std::string_view::npos) end = attributes.size();
        return attributes.substr(begin + 1, end - begin - 1);
      }
      size_t end = attributes.find(' ', begin);
      return attributes.substr(begin, end == std::string_view::npos ? end : end - begin);
    }
    // Resumes past the rejected hit, so the search moves forward and ends.
    at = eq;
  }
  return std::nullopt;
}

// The value after the tag name: "<color=#fff>" gives "#fff".
std::string_view TagValue(std::string_view rest) {
  rest = Trim(rest);
  if (!rest.starts_with('=')) return {};
  return Unquote(rest.substr(1));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Channels are gathered locally, so color is untouched on failure. A short digit is divided by 15
// and a pair by 255: "f80" gives 1, 0.533, 0, while "ff8000" gives 1, 0.502, 0. Without alpha
// digits, alpha stays 1.
bool ParseHexColor(std::string_view hex, Color& color) {
  bool shortForm = hex.size() == 3 || hex.size() == 4;
  if (!shortForm && hex.size() != 6 && hex.size() != 8) return false;
  float channels[4] = {1, 1, 1, 1};
  size_t digits = shortForm ? 1 : 2;
  for (size_t i = 0; i * digits < hex.size(); ++i) {
    int value = 0;
    for (size_t d = 0; d < digits; ++d) {
      int h = HexDigit(hex[i * digits + d]);
      if (h < 0) return false;
      value = value * 16 + h;
    }
    channels[i] = shortForm ? value / 15.0f : value / 255.0f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

class Parser {
 public:
  // The label's own colour is the bottom of the stack and is never popped, so colors_.back() is
  // valid throughout the parse.
  Parser(std::string_view markup, Color base) : markup_(markup) { colors_.push_back({base, false}); }

  std::vector<TextRun> Run() {
    // Step returns how many characters it consumed, at least one, so the loop ends. The runs are
    // moved out, so a Parser serves for one Run.
    for (size_t i = 0; i < markup_.size();) i += Step(i);
    return std::move(runs_);
  }

 private:
  struct Tint {
    Color color;
    // Kept apart from the colour, because a tag may name the very colour the label already has.
    bool tinted;
  };

  size_t Step(size_t i) {
    char c = markup_[i];
    if (c == '\n') return Break(), 1;
    // Dropped, so that "\r\n" gives one break and not two.
    if (c == '\r') return 1;
    if (c == '\\' && i + 1 < markup_.size() && markup_[i + 1] == 'n') return Break(), 2;
    // When the tag is unreadable or Apply refuses it, only the '<' is added as text and parsing
    // goes on with the next character.
    if (c == '<')
      if (auto tag = ReadTag(markup_, i); tag && Apply(*tag, markup_.substr(i, tag->length)))
        return tag->length;
    AddChar(c);
    return 1;
  }

  bool Apply(const Tag& tag, std::string_view source) {
    if (tag.name == "sprite") return AddIcon(tag, source), true;
    if (tag.name == "color") return PushColor(TagValue(tag.rest)), true;
    if (tag.name == "/color") {
      // A surplus closing tag is swallowed without removing the base colour.
      if (colors_.size() > 1) colors_.pop_back();
      return true;
    }
    if (tag.name == "br") return Break(), true;
    std::string_view bare = std::string_view(tag.name).substr(tag.name.starts_with('/') ? 1 : 0);
    return std::find(std::begin(kIgnoredTags), std::end(kIgnoredTags), bare) != std::end(kIgnoredTags);
  }

  void PushColor(std::string_view value) {
    Tint tint = colors_.back();
    Color parsed;
    if (ParseTagColor(value, parsed)) tint = {parsed, true};
    // Pushing even on failure keeps opening and closing tags paired; otherwise the next closing
    // tag would end the outer colour too early.
    colors_.push_back(tint);  // an unreadable colour keeps the current one until its "</color>"
  }

  void AddIcon(const Tag& tag, std::string_view source) {
    // A name attribute wins over index, and both win over a value straight after the tag name.
    // TagValue returns a view even when there is no value, so the name is set from here on.
    auto name = AttributeValue(tag.rest, "name");
    if (!name) name = AttributeValue(tag.rest, "index");
    if (!name) name = TagValue(tag.rest);
    TextRun run{TextRunKind::Icon, std::string(source), std::string(Trim(*name)), colors_.back().color,
                colors_.back().tinted};
    runs_.push_back(std::move(run));
  }

  void Break() {
    runs_.push_back({TextRunKind::LineBreak, "", "", colors_.back().color, colors_.back().tinted});
  }

  void AddChar(char c) {
    const Tint& tint = colors_.back();
    // Starts a new run after an icon or break, or when the colour or tint flag changes; otherwise
    // the character joins the last run.
    if (runs_.empty() || runs_.back().kind != TextRunKind::Text || !(runs_.back().color == tint.color) ||
        runs_.back().tinted != tint.tinted)
      runs_.push_back({TextRunKind::Text, "", "", tint.color, tint.tinted});
    runs_.back().text += c;
  }

  std::string_view markup_;
  std::vector<Tint> colors_;
  std::vector<TextRun> runs_;
};

}  // namespace

// Names match in any letter case. On false, color keeps its value, which PushColor relies on.
bool ParseTagColor(std::string_view value, Color& color) {
  value = Unquote(value);
  if (value.starts_with('#')) return ParseHexColor(value.substr(1), color);
  static const std::pair<std::string_view, Color> kNamed[] = {
      {"red", {1, 0, 0}},           {"green", {0, 1, 0}},
      {"blue", {0, 0, 1}},          {"white", {1, 1, 1}},
      {"black", {0, 0, 0}},         {"yellow", {1, 0.92f, 0.016f}},
      {"orange", {1, 0.5f, 0}},     {"purple", {0.63f, 0.125f, 0.94f}},
      {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}},
      {"cyan", {0, 1, 1}},          {"magenta", {1, 0, 1}}};
  std::string lower = Lower(value);
  for (const auto& [name, named] : kNamed)
    if (lower == name) {
      color = named;
      return true;
    }
  return false;
}

std::vector<TextRun> ParseRichText(std::string_view markup, Color baseColor) {
  return Parser(markup, baseColor).Run();
}

std::string PlainRichText(std::string_view markup) {
  std::string plain;
  for (const TextRun& run : ParseRichText(markup)) {
    if (run.kind == TextRunKind::Text) plain += run.text;
    if (run.kind == TextRunKind::LineBreak) plain += '\n';
  }
  return plain;
}

const EnumInfo& EnumTraits<TextAlignH>::Info() {
  // The numbers equal the enumerators' values, so reordering the enum means changing this table
  // too.
  static const EnumInfo info{"TextAlignH", {{"Left", 0}, {"Center", 1}, {"Right", 2}}};
  return info;
}

const EnumInfo& EnumTraits<TextAlignV>::Info() {
  static const EnumInfo info{"TextAlignV", {{"Top", 0}, {"Middle", 1}, {"Bottom", 2}}};
  return info;
}

// Counts UTF-8 characters, not bytes: a two-byte letter counts once. Five letters at size 36 and
// factor 0.5 measure 90.
TextMeasure FixedWidthMeasure(float factor) {
  return [factor](std::string_view text, float fontSize) {
    size_t characters = 0;
    for (char c : text)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;  // UTF-8 lead bytes only
    return static_cast<float>(characters) * fontSize * factor;
  };
}

// --- Layout ----------------------------------------------------------------------------------------------

namespace {

// The smallest pieces the layout moves: a word fragment of one colour, a run of spaces, an icon or a break.
struct Piece {
  TextRunKind kind;
  std::string text;
  std::string icon;
  Color color;
  float width = 0;
  // Marks a run of blanks, the only kind of piece that lets a line wrap after it.
  bool space = false;
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

void SplitText(const std::string& text, Color color, const TextLayoutOptions& options,
               const TextMeasure& measure, std::vector<Piece>& out) {
  for (size_t begin = 0; begin < text.size();) {
    bool space = IsSpace(text[begin]);
    size_t end = begin;
    while (end < text.size() && IsSpace(text[end]) == space) ++end;
    std::string part = text.substr(begin, end - begin);
    float width = measure(part, options.fontSize);
    out.push_back({TextRunKind::Text, std::move(part), "", color, width, space});
    begin = end;
  }
}

std::vector<Piece> ToPieces(const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                            const TextMeasure& measure) {
  std::vector<Piece> pieces;
  for (const TextRun& run : runs) {
    if (run.kind == TextRunKind::LineBreak) {
      pieces.push_back({TextRunKind::LineBreak, "", "", run.color});
    } else if (run.kind == TextRunKind::Text) {
      SplitText(run.text, run.color, options, measure, pieces);
    } else if (!options.isKnownIcon || options.isKnownIcon(run.icon)) {
      pieces.push_back({TextRunKind::Icon, "", run.icon, run.color, options.fontSize * options.iconScale});
    } else {
      // The tag text can contain a space, so an unknown icon may be split into words that wrap
      // apart.
      SplitText(run.text, run.color, options, measure, pieces);
    }
  }
  return pieces;
}

// Takes pieces in order, then one Finish call. Blanks are held in pendingSpaces_ until the next
// word shows whether they stay on the line or vanish at a wrap. The options and the measure are
// held by reference and must outlive the builder.
class LineBuilder {
 public:
  LineBuilder(const TextLayoutOptions& options, const TextMeasure& measure)
      : options_(options), measure_(measure) {}

  void Add(const Piece& piece) {
    if (piece.kind == TextRunKind::LineBreak) {
      FlushWord();
      pendingSpaces_.clear();
      EndLine();
    } else if (piece.space) {
      FlushWord();
      pendingSpaces_.push_back(piece);
    } else {
      // Pieces without a blank between them form one word, so a colour change or an icon inside it
      // gives no wrap point.
      word_.push_back(piece);
    }
  }

  TextLayout Finish() {
    FlushWord();
    // The last line is closed even when empty, so text ending in a break gets an empty line after
    // it. Trailing blanks are never placed.
    EndLine();
    layout_.lineHeight = options_.fontSize * options_.lineSpacing;
    layout_.height = layout_.lineHeight * static_cast<float>(layout_.lines.size());
    // Must come last: without a maxWidth, lines align against the widest one, known only now.
    Align();
    return std::move(layout_);
  }

 private:
  static float Width(const std::vector<Piece>& pieces) {
    float w = 0;
    for (const Piece& p : pieces) w += p.width;
    return w;
  }

  void FlushWord() {
    if (word_.empty()) return;
    // A line that is still empty never wraps, so an overlong word gets no blank line before it.
    // With maxWidth 100, a line of 60, a blank of 10 and a word of 40 make 110 and wrap; a word of
    // 30 fits.
    bool wraps = options_.maxWidth > 0 && !line_.runs.empty() &&
                 x_ + Width(pendingSpaces_) + Width(word_) > options_.maxWidth + kWrapTolerance;
    if (wraps) {
      EndLine();
      pendingSpaces_.clear();
    }
    // Blanks at the start of the text or after an explicit break are placed too, and indent the
    // line.
    for (const Piece& p : pendingSpaces_) Place(p);
    pendingSpaces_.clear();
    for (const Piece& p : word_) Place(p);
    word_.clear();
    line_.width = x_;
  }

  void Place(const Piece& p) {
    bool merges = !line_.runs.empty() && p.kind == TextRunKind::Text &&
                  line_.runs.back().kind == TextRunKind::Text && line_.runs.back().color == p.color;
    if (merges) {
      // Measured whole, so a real font's kerning and rounding across the joined pieces count.
      PlacedRun& run = line_.runs.back();
      run.text += p.text;
      run.width = measure_(run.text, options_.fontSize);
      // Set from the run's new width rather than added to, since the joined width may differ from
      // the sum of its parts.
      x_ = run.x + run.width;
    } else {
      line_.runs.push_back({p.kind, p.text, p.icon, p.color, x_, p.width});
      x_ += p.width;
    }
  }

  void EndLine() {
    // The count of finished lines is this line's index: at size 36 and spacing 1.2, the third
    // line's top is 86.4.
    line_.top = options_.fontSize * options_.lineSpacing * static_cast<float>(layout_.lines.size());
    layout_.width = std::max(layout_.width, line_.width);
    layout_.lines.push_back(std::move(line_));
    line_ = {};
    x_ = 0;
  }

  void Align() {
    float box = options_.maxWidth > 0 ? options_.maxWidth : layout_.width;
    float share = options_.align == TextAlignH::Center  ? 0.5f
                  : options_.align == TextAlignH::Right ? 1.0f
                                                        : 0;
    for (TextLine& line : layout_.lines) {
      // A line of 120 in a box of 200 moves by 40 when centred and 80 when right-aligned. A line
      // wider than the box gets a negative offset.
      float offset = (box - line.width) * share;
      for (PlacedRun& run : line.runs) run.x += offset;
    }
  }

  const TextLayoutOptions& options_;
  const TextMeasure& measure_;
  TextLayout layout_;
  TextLine line_;
  float x_ = 0;
  std::vector<Piece> pendingSpaces_;
  std::vector<Piece> word_;
};

}  // namespace

TextLayout LayoutRichText(const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                          const TextMeasure& measure) {
  // No runs give no lines at all, where the builder would produce one empty line; the line height
  // is still filled in.
  if (runs.empty()) return TextLayout{{}, 0, 0, options.fontSize * options.lineSpacing};
  LineBuilder builder(options, measure);
  for (const Piece& piece : ToPieces(runs, options, measure)) builder.Add(piece);
  return builder.Finish();
}

// A layout of 40 in a box of 100 gives 30 for Middle and 60 for Bottom; text taller than the box
// gives a negative offset.
float VerticalAlignOffset(float layoutHeight, float boxHeight, TextAlignV align) {
  float share = align == TextAlignV::Middle ? 0.5f : align == TextAlignV::Bottom ? 1.0f : 0;
  return (boxHeight - layoutHeight) * share;
}

// --- Label component -------------------------------------------------------------------------------------

void RichText::Fields(FieldVisitor& v) {
  v("text", text);
  v("fontSize", fontSize);
  v("color", color);
  v("alignment", alignment);
  v("verticalAlignment", verticalAlignment);
  v("wordWrapping", wordWrapping);
  v("raycastTarget", raycastTarget);
}

const std::vector<TextRun>& RichText::Runs() const {
  // The parsed_ flag forces the first parse, since an empty label would otherwise match the empty
  // cached text.
  if (!parsed_ || parsedText_ != text || !(parsedColor_ == color)) {
    runs_ = ParseRichText(text, color);
    parsedText_ = text;
    parsedColor_ = color;
    parsed_ = true;
    ++runsVersion_;
  }
  return runs_;
}

const TextLayout& RichText::Layout(const TextMeasure& measure, float iconScale, float measureScale) const {
  TextLayoutOptions options;
  options.fontSize = fontSize;
  options.iconScale = iconScale;
  options.align = alignment;
  auto* rect = GetComponent<RectTransform>();
  // Otherwise maxWidth keeps its default of 0, which turns wrapping off.
  if (wordWrapping && rect) options.maxWidth = rect->RectSize().x;
  const std::vector<TextRun>& runs = Runs();
  // The measure function itself is not in the key: another one passed with the same measureScale
  // gets the cached layout.
  const LayoutKey key{runsVersion_, fontSize, iconScale, options.maxWidth, measureScale, alignment};
  if (layoutKey_ == key) return layout_;
  options.isKnownIcon = [](std::string_view name) { return IconSet::Default().Contains(name); };
  layout_ = LayoutRichText(runs, options, measure);
  // Stored only once the layout is done, so the key always describes layout_. The returned
  // reference shows new content after a later call that lays out again.
  layoutKey_ = key;
  return layout_;
}

}  // namespace hex
