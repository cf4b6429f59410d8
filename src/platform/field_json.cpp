/*
 * Reads declared fields out of a JSON object and writes them back, one visitor for each direction.
 * The reader's overloads first ask Find for their key, then check the value's form before setting
 * the field; a key that is absent leaves the field as it was. Find also records the names it met,
 * so CheckAllUsed has to run after the visit to report leftover keys. Problems surface as a
 * std::runtime_error that starts with the field name. The writer passes its values through Put,
 * which decides whether run-time state is kept.
 */
#include "platform/field_json.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "platform/asset.h"
#include "platform/component.h"
#include "platform/number_chars.h"

namespace hex {

using nlohmann::json;

namespace {

// Being noreturn lets value-returning callers such as ColorOf and EnumValueOf end on a call to it
// without a return statement.
[[noreturn]] void Fail(std::string_view field, const std::string& what) {
  throw std::runtime_error(std::string(field) + ": " + what);
}

// Whole numbers pass too, so 2 is as good as 2.0 for a float field.
float NumberOf(std::string_view field, const json& j) {
  if (!j.is_number()) Fail(field, "expected a number, found " + j.dump());
  return j.get<float>();
}

// Builds a separate list, so the caller's field keeps its old value when an entry is refused.
template <class T>
std::vector<T> NumberListOf(std::string_view field, const json& j) {
  if (!j.is_array()) Fail(field, "expected a list of numbers, found " + j.dump());
  std::vector<T> out;
  for (const json& e : j) {
    if (!e.is_number()) Fail(field, "expected a list of numbers, found the entry " + e.dump());
    if constexpr (std::is_integral_v<T>) {
      // The test is on how the number is stored, not on its value: 3.0 is refused in a list of
      // ints although it is whole.
      if (!e.is_number_integer()) Fail(field, "expected whole numbers, found " + e.dump());
    }
    out.push_back(e.get<T>());
  }
  return out;
}

// Returns -1 for a character that is no hex digit; both cases of the letters count.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Text channels are bytes scaled to 0..1, while the numbers of a list are taken unscaled:
// "#FF0000" equals [1, 0, 0]. Alpha is 1 where it is left out.
Color ColorOf(std::string_view field, const json& j) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float channels[4] = {1, 1, 1, 1};
      bool ok = true;
      // i steps over digit pairs, with the '#' skipped by the +1. Length 7 gives i = 0, 2, 4 and
      // leaves alpha at 1; length 9 adds i = 6, which reads s[7] and s[8] into channels[3].
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) ok = false;
        channels[i / 2] = (hi * 16 + lo) / 255.0f;
      }
      if (ok) return {channels[0], channels[1], channels[2], channels[3]};
    }
    Fail(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    auto v = NumberListOf<float>(field, j);
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
  }
  Fail(field, "expected a colour, found " + j.dump());
}

// Takes a member's name or its number. A number without a member is refused like an unknown name,
// and the message lists the known names.
int EnumValueOf(std::string_view field, const json& j, const EnumInfo& info) {
  int value = 0;
  if (j.is_string() && info.ValueOf(j.get<std::string>(), value)) return value;
  if (j.is_number_integer() && info.NameOf(j.get<int>())) return j.get<int>();
  std::string known;
  for (auto& [n, v] : info.members) known += (known.empty() ? "" : ", ") + n;
  Fail(field, j.dump() + " is not a " + info.typeName + " (known: " + known + ")");
}

// Adding 0.5 rounds to the nearest byte, so a channel read from "80" (128 / 255) is written as
// "80" again. The clamp keeps both digit indexes within 0..15 for channels outside 0..1.
std::string HexByte(float channel) {
  static const char* digits = "0123456789ABCDEF";
  int v = std::clamp(static_cast<int>(channel * 255.0f + 0.5f), 0, 255);
  return {digits[v / 16], digits[v % 16]};
}

}  // namespace

// `values` is held by reference, so the JSON must outlive the reader.
JsonFieldReader::JsonFieldReader(const json& values, RefResolver resolve, Completeness completeness,
                                 TextResolver texts)
    : values_(values), resolve_(std::move(resolve)), completeness_(completeness), texts_(std::move(texts)) {}

// The result points into `values` and is null for an absent key, which callers take as "leave the
// field alone". Kind() is that of the field being visited.
const json* JsonFieldReader::Find(std::string_view name) {
  auto it = values_.find(std::string(name));
  if (it == values_.end()) {
    if (completeness_ == Completeness::EveryTuningField && Kind() == FieldKind::Tuning)
      Fail(name, "is missing (a record sets every field that is not declared optional)");
    return nullptr;
  }
  // Checked after the lookup, so a state field may be absent even from a complete record; naming
  // it is what fails.
  if (Kind() == FieldKind::State) Fail(name, "is run-time state, not content");
  used_.emplace_back(name);
  return &*it;
}

