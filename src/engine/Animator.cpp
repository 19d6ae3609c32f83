// Animator: latched boolean motions.
#include "engine/Animator.hpp"

namespace greenrow {

void Animator::defineMotion(std::string parameter, float length) {
    if (Param* p = find(parameter)) {
        p->length = length;
        return;
    }
    params_.push_back({std::move(parameter), length});
}

Animator::Param* Animator::find(std::string_view name) {
    for (auto& p : params_)
        if (p.name == name)
            return &p;
    return nullptr;
}

const Animator::Param* Animator::find(std::string_view name) const {
    for (const auto& p : params_)
        if (p.name == name)
            return &p;
    return nullptr;
}

void Animator::setBool(std::string_view parameter, bool value) {
    Param* p = find(parameter);
    if (p == nullptr) {
        // Parameters the scene did not define still hold their value; their motion is empty.
        params_.push_back({std::string(parameter), 0.0f});
        p = &params_.back();
    }
    if (value && !p->value && !p->playing) {
        p->playing = true;
        p->replay = false;
        p->elapsed = 0.0f;
    }
    p->value = value;
}

bool Animator::getBool(std::string_view parameter) const {
    const Param* p = find(parameter);
    return p != nullptr && p->value;
}

bool Animator::isPlaying(std::string_view parameter) const {
    const Param* p = find(parameter);
    return p != nullptr && p->playing;
}

float Animator::motionTime(std::string_view parameter) const {
    const Param* p = find(parameter);
    return p != nullptr && p->playing ? p->elapsed : 0.0f;
}

float Animator::progressOf(const Param& p) {
    if (!p.playing || p.length <= 0.0f)
        return 0.0f;
    return p.elapsed / p.length;
}

float Animator::motionProgress(std::string_view parameter) const {
    const Param* p = find(parameter);
    return p != nullptr ? progressOf(*p) : 0.0f;
}

std::vector<Animator::ParameterState> Animator::parameters() const {
    std::vector<ParameterState> out;
    out.reserve(params_.size());
    for (const auto& p : params_)
        out.push_back({p.name, p.value, p.playing, progressOf(p), p.playing && p.replay});
    return out;
}

void Animator::onFrame() {
    const float dt = frameTime();
    for (auto& p : params_) {
        if (!p.playing)
            continue;
        p.elapsed += dt;
        if (p.elapsed >= p.length) {
            if (p.value && p.length > 0.0f) {
                p.elapsed -= p.length;
                p.replay = true;
            } else {
                p.playing = false;
                p.replay = false;
                p.elapsed = 0.0f;
            }
        }
    }
}

} // namespace greenrow
