#pragma once
// The game's log: lines tagged by subsystem ("crane", "physics", ...). Tests and `liftyard sim`
// capture the lines; by default they go to stderr.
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

  // Every line also goes to the sinks; the stderr echo can be switched off.
  using Sink = std::function<void(const LogLine&)>;
  static int addSink(Sink sink);
  static void removeSink(int id);
  static void setEcho(bool toStderr);
  static bool echo();
};

// Collects log lines while alive; the echo to stderr is muted meanwhile.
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
