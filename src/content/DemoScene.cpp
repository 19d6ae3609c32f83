// DemoScene: a pot, a plant template and a status label wired by hand.
#include "content/DemoScene.hpp"

#include "engine/Animator.hpp"
#include "engine/NumberText.hpp"
#include "engine/Scene.hpp"
#include "engine/Template.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "garden/Planta.hpp"

#include <memory>
#include <string>

namespace greenrow {
namespace {

// The build function given to the Template. Planta must be on the returned root, because the
// Plantar button reads it from there without searching the children.
SceneObject& buildPlant(Scene& scene, SceneObject* parent) {
    SceneObject& root = scene.createObject("Berro", parent);
    Planta& planta = root.addComponent<Planta>();
    planta.Nombre = "Berro";
    planta.Seg_Crecer = 40;
    planta.VidaPlanta_Plantada = 100.0f;
    planta.VelConsumoAgua = 10.0f;
    // Negative from the start, which is the condition the Regar button checks before it waters.
    planta.Tiempo = -1.0f;
    planta.FactMultVida = -1.0f;
    planta.ExpPlanta = 8.0f;
    // Pointers to the four fields let one loop create and link the phases: i = 0 makes "Fase1" and
    // fills planta.Fase1. Only that first phase starts active.
    Ref<SceneObject>* fases[] = {&planta.Fase1, &planta.Fase2, &planta.Fase3, &planta.Fase4};
    for (int i = 0; i < 4; ++i) {
        SceneObject& fase = scene.createObject("Fase" + std::to_string(i + 1), &root);
        fase.addComponent<Animator>().defineMotion("regando", 0.8f);
        fase.setActive(i == 0);
        *fases[i] = fase;
    }
    SceneObject& muerta = scene.createObject("Muerta", &root);
    muerta.setActive(false);
    planta.MuertaImg = muerta;
    return root;
}

// Tells the player, in one line, what the demo plant is doing.
class DemoStatus : public Component {
public:
    Ref<SceneObject> holder;
    Ref<TextLabel> label;

protected:
    void onFrame() override {
        if (!label)
            return;
        // Searched afresh on each frame, so the text follows a plant that is added or removed
        // without being told.
        Planta* p = holder ? holder->findInChildren<Planta>() : nullptr;
        if (p == nullptr) {
            label->setText("Empty pot");
            return;
        }
        // "seedling" is the fallback when none of phases 2 to 4 is active. A withered plant skips
        // the phase checks entirely.
        std::string phase = p->Muerta ? "withered" : "seedling";
        if (!p->Muerta) {
            if (p->Fase2 && p->Fase2->activeSelf())
                phase = "growing";
            else if (p->Fase3 && p->Fase3->activeSelf())
                phase = "budding";
            else if (p->Fase4 && p->Fase4->activeSelf())
                phase = "ripe";
        }
        // Total growing time in seconds: 1 minute and 40 seconds give 100, so after 30 seconds of
        // growth 70 are left. The text below stops at 0 when growth runs past the total.
        const float G = static_cast<float>(p->Min_Crecer * 60 + p->Seg_Crecer);
        const float left = G - p->TiempoCrecimiento;
        label->setText(phase + ", " + text::formatFloat(left > 0 ? left : 0.0f) +
                       " s left, water " + text::formatHashZeroDotHash(p->NivelAgua) + ", life " +
                       text::formatHashZeroDotHash(p->VidaPlanta));
    }
};

} // namespace

void buildDemoScene(Scene& scene) {
    // Shared ownership, because the Plantar callback keeps a copy and uses the template long after
    // this function has returned.
    auto plant = std::make_shared<Template>("Berro", buildPlant, scene.services());
    SceneObject& pot = scene.createObject("Maceta (0)");
    SceneObject& holder = scene.createObject("PosPlanta", &pot);

    SceneObject& canvas = scene.createObject("Canvas");
    SceneObject& status = scene.createObject("Estado", &canvas);
    TextLabel& label = status.addComponent<TextLabel>("Empty pot");

    SceneObject& plantar = scene.createObject("Plantar", &canvas);
    Ref<SceneObject> holderRef(holder);
    Scene* s = &scene;
    plantar.addComponent<Button>().onClick().addConfigured([s, holderRef, plant] {
        // One plant per pot: a press does nothing while the holder is gone or already has a Planta
        // below it.
        if (!holderRef || holderRef->findInChildren<Planta>() != nullptr)
            return;
        SceneObject& copy = plant->instantiate(*s, holderRef.get());
        copy.getComponent<Planta>()->PlantarP(0.0f);
    });
    SceneObject& regar = scene.createObject("Regar", &canvas);
    regar.addComponent<Button>().onClick().addConfigured([holderRef] {
        // Does nothing on an empty pot, or while Tiempo is zero or more.
        if (Planta* p = holderRef ? holderRef->findInChildren<Planta>() : nullptr)
            if (p->Tiempo < 0.0f)
                p->Regar();
    });

    DemoStatus& demo = canvas.addComponent<DemoStatus>();
    demo.holder = holder;
    demo.label = label;
}

} // namespace greenrow
