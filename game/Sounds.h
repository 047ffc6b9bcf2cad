#pragma once
// The game's sound effects and music, synthesised (no sound files ship), under the ids the audio
// service is asked for. Effects are made at start-up and kept as 16-bit; music is streamed: each
// track is synthesised as it plays, a few blocks ahead of the mixer, so no track is ever held whole
// and start-up does not wait for it.

#include "audio/AudioClipReference.h"

#include <cstdint>
#include <vector>

namespace Tolvane {

struct GameSounds {
    // "click", "pickup", "drop", "point", "new blocks", "release", "coin", "purchase", "win-loop"
    // (seamlessly loopable), "level-complete" (a short jingle), "panel-open" and "panel-close", in this
    // order.
    std::vector<AudioClipReference> effects;
    // "menu" and "puzzle": calm tracks of about half a minute that loop seamlessly.
    std::vector<AudioClipReference> music;
    // The button click, the same clip as the "click" effect.
    Engine::AudioClipPtr click;
};

// The same seed gives the same samples.
std::vector<AudioClipReference> MakeEffectSounds(std::uint32_t seed = 1);
// The streamed music tracks.
std::vector<AudioClipReference> MakeMusicTracks(std::uint32_t seed = 1);
GameSounds MakeGameSounds(std::uint32_t seed = 1);

} // namespace Tolvane
