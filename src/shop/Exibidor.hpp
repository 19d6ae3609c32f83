// Exibidor: a display stand. It holds at most one harvested plant for sale, remembers it
// under its own key, shows its display object and price, sells it to a customer, and wears
// the stored colour and decoration whose fame draws customers.
#pragma once

#include "engine/Audio.hpp"
#include "engine/Colour.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Template.hpp"
#include "shop/PlantsEx.hpp"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace greenrow {

class AllDeco;
class SceneObject;
class SpriteRenderer;
class Text3D;

class Exibidor : public Component {
public:
    static constexpr std::int32_t kVacio = -11; // the plant id of an empty stand

    Ref<SceneObject> position; // where the display object and the money effect go
    Ref<AllDeco> Deco;
    std::int32_t IdExibidor = 0;
    Colour DefaultColor;
    Ref<SpriteRenderer> Maceta;
    Ref<SpriteRenderer> Decoracion;
    Ref<Text3D> Precio;
    std::string NombreExibidor; // the stand's own stored key
    std::int32_t IDactual = kVacio;
    std::vector<PlantsEx::Plant> PlantExibition;
    Ref<SceneObject> ObjActual;
    bool Vendiendo = false;
    std::int32_t IdComprador = -1; // the customer that reserved the stand; 0 or less: free
    std::shared_ptr<const Template> Dinero;
    std::shared_ptr<const Template> ParticleColor;
    std::shared_ptr<const Template> ParticleHavehts;
    ClipRef SoundColor;
    ClipRef SoundHavehts;
    Colour ColorHavehts;
    std::int32_t ID_Deco = -1;

    void ColocarPlanta(std::int32_t ID);
    void RemoverPlanta();
    void VenderPlanta();
    void CargarExtras();
    void GuardarExibidor();
    void EffectHavesth();
    void ColocarPlanta_SinCosto();
    void EffectColorChangue(Colour C);

    // The catalogue entry on the stand, or null when it is empty.
    const PlantsEx::Plant* plantOnStand() const;

protected:
    void onCreate() override;
    void onFrame() override;

private:
    SceneObject& anchor();
    void showPlant(const PlantsEx::Plant& plant);
    void store(std::int32_t value);
    // One warning per distinct key and value, not one per read.
    void warnOnce(const std::string& key, const std::string& value, const std::string& outcome);

    // The stored plant id is not in the catalogue: the stand shows empty and the value stays
    // as stored until the player places or removes here.
    bool keepStoredValue_ = false;
    std::set<std::string> warned_;
};

} // namespace greenrow