// Puts the field name in front of the resolver's reason. Exceptions other than std::runtime_error
// pass through unchanged.
Object* JsonFieldReader::ResolveOrFail(std::string_view name, const std::string& text) {
  try {
    return resolve_(text);
  } catch (const std::runtime_error& e) {
    Fail(name, e.what());
  }
}

// Compares against the names Find has recorded; called before the visit, it would reject the first
// key it met.
void JsonFieldReader::CheckAllUsed(const char* typeName) const {
  for (auto it = values_.begin(); it != values_.end(); ++it)
    if (std::find(used_.begin(), used_.end(), it.key()) == used_.end())
      Fail(it.key(), std::string("is not a field of ") + typeName);
}

void JsonFieldReader::Visit(std::string_view name, bool& v) {
  if (const json* j = Find(name)) {
    if (!j->is_boolean()) Fail(name, "expected true or false, found " + j->dump());
    v = j->get<bool>();
  }
}

// The library stores a parsed number without a minus sign as unsigned, so the range is tested in
// the type that holds it. 3000000000 exceeds INT_MAX and is refused, as is 3.0, which is not
// stored as an integer.
void JsonFieldReader::Visit(std::string_view name, int& v) {
  if (const json* j = Find(name)) {
    if (!j->is_number_integer()) Fail(name, "expected a whole number, found " + j->dump());
    // A larger number would wrap onto a small one.
    if (j->is_number_unsigned() ? j->get<uint64_t>() > INT_MAX
                                : j->get<int64_t>() < INT_MIN || j->get<int64_t>() > INT_MAX)
      Fail(name, "expected a whole number from " + std::to_string(INT_MIN) + " to " +
                     std::to_string(INT_MAX) + ", found " + j->dump());
    v = j->get<int>();
  }
}

void JsonFieldReader::Visit(std::string_view name, float& v) {
  if (const json* j = Find(name)) v = NumberOf(name, *j);
}

void JsonFieldReader::Visit(std::string_view name, double& v) {
  if (const json* j = Find(name)) {
    if (!j->is_number()) Fail(name, "expected a number, found " + j->dump());
    v = j->get<double>();
  }
}

void JsonFieldReader::Visit(std::string_view name, std::string& v) {
  const json* j = Find(name);
  if (!j) return;
  if (j->is_string()) {
    v = j->get<std::string>();
    return;
  }
  // The size test refuses an object that has further keys beside "textKey". Values that are not
  // such an object give end(), which the next test checks before it looks through the iterator.
  auto key = j->is_object() && j->size() == 1 ? j->find("textKey") : j->end();
  if (key == j->end() || !key->is_string())
    Fail(name, "expected a text or {\"textKey\": \"key\"}, found " + j->dump());
  // Calling an empty std::function throws std::bad_function_call, which the handler below does not
  // catch, so this is tested first.
  if (!texts_) Fail(name, "names the text \"" + key->get<std::string>() + "\", but no texts are loaded here");
  try {
    v = texts_(key->get<std::string>());
  } catch (const std::runtime_error& e) {
    Fail(name, e.what());
  }
}

void JsonFieldReader::Visit(std::string_view name, Vec2& v) {
  if (const json* j = Find(name)) {
    auto n = NumberListOf<float>(name, *j);
    if (n.size() != 2) Fail(name, "expected [x, y], found " + j->dump());
    v = {n[0], n[1]};
  }
}

void JsonFieldReader::Visit(std::string_view name, Vec3& v) {
  if (const json* j = Find(name)) {
    auto n = NumberListOf<float>(name, *j);
    if (n.size() != 3) Fail(name, "expected [x, y, z], found " + j->dump());
    v = {n[0], n[1], n[2]};
  }
}

void JsonFieldReader::Visit(std::string_view name, Color& v) {
  if (const json* j = Find(name)) v = ColorOf(name, *j);
}

void JsonFieldReader::Visit(std::string_view name, std::vector<int>& v) {
  if (const json* j = Find(name)) v = NumberListOf<int>(name, *j);
}

void JsonFieldReader::Visit(std::string_view name, std::vector<float>& v) {
  if (const json* j = Find(name)) v = NumberListOf<float>(name, *j);
}

