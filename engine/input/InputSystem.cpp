/*
 * SDL events become one frame's worth of input state here. ProcessEvent stores events and tracks
 * where the pointer will end up; nothing a query reads changes until Input() applies the queue in
 * arrival order. Input() then eases the keyboard axes from the resulting key state. Named axes and
 * buttons are computed on demand from keys, pointer buttons and controllers, so they hold no state
 * beyond the eased values. The m_consumed flag blanks the queries until the next Input().
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Bits of m_pointerSources. They must stay distinct powers of two, because both can be set at
// once.
constexpr unsigned kMouseSource = 1u;
constexpr unsigned kFingerSource = 2u;
constexpr float kAxisSensitivity = 3.0f; // units per second towards a held key
constexpr float kAxisGravity = 3.0f;     // units per second back to rest
constexpr float kStickDeadZone = 0.19f;
// Key() returns a reference, so its "nothing pressed" answer needs an object that outlives the
// call.
const InputSystem::ButtonState kNoButton{};

// Maps SDL's button numbers to indices of m_mouse. SDL counts left, middle, right, while here
// right is 1 and middle 2, so subtracting one would swap them. Other buttons give -1, which Apply
// ignores.
int MouseIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Lands exactly on the target instead of overshooting: from 0.97 towards 1 with a step of 0.06 it
// returns 1, not 1.03. Expects a step of zero or more.
float MoveTowards(float value, float target, float step) {
    if (std::abs(target - value) <= step)
        return target;
    return value + (target > value ? step : -step);
}

// Rescales what lies beyond the dead zone to 0..1, so the value grows from 0 at the edge instead
// of jumping to 0.19. A deflection of 0.595 gives (0.595 - 0.19) / 0.81 = 0.5; the sign is put
// back at the end.
float DeadZoned(float v) {
    const float a = std::abs(v);
    if (a <= kStickDeadZone)
        return 0.0f;
    const float scaled = std::min(1.0f, (a - kStickDeadZone) / (1.0f - kStickDeadZone));
    return v < 0.0f ? -scaled : scaled;
}

// Compares magnitudes but returns the signed value. On a tie the first argument wins, so the
// argument order matters when 1 meets -1.
float Larger(float a, float b) {
    return std::abs(a) >= std::abs(b) ? a : b;
}

// Each flag is ORed on its own, starting from a state with all three false.
void Merge(InputSystem::ButtonState& into, const InputSystem::ButtonState& s) {
    into.held = into.held || s.held;
    into.down = into.down || s.down;
    into.up = into.up || s.up;
}
} // namespace

InputSystem::InputSystem(Runtime& runtime) : m_runtime(runtime), m_pointerEvents(*this) {
    // Clearing the queue keeps its capacity, so frames with up to 64 events need no allocation.
    m_queue.reserve(64);
    PerRuntime<InputSystem>::Add(this, m_runtime);
    m_runtime.AddSubsystem(this);
    m_runtime.AddSubsystem(&m_pointerEvents);
}

// Undoes the constructor's registrations in reverse order. Shutdown may have run before; its
// second pass then finds no controllers and a cleared flag.
InputSystem::~InputSystem() {
    if (m_sink)
        *m_sink = nullptr; // a target that outlives us forwards to nothing
    Shutdown();
    m_runtime.RemoveSubsystem(&m_pointerEvents);
    m_runtime.RemoveSubsystem(this);
    PerRuntime<InputSystem>::Remove(this);
}

InputSystem* InputSystem::Of(const Runtime& runtime) {
    return PerRuntime<InputSystem>::Of(runtime);
}

InputSystem* InputSystem::Current() {
    return PerRuntime<InputSystem>::Current();
}

// Handles are closed before SDL's controller subsystem quits, since they belong to it. Scripted
// controllers have no handle and are just dropped. The quit runs only if EnableControllers
// succeeded, which keeps SDL's count of inits and quits balanced.
void InputSystem::Shutdown() {
    for (Controller& c : m_controllers)
        if (c.handle)
            SDL_GameControllerClose(c.handle);
    m_controllers.clear();
    if (m_controllersEnabled) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        m_controllersEnabled = false;
    }
}

// The listener captures the shared m_sink rather than `this`. The pointer inside it can then be
// cleared once for all targets, while the shared ownership keeps the cell itself alive for
// listeners that remain.
void InputSystem::ListenTo(RenderTarget& target) {
    if (!m_sink)
        m_sink = std::make_shared<InputSystem*>(this);
    target.AddEventListener([sink = m_sink](const SDL_Event& e) {
        if (*sink)
            (*sink)->ProcessEvent(e);
    });
}

bool InputSystem::EnableControllers() {
    // Repeated calls must not init again, because Shutdown quits the subsystem just once.
    if (m_controllersEnabled)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Game controllers are unavailable: ") + SDL_GetError());
        return false;
    }
    m_controllersEnabled = true;
    return true;
}

// ---- events ---------------------------------------------------------------------------------------

void InputSystem::ProcessEvent(const SDL_Event& e) {
    m_queue.push_back(e);
    // Follows the pointer ahead of Apply, so scripted code can release a button at a position that
    // is still waiting in the queue. m_pointer itself stays put, so queries keep the position of
    // the last input phase.
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            m_queuedPointer = FromWindow(e.motion.windowID, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID)
            m_queuedPointer = FromWindow(e.button.windowID, e.button.x, e.button.y);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
            m_queuedPointer = FromTouch(e.tfinger.x, e.tfinger.y);
        break;
    default:
        break;
    }
}

// The order matters. Capture flags go first, because KeyboardAxis below reads through GetKey and
// would see nothing while m_consumed is set. Edge flags go before the queue is applied, or the new
// presses would be wiped. A press and release in the same batch leaves held false but both down
// and up true, so a quick tap is still noticed.
void InputSystem::Input() {
    m_capturedByUI = false;
    m_consumed = false;
    for (auto& k : m_keys)
        k.NewFrame();
    for (auto& b : m_mouse)
        b.NewFrame();
    for (Controller& c : m_controllers)
        for (auto& b : c.buttons)
            b.NewFrame();
    m_wheel = Vec2(0.0f);

    for (std::size_t i = 0; i < m_queue.size(); ++i)
        Apply(m_queue[i]);
    m_queue.clear();

    // Easing runs after the queue, so a key pressed this frame already moves the axis.
    const float dt = m_runtime.UnscaledDeltaTime();
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        float& s = m_smoothed[static_cast<std::size_t>(axis)];
        const float target = KeyboardAxis(axis);
        // With s at 0.8 and the opposite key now held, s drops to 0 and then steps to -0.06 for a
        // dt of 0.02, rather than spending several frames crossing back.
        if (target != 0.0f && s != 0.0f && (target > 0.0f) != (s > 0.0f))
            s = 0.0f; // reversing starts from rest
        // At 3 units per second a held key takes a third of a second to go from 0 to 1.
        s = MoveTowards(s, target, (target != 0.0f ? kAxisSensitivity : kAxisGravity) * dt);
    }
}

// Example: an 800x600 point window with a 1600x1200 screen has scale 2, so point (100, 50) becomes
// x = 200 and y = 1200 - 100 = 1100. An id of 0, an id SDL does not know or a window with an empty
// side leaves the scale at 1.
Vec2 InputSystem::FromWindow(Uint32 windowId, int x, int y) const {
    float scaleX = 1.0f, scaleY = 1.0f;
    if (windowId != 0)
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
            int points = 0, pointsHigh = 0;
            SDL_GetWindowSize(window, &points, &pointsHigh);
            if (points > 0 && pointsHigh > 0) {
                scaleX = static_cast<float>(Screen::Width()) / static_cast<float>(points);
                scaleY = static_cast<float>(Screen::Height()) / static_cast<float>(pointsHigh);
            }
        }
    return {static_cast<float>(x) * scaleX,
            static_cast<float>(Screen::Height()) - static_cast<float>(y) * scaleY};
}

// SDL gives touch positions as fractions of the window from the top-left, so no window lookup is
// needed. On a 1600x1200 screen (0.25, 0.25) becomes (400, 900).
Vec2 InputSystem::FromTouch(float x, float y) const {
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

// Button 0 is shared by mouse and finger. If one already holds it, Press changes nothing and no
// second "down" is reported.
void InputSystem::PressPointer(unsigned source) {
    m_pointerSources |= source;
    m_mouse[0].Press();
}

// Button 0 goes up when its last holder lets go. With both bits set (3), releasing the mouse
// leaves 2 and the button stays held; releasing the finger then gives 0.
void InputSystem::ReleasePointer(unsigned source) {
    m_pointerSources &= ~source;
    if (m_pointerSources == 0)
        m_mouse[0].Release();
}

// Applies one event to the state. It runs from Input() after the edge flags are cleared, so each
// Press or Release here counts for the current frame.
void InputSystem::Apply(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is not a new press. Keys without a KeyCode are dropped below, so the index
        // into m_keys comes from a real code.
        if (e.key.repeat)
            break;
        const KeyCode k = KeyFromSdl(e.key.keysym.sym);
        if (k == KeyCode::None)
            break;
        auto& state = m_keys[static_cast<std::size_t>(k)];
        if (e.type == SDL_KEYDOWN)
            state.Press();
        else
            state.Release();
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            m_pointer = FromWindow(e.motion.windowID, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID)
            break; // the finger itself is counted
        // The pointer moves before the button changes, so the press belongs to the place where it
        // happened even without a motion event before it.
        m_pointer = FromWindow(e.button.windowID, e.button.x, e.button.y);
        const int index = MouseIndex(e.button.button);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // The primary button goes through the source bits because a finger may hold it too; right
        // and middle have no other source.
        if (index == 0)
            down ? PressPointer(kMouseSource) : ReleasePointer(kMouseSource);
        else if (index > 0)
            down ? m_mouse[static_cast<std::size_t>(index)].Press()
                 : m_mouse[static_cast<std::size_t>(index)].Release();
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            break;
        // SDL reports flipped ("natural") scrolling with the sign reversed, and -1 undoes that.
        // Several wheel events in one frame add up.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        m_wheel += Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
        break;
    }
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || m_hasFinger)
            break; // a touch made from the mouse, or a second finger
        m_hasFinger = true;
        m_finger = e.tfinger.fingerId;
        m_pointer = FromTouch(e.tfinger.x, e.tfinger.y);
        PressPointer(kFingerSource);
        break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // Only the finger that took the pointer may move or release it. When it lifts, another
        // finger still on the screen does not take over; that needs a new finger-down event.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !m_hasFinger || e.tfinger.fingerId != m_finger)
            break;
        m_pointer = FromTouch(e.tfinger.x, e.tfinger.y);
        if (e.type == SDL_FINGERUP) {
            m_hasFinger = false;
            ReleasePointer(kFingerSource);
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        AddController(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        RemoveController(e.cdevice.which);
        break;
    // The raw range is -32768..32767, so full negative deflection divides to slightly below -1 and
    // is clamped. The index is checked because it comes from the event.
    case SDL_CONTROLLERAXISMOTION:
        if (Controller* c = FindController(e.caxis.which))
            if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
                c->axes[e.caxis.axis] = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Controller* c = FindController(e.cbutton.which))
            if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
                auto& b = c->buttons[e.cbutton.button];
                e.type == SDL_CONTROLLERBUTTONDOWN ? b.Press() : b.Release();
            }
        break;
    default:
        break;
    }
}

// ---- controllers ----------------------------------------------------------------------------------

SDL_JoystickID InputSystem::AddScriptedController(std::string name) {
    // Scripted ids start far above device indices, so AddController can tell the two apart. The
    // name waits in m_scriptedControllers until the matching "added" event is applied.
    const SDL_JoystickID id = m_nextScriptedId++;
    m_scriptedControllers.emplace_back(id, std::move(name));
    return id;
}

// The returned pointer goes into m_controllers and is valid only until a controller is added or
// removed.
InputSystem::Controller* InputSystem::FindController(SDL_JoystickID id) {
    for (Controller& c : m_controllers)
        if (c.id == id)
            return &c;
    return nullptr;
}

void InputSystem::AddController(int which) {
    // A pending scripted id is looked for first. The name is moved out before the erase destroys
    // its entry, and the return follows because the erase invalidates the iterator.
    for (auto it = m_scriptedControllers.begin(); it != m_scriptedControllers.end(); ++it)
        if (it->first == which) {
            Controller c;
            c.id = it->first;
            c.name = std::move(it->second);
            m_scriptedControllers.erase(it);
            m_controllers.push_back(std::move(c));
            return;
        }
    // A real device: `which` is its device index.
    SDL_GameController* handle = SDL_GameControllerOpen(which);
    if (!handle) {
        Log::Warning("Game controller " + std::to_string(which) + " could not be opened: " + SDL_GetError());
        return;
    }
    // Axis, button and removal events carry the instance id, not the device index, so this is the
    // id to store.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    if (FindController(id)) {
        // Opening an open device again raises SDL's reference count, and this close takes that
        // extra reference back; the first handle stays usable.
        SDL_GameControllerClose(handle); // already open (SDL reports devices present at start-up too)
        return;
    }
    Controller c;
    c.id = id;
    const char* name = SDL_GameControllerName(handle);
    // SDL may have no name for the device, and a std::string must not be built from null.
    c.name = name ? name : "";
    c.handle = handle;
    m_controllers.push_back(std::move(c));
}

// Takes an instance or scripted id. Unknown ids are ignored, and erasing keeps the others in
// connection order.
void InputSystem::RemoveController(SDL_JoystickID id) {
    auto it = std::find_if(m_controllers.begin(), m_controllers.end(),
                           [&](const Controller& c) { return c.id == id; });
    if (it == m_controllers.end())
        return;
    if (it->handle)
        SDL_GameControllerClose(it->handle);
    m_controllers.erase(it);
}

std::vector<std::string> InputSystem::GetJoystickNames() const {
    std::vector<std::string> names;
    names.reserve(m_controllers.size());
    for (const Controller& c : m_controllers)
        names.push_back(c.name);
    return names;
}

// ---- queries --------------------------------------------------------------------------------------

const InputSystem::ButtonState& InputSystem::Key(KeyCode key) const {
    // A negative code turns into a huge unsigned index, so the one upper bound check covers both
    // ends.
    const auto i = static_cast<std::size_t>(key);
    return m_consumed || key == KeyCode::None || i >= m_keys.size() ? kNoButton : m_keys[i];
}

// The range check comes before the array access, so button numbers outside 0..2 read as not
// pressed.
bool InputSystem::GetMouseButton(int button) const {
    return !m_consumed && button >= 0 && button < 3 && m_mouse[static_cast<std::size_t>(button)].held;
}
bool InputSystem::GetMouseButtonDown(int button) const {
    return !m_consumed && button >= 0 && button < 3 && m_mouse[static_cast<std::size_t>(button)].down;
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return !m_consumed && button >= 0 && button < 3 && m_mouse[static_cast<std::size_t>(button)].up;
}

// Matching is exact and case-sensitive. Callers must reject Unknown before indexing m_smoothed,
// which has room for two axes.
InputSystem::Axis InputSystem::AxisNamed(std::string_view name) {
    if (name == "Horizontal")
        return Axis::Horizontal;
    if (name == "Vertical")
        return Axis::Vertical;
    return Axis::Unknown;
}

InputSystem::VirtualButton InputSystem::ButtonNamed(std::string_view name) {
    if (name == "Fire1")
        return VirtualButton::Fire1;
    if (name == "Submit")
        return VirtualButton::Submit;
    if (name == "Cancel")
        return VirtualButton::Cancel;
    return VirtualButton::Unknown;
}

// Opposite keys cancel to 0, and two keys for the same side count once: D with the right arrow is
// still 1. GetKey makes a consumed frame read 0.
float InputSystem::KeyboardAxis(Axis axis) const {
    const bool horizontal = axis == Axis::Horizontal;
    const bool plus = horizontal ? GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)
                                 : GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W);
    const bool minus = horizontal ? GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A)
                                  : GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S);
    return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
}

// The strongest input of all controllers wins, not their sum. A stick at 0.5 after the dead zone
// loses to a held d-pad left, giving -1. On ties the d-pad beats the stick, and an earlier
// controller beats a later one.
float InputSystem::ControllerAxis(Axis axis) const {
    float value = 0.0f;
    if (m_consumed)
        return value;
    for (const Controller& c : m_controllers) {
        float stick, pad;
        if (axis == Axis::Horizontal) {
            stick = DeadZoned(c.axes[SDL_CONTROLLER_AXIS_LEFTX]);
            pad = (c.buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT].held ? 1.0f : 0.0f) -
                  (c.buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT].held ? 1.0f : 0.0f);
        } else {
            stick = -DeadZoned(c.axes[SDL_CONTROLLER_AXIS_LEFTY]); // SDL's y grows downwards
            pad = (c.buttons[SDL_CONTROLLER_BUTTON_DPAD_UP].held ? 1.0f : 0.0f) -
                  (c.buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN].held ? 1.0f : 0.0f);
        }
        value = Larger(value, Larger(pad, stick));
    }
    return value;
}

InputSystem::Axis InputSystem::CheckedAxis(std::string_view name) const {
    const Axis axis = AxisNamed(name);
    if (axis == Axis::Unknown)
        Log::Error("Input axis '" + std::string(name) + "' is not set up");
    return axis;
}

float InputSystem::GetAxis(std::string_view name) const {
    const Axis axis = CheckedAxis(name);
    if (axis == Axis::Unknown)
        return 0.0f;
    // m_smoothed carries over between frames and knows nothing of m_consumed, so it needs this
    // check. GetAxisRaw does without, since both of its parts already read 0.
    if (m_consumed)
        return 0.0f;
    return Larger(m_smoothed[static_cast<std::size_t>(axis)], ControllerAxis(axis));
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    const Axis axis = CheckedAxis(name);
    if (axis == Axis::Unknown)
        return 0.0f;
    return Larger(KeyboardAxis(axis), ControllerAxis(axis));
}

float InputSystem::GetControllerAxis(std::string_view name) const {
    const Axis axis = CheckedAxis(name);
    if (axis == Axis::Unknown)
        return 0.0f;
    return ControllerAxis(axis);
}

// Builds a fresh state for a named button. The early return is needed because m_mouse and the
// controller buttons are read directly, without the check that Key() makes.
InputSystem::ButtonState InputSystem::Combined(VirtualButton button) const {
    ButtonState s;
    if (m_consumed)
        return s;
    // A serves Fire1 and Submit; Cancel switches to B. Unknown returns before the controllers are
    // merged, so it never picks up A.
    SDL_GameControllerButton pad = SDL_CONTROLLER_BUTTON_A;
    switch (button) {
    case VirtualButton::Fire1:
        Merge(s, m_mouse[0]);
        Merge(s, Key(KeyCode::LeftControl));
        break;
    case VirtualButton::Submit:
        Merge(s, Key(KeyCode::Return));
        Merge(s, Key(KeyCode::KeypadEnter));
        Merge(s, Key(KeyCode::Space));
        break;
    case VirtualButton::Cancel:
        Merge(s, Key(KeyCode::Escape));
        pad = SDL_CONTROLLER_BUTTON_B;
        break;
    case VirtualButton::Unknown:
        return s;
    }
    for (const Controller& c : m_controllers)
        Merge(s, c.buttons[pad]);
    return s;
}

// An unknown name logs an error on every call and reads as not pressed; the two functions below do
// the same for the edge flags.
bool InputSystem::GetButton(std::string_view name) const {
    const VirtualButton b = ButtonNamed(name);
    if (b == VirtualButton::Unknown) {
        Log::Error("Input button '" + std::string(name) + "' is not set up");
        return false;
    }
    return Combined(b).held;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    const VirtualButton b = ButtonNamed(name);
    if (b == VirtualButton::Unknown) {
        Log::Error("Input button '" + std::string(name) + "' is not set up");
        return false;
    }
    return Combined(b).down;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    const VirtualButton b = ButtonNamed(name);
    if (b == VirtualButton::Unknown) {
        Log::Error("Input button '" + std::string(name) + "' is not set up");
        return false;
    }
    return Combined(b).up;
}

} // namespace Engine
