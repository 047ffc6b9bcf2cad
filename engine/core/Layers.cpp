/*
 * Keeps the process-wide tag set and the table of 32 layer names, both behind one mutex. Each
 * table is built with its built-in names on first use, and games add to it through Define.
 */
#include "engine/core/Layers.h"

#include <array>
#include <mutex>
#include <set>

namespace Engine {

namespace {
std::mutex g_mutex;

// The transparent comparator lets Exists search by string_view without building a string.
std::set<std::string, std::less<>>& TagSet() {
    static std::set<std::string, std::less<>> tags{"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                                   "MainCamera", "Player",  "GameController"};
    return tags;
}

// An empty string marks a free index; 3 and 6 to 31 start free.
std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

bool Tags::Exists(std::string_view tag) {
    std::lock_guard lock(g_mutex);
    return TagSet().find(tag) != TagSet().end();
}

void Tags::Define(std::string_view tag) {
    std::lock_guard lock(g_mutex);
    TagSet().emplace(tag);
}

int LayerMask::NameToLayer(std::string_view name) {
    std::lock_guard lock(g_mutex);
    const auto& names = LayerNames();
    for (int i = 0; i < 32; ++i)
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name)
            return i;
    // Also the answer for an empty name, since free slots are skipped.
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32)
        return {};
    // The name is returned as a copy, made while the lock is held.
    std::lock_guard lock(g_mutex);
    return LayerNames()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto n : names) {
        // NameToLayer takes the mutex on each call, so it must not be held here: std::mutex is not
        // recursive. "Water" and "UI" give bits 4 and 5, a mask of 48.
        int l = NameToLayer(n);
        if (l >= 0)
            mask |= 1u << l;
    }
    return static_cast<int>(mask);
}

bool LayerMask::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= 32)
        return false;
    std::lock_guard lock(g_mutex);
    auto& slot = LayerNames()[static_cast<std::size_t>(layer)];
    // Repeating the same name for an index succeeds; a different name never replaces the first.
    if (!slot.empty() && slot != name)
        return false;
    slot = std::string(name);
    return true;
}

} // namespace Engine
