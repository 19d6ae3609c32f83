// Gift codes: four attempts per appearance shown as 3, 2, 1, 0, the fifth submission
// removing the entry; a code pays once per installation, the reward running before "Usado"
// is stored; exact comparison; duplicates pay only the first; a key stored for another
// purpose counts as used; each submission answered in words.
#include "ads/codigos.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/DineroYHojas.hpp"
#include "state/Keys.hpp"
#include "widgets/DoubleLenguageText.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

struct CodigosTest : ::testing::Test {
    TestServices fakes;
    std::unique_ptr<Scene> scene;
    codigos* entry = nullptr;
    InputField* field = nullptr;
    TextLabel* label = nullptr;
    TextLabel* answer = nullptr;
    std::vector<std::string> paid;

    CodigosTest() { appear(); }
    // A new appearance of the entry (the scene loads again).
    void appear() {
        scene = std::make_unique<Scene>(fakes.services());
        SceneObject& o = scene->createObject("Codigos");
        entry = &o.addComponent<codigos>();
        field = &scene->createObject("Codigo", &o).addComponent<InputField>();
        label = &scene->createObject("Intentos", &o).addComponent<TextLabel>("Intentos");
        SceneObject& mensaje = scene->createObject("Mensaje", &o);
        answer = &mensaje.addComponent<TextLabel>();
        entry->Codigo = *field;
        entry->Intentos = *label;
        entry->Mensaje = mensaje.addComponent<DoubleLenguageText>();
        entry->TodosLosCodigos.resize(3);
        const char* codes[] = {"VERDE2024", "HOJAS", "VERDE2024"};
        for (int i = 0; i < 3; ++i) {
            Codigos& c = entry->TodosLosCodigos[static_cast<std::size_t>(i)];
            c.Codigo = codes[i];
            c.RegaloEspañol = "+1000 monedas";
            c.RegaloIngles = "+1000 coins";
            c.evento.addConfigured([this, i] {
                // The reward runs before the code is marked used.
                paid.push_back(
                    std::to_string(i) +
                    (fakes.store->hasKey(entry->TodosLosCodigos[static_cast<std::size_t>(i)].Codigo)
                         ? " used"
                         : " fresh"));
                DineroYHojas::add_dinero(*fakes.store, 1000);
            });
        }
        scene->step(0.016);
    }
    void submit(const std::string& code) {
        field->setText(code);
        entry->EnviarCodigo();
    }
};

TEST_F(CodigosTest, AttemptsCountDownAndTheFifthSubmissionRemovesTheEntry) {
    EXPECT_EQ(label->text(), "Intentos"); // untouched until the first submission
    const char* shown[] = {"3", "2", "1", "0"};
    for (const char* s : shown) {
        submit("nada");
        EXPECT_EQ(label->text(), s);
    }
    EXPECT_TRUE(entry->object().alive());
    SceneObject* removed = &entry->object();
    submit("VERDE2024");
    EXPECT_FALSE(removed->alive());
    EXPECT_EQ(label->text(), "-1");
    EXPECT_TRUE(paid.empty()); // nothing is checked once the attempts are spent
    scene->step(0.016);
    EXPECT_TRUE(scene->findByPath("Codigos").empty());
}

TEST_F(CodigosTest, ACodePaysOnceOnlyItsFirstRecordAndExactly) {
    struct Case {
        std::string typed;
        std::vector<std::string> paid;
    };
    const Case cases[] = {
        {"verde2024", {}},          {"VERDE2024 ", {}}, {" VERDE2024", {}},
        {"VERDE2024", {"0 fresh"}}, {"VERDE2024", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed + "\"");
        paid.clear();
        appear();
        submit(c.typed);
        EXPECT_EQ(paid, c.paid);
    }
    EXPECT_EQ(fakes.store->getString("VERDE2024"), "Usado");
    EXPECT_EQ(fakes.store->getInt(keys::kDinero), 1000);
    EXPECT_FALSE(fakes.store->hasKey("verde2024"));

    // Used until every saved value is erased.
    fakes.store->deleteAll();
    paid.clear();
    appear();
    submit("VERDE2024");
    EXPECT_EQ(paid, (std::vector<std::string>{"0 fresh"}));
}

TEST_F(CodigosTest, ACodeEqualToAnotherStoredKeyCountsAsUsed) {
    fakes.store->setInt("HOJAS", 3);
    submit("HOJAS");
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(fakes.store->getInt("HOJAS"), 3);
    EXPECT_EQ(answer->text(), "This code has already been used. 3 tries left.");
}

TEST_F(CodigosTest, EachSubmissionIsAnsweredInThePlayersLanguage) {
    EXPECT_EQ(answer->text(), "");
    struct Case {
        const char* typed;
        const char* idioma;
        const char* said;
    };
    const Case cases[] = {
        {"nada", "", "Wrong code. 3 tries left."},
        {"VERDE2024", "en", "Code redeemed!\n+1000 coins"},
        {"VERDE2024", "en", "This code has already been used. 1 try left."},
        {"verde2024", "es", "Código incorrecto. No te quedan intentos."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fakes.store->setString(keys::kIdioma, c.idioma);
        submit(c.typed);
        EXPECT_EQ(answer->text(), c.said);
    }
    // The submission that removes the entry says nothing new.
    submit("VERDE2024");
    EXPECT_EQ(answer->text(), "Código incorrecto. No te quedan intentos.");
    // Redeemed in Spanish, on a new appearance after every saved value is erased.
    fakes.store->deleteAll();
    appear();
    fakes.store->setString(keys::kIdioma, "es");
    submit("VERDE2024");
    EXPECT_EQ(answer->text(), "¡Código canjeado!\n+1000 monedas");
}

} // namespace
} // namespace greenrow
