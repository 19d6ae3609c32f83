// SceneBuilders: one builder per scene, looked up by name.
#include "content/SceneBuilders.hpp"

#include "content/NurseryScene.hpp"
#include "content/ShellScene.hpp"
#include "engine/Scene.hpp"

#include <array>

namespace greenrow {

namespace {

// Nothing at all: the runner's own tests and a store-only session.
bool buildEmpty(Scene&, const SceneContext&) {
    return true;
}

bool buildNursery(Scene& scene, const SceneContext& context) {
    // Tested before the dereference below, so a missing catalogue returns false with the scene
    // still untouched.
    if (!context.catalog)
        return false;
    // The braces fill NurseryOptions by position, so this order must follow its fields, which
    // differs from SceneContext's order.
    buildNurseryScene(scene, *context.catalog,
                      {context.developerPanel, context.saveTransfer, context.desktop});
    return true;
}

bool buildInicio(Scene& scene, const SceneContext& context) {
    if (!context.catalog)
        return false;
    buildTitleScene(scene, *context.catalog);
    return true;
}

struct SceneEntry {
    std::string_view name;
    bool (*build)(Scene&, const SceneContext&);
};

constexpr std::array kScenes{
    SceneEntry{"Nursery", &buildNursery},
    SceneEntry{"Inicio", &buildInicio},
    SceneEntry{"Empty", &buildEmpty},
};

// Matches exactly, case included: "nursery" gives null. The pointer refers to the static table, so
// it stays valid.
const SceneEntry* find(std::string_view name) {
    for (const auto& entry : kScenes)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

} // namespace

// With a default context "Empty" succeeds, while "Nursery" and "Inicio" return false just as an
// unknown name does.
bool buildScene(std::string_view name, Scene& scene, const SceneContext& context) {
    const SceneEntry* entry = find(name);
    return entry != nullptr && entry->build(scene, context);
}

bool sceneExists(std::string_view name) {
    return find(name) != nullptr;
}

// The views point at string literals in kScenes, so they outlive the returned vector.
std::vector<std::string_view> sceneNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : kScenes)
        names.push_back(entry.name);
    return names;
}

} // namespace greenrow
