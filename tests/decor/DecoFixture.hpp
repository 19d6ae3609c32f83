// DecoFixture: the garden fixture's planting area (three pots, two owned, so pot 2 is the
// offer) with the shop parts the decoration shop acts on: two stands and the fame label, the
// shop panel, the decoration controller, a catalogue of three decorations, one shop entry per
// decoration, and the colour window (closed) with an orange and a half-clear swatch.
#pragma once

#include "decor/ColorSelector.hpp"
#include "decor/DecoShop.hpp"
#include "garden/GardenFixture.hpp"
#include "records/AllDeco.hpp"
#include "records/ColtrolDeco.hpp"
#include "shop/Exibidor.hpp"
#include "shop/InfoTiendaGui.hpp"
#include "shop/TextFama.hpp"

#include <string>
#include <vector>

namespace greenrow::decotest {

// Builds a scene in which decoration purchases and colouring can be driven through real button
// presses. buildDeco fills the catalogue first, then makes the stands, shop panel, colour window
// and entries, linking them to the same controller, panel and catalogue. A press on an entry or
// swatch reaches the component through its configured callback, and tests read the outcome from
// the store, the log or the sprites. Values a test wants in place from the start must be stored
// before buildDeco.
inline const Colour kOrange{1.0f, 0.5f, 0.0f, 1.0f};
// Differs from white and from kOrange, so a stand that was never recoloured can be told from one
// that was.
inline const Colour kStandDefault{0.8f, 0.6f, 0.4f, 1.0f};

// The pointers do not own anything. An entry the shop removes leaves them dangling once the frame
// ends, so tests of removal hold Ref handles instead.
struct Entry {
    DecoShop* shop = nullptr;
    Button* buy = nullptr;
    Button* set = nullptr;
};

class DecoFixture : public gardentest::GardenFixture {
protected:
    // Prices 100, 120, 150; fame 50, 12.5, 25.
    void buildDeco(const std::vector<std::string>& entryNames = {"Deco (0)", "Deco (1)",
                                                                 "Deco (2)"}) {
        // A pot count the test has already stored is kept; the default of two is written before
        // build.
        if (!store().hasKey(keys::kNumeroMacetas))
            store().setInt(keys::kNumeroMacetas, 2);
        build();
        Scene& s = *scene;
        const Services sv = ts.services();

        decos = s.findWithTag(tags::kListaDePlantas)->getComponent<AllDeco>();
        // Emptying the list makes each decoration's Id equal to its index, which the tests rely on
        // when they look up DecoList[2].
        decos->DecoList.clear();
        const std::int32_t precios[] = {100, 120, 150};
        const float famas[] = {50.0f, 12.5f, 25.0f};
        for (int i = 0; i < 3; ++i) {
            Decoinfo& d = decos->DecoList.emplace_back();
            d.Id = i;
            d.Precio = precios[i];
            d.Fama = famas[i];
            d.Image = std::make_shared<Sprite>(Sprite{"deco" + std::to_string(i)});
        }

        SceneObject& famaObj = s.createObject("TextFama");
        famaLabel = &famaObj.addComponent<TextLabel>();
        fama = &famaObj.addComponent<TextFama>();
        stands.clear();
        for (int i = 0; i < 2; ++i) {
            SceneObject& so = s.createObject("Exibidor (" + std::to_string(i) + ")");
            Exibidor& e = so.addComponent<Exibidor>();
            e.Maceta = s.createObject("Maceta", &so).addComponent<SpriteRenderer>();
            e.Decoracion = s.createObject("Decoracion", &so).addComponent<SpriteRenderer>();
            e.Deco = *decos;
            e.DefaultColor = kStandDefault;
            e.NombreExibidor = keys::exibidorPlanta(i);
            e.ParticleColor = gardentest::effectTemplate("Pintura", sv);
            stands.push_back(&e);
            // The label gets the same stands as the shop panel, so a decoration set through the
            // panel counts towards the fame shown.
            fama->Exibidores.emplace_back(e);
        }

        coltrol = &s.createObject("ColtrolDeco").addComponent<ColtrolDeco>();
        SceneObject& panelObj = s.createObject("InfoTiendaGui");
        shopPanel = &panelObj.addComponent<InfoTiendaGui>();
        for (Exibidor* e : stands)
            shopPanel->Exibidores.emplace_back(e);
        // Stand 1 is the selected one, so a purchase writes ExibidoresBuy1 and a stray write to
        // stand 0 can be noticed.
        shopPanel->ExibidorActual = 1;
        shopPanel->CDeco = *coltrol;

        window = &s.createObject("ColorWindow");
        selector = &window->addComponent<ColorSelector>();
        selector->Ctrol_M = *panel;
        preview = &s.createObject("BackColor", window).addComponent<Image>();
        selector->BackColor = *preview;
        const auto swatch = [&](const std::string& name, Colour c) -> Button& {
            SceneObject& o = s.createObject(name, window);
            Image& img = o.addComponent<Image>();
            img.setColour(c);
            Button& b = o.addComponent<Button>();
            // The captured img is the component in the scene, not a local, so it is still there
            // when the button is pressed after this lambda has returned.
            b.onClick().addConfigured([this, &img] { selector->SelectColor(img); });
            return b;
        };
        orange = &swatch("Naranja", kOrange);
        // The alpha ends up as the last number of the stored text: decoration 0 in this colour is
        // stored as 0#0#0#1#0.5.
        halfClear = &swatch("Transparente", Colour{0.0f, 0.0f, 1.0f, 0.5f});
        confirm = &s.createObject("Confirmar", window).addComponent<Button>();
        confirm->onClick().addConfigured([this] { selector->SettingColor(); });
        closeB = &s.createObject("Cerrar", window).addComponent<Button>();
        // Closing does nothing but deactivate the window, so forgetting the prepared target has to
        // follow from the deactivation.
        closeB->onClick().addConfigured([this] { window->setActive(false); });
        shopPanel->SetColor = *selector;
        window->setActive(false);

        SceneObject& list = s.createObject("ListaDeco");
        entries.clear();
        for (const std::string& n : entryNames) {
            // The object's name is what tells entries apart, as no index is set on the component:
            // "Deco (2)" stands for decoration 2, and a bare "Deco" for none.
            SceneObject& eo = s.createObject(n, &list);
            DecoShop& d = eo.addComponent<DecoShop>();
            d.DecoImage = s.createObject("Imagen", &eo).addComponent<Image>();
            d.C_deco = *coltrol;
            d.DatosDeco = *decos;
            d.Ctrol_M = *panel;
            d.T_control = *shopPanel;
            d.Price = s.createObject("Precio", &eo).addComponent<TextLabel>();
            d.ColorSave = Colour::white();
            d.ColorWindows = *window;
            Entry e{&d, &s.createObject("Buy", &eo).addComponent<Button>(),
                    &s.createObject("Set", &eo).addComponent<Button>()};
            // The callbacks capture the component rather than e, which is a local copied into
            // entries and gone after this pass.
            e.buy->onClick().addConfigured([&d] { d.BuyDeco(); });
            e.set->onClick().addConfigured([&d] { d.OpenWindowsColor(); });
            d.Buy = *e.buy;
            d.Set = *e.set;
            entries.push_back(e);
        }
    }

