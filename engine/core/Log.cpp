/*
 * Every Info, Warning and Error overload reduces its context to a name and passes through Write,
 * which records the line in the newest LogCapture and then decides whether to print it to stderr.
 * Captures register themselves for their lifetime, and one mutex covers both that registration and
 * the writing of lines.
 */
#include "engine/core/Log.h"

#include "engine/core/Component.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/SceneObject.h"

#include <cstdio>
#include <mutex>

namespace Engine {

namespace {
LogLevel g_printLevel = LogLevel::Info;
std::mutex g_logMutex;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "";
}

// The view points into the object's own name, so it is used only during the Write call; a null
// object gives an empty context.
std::string_view ContextName(const SceneObject* obj) {
    return obj ? std::string_view(obj->Name()) : "";
}
// A component that is null or not yet attached logs with no context.
std::string_view ContextName(const Component* c) {
    return c && c->GetSceneObject() ? std::string_view(c->GetSceneObject()->Name()) : "";
}
} // namespace

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
    // Held to the end, so lines from several threads are neither mixed on stderr nor added to a
    // capture at the same time.
    std::lock_guard lock(g_logMutex);
    // Relies on LogLevel being declared in rising severity: with the print level at Warning (1),
    // Info (0) is held back and Error (2) is printed.
    bool print = static_cast<int>(level) >= static_cast<int>(g_printLevel);
    if (LogCapture* capture = CurrentInstance<LogCapture>::Get()) {
        // Recorded before the print check returns, so a capture also gets lines below the print
        // level. With nested captures only the newest receives the line.
        capture->m_entries.push_back({level, std::string(text), std::string(context)});
        if (capture->m_silence)
            print = false;
    }
    if (!print)
        return;
    // The views need not end in a null character, so their lengths are passed through %.*s.
    if (context.empty())
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    else
        std::fprintf(stderr, "[%s] %.*s (%.*s)\n", LevelName(level), static_cast<int>(text.size()),
                     text.data(), static_cast<int>(context.size()), context.data());
}

void Log::SetPrintLevel(LogLevel level) {
    g_printLevel = level;
}

void Log::Info(std::string_view t, const SceneObject* c) {
    Write(LogLevel::Info, t, ContextName(c));
}
void Log::Warning(std::string_view t, const SceneObject* c) {
    Write(LogLevel::Warning, t, ContextName(c));
}
void Log::Error(std::string_view t, const SceneObject* c) {
    Write(LogLevel::Error, t, ContextName(c));
}
void Log::Info(std::string_view t, const Component* c) {
    Write(LogLevel::Info, t, ContextName(c));
}
void Log::Warning(std::string_view t, const Component* c) {
    Write(LogLevel::Warning, t, ContextName(c));
}
void Log::Error(std::string_view t, const Component* c) {
    Write(LogLevel::Error, t, ContextName(c));
}

LogCapture::LogCapture(bool silence) : m_silence(silence) {
    // CurrentInstance does no locking of its own; this keeps registration from overlapping a Write
    // on another thread.
    std::lock_guard lock(g_logMutex);
    CurrentInstance<LogCapture>::Push(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_logMutex);
    // Once removed, no later Write can reach this capture, and the newest one remaining receives
    // the lines again.
    CurrentInstance<LogCapture>::Remove(this);
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (const auto& e : m_entries)
        out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : m_entries)
        if (e.level == level)
            out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    // Matches the whole line exactly; a fragment of a longer line is not found.
    for (const auto& e : m_entries)
        if (e.text == text)
            return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : m_entries)
        if (e.level == level && e.text == text)
            return true;
    return false;
}

} // namespace Engine
