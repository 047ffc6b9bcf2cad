/*
 * Plays one state at a time by blending each of its tracks from an entry value to a target and
 * writing the result to components of the same scene object. Update picks the time step and hands
 * it to Advance, which takes transitions and moves the clock. Every state change goes through
 * Enter, which resets the clock and captures the entry values that Apply then reads by track
 * index. States are referred to by their index in m_states, with -1 while none has been entered.
 */
#include "engine/ui/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine::UI {

void Animator::AddState(AnimatorState state) {
    // A state with a known name is replaced in its slot, so indices already held, such as
    // m_current, keep pointing at the same name.
    const int existing = FindState(state.name);
    if (existing >= 0)
        m_states[static_cast<std::size_t>(existing)] = std::move(state);
    else
        m_states.push_back(std::move(state));
}

void Animator::AddTransition(AnimatorTransition transition) {
    m_transitions.push_back(std::move(transition));
}

void Animator::SetTrigger(std::string_view name) {
    // Triggers form a set, so setting one twice before it is consumed still causes a single
    // transition.
    m_triggers.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = m_triggers.find(name); it != m_triggers.end())
        m_triggers.erase(it);
}

bool Animator::GetTrigger(std::string_view name) const {
    return m_triggers.find(name) != m_triggers.end();
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const std::string& Animator::CurrentStateName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return m_current >= 0 ? m_states[static_cast<std::size_t>(m_current)].name : none;
}

float Animator::NormalizedTime() const {
    if (m_current < 0)
        return 0.0f;
    const float d = m_states[static_cast<std::size_t>(m_current)].duration;
    // The result is not wrapped, so it passes 1 in looping states: 5 seconds into a 2 second loop
    // gives 2.5, and an exitTime of 2.5 means two and a half rounds. A state without duration
    // counts as finished at once.
    return d > 0.0f ? m_time / d : 1.0f;
}

void Animator::Play(std::string_view name) {
    const int s = FindState(name);
    if (s < 0) {
        Log::Warning("Animator: no state named \"" + std::string(name) + "\"", this);
        return;
    }
    Enter(s);
}

void Animator::Enter(int state) {
    m_current = state;
    m_time = 0.0f;
    const AnimatorState& st = m_states[static_cast<std::size_t>(state)];
    // All start values are read before Apply writes anything. A track without `from` therefore
    // continues from wherever the previous state left the property, even halfway through its
    // animation.
    m_entryValues.clear();
    for (const AnimationTrack& t : st.tracks)
        m_entryValues.push_back(t.from ? *t.from : Read(t.property));
    Apply();
}

void Animator::Apply() {
    const AnimatorState& st = m_states[static_cast<std::size_t>(m_current)];
    // Stays 1 for a state without duration, which puts each track straight at its `to` value.
    float f = 1.0f;
    if (st.duration > 0.0f) {
        switch (st.loop) {
        case AnimationLoop::Once:
            f = std::min(1.0f, m_time / st.duration);
            break;
        case AnimationLoop::Loop:
            // With a duration of 2, a time of 5 gives fmod 1 and f = 0.5; at exactly 2 it is back
            // at 0.
            f = std::fmod(m_time, st.duration) / st.duration;
            break;
        case AnimationLoop::PingPong: {
            // c runs from 0 to 2 over a there-and-back trip. With a duration of 2, a time of 3
            // gives c = 1.5, so f = 0.5 on the way back.
            const float c = std::fmod(m_time, 2.0f * st.duration) / st.duration;
            f = c <= 1.0f ? c : 2.0f - c;
            break;
        }
        }
    }
    for (std::size_t i = 0; i < st.tracks.size(); ++i)
        Write(st.tracks[i].property, LerpV(m_entryValues[i], st.tracks[i].to, f));
}

