#pragma once
// Environment variables set (or unset) for the duration of a test, restored afterwards.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace TestSupport {

class EnvScope {
public:
    // A null value unsets the variable.
    EnvScope(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    EnvScope(const char* name, const std::string& value) : EnvScope(name, value.c_str()) {}
    ~EnvScope() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// TZ for the duration of a test; the C library rereads it on both ends.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) : m_tz("TZ", zone) { ::tzset(); }

private:
    // Declared first, so it is destroyed last: after m_tz has put TZ back.
    struct Reread {
        ~Reread() { ::tzset(); }
    } m_reread;
    EnvScope m_tz;
};

} // namespace TestSupport
