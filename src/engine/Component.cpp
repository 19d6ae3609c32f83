// Component: access to the owning object and scene, and the kind name for tools.
#include "engine/Component.hpp"

#include "engine/Scene.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace greenrow {

Scene& Component::scene() const {
    return *scene_;
}
Services& Component::services() const {
    return scene_->services();
}
Transform& Component::transform() const {
    return object_->transform();
}
float Component::frameTime() const {
    return scene_->frameTime();
}

void Component::sleepFrames() {
    if (sleeping_ || scene_ == nullptr)
        return;
    sleeping_ = true;
    scene_->frameOrderStale_ = true; // from the next frame: a step now would do nothing
}

void Component::wakeFrames() {
    if (!sleeping_ || scene_ == nullptr)
        return;
    sleeping_ = false;
    scene_->componentWoke();
}

void Component::remove() {
    if (!alive_)
        return;
    markDead();
    scene_->requestDestruction();
}

std::string Component::kindName() const {
    const char* raw = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : raw;
    std::free(demangled);
    if (const auto pos = name.rfind("::"); pos != std::string::npos)
        name = name.substr(pos + 2);
    return name;
}

} // namespace greenrow