Vec4 Animator::Read(AnimatedProperty p) const {
    SceneObject& obj = *GetSceneObject();
    switch (p) {
    case AnimatedProperty::Scale:
        return Vec4(obj.GetTransform().LocalScale(), 0.0f);
    case AnimatedProperty::Position:
        if (auto* r = obj.GetComponent<RectTransform>())
            return Vec4(r->AnchoredPosition(), 0.0f, 0.0f);
        return Vec4(obj.GetTransform().LocalPosition(), 0.0f);
    case AnimatedProperty::Color:
        if (auto* g = obj.GetComponent<Graphic>())
            return g->Color();
        return Vec4(1.0f);
    case AnimatedProperty::Alpha:
        // Alpha travels in x alone, and Write looks for the group and the graphic in this same
        // order, so the value read belongs to the component that will be written.
        if (auto* cg = obj.GetComponent<CanvasGroup>())
            return Vec4(cg->Alpha(), 0.0f, 0.0f, 0.0f);
        if (auto* g = obj.GetComponent<Graphic>())
            return Vec4(g->Color().a, 0.0f, 0.0f, 0.0f);
        return Vec4(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return Vec4(0.0f);
}

void Animator::Write(AnimatedProperty p, const Vec4& v) {
    SceneObject& obj = *GetSceneObject();
    Transform& t = obj.GetTransform();
    switch (p) {
    case AnimatedProperty::Scale:
        t.SetLocalScale({v.x, v.y, t.LocalScale().z});
        break;
    case AnimatedProperty::Position:
        if (auto* r = obj.GetComponent<RectTransform>())
            r->SetAnchoredPosition({v.x, v.y});
        else
            t.SetLocalPosition({v.x, v.y, t.LocalPosition().z});
        break;
    case AnimatedProperty::Color:
        if (auto* g = obj.GetComponent<Graphic>())
            g->SetColor(v);
        break;
    case AnimatedProperty::Alpha:
        if (auto* cg = obj.GetComponent<CanvasGroup>()) {
            cg->SetAlpha(v.x);
        } else if (auto* g = obj.GetComponent<Graphic>()) {
            // Copies the whole colour so that red, green and blue survive the alpha change.
            Rgba c = g->Color();
            c.a = v.x;
            g->SetColor(c);
        }
        break;
    }
}

bool Animator::TakeTriggerTransition() {
    const std::string& current = CurrentStateName();
    // The first match in the order of adding wins, and at most one transition is taken per call.
    for (const AnimatorTransition& tr : m_transitions) {
        if (tr.trigger.empty() || (!tr.from.empty() && tr.from != current) || !GetTrigger(tr.trigger))
            continue;
        // A trigger that arrives before the exit time stays set, so the transition is tried again
        // on later steps until the time is reached.
        if (tr.hasExitTime && NormalizedTime() < tr.exitTime)
            continue;
        const int target = FindState(tr.to);
        if (target < 0) {
            Log::Warning("Animator: no state named \"" + tr.to + "\"", this);
            continue;
        }
        ResetTrigger(tr.trigger);
        Enter(target);
        return true;
    }
    return false;
}

bool Animator::TakeExitTransition() {
    const std::string& current = CurrentStateName();
    for (const AnimatorTransition& tr : m_transitions) {
        // Transitions with a trigger are left to TakeTriggerTransition, which checks their exit
        // time itself.
        if (!tr.trigger.empty() || !tr.hasExitTime || tr.from != current || NormalizedTime() < tr.exitTime)
            continue;
        const int target = FindState(tr.to);
        if (target < 0) {
            Log::Warning("Animator: no state named \"" + tr.to + "\"", this);
            continue;
        }
        Enter(target);
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    // Covers states added after the object was enabled, when OnEnable had nothing to enter.
    if (m_current < 0) {
        if (m_states.empty())
            return;
        const int d = FindState(m_defaultState);
        Enter(d >= 0 ? d : 0);
    }
    // Taking triggers before adding dt lets the newly entered state receive this step's time and,
    // with a dt of 0, still react to input.
    TakeTriggerTransition();
    m_time += dt;
    Apply();
    // Runs after Apply so the old state's final values are written first, which a track without
    // `from` in the next state then starts from. Time beyond the exit point is not carried over.
    TakeExitTransition();
}

void Animator::OnEnable() {
    if (m_states.empty()) {
        m_current = -1;
        return;
    }
    const int d = FindState(m_defaultState);
    // An unset or unknown default name falls back to the first state added.
    Enter(d >= 0 ? d : 0);
}

void Animator::OnDisable() {
    m_triggers.clear();
}

void Animator::Update() {
    const bool scaled = m_mode == UpdateMode::Normal;
    // The check for a negative index must come first, since the state lookup after it would
    // otherwise read outside m_states.
    if (m_current < 0 || !m_states[static_cast<std::size_t>(m_current)].decorative) {
        Advance(scaled ? Time::DeltaTime() : Time::UnscaledDeltaTime());
        return;
    }
    // Decoration moves on the runtime's shared beat and stands while it rests, so an idle screen
    // redraws seldom or never; triggers are still taken at once (Advance(0) between beats).
    Runtime& rt = GetRuntime();
    Advance(scaled ? rt.DecorationDeltaTime() : rt.UnscaledDecorationDeltaTime());
}

} // namespace Engine::UI
