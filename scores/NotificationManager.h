#pragma once
// NotificationManager: in-memory flags by name that mark something new to look at ("new map",
// "store"); set by one screen, shown or cleared by another. They start cleared in every run.

#include "framework/Manager.h"

#include <map>
#include <string>

namespace Tolvane {

class NotificationManager : public Manager<NotificationManager> {
public:
    void SetNotification(const std::string& name);
    bool IsSet(const std::string& name) const;
    // Clears a recorded flag; a name never recorded stays unrecorded.
    void Reset(const std::string& name);
    // Reads the flag, then clears it; returns the value read.
    bool IsSetAndClear(const std::string& name);
    bool IsRecorded(const std::string& name) const { return _states.count(name) != 0; }

private:
    std::map<std::string, bool> _states;
};

} // namespace Tolvane
