// The settings' export and import buttons on a running game: a refused import says why in
// the player's language and changes nothing, a session without a save of its own writes
// nothing, and an import keeps the game it replaced.
#include "app/Game.hpp"
#include "app/ScriptRunner.hpp"
#include "content/Catalog.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/TextLabel.hpp"
#include "store/SaveExport.hpp"
#include "store/SqliteStore.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>
#include <variant>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

// Plays scripts against whole games whose files live in a temporary folder made anew for each
// test. Scripts open the settings, press the transfer buttons and check keys; the test then reads
// the notice label and counts the folders an import leaves behind. A game made from options()
// keeps save.db in that folder unless told otherwise, so games made in turn share one save, and
// two alive at once contend for it. Scripts played in turn on one game go on from where the last
// one left the scene.
class SaveTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        CatalogLoad loaded = loadCatalog(GREENROW_DATA_DIR "/catalog.json");
        ASSERT_TRUE(std::holds_alternative<Catalog>(loaded));
        catalog_ = std::make_shared<const Catalog>(std::get<Catalog>(std::move(loaded)));
        // mkdtemp writes the chosen name over the six X characters, so it needs this mutable
        // string, and dir_ may take its value only after the call.
        std::string pattern = (fs::temp_directory_path() / "greenrow-transfer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The fixed time and seed make runs repeatable. With onDisk false, savePath stays unset and
    // the session gets no save.
    Game::Options options(bool onDisk = true) const {
        Game::Options o;
        o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
        o.seed = 1;
        o.content.catalog = catalog_;
        if (onDisk)
            o.savePath = dir_ / "save.db";
        return o;
    }

    // Plays `script` (the tutorial already done); the exit status.
    static int play(Game& game, const std::string& script) {
        std::istringstream in("set tutorialG int 9999999\n" + script);
        std::ostringstream out;
        std::ostringstream err;
        ScriptRunner runner(game, out, err);
        const int status = runner.run(in);
        EXPECT_EQ(err.str(), "");
        return status;
    }

    static std::string message(Game& game) {
        const auto found = game.scene().findByPath("AvisoPartida");
        return found.size() == 1 ? found[0]->getComponent<TextLabel>()->text() : "<no label>";
    }

    // Counts the direct entries of dir_ by name prefix, plain files included, so the prefix must
    // end before the part of the name that varies.
    int folders(const std::string& prefix) const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(dir_))
            n += entry.path().filename().string().starts_with(prefix) ? 1 : 0;
        return n;
    }

    std::shared_ptr<const Catalog> catalog_;
    fs::path dir_;
};

TEST_F(SaveTransferTest, ARefusedImportSaysWhyAndChangesNothing) {
    const fs::path file = dir_ / std::string(kExportFileName);
    // The good file differs from the game on both keys, 999 against 42 and 1.5 against 0, so even
    // a partly applied import would show.
    const std::string good = exportSave({{"Dinero", 999}, {"Exp", 1.5f}});
    // The said text is only the start of the expected notice. Keys are numbered from 0 in the
    // order given to exportSave: Dinero is keys[0] and Exp is keys[1]. The export holds 1.5 as its
    // bit pattern, 0x3fc00000, and putting 1.5 in place of those 10 characters spoils the second
    // entry alone.
    const struct {
        const char* name;
        std::string text;
        const char* language;
        std::string said;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "en",
         "Not imported; the save is as it was. " + file.string() + ": line "},
        {"a float edited", std::string(good).replace(good.find("0x3fc00000"), 10, "1.5"), "es",
         "No se importó; la partida sigue como estaba. " + file.string() + ": keys[1]"},
        {"someone else's JSON", "{\"keys\": []}\n", "en",
         "Not imported; the save is as it was. " + file.string() + ": not a Greenrow"},
        // Files that once stopped the game: a text for a flag, a nesting deeper than any
        // stack, a second list of keys.
        {"a text for a flag",
         std::string(good).replace(good.find("\"int\""), 5, "\"keyBytes\": \"yes\", \"int\""), "en",
         "Not imported; the save is as it was. " + file.string() + ": keys[0]"},
        {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']'), "en",
         "Not imported; the save is as it was. " + file.string() + ": values are nested"},
        {"a second keys member", std::string(good).insert(good.rfind('}'), ", \"keys\": []"), "en",
         "Not imported; the save is as it was. " + file.string() + ": the member \"keys\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the whole text is written
        // before the game reads it; trunc clears the previous case's file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        Game game(options());
        game.log().setEcho(false);
        ASSERT_EQ(play(game, std::string("set idioma text ") + c.language +
                                 "\nframes 2\nset Dinero int 42\nframes 1\npress Ajustes\n"
                                 "frames 1\npress ImportarPartida\nframes 2\n"
                                 "expect key Dinero = 42\nexpect key Exp = 0\n"),
                  ScriptRunner::kExitDone);
        // rfind with position 0 tests for a prefix: it gives 0 only when the notice starts with
        // c.said.
        EXPECT_EQ(message(game).rfind(c.said, 0), 0u) << message(game);
        EXPECT_EQ(folders("save.db.before-import-"), 0);
        game.close();
    }
}

