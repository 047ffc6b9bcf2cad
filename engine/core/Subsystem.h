#pragma once
// A part of the engine that the frame step calls at fixed points (physics, input, rendering, prefs).
// Subsystems are called in ascending Order(); the Runtime does not own them.

namespace Engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual int Order() const { return 0; }

    // Step 2, once per physics step, after FixedUpdate: advance the world and deliver callbacks.
    virtual void PhysicsStep(float /*fixedDt*/) {}
    // Step 3: poll the platform and deliver pointer events.
    virtual void Input() {}
    // Step 6, after LateUpdate and before OnGUI of components.
    virtual void BeginGUI() {}
    // Step 6, after OnGUI and before any subsystem draws: what must be done before the player sees
    // the frame (saving the progress it shows).
    virtual void BeforeRender() {}
    // Step 6, after BeforeRender: draw the frame.
    virtual void Render() {}
    // Step 7: after destroyed objects are reclaimed (flush prefs, ...).
    virtual void EndFrame() {}
    // Before a scene's objects are destroyed by a scene load, and after the new scene was built.
    virtual void SceneUnloading() {}
    virtual void SceneLoaded() {}
    // Once, when the runtime shuts down.
    virtual void Shutdown() {}
};

} // namespace Engine
