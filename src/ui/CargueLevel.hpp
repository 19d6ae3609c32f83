// CargueLevel: the scene loading screen. A request shows the screen at once; a tenth of a
// second later the scene loads in the background while the bar, the percentage and one of
// four pictures follow its progress, and the new scene replaces this one when done.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Sprite.hpp"

#include <memory>
#include <string>

namespace greenrow {

class Image;
class SceneLoadOperation;
class SceneObject;
class Scrollbar;
class TextLabel;

class CargueLevel : public Component {
public:
    SpriteRef s1;
    SpriteRef s2;
    SpriteRef s3;
    SpriteRef s4;
    Ref<Image> img;
    Ref<Scrollbar> bar;
    Ref<TextLabel> Progreso;
    Ref<SceneObject> Active;

    void ChargueLevel(const std::string& Name);

    // The screen for a progress of `p` (0..1), as each loading frame shows it.
    void showProgress(float p);

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void LoadScene(const std::string& Name);
    // One pass of the loading routine; false once it has ended.
    bool pollLoad();

    float TimeC = 0.0f;
    bool ActCargue = false;
    std::string Level;
    std::shared_ptr<SceneLoadOperation> load_;
};

} // namespace greenrow
