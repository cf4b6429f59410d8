#pragma once
// A new, empty folder under the system's temporary directory, removed with everything in it when the
// owner goes. For tests and benchmarks that need a data directory or a content copy of their own.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace hex {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "hexstead") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory " + pattern);
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string String() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace hex
