// CargueLevel: request, short delay, then one progress update per frame.
#include "ui/CargueLevel.hpp"

#include "engine/NumberText.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/TextLabel.hpp"

#include <algorithm>

namespace greenrow {

void CargueLevel::onCreate() {
    TimeC = 0.1f;
}

void CargueLevel::ChargueLevel(const std::string& Name) {
    if (Active)
        Active->setActive(true);
    ActCargue = true;
    Level = Name;
}

void CargueLevel::onFrame() {
    // The routine runs before the delay is looked at, so a routine started this frame is
    // not polled twice in it.
    if (load_ && !pollLoad())
        load_.reset();
    if (ActCargue) {
        TimeC -= frameTime();
        if (TimeC < 0.0f) {
            LoadScene(Level);
            ActCargue = false;
        }
    }
}

void CargueLevel::LoadScene(const std::string& Name) {
    SceneLoader* loader = services().sceneLoader;
    load_ = loader ? loader->loadScene(Name) : nullptr;
    // Its first pass runs in the frame it is started.
    if (load_ && !pollLoad())
        load_.reset();
}

bool CargueLevel::pollLoad() {
    if (load_->isDone())
        return false;
    if (load_->failed()) {
        // The loader has logged why; the player is back where they were.
        if (Active)
            Active->setActive(false);
        return false;
    }
    showProgress(std::clamp(load_->progress() / 0.9f, 0.0f, 1.0f));
    return true;
}

void CargueLevel::showProgress(float p) {
    // Widened on purpose: the float nearest 0.2 counts as above 0.2, the one nearest 0.7
    // as below 0.7; at exactly 0.5 the picture stays.
    const double wide = p;
    if (img) {
        if (wide < 0.2)
            img->setSprite(s1);
        else if (wide > 0.2 && wide < 0.5)
            img->setSprite(s2);
        else if (wide > 0.5 && wide < 0.7)
            img->setSprite(s3);
        else if (wide > 0.7)
            img->setSprite(s4);
    }
    if (bar)
        bar->setSize(p);
    if (Progreso)
        Progreso->setText(text::formatFloat(p * 100.0f) + "%");
}

} // namespace greenrow
