// Placeholder until the SQLite store lands: keeps nothing.
#include "platform/save_store.h"

namespace hex {
struct SaveStore::Impl {
  std::string directory, name;
  std::vector<std::string> problems;
};
SaveStore::SaveStore(std::string directory, std::string name) : impl_(std::make_unique<Impl>()) {
  impl_->directory = std::move(directory);
  impl_->name = std::move(name);
}
SaveStore::~SaveStore() = default;
bool SaveStore::HasKey(const std::string&) { return false; }
std::optional<int> SaveStore::GetInt(const std::string&) { return {}; }
std::optional<float> SaveStore::GetFloat(const std::string&) { return {}; }
std::optional<double> SaveStore::GetDouble(const std::string&) { return {}; }
std::optional<std::vector<int>> SaveStore::GetIntList(const std::string&) { return {}; }
std::optional<std::vector<float>> SaveStore::GetFloatList(const std::string&) { return {}; }
std::optional<std::map<int, std::string>> SaveStore::GetIntStringMap(const std::string&) { return {}; }
void SaveStore::SetInt(const std::string&, int) {}
void SaveStore::SetFloat(const std::string&, float) {}
void SaveStore::SetDouble(const std::string&, double) {}
void SaveStore::SetIntList(const std::string&, const std::vector<int>&) {}
void SaveStore::SetFloatList(const std::string&, const std::vector<float>&) {}
void SaveStore::SetIntStringMap(const std::string&, const std::map<int, std::string>&) {}
void SaveStore::DeleteKey(const std::string&) {}
void SaveStore::DeleteFile() {}
void SaveStore::ReportDamage(const std::string& s) { impl_->problems.push_back(s); }
const std::vector<std::string>& SaveStore::Problems() const { return impl_->problems; }
std::string SaveStore::FilePath() const { return impl_->directory + "/" + impl_->name + ".db"; }
std::string SaveStore::DefaultDirectory() { return "."; }
}  // namespace hex
