// Animator: named boolean parameters driving motions of fixed length. A boolean that turns
// true, even for a single frame, starts its motion, which then plays its whole length; a
// motion whose boolean is still true at its end plays again.
#pragma once

#include "engine/Component.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace greenrow {

class Animator : public Component {
public:
    // A motion started by the boolean `parameter`, lasting `length` seconds.
    void defineMotion(std::string parameter, float length);

    void setBool(std::string_view parameter, bool value);
    bool getBool(std::string_view parameter) const;

    bool isPlaying(std::string_view parameter) const;
    // Seconds into the current play of the motion; 0 when it is not playing.
    float motionTime(std::string_view parameter) const;
    // 0..1 through the current play (the platform draws from it).
    float motionProgress(std::string_view parameter) const;

    // One parameter as the platform draws it. `replay` marks a play that began again
    // because the boolean was still true at the end of the last one, so a pop-in shows
    // once, not on every repeat.
    struct ParameterState {
        std::string_view name; // valid while the animator lives and defines no new parameter
        bool value = false;
        bool playing = false;
        float progress = 0.0f; // as motionProgress
        bool replay = false;
    };
    // Every parameter, in the order they were first defined or set.
    std::vector<ParameterState> parameters() const;

protected:
    void onFrame() override;

private:
    struct Param {
        std::string name;
        float length = 0.0f;
        float elapsed = 0.0f;
        bool value = false;
        bool playing = false;
        bool replay = false;
    };
    static float progressOf(const Param& p);
    Param* find(std::string_view name);
    const Param* find(std::string_view name) const;
    std::vector<Param> params_;
};

} // namespace greenrow
