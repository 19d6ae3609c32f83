// HelpButton: the help indicator beside one element. Its indicator shows while help mode
// is on; pressed, it opens the shared help window with its own title and explanation, in
// the language stored when the button was created.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SaveStore.hpp"
#include "state/Keys.hpp"

#include <cstdint>
#include <string>

namespace greenrow {

class SceneObject;
class VentanaHelp;

class HelpButton : public Component {
public:
    Ref<SceneObject> Actived;
    std::string TitleIngles = "¿?";
    std::string titleEsp = "¿?";
    std::string title;
    std::string HelpIngles;
    std::string HelpEspañol;
    std::string HelpInformation;

    void MostrarDatos();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void findVentana();

    Ref<VentanaHelp> Ventana;
    std::uint64_t searchedAt_ = 0; // the scene's structure when the window was last looked for
    StoreKey helpKey_{keys::kHelp};
};

} // namespace greenrow
