#pragma once
// The interpolation parameter of a timed move; a move of no length is complete at once.

namespace Tolvane {

inline float MoveProgress(float time, float duration) {
    return duration > 0.0f ? time / duration : 1.0f;
}

} // namespace Tolvane
