#pragma once
// Tags and named layers. Layers are indices 0..31 with a bit mask per layer. Only the engine's own
// built-in names exist at start; the game defines its tags and layers itself.

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class Tags {
public:
    static bool Exists(std::string_view tag);
    static void Define(std::string_view tag);
};

class LayerMask {
public:
    // Index of a named layer, or -1.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Bit mask with the bits of the named layers that exist.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a free layer index; returns false when the index is taken by another name or out of range.
    static bool Define(int layer, std::string_view name);
    static constexpr int Everything = -1;
};

} // namespace Engine
