/*
 * Translates between SDL key codes and KeyCode: letters and digits by their offset in a run, the
 * rest by searching a small table. Several SDL keys can share one code, so going there and back
 * may give a different SDL key.
 */
#include "engine/input/KeyCode.h"

namespace Engine {

namespace {
struct KeyPair {
    KeyCode code;
    SDL_Keycode sdl;
};

// The first entry of a code is the key scripted input presses for it.
constexpr KeyPair kNamedKeys[] = {
    {KeyCode::Escape, SDLK_ESCAPE},       {KeyCode::Escape, SDLK_AC_BACK},
    {KeyCode::Menu, SDLK_MENU},           {KeyCode::Menu, SDLK_APPLICATION},
    {KeyCode::Return, SDLK_RETURN},       {KeyCode::KeypadEnter, SDLK_KP_ENTER},
    {KeyCode::Space, SDLK_SPACE},         {KeyCode::Tab, SDLK_TAB},
    {KeyCode::Backspace, SDLK_BACKSPACE}, {KeyCode::UpArrow, SDLK_UP},
    {KeyCode::DownArrow, SDLK_DOWN},      {KeyCode::LeftArrow, SDLK_LEFT},
    {KeyCode::RightArrow, SDLK_RIGHT},    {KeyCode::LeftControl, SDLK_LCTRL},
    {KeyCode::RightControl, SDLK_RCTRL},  {KeyCode::LeftShift, SDLK_LSHIFT},
    {KeyCode::RightShift, SDLK_RSHIFT},   {KeyCode::LeftAlt, SDLK_LALT},
    {KeyCode::RightAlt, SDLK_RALT},
};
} // namespace

KeyCode KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    for (const KeyPair& p : kNamedKeys)
        if (p.sdl == key)
            return p.code;
    return KeyCode::None;
}

SDL_Keycode SdlFromKey(KeyCode key) {
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
        return SDLK_a + (k - static_cast<int>(KeyCode::A));
    if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
        return SDLK_0 + (k - static_cast<int>(KeyCode::Alpha0));
    // Stops at the first match, so the table order matters: Escape gives SDLK_ESCAPE, not
    // SDLK_AC_BACK.
    for (const KeyPair& p : kNamedKeys)
        if (p.code == key)
            return p.sdl;
    return SDLK_UNKNOWN;
}

} // namespace Engine
