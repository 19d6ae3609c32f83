// VentanaHelp: the shared help window. It tags its own object "help" at creation so help
// buttons can find it, and every start begins outside help mode.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <string>

namespace greenrow {

class SceneObject;
class TextLabel;

class VentanaHelp : public Component {
public:
    Ref<TextLabel> Information;
    Ref<TextLabel> title;
    Ref<SceneObject> windownsInfo;

    void MostrarData(const std::string& titleinfo, const std::string& Info);
    // Closes the window and ends help mode.
    void closehelp();

protected:
    void onCreate() override;
};

} // namespace greenrow
