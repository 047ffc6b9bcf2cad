#pragma once
// A small animation state machine for UI elements, driven by named triggers. Each state animates a
// few properties of its own object over a duration (once, looping, or back and forth):
//   Scale    the Transform's local scale (x, y; z kept)
//   Position the RectTransform's anchored position (x, y)
//   Color    the Graphic's colour (r, g, b, a)
//   Alpha    the CanvasGroup's alpha (x), or the Graphic's colour alpha when there is no group
// A track without a `from` starts from the value the property has when the state is entered.
// Transitions leave a state (or any state, with an empty `from`) when their trigger is set - the
// trigger is then consumed - and/or once the state's normalised time reaches exitTime.
// Each frame: trigger transitions are taken first, then the current state advances by the frame's
// step (scaled time, or unscaled with UpdateMode::UnscaledTime) and applies its values, then an
// exit-time transition may enter the next state (applying its values at time 0).
// Enabling enters the default state (the first one added unless set); disabling clears the triggers.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

enum class AnimatedProperty { Scale, Position, Color, Alpha };
enum class AnimationLoop { Once, Loop, PingPong };

struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::Scale;
    std::optional<Vec4> from; // empty: the value on entering the state
    Vec4 to{1.0f};
};

struct AnimatorState {
    std::string name;
    float duration = 0.0f; // seconds; 0 applies `to` at once
    AnimationLoop loop = AnimationLoop::Once;
    std::vector<AnimationTrack> tracks;
    // A decorative state (an endless pulse, say) moves on the runtime's decoration beat
    // (Runtime::DecorationDeltaTime) and holds still while decoration rests, so an idle screen
    // redraws seldom or not at all; its triggers still work at once, and it moves on at the next input.
    bool decorative = false;
};

struct AnimatorTransition {
    std::string from; // state name; empty = any state
    std::string to;
    std::string trigger; // empty = no trigger needed
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalised time of the state
};

class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    void AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);
    void SetDefaultState(std::string_view name) { m_defaultState = std::string(name); }
    UpdateMode GetUpdateMode() const { return m_mode; }
    void SetUpdateMode(UpdateMode mode) { m_mode = mode; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    // Enters a state now (time 0); an unknown name logs a warning and changes nothing.
    void Play(std::string_view state);
    // The current state's name (empty before the first state was entered).
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    // Seconds spent in the current state, and that divided by its duration.
    float StateTime() const { return m_time; }
    float NormalizedTime() const;

    // Runs one frame step of `dt` seconds (Update calls it with the frame's step).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int FindState(std::string_view name) const;
    void Enter(int state);
    void Apply();
    Vec4 Read(AnimatedProperty p) const;
    void Write(AnimatedProperty p, const Vec4& v);
    bool TakeTriggerTransition();
    bool TakeExitTransition();

    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_transitions;
    std::string m_defaultState;
    std::set<std::string, std::less<>> m_triggers;
    UpdateMode m_mode = UpdateMode::Normal;

    int m_current = -1;
    float m_time = 0.0f;
    std::vector<Vec4> m_entryValues; // per track of the current state
};

} // namespace Engine::UI
