#pragma once
// SubsystemRegistration: registers a subsystem with a runtime for the registration's lifetime, so
// an owner whose construction fails half-way never leaves the runtime calling a destroyed member.
// Declare it right after the subsystem it registers.

#include "engine/core/Runtime.h"
#include "engine/core/Subsystem.h"

namespace Engine {

class SubsystemRegistration {
public:
    SubsystemRegistration(Runtime& runtime, Subsystem& subsystem)
        : m_runtime(runtime), m_subsystem(subsystem) {
        m_runtime.AddSubsystem(&m_subsystem);
    }
    ~SubsystemRegistration() { m_runtime.RemoveSubsystem(&m_subsystem); }
    SubsystemRegistration(const SubsystemRegistration&) = delete;
    SubsystemRegistration& operator=(const SubsystemRegistration&) = delete;

private:
    Runtime& m_runtime;
    Subsystem& m_subsystem;
};

} // namespace Engine