void JsonFieldReader::Visit(std::string_view name, std::vector<std::string>& v) {
  if (const json* j = Find(name)) {
    if (!j->is_array()) Fail(name, "expected a list of texts, found " + j->dump());
    // Replaces the list instead of adding to it. Entries are checked as they are added, so a
    // refused one leaves those before it in place.
    v.clear();
    for (const json& e : *j) {
      if (!e.is_string()) Fail(name, "expected a list of texts, found the entry " + e.dump());
      v.push_back(e.get<std::string>());
    }
  }
}

void JsonFieldReader::VisitEnum(std::string_view name, int& v, const EnumInfo& info) {
  if (const json* j = Find(name)) v = EnumValueOf(name, *j, info);
}

void JsonFieldReader::VisitEnumList(std::string_view name, std::vector<int>& v, const EnumInfo& info) {
  if (const json* j = Find(name)) {
    if (!j->is_array())
      Fail(name, std::string("expected a list of ") + info.typeName + ", found " + j->dump());
    v.clear();
    for (const json& e : *j) v.push_back(EnumValueOf(name, e, info));
  }
}

// An explicit null clears the reference, whereas an absent key keeps it. The slot knows the type
// it accepts and returns false from Set for a target of another type.
void JsonFieldReader::VisitRef(std::string_view name, RefSlot& slot) {
  const json* j = Find(name);
  if (!j) return;
  if (j->is_null()) {
    slot.Set(nullptr);
    return;
  }
  if (!j->is_string()) Fail(name, "expected a reference text, found " + j->dump());
  Object* target = ResolveOrFail(name, j->get<std::string>());
  if (!slot.Set(target)) Fail(name, "\"" + j->get<std::string>() + "\" is not a " + slot.TypeName());
}

void JsonFieldReader::VisitRefList(std::string_view name, RefListSlot& slot) {
  const json* j = Find(name);
  if (!j) return;
  if (!j->is_array()) Fail(name, "expected a list of references, found " + j->dump());
  // Sized up front because entries are set by index; a null entry keeps its place, so positions
  // match the file.
  slot.Resize(j->size());
  for (size_t i = 0; i < j->size(); ++i) {
    const json& e = (*j)[i];
    if (e.is_null()) {
      slot.Set(i, nullptr);
      continue;
    }
    if (!e.is_string()) Fail(name, "expected a reference text, found " + e.dump());
    Object* target = ResolveOrFail(name, e.get<std::string>());
    if (!slot.Set(i, target)) Fail(name, "\"" + e.get<std::string>() + "\" is not a " + slot.TypeName());
  }
}

void JsonFieldReader::Visit(std::string_view name, std::vector<OperationBinding>& v) {
  const json* j = Find(name);
  if (!j) return;
  if (!j->is_array()) Fail(name, "expected a list of {\"target\", \"operation\"}, found " + j->dump());
  v.clear();
  for (const json& entry : *j) v.push_back(BindingOf(name, entry));
}

// Checks the keys, then the texts, then the target, and last whether the target accepts the
// operation with this argument. The binding gets its target after these checks have passed.
OperationBinding JsonFieldReader::BindingOf(std::string_view name, const json& entry) {
  static const char* const kKeys[] = {"target", "operation", "argument"};
  if (!entry.is_object()) Fail(name, "expected {\"target\", \"operation\"}, found " + entry.dump());
  // A misspelt "argument" would otherwise go unnoticed, since that key is optional.
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
      Fail(name, "unknown key \"" + it.key() + "\" of a binding");
  auto text = [&](const char* key) {
    if (!entry.contains(key) || !entry[key].is_string())
      Fail(name, std::string("a binding needs \"") + key + "\" as a text");
    return entry[key].get<std::string>();
  };
  std::string targetText = text("target");
  OperationBinding binding;
  binding.operation = text("operation");
  // Left unset when the key is absent, which differs from an empty text: the writer puts out
  // "argument" just when it is set.
  if (entry.contains("argument")) binding.argument = text("argument");
  auto* target = dynamic_cast<Component*>(ResolveOrFail(name, targetText));
  if (!target) Fail(name, "\"" + targetText + "\" is not a component (name one as /path:Type)");
  // An empty text from BindingProblem means there is nothing to object to.
  if (std::string problem = BindingProblem(*target, binding.operation, binding.argument); !problem.empty())
    Fail(name, "\"" + targetText + "\": " + problem);
  binding.target = target;
  return binding;
}

