/*
 * Sends each log line to stderr, to an optional file and to the registered sinks, all held in one
 * function-local state that its mutex guards. Write does the console and file output under the
 * lock, then calls copies of the sinks after releasing it. LogCapture is built on the same route:
 * it registers a sink that stores lines until its destructor removes it.
 */
#include "Runtime/Core/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace rt {

namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    // Ids only count up, so a removed sink's id is not handed out again.
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Warning;
    bool consoleEnabled = true;
    std::FILE* file = nullptr;
    // Log lines are written on the main thread; the audio thread never logs. The
    // lock only guards against a stray write from a library callback.
    std::mutex mutex;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "Info";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    }
    // Reached only for a value outside the enumerators.
    return "Info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // The sinks are called from this copy, outside the lock. The mutex is not recursive, so a sink
    // that logs, or adds or removes a sink, would otherwise lock it twice. A sink added during the
    // calls first sees the next line.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.consoleEnabled && level >= s.consoleLevel)
            std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
            // Flushing each line keeps it out of the stdio buffer, where a crash would lose it.
            std::fflush(s.file);
        }
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
    }
    LogLine line{level, std::string(text)};
    for (auto& sink : sinks)
        sink(line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

// Closes the file opened before, then opens the new path in mode "w", which empties an existing
// file. On failure the handle is null and Write skips file output.
bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file)
        std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file)
        std::fclose(s.file);
    s.file = nullptr;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why the class cannot be copied and must
    // unregister on destruction.
    sinkId_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines whose whole text equals the argument: "load" does not match "load failed". Contains
// follows the same rule.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        n += l.text == text;
    return n;
}

bool LogCapture::ContainsAt(LogLevel level, std::string_view text) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text == text)
            return true;
    return false;
}

std::string LogCapture::Dump() const {
    std::string out;
    for (const auto& l : lines_)
        out += std::string("[") + ToString(l.level) + "] " + l.text + "\n";
    return out;
}

} // namespace rt
