/*
 * Stamps reported events with a time and a session, holds them in a buffer and passes them on when
 * SendNow runs. With a path they are appended to the file as JSON lines; without one they move to
 * the sent list. The buffer is cleared only once the hand-over has succeeded, so a failed write
 * leaves it for the next send. Activate just records the configuration: neither reporting nor
 * sending waits for it.
 */
#include "platform/analytics_client.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/number_chars.h"

namespace hex {
namespace {

double SystemNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// 128 random bits in the 8-4-4-4-12 form.
std::string NewSessionId() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device device;
  std::string id;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
    id += kDigits[device() & 15];
  }
  return id;
}

// JSON text of a string; bytes that are not UTF-8 become U+FFFD rather than failing the line.
std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Milliseconds are enough, and the form does not depend on the process's locale.
std::string Seconds(double seconds) {
  char digits[64];
  // Fixed form with three decimals, so 1.5 becomes 1.500. A failed conversion still yields a
  // number, which keeps the line valid JSON.
  auto [end, error] = ToChars(digits, digits + sizeof digits, seconds, std::chars_format::fixed, 3);
  if (error != std::errc()) return "0";
  return std::string(digits, end);
}

}  // namespace

struct AnalyticsClient::State {
  std::string path;
  AnalyticsConfig config;
  bool active = false;
  std::vector<AnalyticsEvent> buffered;
  std::vector<AnalyticsEvent> sent;
  std::string session = NewSessionId();
  double lastEventTime = 0;
  bool anyEvent = false;
  bool writeFailureLogged = false;
  Clock clock = SystemNow;

  bool Append() {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return false;
    for (const AnalyticsEvent& e : buffered) out << ToJsonLine(e) << '\n';
    // Written text may still sit in the stream's buffer, so an error such as a full disk can first
    // show here; testing the stream before the flush could report success too early.
    out.flush();
    return static_cast<bool>(out);
  }
};

AnalyticsClient::AnalyticsClient() : state_(std::make_unique<State>()) {}
AnalyticsClient::AnalyticsClient(std::string path) : AnalyticsClient() {
  state_->path = std::move(path);
}

AnalyticsClient::~AnalyticsClient() {
  // An exception leaving a destructor would terminate the program.
  try {
    SendNow();
  } catch (...) {
    // Nothing can be done about an event lost at exit.
  }
}

void AnalyticsClient::Activate(const AnalyticsConfig& config) {
  state_->config = config;
  state_->active = true;
}

bool AnalyticsClient::IsActive() const {
  return state_->active;
}

void AnalyticsClient::ReportEvent(const std::string& name, AnalyticsParameters parameters) {
  State& s = *state_;
  double now = s.clock();
  // The first event keeps the id made at construction: lastEventTime is still 0 then and would
  // look like a huge gap. With a timeout of 300, a gap of exactly 300 seconds stays in the session
  // and one of 301 starts a new one.
  if (s.anyEvent && now - s.lastEventTime > s.config.sessionTimeoutSeconds) s.session = NewSessionId();
  s.anyEvent = true;
  s.lastEventTime = now;
  s.buffered.push_back(AnalyticsEvent{now, s.session, name, std::move(parameters)});
  if (s.buffered.size() > kMaxBuffered) s.buffered.erase(s.buffered.begin());
}

void AnalyticsClient::SendNow() {
  State& s = *state_;
  if (s.buffered.empty()) return;
  if (s.path.empty()) {
    for (AnalyticsEvent& e : s.buffered) s.sent.push_back(std::move(e));
    s.buffered.clear();
    return;
  }
  if (!s.Append()) {
    if (!s.writeFailureLogged) Log::Warning("Analytics: cannot write " + s.path + "; events stay buffered");
    s.writeFailureLogged = true;
    return;
  }
  s.buffered.clear();
}

const std::vector<AnalyticsEvent>& AnalyticsClient::Buffered() const {
  return state_->buffered;
}
const std::vector<AnalyticsEvent>& AnalyticsClient::Sent() const {
  return state_->sent;
}
const std::string& AnalyticsClient::SessionId() const {
  return state_->session;
}
const std::string& AnalyticsClient::FilePath() const {
  return state_->path;
}
void AnalyticsClient::SetClock(Clock clock) {
  // An empty function restores the system clock, because ReportEvent calls the clock without
  // testing it.
  state_->clock = clock ? std::move(clock) : Clock(SystemNow);
}

std::string AnalyticsClient::ToJsonLine(const AnalyticsEvent& event) {
  std::string line = "{\"time\":" + Seconds(event.time) + ",\"session\":" + Quoted(event.session) +
                     ",\"name\":" + Quoted(event.name) + ",\"parameters\":[";
  // Pairs in an array, rather than members of an object, keep the reported order and let a key
  // occur twice.
  for (size_t i = 0; i < event.parameters.size(); ++i) {
    const auto& [key, value] = event.parameters[i];
    if (i > 0) line += ',';
    line += '[' + Quoted(key) + ',' + Quoted(value) + ']';
  }
  return line + "]}";
}

}  // namespace hex
