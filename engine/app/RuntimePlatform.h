#pragma once
// The platform the game runs on, fixed when it is compiled.

namespace Engine {

// Phones and tablets, desktops and the browser; Android TV runs as ANDROID_PLAYER.
enum class RuntimePlatform {
    LINUX_PLAYER,
    WINDOWS_PLAYER,
    OSX_PLAYER,
    ANDROID_PLAYER,
    IPHONE_PLAYER,
    TVOS_PLAYER,
    WEBGL_PLAYER,
};

} // namespace Engine
