/*
 * Looks up enum values and component operations by name. An operation is found by running the
 * component's own Fields declaration through a visitor that ignores ordinary fields and accepts
 * just the wanted name. BindingProblem builds on that lookup to turn a bad button binding into a
 * message.
 */
#include "platform/fields.h"

#include "platform/component.h"

namespace hex {

const char* EnumInfo::NameOf(int value) const {
  for (const auto& [name, v] : members)
    if (v == value) return name.c_str();
  return nullptr;
}

bool EnumInfo::ValueOf(std::string_view name, int& value) const {
  for (const auto& [n, v] : members)
    if (n == name) {
      value = v;
      return true;
    }
  return false;
}

namespace {

// Keeps the one operation it is looking for.
class OperationFinder final : public IgnoringFieldVisitor {
 public:
  explicit OperationFinder(std::string_view wanted) : wanted_(wanted) {}
  std::optional<OperationSlot> found;

  // Answers no once a match is held, so of two operations with the same name the first declared
  // wins.
  bool WantsOperation(std::string_view name) const override { return !found && name == wanted_; }
  void VisitOperation(std::string_view, const OperationSlot& operation) override { found = operation; }

 private:
  std::string_view wanted_;
};

}  // namespace

std::optional<OperationSlot> FindOperation(Component& component, std::string_view name) {
  OperationFinder finder(name);
  component.Fields(finder);
  return finder.found;
}

std::string BindingProblem(Component& component, const std::string& operation,
                           const std::optional<std::string>& argument) {
  std::optional<OperationSlot> slot = FindOperation(component, operation);
  std::string qualified = std::string(component.TypeName()) + "." + operation;
  if (!slot) return std::string(component.TypeName()) + " has no operation \"" + operation + "\"";
  // An argument that is present but empty still counts as given.
  if (argument && !slot->TakesArgument()) return qualified + " takes no argument";
  if (!argument && slot->TakesArgument()) return qualified + " needs an argument";
  return "";
}

}  // namespace hex
