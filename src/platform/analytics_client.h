#pragma once
// The analytics service: named events with ordered string parameters, kept in a buffer until sent.
//
// Events go to a JSON-lines file, one event a line:
//   {"time":1766550000.125,"session":"…","name":"video_ads_watch","parameters":[["ad_type","rewarded"],…]}
// appended and flushed on SendNow and when the client is destroyed, so a clean exit loses nothing and a
// killed process at most the unsent buffer. Without a file (tests, the memory default) sent events are kept
// in Sent(). Events reported before Activate are buffered and sent like any other. The API key stays in
// memory: it is never written to the file.
//
// A session is one launch of the game; it is renewed when no event came for longer than the session
// timeout.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hex {

struct AnalyticsConfig {
  std::string apiKey;
  float sessionTimeoutSeconds = 300;
};

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

struct AnalyticsEvent {
  double time = 0;  // seconds since the Unix epoch
  std::string session;
  std::string name;
  AnalyticsParameters parameters;  // in the order reported
};

class AnalyticsClient {
 public:
  // Seconds since the Unix epoch.
  using Clock = std::function<double()>;

  // In memory: sent events stay in Sent().
  AnalyticsClient();
  // Appends sent events to `path`.
  explicit AnalyticsClient(std::string path);
  ~AnalyticsClient();  // sends what is buffered
  AnalyticsClient(const AnalyticsClient&) = delete;
  AnalyticsClient& operator=(const AnalyticsClient&) = delete;

  void Activate(const AnalyticsConfig& config);
  bool IsActive() const;
  void ReportEvent(const std::string& name, AnalyticsParameters parameters);
  // Hands the buffer on (the file or Sent()). A file that cannot be written keeps the events buffered for
  // the next send (up to kMaxBuffered, the oldest dropped first) and is logged once.
  void SendNow();

  const std::vector<AnalyticsEvent>& Buffered() const;
  // Memory client only: every event sent so far.
  const std::vector<AnalyticsEvent>& Sent() const;
  const std::string& SessionId() const;
  const std::string& FilePath() const;
  // The time events are stamped with and sessions are measured by (the system clock unless set).
  void SetClock(Clock clock);

  // One event as the file's line holds it (without the line break).
  static std::string ToJsonLine(const AnalyticsEvent& event);

  static constexpr size_t kMaxBuffered = 1000;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hex
