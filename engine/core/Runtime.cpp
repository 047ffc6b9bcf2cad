/*
 * Owns the scene's objects and drives them frame by frame. Step advances the clocks, then runs
 * queued Starts, physics, input, Update, due routines and delayed destroys, LateUpdate, GUI and
 * rendering, and swaps scenes last. Creation and activation go through FireLifecycle, which
 * compares a component's flags with the callbacks it has already had. Destroying runs callbacks
 * and marks the target at once, but memory is freed later by Reclaim, at the end of a frame or
 * when the outermost busy scope closes, so loops here can hold pointers across callbacks.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {
// Slack in seconds when summed clock times are compared: with the clock at 0.99999995, a wait due
// at 1.0 counts as reached, since adding 1e-7 gives 1.00000005.
constexpr double kTimeEpsilon = 1e-7;
constexpr int kMaxPhysicsStepsPerFrame = 10;

bool Runnable(const Component* c) {
    return !c->IsDestroyed() && c->IsActiveAndEnabled();
}
} // namespace

Runtime::Runtime() : m_current(this) {}

// The scene is unloaded first, so OnDisable and OnDestroy run before the subsystems are shut down.
// Routines are cleared before the objects that their owner pointers refer to.
Runtime::~Runtime() {
    UnloadAll();
    Shutdown();
    m_routines.clear();
    m_objects.clear();
}

Runtime& Runtime::Current() {
    return CurrentInstance<Runtime>::Require("runtime");
}
Runtime* Runtime::CurrentOrNull() {
    return CurrentInstance<Runtime>::Get();
}

// ---- objects --------------------------------------------------------------------------------------

SceneObject* Runtime::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* obj = owned.get();
    m_objects.push_back(std::move(owned));
    // A destroyed parent counts as none, and the new object becomes a root.
    if (parent && !parent->IsDestroyed()) {
        obj->m_transform.m_parent = &parent->m_transform;
        parent->m_transform.m_children.push_back(&obj->m_transform);
    } else {
        m_roots.push_back(&obj->m_transform);
    }
    m_hierarchyDirty = true;
    // During a build FireLifecycle returns at once, so the object is noted here for the outermost
    // BuildScope to finish.
    if (m_buildDepth > 0)
        m_built.emplace_back(obj);
    RefreshActivation(*obj);
    return obj;
}

SceneObject* Runtime::Instantiate(const ObjectTemplate& tmpl, SceneObject* parent) {
    BuildScope scope(*this);
    SceneObject* obj = CreateObject(tmpl.name, parent);
    obj->m_sourceTemplate = &tmpl;
    obj->SetTag(tmpl.tag);
    if (!tmpl.active)
        obj->SetActive(false);
    // The recipe runs last, so it finds the tag and the active flag already set and may change
    // either.
    if (tmpl.build)
        tmpl.build(*obj);
    return obj;
}

SceneObject* Runtime::Instantiate(const ObjectTemplate& tmpl, const Vec3& position, SceneObject* parent) {
    // Keeps the build open past the inner Instantiate, so that Awake and OnEnable already see the
    // final position.
    BuildScope scope(*this);
    SceneObject* obj = Instantiate(tmpl, parent);
    obj->GetTransform().SetPosition(position);
    return obj;
}

// Runs the original's template again rather than copying its present state: of the changes made to
// the original since, just its own active flag is carried over.
SceneObject* Runtime::Instantiate(const SceneObject& original, SceneObject* parent) {
    if (!original.m_sourceTemplate) {
        Log::Error("Instantiate: '" + original.Name() + "' was not made from a template", &original);
        return nullptr;
    }
    BuildScope scope(*this);
    SceneObject* obj = Instantiate(*original.m_sourceTemplate, parent);
    obj->SetActive(original.ActiveSelf());
    return obj;
}

Runtime::BuildScope::BuildScope(Runtime& rt) : m_rt(rt), m_busy(rt) {
    ++m_rt.m_buildDepth;
}

// Nested scopes merely lower the depth; the outermost one fires the callbacks. The list is swapped
// out first because a callback may instantiate again and fill m_built anew, and the handles skip
// objects that an earlier callback destroyed. The m_busy member ends after this body, so no memory
// is freed during the loop.
Runtime::BuildScope::~BuildScope() {
    if (--m_rt.m_buildDepth > 0)
        return;
    std::vector<Handle<SceneObject>> built;
    built.swap(m_rt.m_built);
    for (const auto& h : built)
        if (SceneObject* obj = h.Get())
            m_rt.FinishBuild(*obj);
}

void Runtime::FinishBuild(SceneObject& obj) {
    auto& comps = obj.m_components;
    // The index and the fresh size() let a callback add components to this object while the loop
    // runs.
    for (std::size_t i = 0; i < comps.size(); ++i)
        FireLifecycle(*comps[i]);
}

// Carries a change of the active state down the tree. Parents are updated before their children,
// since each child works out its state from its parent's result.
void Runtime::RefreshActivation(SceneObject& obj) {
    if (obj.IsDestroyed())
        return;
    BusyScope busy(*this);
    const SceneObject* parent = obj.Parent();
    const bool active = obj.m_activeSelf && (!parent || parent->m_activeInHierarchy);
    // Children depend on this result alone, so when it has not changed the subtree needs no visit.
    if (active == obj.m_activeInHierarchy)
        return;
    obj.m_activeInHierarchy = active;
    auto& comps = obj.m_components;
    // Routines are stopped before OnDisable runs, so a routine that OnDisable tries to start is
    // refused by the inactive check in StartRoutine rather than slipping past this loop.
    if (!active)
        for (auto& c : comps)
            StopAllRoutines(*c);
    for (std::size_t i = 0; i < comps.size(); ++i)
        FireLifecycle(*comps[i]);
    auto& children = obj.m_transform.m_children;
    for (std::size_t i = 0; i < children.size(); ++i)
        RefreshActivation(children[i]->m_owner);
}

void Runtime::RefreshComponent(Component& c) {
    FireLifecycle(c);
}

// Brings one component in line with its flags, and does nothing when they already agree, so
// repeated calls are harmless. Each flag is set before its callback, so that a callback which
// leads back here does not fire the same event twice.
void Runtime::FireLifecycle(Component& c) {
    if (m_buildDepth > 0 || c.IsDestroyed() || !c.m_object)
        return;
    BusyScope busy(*this); // Awake may destroy the object at once
    SceneObject& obj = *c.m_object;
    // Awake depends on the object alone: a disabled component still gets it once its object is
    // active, while OnEnable waits for the component's own flag.
    if (obj.m_activeInHierarchy && !c.m_awoken) {
        c.m_awoken = true;
        c.Awake();
        if (c.IsDestroyed())
            return;
    }
    // Worked out after Awake, which may have switched the component or its object off.
    const bool want = obj.m_activeInHierarchy && c.m_enabled && c.m_awoken;
    if (want && !c.m_enabledState) {
        c.m_enabledState = true;
        // Without m_startQueued, a component switched off and on again before its first Start
        // would be queued twice.
        if (!c.m_started && !c.m_startQueued) {
            c.m_startQueued = true;
            m_startQueue.emplace_back(&c);
        }
        c.OnEnable();
    } else if (!want && c.m_enabledState) {
        c.m_enabledState = false;
        c.OnDisable();
    }
}

void Runtime::Destroy(SceneObject* obj) {
    if (!obj || obj->IsDestroyed())
        return;
    BusyScope busy(*this);
    Transform& t = obj->m_transform;
    auto& siblings = t.m_parent ? t.m_parent->m_children : m_roots;
    // Just the top object is unlinked. Its descendants keep their links to each other, because the
    // subtree goes as a whole and DestroyTree still walks it.
    std::erase(siblings, &t);
    t.m_parent = nullptr;
    m_hierarchyDirty = true;
    m_needsReclaim = true;
    DestroyTree(*obj);
}

// Disables this object's components, destroys the children, then ends the components here, so a
// child's OnDestroy comes before its parent's. The object is marked first: handles to it read null
// during the callbacks, and a callback that destroys it again returns early.
void Runtime::DestroyTree(SceneObject& obj) {
    obj.MarkDestroyed();
    obj.m_activeInHierarchy = false;
    auto& comps = obj.m_components;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        StopAllRoutines(c);
        if (c.m_enabledState) {
            c.m_enabledState = false;
            c.OnDisable();
        }
    }
    auto& children = obj.m_transform.m_children;
    for (std::size_t i = 0; i < children.size(); ++i)
        DestroyTree(children[i]->m_owner);
    for (std::size_t i = 0; i < comps.size(); ++i)
        DestroyComponentNow(*comps[i]);
}

void Runtime::Destroy(Component* c) {
    if (!c || c->IsDestroyed())
        return;
    BusyScope busy(*this);
    if (c->m_enabledState) {
        c->m_enabledState = false;
        c->OnDisable();
    }
    DestroyComponentNow(*c);
    c->m_object->m_hasDeadComponents = true;
    m_needsReclaim = true;
    m_hierarchyDirty = true;
}

// The early return covers a component that destroyed itself in OnDisable, which would otherwise
// get OnDestroy twice. A component that never had Awake gets no OnDestroy.
void Runtime::DestroyComponentNow(Component& c) {
    if (c.IsDestroyed())
        return;
    StopAllRoutines(c);
    const bool awoken = c.m_awoken;
    c.MarkDestroyed();
    if (awoken)
        c.OnDestroy();
}

// The delay counts in scaled game time, so it stands still while the time scale is 0. Holding a
// handle lets the object be destroyed sooner by other means; ProcessDelayedDestroys then drops the
// entry.
void Runtime::Destroy(SceneObject* obj, float seconds) {
    if (!obj || obj->IsDestroyed())
        return;
    m_delayedDestroys.push_back({Handle<SceneObject>(obj), m_time + static_cast<double>(seconds)});
}

// The callbacks run at once, but inside a busy scope the memory stays until that scope or the
// frame ends.
void Runtime::DestroyImmediate(SceneObject* obj) {
    Destroy(obj);
    ReclaimWhenSafe();
}

// While engine code is walking objects, components or routines (a phase, a build, a lifecycle
// callback), memory is not freed under it: the free waits until the outermost busy scope ends.
Runtime::BusyScope::BusyScope(Runtime& rt) : m_rt(rt) {
    ++m_rt.m_busyDepth;
}

Runtime::BusyScope::~BusyScope() {
    if (--m_rt.m_busyDepth == 0 && m_rt.m_reclaimDeferred)
        m_rt.Reclaim();
}

void Runtime::ReclaimWhenSafe() {
    if (m_busyDepth == 0)
        Reclaim();
    else
        m_reclaimDeferred = true;
}

void Runtime::Reclaim() {
    m_reclaimDeferred = false;
    // Comes before the check below, since routines can finish without any object being destroyed.
    CompactRoutines();
    if (!m_needsReclaim)
        return;
    m_needsReclaim = false;
    // Dead objects take their components with them, so the loop below visits survivors that lost
    // single components.
    std::erase_if(m_objects, [](const std::unique_ptr<SceneObject>& o) { return o->IsDestroyed(); });
    for (auto& o : m_objects) {
        if (!o->m_hasDeadComponents)
            continue;
        o->m_hasDeadComponents = false;
        std::erase_if(o->m_components, [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
    }
    // The cached order may still hold pointers to the components just freed.
    m_hierarchyDirty = true;
}

// ---- search ---------------------------------------------------------------------------------------

bool Runtime::VisitActive(const Transform& t, const std::function<bool(const SceneObject&)>& fn) const {
    const SceneObject& o = t.m_owner;
    // True means "go on": the inactive subtree is skipped, but the search continues with its
    // siblings. False is kept for a visitor that wants to stop.
    if (!o.m_activeInHierarchy)
        return true;
    if (!fn(o))
        return false;
    for (const Transform* c : t.m_children)
        if (!VisitActive(*c, fn))
            return false;
    return true;
}

void Runtime::ForEachActiveObject(const std::function<bool(const SceneObject&)>& fn) const {
    for (const Transform* r : m_roots)
        if (!VisitActive(*r, fn))
            return;
}

// Searches depth first, parents before children, so among active objects of the same name the
// first in that order wins.
SceneObject* Runtime::Find(std::string_view name) const {
    const SceneObject* found = nullptr;
    ForEachActiveObject([&](const SceneObject& o) {
        if (o.Name() == name)
            found = &o;
        return found == nullptr;
    });
    return const_cast<SceneObject*>(found);
}

SceneObject* Runtime::FindWithTag(std::string_view tag) const {
    const SceneObject* found = nullptr;
    ForEachActiveObject([&](const SceneObject& o) {
        if (o.Tag() == tag)
            found = &o;
        return found == nullptr;
    });
    return const_cast<SceneObject*>(found);
}

// Lists disabled and inactive components too. RunPhase filters them at call time, so activating or
// deactivating an object does not force a rebuild.
void Runtime::AppendOrder(Transform& t) {
    for (auto& c : t.m_owner.m_components)
        if (!c->IsDestroyed())
            m_order.push_back(c.get());
    for (Transform* child : t.m_children)
        AppendOrder(*child);
}

const std::vector<Component*>& Runtime::ComponentsInOrder() {
    if (m_hierarchyDirty) {
        m_hierarchyDirty = false;
        m_order.clear();
        for (Transform* r : m_roots)
            AppendOrder(*r);
    }
    return m_order;
}

// ---- scenes ---------------------------------------------------------------------------------------

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_scenes[name] = std::move(builder);
}

// Just notes the request, which Step carries out at the end of the frame. A second request before
// then replaces the first.
void Runtime::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    m_pendingScene = name;
    m_hasPendingScene = true;
}

void Runtime::LoadSceneNow(const std::string& name) {
    auto it = m_scenes.find(name);
    if (it == m_scenes.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // Cleared before the builder runs, so a LoadScene made by the builder stays pending until the
    // end of a later step.
    m_hasPendingScene = false;
    BusyScope busy(*this);
    UnloadAll();
    m_activeScene = name;
    SceneBuilder builder = it->second; // the builder may register scenes itself
    {
        // Closes before the subsystems are told, so the Awake and OnEnable callbacks of the new
        // objects have run by the time SceneLoaded is called.
        BuildScope scope(*this);
        builder(*this);
    }
    for (Subsystem* s : m_subsystems)
        s->SceneLoaded();
}

void Runtime::UnloadAll() {
    for (Subsystem* s : m_subsystems)
        s->SceneUnloading();
    // Destroy takes the root out of m_roots, which moves the loop on. Reading the last root afresh
    // each time also catches roots that callbacks create meanwhile.
    while (!m_roots.empty())
        Destroy(&m_roots.back()->m_owner);
    for (auto& r : m_routines)
        r->finished = true;
    m_delayedDestroys.clear();
    m_startQueue.clear();
    ReclaimWhenSafe();
}

// ---- routines -------------------------------------------------------------------------------------

void Runtime::CompactRoutines() {
    // Squeezes out finished routines and keeps the rest in starting order: of A (finished), B, C
    // (finished), D, B moves to slot 0, D to slot 1, and the list shrinks to 2. Finished states go
    // to a free list for StartRoutine to reuse.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        if (m_routines[i]->finished) {
            m_routines[i]->root = Routine(); // destroys the coroutine frame
            m_freeRoutineStates.push_back(std::move(m_routines[i]));
        } else {
            if (keep != i)
                m_routines[keep] = std::move(m_routines[i]);
            ++keep;
        }
    }
    m_routines.resize(keep);
}

RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid())
        return 0;
    if (owner.IsDestroyed() || !owner.m_object || !owner.m_object->m_activeInHierarchy) {
        Log::Error("Routine couldn't be started because the object '" + owner.Name() + "' is inactive",
                   &owner);
        return 0;
    }
    std::unique_ptr<RoutineState> state;
    if (m_freeRoutineStates.empty()) {
        state = std::make_unique<RoutineState>();
    } else {
        state = std::move(m_freeRoutineStates.back());
        m_freeRoutineStates.pop_back();
        *state = RoutineState{};
    }
    RoutineState* st = state.get();
    st->owner = &owner;
    st->id = ++m_nextRoutineId;
    st->root = std::move(routine);
    // Must be set before the first resume, because a wait passes this state on to BeginWait.
    st->root.Handle().promise().state = st;
    st->resumePoint = st->root.Handle();
    m_routines.push_back(std::move(state));
    // A routine without waits finishes inside Resume; the scope keeps its state alive until the id
    // has been read.
    BusyScope busy(*this);
    Resume(*st);
    return st->id;
}

void Runtime::StopRoutine(Component& owner, RoutineId id) {
    for (auto& r : m_routines)
        if (r->id == id && r->owner == &owner) {
            // A running routine is still on the call stack, so it is not marked finished here,
            // where its frame could be reclaimed under it. Resume sees the request once the
            // routine next suspends.
            if (r->running)
                r->stopRequested = true;
            else
                r->finished = true;
        }
}

void Runtime::StopAllRoutines(Component& owner) {
    for (auto& r : m_routines)
        if (r->owner == &owner) {
            if (r->running)
                r->stopRequested = true;
            else
                r->finished = true;
        }
}

void Runtime::BeginWait(RoutineState* st, std::coroutine_handle<> h, RoutineWait wait, double seconds) {
    // This is the innermost coroutine, so a routine awaiting another is resumed inside the inner
    // one, not at its root.
    st->resumePoint = h;
    st->wait = wait;
    // ResumeRoutines compares these marks with the current counts, so even a wait of 0 seconds
    // lasts until the next frame.
    st->registeredFrame = m_frameCount;
    st->registeredStep = m_physicsSteps;
    if (wait == RoutineWait::ScaledSeconds)
        st->wakeAt = m_time + seconds;
    else if (wait == RoutineWait::RealSeconds)
        st->wakeAt = m_realTime + seconds;
}

void Runtime::Resume(RoutineState& st) {
    st.running = true;
    st.wait = RoutineWait::None;
    st.resumePoint.resume();
    st.running = false;
    // A routine that suspended without registering a wait has nothing to wake it, so it is
    // finished as well.
    if (st.root.Done() || st.stopRequested || st.wait == RoutineWait::None)
        st.finished = true;
}

// The PhysicsStep pass wakes routines waiting for a physics step; a call with another kind serves
// next-frame waits and both timed waits together.
void Runtime::ResumeRoutines(RoutineWait kind) {
    // Fixed up front, so routines started during the pass are left for a later one. Such a start
    // may reallocate m_routines, but st stays valid because each state has its own allocation.
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& st = *m_routines[i];
        if (st.finished || st.running)
            continue;
        bool due = false;
        if (kind == RoutineWait::PhysicsStep) {
            due = st.wait == RoutineWait::PhysicsStep && m_physicsSteps > st.registeredStep;
        } else if (st.registeredFrame < m_frameCount) {
            switch (st.wait) {
            case RoutineWait::NextFrame:
                due = true;
                break;
            case RoutineWait::ScaledSeconds:
                due = m_time + kTimeEpsilon >= st.wakeAt;
                break;
            case RoutineWait::RealSeconds:
                due = m_realTime + kTimeEpsilon >= st.wakeAt;
                break;
            default:
                break;
            }
        }
        if (due)
            Resume(st);
    }
}

void Runtime::ProcessDelayedDestroys() {
    if (m_delayedDestroys.empty())
        return;
    for (std::size_t i = 0; i < m_delayedDestroys.size();) {
        auto& d = m_delayedDestroys[i];
        SceneObject* obj = d.target.Get();
        if (!obj) {
            m_delayedDestroys.erase(m_delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (m_time + kTimeEpsilon >= d.at) {
            // Erased before Destroy, whose callbacks may add entries and so move the vector's
            // storage.
            m_delayedDestroys.erase(m_delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            Destroy(obj);
            continue;
        }
        ++i;
    }
}

// ---- the frame step -------------------------------------------------------------------------------

void Runtime::RunStarts() {
    if (m_startQueue.empty())
        return;
    // Components enabled by a Start callback land in the emptied queue and get their own Start in
    // the next frame.
    m_startBatch.swap(m_startQueue);
    for (std::size_t i = 0; i < m_startBatch.size(); ++i) {
        Component* c = m_startBatch[i].Get();
        if (!c)
            continue;
        // Cleared even when Start is not called, so a component that is disabled at this moment
        // can queue again when it is next enabled.
        c->m_startQueued = false;
        if (c->m_enabledState && !c->m_started) {
            c->m_started = true;
            c->Start();
        }
    }
    m_startBatch.clear();
}

// The single buffer is reused by each phase to save allocations, so a phase must not begin while
// another is still looping over it.
const std::vector<Component*>& Runtime::PhaseSnapshot() {
    const auto& order = ComponentsInOrder();
    m_phaseSnapshot.assign(order.begin(), order.end());
    return m_phaseSnapshot;
}

template <typename Fn> void Runtime::RunPhase(Fn call) {
    // A copy: callbacks may rebuild the order (creating, destroying, even a lookup), and nothing
    // is freed before the step ends, so every pointer in the copy stays readable.
    const auto& snapshot = PhaseSnapshot();
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        Component* c = snapshot[i];
        // Checked just before the call, so a component that was disabled or destroyed earlier in
        // the same phase is passed over.
        if (Runnable(c) && c->m_started)
            call(*c);
    }
}

void Runtime::RunPhysicsStep() {
    m_inFixedStep = true;
    RunPhase([](Component& c) { c.FixedUpdate(); });
    for (Subsystem* s : m_subsystems)
        s->PhysicsStep(m_fixedDelta);
    m_inFixedStep = false;
    // Raised before the routines resume. A wait begun in FixedUpdate at count 4 sees 5 here and
    // goes on after this same step, while one begun during the resume pass waits for 6.
    ++m_physicsSteps;
    ResumeRoutines(RoutineWait::PhysicsStep);
}

void Runtime::Step(float dt) {
    Step(dt, dt);
}

void Runtime::Step(float dt, float realDt) {
    if (dt < 0.0f)
        dt = 0.0f;
    BusyScope busy(*this);
    ++m_frameCount;
    m_unscaledDelta = dt;
    m_deltaTime = dt * m_timeScale;
    m_time += m_deltaTime;
    m_unscaledTime += dt;
    m_realTime += realDt;
    // Negative means no request. Wake requests last for one frame, so whoever needs one must ask
    // again.
    m_wakeRequest = -1.0;
    AdvanceDecorationBeat(dt);

    // 1. Start
    RunStarts();

    // 2. Physics
    m_fixedAccumulator += m_deltaTime;
    int steps = 0;
    // Game time is saved up across frames so that physics moves in equal steps: 0.05 seconds with
    // a step of 0.02 gives two steps and leaves 0.01 for the next frame.
    while (m_fixedAccumulator + kTimeEpsilon >= m_fixedDelta) {
        m_fixedAccumulator -= m_fixedDelta;
        // With 0.5 seconds saved up and a step of 0.02, ten steps run, and the eleventh pass
        // throws the rest away.
        if (steps++ >= kMaxPhysicsStepsPerFrame) {
            // A very long frame: drop the backlog instead of spiralling.
            m_fixedAccumulator = 0.0;
            break;
        }
        RunPhysicsStep();
    }

    // 3. Input
    for (Subsystem* s : m_subsystems)
        s->Input();

    // 4. Update
    RunPhase([](Component& c) { c.Update(); });

    // 5. Routines and delayed destroys
    ResumeRoutines(RoutineWait::NextFrame);
    ProcessDelayedDestroys();

    // 6. LateUpdate, immediate-mode pass, rendering
    RunPhase([](Component& c) { c.LateUpdate(); });
    for (Subsystem* s : m_subsystems)
        s->BeginGUI();
    RunPhase([](Component& c) { c.OnGUI(); });
    for (Subsystem* s : m_subsystems)
        s->BeforeRender();
    for (Subsystem* s : m_subsystems)
        s->Render();

    // 7. End of frame
    Reclaim();
    for (Subsystem* s : m_subsystems)
        s->EndFrame();
    // Comes last, so no phase is still walking the old scene when it is unloaded.
    if (m_hasPendingScene)
        LoadSceneNow(m_pendingScene);
}

// Tells how long the caller can idle before a step has work to do: the smallest of the pending
// times, 0 for work that is due now, or infinity when nothing is scheduled.
double Runtime::SecondsUntilDue() const {
    if (!m_startQueue.empty() || m_hasPendingScene)
        return 0.0;
    double due = std::numeric_limits<double>::infinity();
    const auto scaled = [this](double gameSeconds) {
        // Turns game time into unscaled time: 2 game seconds at a time scale of 0.5 take 4. At
        // scale 0 they never pass.
        return m_timeScale > 0.0f ? gameSeconds / m_timeScale : std::numeric_limits<double>::infinity();
    };
    for (const auto& r : m_routines) {
        const RoutineState& st = *r;
        if (st.finished)
            continue;
        switch (st.wait) {
        case RoutineWait::NextFrame:
        case RoutineWait::PhysicsStep:
            return 0.0;
        case RoutineWait::ScaledSeconds:
            due = std::min(due, scaled(st.wakeAt - m_time));
            break;
        case RoutineWait::RealSeconds:
            due = std::min(due, st.wakeAt - m_realTime);
            break;
        default:
            break;
        }
    }
    for (const DelayedDestroy& d : m_delayedDestroys)
        if (d.target)
            due = std::min(due, scaled(d.at - m_time));
    if (m_wakeRequest >= 0.0)
        due = std::min(due, m_wakeRequest);
    if (m_decorationAsked)
        due = std::min(due, kDecorationBeat - m_sinceBeat);
    // Overdue entries give negative values, which count as due now.
    return std::max(due, 0.0);
}

// Lets decorations move in beats instead of every frame. Time is saved up until a beat is full and
// then handed out whole for one frame; in the others both deltas are 0. With a beat of 0.05 and
// frames of 0.02, the third frame gets 0.06. Step must set m_deltaTime before calling this.
void Runtime::AdvanceDecorationBeat(float dt) {
    m_decorationAsked = false;
    m_beat = false;
    m_beatDelta = m_unscaledBeatDelta = 0.0f;
    m_beatResting = DecorationResting();
    if (m_beatResting) {
        // A resting decoration stands; it picks up from the next input, not with a leap.
        m_sinceBeat = m_scaledSinceBeat = 0.0;
        return;
    }
    m_sinceBeat += dt;
    m_scaledSinceBeat += m_deltaTime;
    if (m_sinceBeat + kTimeEpsilon < kDecorationBeat)
        return;
    m_beat = true;
    m_beatDelta = static_cast<float>(m_scaledSinceBeat);
    m_unscaledBeatDelta = static_cast<float>(m_sinceBeat);
    m_sinceBeat = m_scaledSinceBeat = 0.0;
}

// Hands beatDelta back unchanged; what matters is the note that something wants to move, which
// makes SecondsUntilDue count the next beat.
float Runtime::DecorationDelta(float beatDelta, bool canMove) {
    if (canMove && !m_beatResting)
        m_decorationAsked = true;
    return beatDelta;
}

void Runtime::RequestWakeIn(double seconds) {
    // Clamped because a negative value would read as "no request". The earliest request wins: 2
    // followed by 0.5 leaves 0.5.
    seconds = std::max(seconds, 0.0);
    m_wakeRequest = m_wakeRequest < 0.0 ? seconds : std::min(m_wakeRequest, seconds);
}

void Runtime::Run(int frames, float dt) {
    for (int i = 0; i < frames && !m_quitRequested; ++i)
        Step(dt);
}

// ---- subsystems -----------------------------------------------------------------------------------

void Runtime::AddSubsystem(Subsystem* s) {
    // Null and repeated registrations are ignored, so a subsystem gets each call once per pass.
    if (!s || std::find(m_subsystems.begin(), m_subsystems.end(), s) != m_subsystems.end())
        return;
    m_subsystems.push_back(s);
    // A stable sort keeps subsystems of equal Order in the sequence they were added.
    std::stable_sort(m_subsystems.begin(), m_subsystems.end(),
                     [](const Subsystem* a, const Subsystem* b) { return a->Order() < b->Order(); });
}

void Runtime::RemoveSubsystem(Subsystem* s) {
    std::erase(m_subsystems, s);
}

void Runtime::Shutdown() {
    if (m_shutDown)
        return;
    // Makes the destructor's call do nothing when Shutdown has already been called.
    m_shutDown = true;
    for (Subsystem* s : m_subsystems)
        s->Shutdown();
}

} // namespace Engine
