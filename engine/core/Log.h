#pragma once
// The engine's log: info, warning and error lines with an optional context object.
// Tests install a LogCapture to read the exact lines.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;
class Component;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    std::string context; // name of the context object, empty when none
};

class Log {
public:
    static void Info(std::string_view text, const SceneObject* context = nullptr);
    static void Warning(std::string_view text, const SceneObject* context = nullptr);
    static void Error(std::string_view text, const SceneObject* context = nullptr);
    static void Info(std::string_view text, const Component* context);
    static void Warning(std::string_view text, const Component* context);
    static void Error(std::string_view text, const Component* context);

    static void Write(LogLevel level, std::string_view text, std::string_view context);
    // Lines below this level are not printed (captures still see every line).
    static void SetPrintLevel(LogLevel level);
};

// While alive, collects every log line; optionally keeps them off stderr.
class LogCapture {
public:
    explicit LogCapture(bool silence = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_entries; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { m_entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> m_entries;
    bool m_silence;
};

} // namespace Engine