nlohmann::ordered_json ShortestNumber(float v) {
  // JSON has no form for infinity or NaN, so these become null.
  if (!std::isfinite(v)) return nullptr;
  // Whole values are stored as integers and print as 3, not 3.0. The bound keeps the cast well
  // within the range of long long; larger values take the path below.
  if (v == std::floor(v) && std::fabs(v) < 1e15f) return static_cast<long long>(v);
  char text[32];
  auto result = ToChars(text, text + sizeof text, v);
  // Goes through text to get the double nearest to the short decimal: 0.3f becomes "0.3" and then
  // the double 0.3, where a direct conversion would carry the float's extra digits. The
  // std::string ends the text at result.ptr, as strtod needs a terminator.
  return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

// State fields are dropped here when withState_ is false, so the overloads need not test for it.
// Writing a name again replaces its value.
void JsonFieldWriter::Put(std::string_view name, nlohmann::ordered_json value) {
  if (!withState_ && Kind() == FieldKind::State) return;
  values[std::string(name)] = std::move(value);
}

void JsonFieldWriter::Visit(std::string_view name, Vec2& v) {
  // The braces make a JSON array because the elements are numbers; pairs that begin with a text
  // would make an object, as in the binding list.
  Put(name, {ShortestNumber(v.x), ShortestNumber(v.y)});
}
void JsonFieldWriter::Visit(std::string_view name, Vec3& v) {
  Put(name, {ShortestNumber(v.x), ShortestNumber(v.y), ShortestNumber(v.z)});
}
void JsonFieldWriter::Visit(std::string_view name, std::vector<float>& v) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (float f : v) list.push_back(ShortestNumber(f));
  Put(name, list);
}
// Alpha is written even when it is 1, so white is "#FFFFFFFF". Channels beyond 0..1 are clamped by
// HexByte.
void JsonFieldWriter::Visit(std::string_view name, Color& v) {
  Put(name, "#" + HexByte(v.r) + HexByte(v.g) + HexByte(v.b) + HexByte(v.a));
}
// A value without a member name is written as its number, so the debug view still shows it.
void JsonFieldWriter::VisitEnum(std::string_view name, int& v, const EnumInfo& info) {
  const char* member = info.NameOf(v);
  Put(name, member ? nlohmann::ordered_json(member) : nlohmann::ordered_json(v));
}
void JsonFieldWriter::VisitEnumList(std::string_view name, std::vector<int>& v, const EnumInfo& info) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int e : v) {
    const char* member = info.NameOf(e);
    list.push_back(member ? nlohmann::ordered_json(member) : nlohmann::ordered_json(e));
  }
  Put(name, list);
}
// No target is written as null, which VisitRef of the reader takes as a cleared reference.
void JsonFieldWriter::VisitRef(std::string_view name, RefSlot& slot) {
  Object* target = slot.Get();
  Put(name, target ? nlohmann::ordered_json(DescribeTarget(target)) : nlohmann::ordered_json(nullptr));
}
void JsonFieldWriter::VisitRefList(std::string_view name, RefListSlot& slot) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (size_t i = 0; i < slot.Size(); ++i) {
    Object* target = slot.Get(i);
    // Empty slots are written as null instead of being skipped, which keeps the positions of the
    // others.
    list.push_back(target ? nlohmann::ordered_json(DescribeTarget(target)) : nlohmann::ordered_json(nullptr));
  }
  Put(name, list);
}

void JsonFieldWriter::Visit(std::string_view name, std::vector<OperationBinding>& v) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const OperationBinding& binding : v) {
    Object* target = binding.target.Get();
    // Each inner pair starts with a text, so the library builds an object with these two keys, in
    // this order.
    nlohmann::ordered_json entry = {
        {"target", target ? nlohmann::ordered_json(DescribeTarget(target)) : nlohmann::ordered_json(nullptr)},
        {"operation", binding.operation}};
    if (binding.argument) entry["argument"] = *binding.argument;
    list.push_back(std::move(entry));
  }
  Put(name, std::move(list));
}

// Tries the object's dynamic type in turn: a GameObject gives "/Root/Child", a Component
// "/Root/Child:Type", an Asset "$Name". Null fails the three casts and gives "?", so the writer
// tests for null before calling.
std::string DescribeTarget(Object* target) {
  if (auto* o = dynamic_cast<GameObject*>(target)) return o->Path();
  if (auto* c = dynamic_cast<Component*>(target)) return c->GetGameObject().Path() + ":" + c->TypeName();
  if (auto* a = dynamic_cast<Asset*>(target)) return "$" + a->AssetName();
  return "?";
}

}  // namespace hex
