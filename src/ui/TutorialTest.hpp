// TutorialTest: the first-start tutorial object, gone for good once finished.
#pragma once

#include "engine/Component.hpp"

namespace greenrow {

class TutorialTest : public Component {
public:
    // Stores "tutorialG" and removes the tutorial.
    void FinTutorial();

protected:
    void onCreate() override;
};

} // namespace greenrow
