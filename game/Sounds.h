#pragma once
// The game's sound effects and music, synthesised (no sound files ship), under the ids the audio
// service is asked for. Effects are made at start-up; music, most of the work, is made by a worker
// thread after it ("menu" first) into 16-bit clips whose length is known at once, so the first
// frame does not wait for it and a track played before it is done only starts silent.

#include "audio/AudioClipReference.h"

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace Tolvane {

struct GameSounds {
    // "click", "pickup", "drop", "point", "new blocks", "release", "coin", "purchase", "win-loop"
    // (seamlessly loopable) and "level-complete" (a short jingle), in this order.
    std::vector<AudioClipReference> effects;
    // "menu" and "puzzle": calm tracks of about half a minute that loop seamlessly.
    std::vector<AudioClipReference> music;
    // The button click, the same clip as the "click" effect.
    Engine::AudioClipPtr click;
    // The thread making the music (joined when the last copy of these sounds goes).
    std::shared_ptr<std::jthread> musicWorker;
};

// The same seed gives the same samples.
std::vector<AudioClipReference> MakeEffectSounds(std::uint32_t seed = 1);
// Music made on the calling thread (the clips are ready on return).
std::vector<AudioClipReference> MakeMusicTracks(std::uint32_t seed = 1);
GameSounds MakeGameSounds(std::uint32_t seed = 1);

} // namespace Tolvane
