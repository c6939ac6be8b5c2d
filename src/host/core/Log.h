#pragma once
// The game's log: lines tagged by subsystem ("crane", "physics", ...). Tests and `liftyard sim`
// capture the lines; by default they go to stderr. A warning or error that repeats is passed on
// the first time and then at 10, 100, 1000... times with its count, so one fault every frame is
// no flood.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ly {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string tag;
  std::string text;
};

class Log {
 public:
  static void info(std::string_view tag, std::string_view text);
  static void warning(std::string_view tag, std::string_view text);
  static void error(std::string_view tag, std::string_view text);
  static void write(LogLevel level, std::string_view tag, std::string_view text);

  // Every line also goes to the sinks, repeats counted as above unless `everyLine`; the stderr
  // echo can be switched off.
  using Sink = std::function<void(const LogLine&)>;
  static int addSink(Sink sink, bool everyLine = false);
  static void removeSink(int id);
  static void setEcho(bool toStderr);
  static bool echo();
  // Forgets how often lines came: each world (a run of the game) starts counting anew.
  static void countRepeatsAfresh();
};

// Collects every log line while alive, repeats and all; the echo to stderr is muted meanwhile.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<LogLine> errors() const;
  bool contains(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int sinkId_;
  bool previousEcho_;
};

}  // namespace ly
