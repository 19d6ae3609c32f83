// IrURL: a link button. Pressed, it opens its address in the browser and closes its popup.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <string>

namespace greenrow {

class Button;
class CloseBackButton;

class IrURL : public Component {
public:
    std::string URLAccess;
    Ref<CloseBackButton> CBB;

    void PressButton();

protected:
    void onCreate() override;

private:
    Ref<Button> B;
};

} // namespace greenrow