TEST_F(SaveTransferTest, WithoutASaveOfItsOwnNothingIsReadOrWritten) {
    const std::string said = "This game is played without saving: nothing was read or written.";
    {
        // No save at all: the session lives in memory.
        Game game(options(false));
        game.log().setEcho(false);
        ASSERT_EQ(play(game, "frames 2\npress Ajustes\nframes 1\npress ExportarPartida\n"),
                  ScriptRunner::kExitDone);
        EXPECT_EQ(message(game), said);
        ASSERT_EQ(play(game, "press ImportarPartida\nframes 1\n"), ScriptRunner::kExitDone);
        EXPECT_EQ(message(game), said);
    }
    // The save in use by another copy: this one touches nothing, export file included.
    Game first(options());
    first.log().setEcho(false);
    // The first game must stay alive here: it holds the save, which is what leaves the second
    // without one.
    Game second(options());
    second.log().setEcho(false);
    ASSERT_TRUE(second.saveInUse());
    const std::string script = "frames 2\npress Ajustes\nframes 1\npress ExportarPartida\n"
                               "press ImportarPartida\nframes 1\n";
    ASSERT_EQ(play(second, script), ScriptRunner::kExitDone);
    EXPECT_EQ(message(second), said);
    EXPECT_FALSE(fs::exists(dir_ / std::string(kExportFileName)));
    EXPECT_EQ(folders("save.db.before-import-"), 0);
}

TEST_F(SaveTransferTest, AnImportKeepsTheGameItReplaced) {
    Game game(options());
    game.log().setEcho(false);
    // The export takes Dinero at 300, the script then changes it to 55, and the import brings 300
    // back. So 300 marks the imported game and 55 the replaced one.
    ASSERT_EQ(play(game, "set idioma text es\nframes 2\npress Ajustes\nframes 1\n"
                         "press ExportarPartida\nset Dinero int 55\nframes 1\n"
                         "press ImportarPartida\nframes 2\nexpect key Dinero = 300\n"
                         "expect active PanelAjustes true\n"),
              ScriptRunner::kExitDone);
    const std::string export_ = (dir_ / std::string(kExportFileName)).string();
    // The folder's name goes on past this prefix, so only the start of the notice is compared.
    EXPECT_EQ(message(game).rfind("Partida importada de " + export_ + "; la anterior está en " +
                                      (dir_ / "save.db.before-import-").string(),
                                  0),
              0u)
        << message(game);
    game.close();

    // The copy kept is the game as it was at the press, a save of its own.
    ASSERT_EQ(folders("save.db.before-import-"), 1);
    for (const auto& entry : fs::directory_iterator(dir_)) {
        if (!entry.path().filename().string().starts_with("save.db.before-import-"))
            continue;
        OpenedStore kept = openSaveStore(entry.path() / "save.db");
        ASSERT_TRUE(kept.onDisk);
        EXPECT_EQ(kept.store->getInt("Dinero"), 55);
    }
}

} // namespace
} // namespace greenrow
