// Animator: named boolean parameters driving motions of fixed length. A boolean that turns
// true, even for a single frame, starts its motion, which then plays its whole length; a
// motion whose boolean is still true at its end plays again, unless it is defined to stay
// at its end. A parameter may also have a fall motion, played when its boolean turns false
// (a closing motion).
#pragma once

#include "engine/Component.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace greenrow {

class Animator final : public Component {
public:
    // What a motion does when it ends with its boolean still true.
    enum class Hold { Repeat, Stay };
    // A motion started by the boolean `parameter`, lasting `length` seconds. With Hold::Stay
    // it plays once and then rests until the boolean falls and rises again.
    void defineMotion(std::string parameter, float length, Hold hold = Hold::Repeat);
    // A motion of `length` seconds played when the boolean turns false; while it plays the
    // parameter counts as playing (isFalling tells the two apart). A fall cuts the first
    // play of the rising motion short and a rise cuts a fall short; either starts as far
    // into its own motion as the one cut short had still to go, so a reversal carries on
    // from where it was.
    void defineFallMotion(std::string parameter, float length);

    void setBool(std::string_view parameter, bool value);
    bool getBool(std::string_view parameter) const;
    // A parameter's place, for a caller that sets it often by a fixed name: defined (as
    // setBool would) when missing, and valid for the animator's life.
    using ParameterId = std::size_t;
    ParameterId parameterId(std::string_view parameter);
    void setBool(ParameterId parameter, bool value);

    // The rising or the fall motion plays.
    bool isPlaying(std::string_view parameter) const;
    bool isFalling(std::string_view parameter) const;
    // Seconds into the current play of the motion (either one); 0 when none plays.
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
        bool falling = false; // the play is the fall motion
    };
    // Every parameter, in the order they were first defined or set.
    std::vector<ParameterState> parameters() const;

protected:
    void onFrame() override;

private:
    struct Param {
        std::string name;
        float length = 0.0f;
        float fallLength = 0.0f; // 0: no fall motion
        Hold hold = Hold::Repeat;
        float elapsed = 0.0f;
        bool value = false;
        bool playing = false;
        bool replay = false;
        bool falling = false;
    };
    static float progressOf(const Param& p);
    Param* find(std::string_view name);
    Param& findOrAdd(std::string_view name);
    const Param* find(std::string_view name) const;
    std::vector<Param> params_;
    // Some motion may be playing: a frame with none plays leaves the parameters untouched.
    bool anyPlaying_ = false;
};

} // namespace greenrow
