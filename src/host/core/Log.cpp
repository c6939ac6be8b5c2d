#include "host/core/Log.h"

#include <cstdio>
#include <map>

namespace ly {

namespace {
struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool echo = true;
};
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
  LogLine line{level, std::string(tag), std::string(text)};
  auto& s = state();
  if (s.echo) std::fprintf(stderr, "[%s] %s: %s\n", line.tag.c_str(), levelName(level), line.text.c_str());
  // A sink may remove itself while being called, so walk a copy.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(line);
}

int Log::addSink(Sink sink) {
  int id = state().nextId++;
  state().sinks[id] = std::move(sink);
  return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }

void Log::setEcho(bool toStderr) { state().echo = toStderr; }
bool Log::echo() { return state().echo; }

LogCapture::LogCapture() : previousEcho_(state().echo) {
  sinkId_ = Log::addSink([this](const LogLine& l) { lines_.push_back(l); });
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
