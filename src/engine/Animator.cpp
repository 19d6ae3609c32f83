// Animator: latched boolean motions, with optional fall motions.
#include "engine/Animator.hpp"

namespace greenrow {

// Keeps a list of named parameters and times the motions that changes of their booleans start.
// setBool chooses the motion and the point it starts from, then wakes the frame step. onFrame adds
// the frame time to whatever plays, decides at the end of a motion whether it repeats or stops,
// and puts itself to sleep once nothing plays. Setting or defining an unknown name adds it, while
// the getters only look it up and answer false or 0.
void Animator::defineMotion(std::string parameter, float length, Hold hold) {
    Param& p = findOrAdd(parameter);
    p.length = length;
    p.hold = hold;
}

void Animator::defineFallMotion(std::string parameter, float length) {
    findOrAdd(parameter).fallLength = length;
}

Animator::Param& Animator::findOrAdd(std::string_view name) {
    if (Param* p = find(name))
        return *p;
    // Parameters the scene did not define still hold their value; their motion is empty.
    params_.push_back({std::string(name)});
    return params_.back();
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

Animator::ParameterId Animator::parameterId(std::string_view parameter) {
    return static_cast<ParameterId>(&findOrAdd(parameter) - params_.data());
}

void Animator::setBool(std::string_view parameter, bool value) {
    setBool(parameterId(parameter), value);
}

void Animator::setBool(ParameterId parameter, bool value) {
    Param& p = params_[parameter];
    // The progress must be taken before falling is cleared, because progressOf picks the length by
    // that flag. A fall of 0.4 s cut at 0.1 s is a quarter through, so 0.75 is left and a rise of
    // 1 s starts at 0.75 s.
    if (value && !p.value && p.falling) {
        // Opened again while closing: the rise takes over where the fall had got to.
        const float left = 1.0f - progressOf(p);
        p.falling = false;
        p.replay = false;
        p.elapsed = left * p.length;
    } else if (value && !p.value && !p.playing) {
        // Without a fall motion a play runs on after its boolean drops, so raising the boolean
        // again during that play does not restart it.
        p.playing = true;
        p.replay = false;
        p.elapsed = 0.0f;
    } else if (!value && p.value && p.fallLength > 0.0f) {
        // A first play cut short leaves that much less to undo.
        const float left = p.playing && !p.replay && p.length > 0.0f ? 1.0f - progressOf(p) : 0.0f;
        // A repeating or resting motion has already risen fully, so its whole fall plays. A first
        // play cut at 30 percent gives 0.7, so a fall of 0.5 s starts at 0.35 s.
        p.playing = true;
        p.falling = true;
        p.replay = false;
        p.elapsed = left * p.fallLength;
    }
    p.value = value;
    if (p.playing) {
        // Set along with the wake, or onFrame would find the flag false and go straight back to
        // sleep.
        anyPlaying_ = true;
        wakeFrames();
    }
}

bool Animator::getBool(std::string_view parameter) const {
    const Param* p = find(parameter);
    return p != nullptr && p->value;
}

bool Animator::isPlaying(std::string_view parameter) const {
    const Param* p = find(parameter);
    return p != nullptr && p->playing;
}

bool Animator::isFalling(std::string_view parameter) const {
    const Param* p = find(parameter);
    return p != nullptr && p->falling;
}

float Animator::motionTime(std::string_view parameter) const {
    const Param* p = find(parameter);
    return p != nullptr && p->playing ? p->elapsed : 0.0f;
}

float Animator::progressOf(const Param& p) {
    const float length = p.falling ? p.fallLength : p.length;
    // A motion of length 0 reports no progress, which also avoids dividing by zero.
    if (!p.playing || length <= 0.0f)
        return 0.0f;
    return p.elapsed / length;
}

float Animator::motionProgress(std::string_view parameter) const {
    const Param* p = find(parameter);
    return p != nullptr ? progressOf(*p) : 0.0f;
}

std::vector<Animator::ParameterState> Animator::parameters() const {
    std::vector<ParameterState> out;
    out.reserve(params_.size());
    for (const auto& p : params_)
        out.push_back(
            {p.name, p.value, p.playing, progressOf(p), p.playing && p.replay, p.falling});
    return out;
}

void Animator::onFrame() {
    if (!anyPlaying_) {
        sleepFrames(); // until a motion starts
        return;
    }
    anyPlaying_ = false;
    for (auto& p : params_) {
        if (!p.playing)
            continue;
        p.elapsed += frameTime();
        if (p.elapsed >= (p.falling ? p.fallLength : p.length)) {
            if (!p.falling && p.value && p.length > 0.0f && p.hold == Hold::Repeat) {
                // The overshoot is kept so that repeats do not drift: with a length of 1 s, 0.98
                // plus a frame of 0.05 starts the next play at 0.03.
                p.elapsed -= p.length;
                p.replay = true;
            } else {
                // With Hold::Stay the boolean stays true here, so setting it to true again starts
                // nothing until it has been false.
                p.playing = false;
                p.falling = false;
                p.replay = false;
                p.elapsed = 0.0f;
            }
        }
        anyPlaying_ = anyPlaying_ || p.playing;
    }
}

} // namespace greenrow
