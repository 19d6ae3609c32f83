// GardenTemplates: plant kinds and particle effects as templates.
#include "content/GardenTemplates.hpp"

#include "content/Catalog.hpp"
#include "content/SpriteBank.hpp"
#include "engine/Animator.hpp"
#include "engine/NumberText.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "garden/Planta.hpp"

#include <string>

namespace greenrow {
namespace {

// Plant pictures stand on the pot's rim: their centre is half their height above it.
constexpr float kPlantSize = kPlantPictureSize;
// A watering sway: long enough to be seen after a one-frame pulse.
constexpr float kRegandoLength = 0.9f;

// Adds one plant picture as a child of `parent`. Lifting the centre by half of 2.8, so 1.4, puts
// the picture's bottom edge at the parent's origin. The new object is returned so that the caller
// can add more to it, as the phases do with their Animator.
SceneObject& picture(Scene& scene, const std::string& name, SceneObject& parent, SpriteRef sprite,
                     bool active) {
    SceneObject& o = scene.createObject(name, &parent);
    o.transform().setLocalPosition({0.0f, kPlantSize / 2.0f, 0.0f});
    o.addComponent<SpriteRenderer>().setSprite(std::move(sprite));
    o.setActive(active);
    return o;
}

} // namespace

// Sprites are fetched once here and the build step only copies the references, so every plant of a
// kind shares the same pictures.
std::shared_ptr<const Template> makePlantTemplate(const PlantKind& kind, SpriteBank& sprites,
                                                  const Services& services) {
    // The template keeps its own copy of what it needs: it outlives the catalogue's load.
    const PlantKind k = kind;
    // A phase with an empty picture name keeps its default SpriteRef, and its child object is
    // still created below.
    std::array<SpriteRef, 4> phases;
    for (std::size_t i = 0; i < 4; ++i)
        if (!k.phasePictures[i].empty())
            phases[i] = sprites.get(k.phasePictures[i], kPlantSize, kPlantSize);
    SpriteRef withered = sprites.get(k.witheredPicture, kPlantSize, kPlantSize);

    // Everything is captured by value because the template can run long after this call returns.
    // `sprites` must not be captured by reference: buildNurseryScene passes a bank that is local
    // to it.
    auto build = [k, phases, withered](Scene& scene, SceneObject* parent) -> SceneObject& {
        SceneObject& root = scene.createObject(k.name.es, parent);
        Planta& p = root.addComponent<Planta>();
        p.ID = k.id;
        p.Nombre = k.name.es;
        p.CantItemCosecha = k.harvestCount;
        p.VidaPlanta_Plantada = k.fullLife;
        p.VelConsumoAgua = k.waterUse;
        p.Tiempo = k.wateringTimerStart;
        p.FactMultVida = k.lifeFactorStart;
        p.ExpPlanta = k.experience;
        p.Min_Crecer = k.growthMinutes;
        p.Seg_Crecer = k.growthSeconds;
        // Maps the loop index to the member it fills: index 0 is Fase1, index 3 is Fase4. Keep
        // this order in step with `phases`.
        Ref<SceneObject>* fields[] = {&p.Fase1, &p.Fase2, &p.Fase3, &p.Fase4};
        for (std::size_t i = 0; i < 4; ++i) {
            // A kind without a ripe phase gets no fourth child, and Fase4 stays unset, so code
            // reading it has to allow for that.
            if (i == 3 && !k.hasRipePhase)
                break;
            // Names count from one, so i = 0 gives "Fase1". It is the only picture that starts
            // active, which makes a new copy show its first phase.
            SceneObject& fase =
                picture(scene, "Fase" + text::formatInt(i + 1), root, phases[i], i == 0);
            fase.addComponent<Animator>().defineMotion("regando", kRegandoLength);
            *fields[i] = fase;
        }
        p.MuertaImg = picture(scene, "MuertaImg", root, withered, false);
        return root;
    };
    return std::make_shared<const Template>(k.name.es, build, services);
}

// `kind` indexes kLooks directly with no range check, so a new enumerator needs its row at the
// same position. Water, value 1, picks "EfectoRiego" with 36 particles.
std::shared_ptr<const Template> makeEffectTemplate(EffectKind kind, SpriteBank& sprites,
                                                   const Services& services) {
    // Rows are filled by position, so reordering these fields without the table's columns would
    // swap values silently where the types match.
    struct Look {
        const char* name;
        float duration, lifetime, speed, size, gravity;
        int count;
        Colour start, end;
        const char* sprite;
        bool loop;
    };
    // One row per effect, in EffectKind order.
    // clang-format off
    static constexpr Look kLooks[] = {
    //   name             dur    life   speed  size   grav   n   start colour                 end colour                  sprite     loop
        {"EfectoCosecha", 0.35f, 0.9f,  2.6f,  0.28f, 1.5f,  26, {1.0f, 0.93f, 0.55f, 1},    {1.0f, 0.6f, 0.75f, 0},    "sparkle", false},
        {"EfectoRiego",   0.8f,  0.7f,  1.2f,  0.16f, 7.0f,  36, {0.55f, 0.8f, 1.0f, 1},     {0.4f, 0.65f, 1.0f, 0},    "droplet", false},
        {"EfectoColor",   0.4f,  1.0f,  2.0f,  0.3f,  0.0f,  22, {1, 1, 1, 1},               {1, 1, 1, 0},              "sparkle", false},
        {"EfectoAbono",   1.6f,  1.6f,  0.35f, 0.14f, -0.3f, 10, {0.75f, 1.0f, 0.55f, 0.9f}, {0.95f, 1.0f, 0.7f, 0},    "sparkle", true},
        {"EfectoColocar", 0.2f,  0.6f,  2.2f,  0.22f, 0.8f,  18, {1.0f, 1.0f, 0.9f, 1},      {1.0f, 0.95f, 0.8f, 0},    "sparkle", false},
        {"EfectoDinero",  0.25f, 1.1f,  3.2f,  0.34f, 6.0f,  14, {1, 1, 1, 1},               {1, 1, 1, 0.6f},           "coin",    false},
    };
    // clang-format on
    const Look look = kLooks[static_cast<int>(kind)];
    SpriteRef sprite = sprites.get(look.sprite, look.size, look.size);
    auto build = [look, sprite](Scene& scene, SceneObject* parent) -> SceneObject& {
        SceneObject& o = scene.createObject(look.name, parent);
        ParticleEffect& e = o.addComponent<ParticleEffect>();
        e.duration = look.duration;
        e.lifetime = look.lifetime;
        e.speed = look.speed;
        e.size = look.size;
        e.gravity = look.gravity;
        e.count = look.count;
        e.startColour = look.start;
        e.endColour = look.end;
        e.sprite = sprite;
        e.loop = look.loop;
        // A looping effect has no end of its own, so its owner must hide or remove it; one-shot
        // effects take their object with them.
        e.destroyObjectWhenDone = !look.loop;
        // The emission tint the game sets ("_EmisColor") goes on this renderer's material.
        o.addComponent<SpriteRenderer>();
        return o;
    };
    return std::make_shared<const Template>(look.name, build, services);
}

} // namespace greenrow
