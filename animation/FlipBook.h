#pragma once
// Frame stepping shared by the flip-book components: a swing that runs to the last frame and back, and
// a loop that starts over. Both drop the time left over when the frame changes, so a long frame step
// still advances one frame only.

namespace Tolvane::FlipBook {

// Adds `step` to `elapsed`; once it reaches `rate`, clears it and moves `index` one frame along `dir`,
// turning `dir` round at the first and the last of `count` frames. With fewer than two frames there is
// nothing to swing through. Returns true when the frame changed.
inline bool Swing(float& elapsed, int& index, int& dir, float rate, float step, int count) {
    if (count < 2)
        return false;
    elapsed += step;
    if (elapsed < rate)
        return false;
    elapsed = 0.0f;
    index += dir;
    // The clamps only matter when the frame list shrank under a running animation.
    const int last = count - 1;
    if (index >= last) {
        index = last;
        dir = -1;
    } else if (index <= 0) {
        index = 0;
        dir = 1;
    }
    return true;
}

// As Swing, but after the last frame comes the first again.
inline bool Loop(float& elapsed, int& index, float rate, float step, int count) {
    if (count < 1)
        return false;
    elapsed += step;
    if (elapsed < rate)
        return false;
    elapsed = 0.0f;
    index += 1;
    if (index >= count || index < 0)
        index = 0;
    return true;
}

} // namespace Tolvane::FlipBook
