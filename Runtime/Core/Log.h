#pragma once
// Three-level logging. Lines go to every registered sink: the console (filtered by
// level), an optional file, and any capture a test installs.
#include "Runtime/Core/Format.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };
const char* ToString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log final {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    template <class... A> static void Info(std::string_view pattern, const A&... a) {
        Write(LogLevel::Info, Format(pattern, a...));
    }
    template <class... A> static void Warning(std::string_view pattern, const A&... a) {
        Write(LogLevel::Warning, Format(pattern, a...));
    }
    template <class... A> static void Error(std::string_view pattern, const A&... a) {
        Write(LogLevel::Error, Format(pattern, a...));
    }

    static void Write(LogLevel level, std::string_view text);

    // Sinks are identified by the id returned here so that they can be removed.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // The console prints lines at or above this level (default: warnings).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
    // Appends every line to a file; false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
};

// Records every line written while it lives; tests read lines() or ask Contains().
class LogCapture final {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    bool ContainsAt(LogLevel level, std::string_view text) const;
    void Clear() { lines_.clear(); }
    std::string Dump() const;

private:
    std::vector<LogLine> lines_;
    int sinkId_;
};

} // namespace rt
