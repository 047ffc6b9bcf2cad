#pragma once
// The player's display and comfort options, stored as prefs ints (1 on, 0 off; absent is off). The
// audio options live with the audio service.

#include "engine/prefs/Prefs.h"

namespace Tolvane::PlayerOptions {

inline constexpr const char* kFullscreenKey = "options.fullscreen";
// A distinct shape on every block and path colour, for players who tell colours apart poorly.
inline constexpr const char* kColourMarksKey = "options.colour_marks";
// No background animation and no particle bursts.
inline constexpr const char* kReducedMotionKey = "options.reduced_motion";

inline bool Get(const char* key) {
    return Engine::Prefs::GetInt(key, 0) == 1;
}
inline void Set(const char* key, bool on) {
    Engine::Prefs::SetInt(key, on ? 1 : 0);
}

} // namespace Tolvane::PlayerOptions
