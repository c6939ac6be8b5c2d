#include "host/core/Log.h"

#include <cstdio>
#include <cstdint>
#include <map>
#include <tuple>

namespace ly {

namespace {
struct SinkEntry {
  Log::Sink take;
  bool everyLine;
};

struct LogState {
  std::map<int, SinkEntry> sinks;
  int nextId = 1;
  bool echo = true;
  // How often each line (level, tag and text) has come.
  std::map<std::tuple<LogLevel, std::string, std::string>, uint64_t> seen;
};

// Lines remembered for counting; past this the counts start again, so memory stays bounded.
constexpr size_t kLinesCounted = 4096;

bool powerOfTen(uint64_t n) {
  while (n % 10 == 0) n /= 10;
  return n == 1;
}
LogState& state() {
  static LogState s;
  return s;
}
const char* levelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::info(std::string_view tag, std::string_view text) { write(LogLevel::Info, tag, text); }
void Log::warning(std::string_view tag, std::string_view text) { write(LogLevel::Warning, tag, text); }
void Log::error(std::string_view tag, std::string_view text) { write(LogLevel::Error, tag, text); }

void Log::write(LogLevel level, std::string_view tag, std::string_view text) {
  auto& s = state();
  // A warning or error that repeats is passed on the first time, then with its count at 10, 100,
  // 1000... times: a fault that comes every frame is seen, not a flood. Information lines are
  // the game's own diagnostics and all pass, and so does everything to sinks that take every line.
  uint64_t count = 1;
  if (level != LogLevel::Info) {
    if (s.seen.size() >= kLinesCounted) s.seen.clear();
    count = ++s.seen[{level, std::string(tag), std::string(text)}];
  }
  LogLine line{level, std::string(tag), std::string(text)};
  bool shown = powerOfTen(count);
  if (count > 1) line.text += " (" + std::to_string(count) + " times so far)";
  if (s.echo && shown) std::fprintf(stderr, "[%s] %s: %s\n", line.tag.c_str(), levelName(level), line.text.c_str());
  LogLine plain{level, std::string(tag), std::string(text)};
  // A sink may remove itself while being called, so walk a copy.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks)
    if (sink.everyLine)
      sink.take(plain);
    else if (shown)
      sink.take(line);
}

int Log::addSink(Sink sink, bool everyLine) {
  int id = state().nextId++;
  state().sinks[id] = {std::move(sink), everyLine};
  return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }

void Log::setEcho(bool toStderr) { state().echo = toStderr; }
bool Log::echo() { return state().echo; }

void Log::countRepeatsAfresh() { state().seen.clear(); }

LogCapture::LogCapture() : previousEcho_(state().echo) {
  sinkId_ = Log::addSink([this](const LogLine& l) { lines_.push_back(l); }, true);
  Log::setEcho(false);
}

LogCapture::~LogCapture() {
  Log::removeSink(sinkId_);
  Log::setEcho(previousEcho_);
}

std::vector<LogLine> LogCapture::errors() const {
  std::vector<LogLine> out;
  for (auto& l : lines_)
    if (l.level == LogLevel::Error) out.push_back(l);
  return out;
}

bool LogCapture::contains(std::string_view text) const {
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace ly