    // Chooses orange in the open window and confirms.
    void confirmOrange() {
        // The window must be open. A failed ASSERT leaves just this helper, and the calling test
        // runs on.
        ASSERT_TRUE(orange->press());
        ASSERT_TRUE(confirm->press());
    }
    std::string text(std::string_view key) { return store().getString(key); }
    // The whole line must match; containing the text is not enough.
    bool logged(std::string_view line) const {
        for (const auto& l : ts.log.lines())
            if (l.text == line)
                return true;
        return false;
    }

    // These are null until buildDeco runs, and a further call points them at the newly built
    // objects.
    AllDeco* decos = nullptr;
    TextLabel* famaLabel = nullptr;
    TextFama* fama = nullptr;
    std::vector<Exibidor*> stands;
    ColtrolDeco* coltrol = nullptr;
    InfoTiendaGui* shopPanel = nullptr;
    SceneObject* window = nullptr;
    ColorSelector* selector = nullptr;
    Image* preview = nullptr;
    Button* orange = nullptr;
    Button* halfClear = nullptr;
    Button* confirm = nullptr;
    Button* closeB = nullptr;
    // In the order of entryNames, so an index here is a decoration's number only with the default
    // names.
    std::vector<Entry> entries;
};

} // namespace greenrow::decotest
