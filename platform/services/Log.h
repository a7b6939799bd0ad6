#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// Process-wide log. Thread-safe: the preference writer logs from its own thread.
// Sinks receive every line; tests install a capturing sink and read it back.
class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    static void debug(std::string_view text) { write(LogLevel::Debug, text); }
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    // Lines below this level are not sent to stderr (sinks still get them).
    static void setConsoleLevel(LogLevel level);
    static void setConsoleEnabled(bool enabled);
};

// Captures log lines for as long as it lives (tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    // Number of captured lines that contain the fragment.
    int count(std::string_view fragment) const;
    bool contains(std::string_view fragment) const { return count(fragment) > 0; }
    void clear();

  private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace eng
