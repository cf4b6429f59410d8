#pragma once
// What a record or component finds wrong with its own loaded values, one problem per field. The loader
// adds the file and the object path or record name, so a problem reads "file: where: field: what".
#include <string>
#include <string_view>
#include <vector>

namespace hex {

class Problems {
 public:
  struct Problem {
    std::string field;
    std::string what;
  };

  void Add(std::string_view field, std::string what) {
    all_.push_back({std::string(field), std::move(what)});
  }
  const std::vector<Problem>& All() const { return all_; }
  bool Empty() const { return all_.empty(); }

  // A loaded number as content would write it: "3", "1.5", "0.3" (not 0.30000001192092896).
  static std::string Number(float v);
  static std::string Number(double v);

 private:
  std::vector<Problem> all_;
};

}  // namespace hex
