#pragma once
// Sets the current culture for a test and puts the previous one back.

#include "engine/culture/Culture.h"

#include <string>

namespace CultureTest {

class CultureScope {
public:
    explicit CultureScope(const std::string& tag) : m_previous(Engine::Culture::Current()) {
        Engine::Culture::SetCurrent(tag);
    }
    ~CultureScope() { Engine::Culture::SetCurrent(m_previous); }
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    std::string m_previous;
};

} // namespace CultureTest
