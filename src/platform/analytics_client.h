#pragma once
// The analytics service: named events with ordered string parameters, kept in a buffer until sent.
//
// Events go to a JSON-lines file (one event a line: time, session, name, parameters in order), appended and
// flushed on SendNow and when the client is destroyed, so a clean exit loses nothing and a killed process
// at most the unsent buffer. Without a file (tests, the memory default) sent events are kept in Sent().
// Events reported before Activate are buffered like any other.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hex {

struct AnalyticsConfig {
  std::string apiKey;
  float sessionTimeoutSeconds = 300;
};

struct AnalyticsEvent {
  double time = 0;  // seconds since the Unix epoch
  std::string session;
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;  // in the order reported
};

class AnalyticsClient {
 public:
  // In memory: sent events stay in Sent().
  AnalyticsClient();
  // Appends sent events to `path`.
  explicit AnalyticsClient(std::string path);
  ~AnalyticsClient();  // sends what is buffered
  AnalyticsClient(const AnalyticsClient&) = delete;
  AnalyticsClient& operator=(const AnalyticsClient&) = delete;

  void Activate(const AnalyticsConfig& config);
  bool IsActive() const;
  void ReportEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> parameters);
  void SendNow();

  const std::vector<AnalyticsEvent>& Buffered() const;
  // Memory client only: every event sent so far.
  const std::vector<AnalyticsEvent>& Sent() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hex
