#pragma once
// Keys the game reads. The Android back key reads as Escape; the Android menu key (SDLK_MENU) and
// the keyboard's application key read as Menu.

#include <SDL_keycode.h>

namespace Engine {

enum class KeyCode {
    None,
    Escape,
    Menu,
    Return,
    KeypadEnter,
    Space,
    Tab,
    Backspace,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftControl,
    RightControl,
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

// KeyCode::None for keys the game does not read.
KeyCode KeyFromSdl(SDL_Keycode key);
// The SDL key that produces the code (SDLK_UNKNOWN for None).
SDL_Keycode SdlFromKey(KeyCode key);

} // namespace Engine
