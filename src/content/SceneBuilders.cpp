// SceneBuilders: one builder per scene, looked up by name.
#include "content/SceneBuilders.hpp"

#include "content/DemoScene.hpp"

#include "engine/Scene.hpp"

#include <array>

namespace greenrow {

namespace {

// Nothing at all: the runner's own tests and a store-only session.
void buildEmpty(Scene&) {}

struct SceneEntry {
    std::string_view name;
    void (*build)(Scene&);
};

constexpr std::array kScenes{
    SceneEntry{"Empty", &buildEmpty},
    SceneEntry{"Demo", &buildDemoScene},
};

const SceneEntry* find(std::string_view name) {
    for (const auto& entry : kScenes)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

} // namespace

bool buildScene(std::string_view name, Scene& scene) {
    const SceneEntry* entry = find(name);
    if (entry == nullptr)
        return false;
    entry->build(scene);
    return true;
}

bool sceneExists(std::string_view name) {
    return find(name) != nullptr;
}

std::vector<std::string_view> sceneNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : kScenes)
        names.push_back(entry.name);
    return names;
}

} // namespace greenrow
