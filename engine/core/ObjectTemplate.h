#pragma once
// An object template: a named recipe that Instantiate builds any number of times. The recipe fills
// a fresh root object (components, fields, children); its lifecycle callbacks run only after the
// whole recipe has run. The template's address is its identity (pool buckets key on it).

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class SceneObject;

struct ObjectTemplate {
    std::string name;
    std::function<void(SceneObject&)> build;
    bool active = true;           // whether instances start active
    std::string tag = "Untagged"; // given to every instance before the recipe runs

    ObjectTemplate(std::string n, std::function<void(SceneObject&)> b, bool startActive = true,
                   std::string t = "Untagged")
        : name(std::move(n)), build(std::move(b)), active(startActive), tag(std::move(t)) {}
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

inline TemplateRef MakeTemplate(std::string name, std::function<void(SceneObject&)> build, bool active = true,
                                std::string tag = "Untagged") {
    return std::make_shared<const ObjectTemplate>(std::move(name), std::move(build), active, std::move(tag));
}

} // namespace Engine
