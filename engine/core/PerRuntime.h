#pragma once
// PerRuntime<T>: the live instances of a service that binds itself to one runtime (a physics
// world, the input system). Of(runtime) is the newest one bound to it; Current() the one of the
// current runtime. Main thread only.

#include "engine/core/Runtime.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {

template <typename T> class PerRuntime {
public:
    static void Add(T* instance, const Runtime& runtime) { List().emplace_back(instance, &runtime); }
    static void Remove(const T* instance) {
        std::erase_if(List(), [instance](const Entry& e) { return e.first == instance; });
    }
    static T* Of(const Runtime& runtime) {
        const auto& list = List();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (it->second == &runtime)
                return it->first;
        return nullptr;
    }
    static T* Current() {
        const Runtime* rt = Runtime::CurrentOrNull();
        return rt ? Of(*rt) : nullptr;
    }

private:
    using Entry = std::pair<T*, const Runtime*>;
    static std::vector<Entry>& List() {
        static std::vector<Entry> list;
        return list;
    }
};

} // namespace Engine
