// Experiencia: turns the stored experience into levels. Every frame it reads "Exp" and
// "Nivel", raises the level once the current level's experience is exceeded (2 leaves, a
// sound and an animation), caps the level at 20 and shows the level with its band's title.
#pragma once

#include "engine/Audio.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SaveStore.hpp"
#include "state/Keys.hpp"

#include <cstdint>
#include <string>

namespace greenrow {

class Animator;
class Scrollbar;
class TextLabel;

class Experiencia : public Component {
public:
    Ref<Scrollbar> ExpBar;
    Ref<TextLabel> TextLevel;
    Ref<TextLabel> TextLvGUI;
    ClipRef SoundLevelUp;
    std::int32_t Nivel = 0; // as read this frame
    float Exp = 0.0f;       // as read this frame
    // Titles of the level bands; replaced by the Spanish ones at creation when the game is
    // in Spanish.
    std::string Nivel1;
    std::string Nivel5;
    std::string Nivel10;
    std::string Nivel15;
    std::string NIvel20;
    float NextLevelExp = 0.0f; // experience to exceed to leave the current level
    Ref<Animator> AnimLevelUp; // boolean "new"

private:
    float Tiempo = 0.0f; // level-up display timer
    // Read every frame: their places in the store are remembered.
    StoreKey expKey_{keys::kExp};
    StoreKey nivelKey_{keys::kNivel};

public:
    Ref<AudioSource> Repro; // the shared effect source
    Ref<AudioSource> music;

    // Grants build on this frame's `Exp`, so two grants in one frame count once.
    void AddXp(std::int32_t xp);
    void Add32Xp();
    void resetExp();

    // Leaves paid for each level-up.
    static constexpr std::int32_t kHojasPorNivel = 2;

    // 10 × level × (level + 1), saturated to the 32-bit range.
    static std::int32_t experienceToExceed(std::int32_t level);
    // The band title for `level` (1..4, 5..9, 10..14, 15..19, 20 and up).
    const std::string& titleFor(std::int32_t level) const;

protected:
    void onCreate() override;
    void onFrame() override;
};

} // namespace greenrow
