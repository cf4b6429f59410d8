#include "platform/analytics_client.h"

namespace hex {

// Placeholder in memory until the file delivery is built.
struct AnalyticsClient::State {
  std::string path;
  AnalyticsConfig config;
  bool active = false;
  std::vector<AnalyticsEvent> buffered;
  std::vector<AnalyticsEvent> sent;
};

AnalyticsClient::AnalyticsClient() : state_(std::make_unique<State>()) {}
AnalyticsClient::AnalyticsClient(std::string path) : AnalyticsClient() {
  state_->path = std::move(path);
}
AnalyticsClient::~AnalyticsClient() {
  SendNow();
}

void AnalyticsClient::Activate(const AnalyticsConfig& config) {
  state_->config = config;
  state_->active = true;
}
bool AnalyticsClient::IsActive() const {
  return state_->active;
}

void AnalyticsClient::ReportEvent(const std::string& name,
                                  std::vector<std::pair<std::string, std::string>> parameters) {
  state_->buffered.push_back(AnalyticsEvent{0, "", name, std::move(parameters)});
}

void AnalyticsClient::SendNow() {
  for (auto& e : state_->buffered) state_->sent.push_back(std::move(e));
  state_->buffered.clear();
}

const std::vector<AnalyticsEvent>& AnalyticsClient::Buffered() const {
  return state_->buffered;
}
const std::vector<AnalyticsEvent>& AnalyticsClient::Sent() const {
  return state_->sent;
}

}  // namespace hex
