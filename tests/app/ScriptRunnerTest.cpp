// The script runner played in-process against a game on a memory store: exit statuses,
// path matching, player input, the clock, restarting and the texts the tools print.
#include "app/ScriptRunner.hpp"

#include "app/Game.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/TouchSelectable.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace greenrow {
namespace {

// Feeds short command scripts to a ScriptRunner and compares its exit status, printed output and
// error text, along with what the commands did to the game. Status 0 means the script ran through,
// 1 an expectation that failed, 2 a line that could not be carried out, and 137 a crash command.
// The play helper makes a new runner per call, so line numbers start again at 1 while the game's
// objects, store, log and clock carry over. Tests that need a clean game make their own; otherwise
// they use the fixture's small tree of controls and count what its listeners receive.
CalendarTime at(const char* text) {
    return CalendarTime::parse(text).value();
}

// The start time is fixed because the clock tests compare exact times, and the clock command is
// refused for a game that has none. The Empty scene starts without objects, so paths match only
// what a test creates.
Game::Options scriptedOptions() {
    Game::Options options;
    options.startTime = at("2021-03-07 09:00:00");
    options.seed = 1;
    options.firstScene = "Empty"; // the runner itself, without the garden
    return options;
}

struct Played {
    int status;
    std::string out;
    std::string err;
};

// The empty crash handler keeps the crash command from ending the test process, so run returns and
// its status can be checked. No key sender is set, so a key command played through here fails with
// status 2.
Played play(Game& game, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(game, out, err);
    runner.setCrashHandler([] {});
    const int status = runner.run(in);
    return {status, out.str(), err.str()};
}

// Saves how often the game was closed, as a component's closing save would.
class ClosingCounter : public Component {
protected:
    // The count lives in the store because the component goes away with its scene on a restart. An
    // absent key has to read as 0 for the first closing to give 1.
    void onClosing() override {
        services().store->setInt("closed", services().store->getInt("closed") + 1);
    }
};

// Counts the frames in which Space is held, and the frame time it was given.
class SpaceWatcher : public Component {
public:
    int heldFrames = 0;
    float lastFrameTime = 0.0f;

protected:
    void onFrame() override {
        lastFrameTime = frameTime();
        if (services().input->keyHeld(Key::Space))
            ++heldFrames;
    }
};

class FrameCounter : public Component {
public:
    int count = 0;

protected:
    void onFrame() override { ++count; }
};

// Builds the tree of objects the scripts name. Two buttons are called Regar so that the bare name
// is ambiguous, and only the one under Panel has a listener. A restart builds the scene afresh, so
// the pointers kept here must not be used after one.
class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() : game(scriptedOptions()) {
        game.log().setEcho(false);
        Scene& scene = game.scene();
        SceneObject& canvas = scene.createObject("Canvas");
        SceneObject& panel = scene.createObject("Panel", &canvas);
        regar = &scene.createObject("Regar", &panel).addComponent<Button>();
        regar->onClick().addConfigured([this] { ++presses; });
        scene.createObject("Titulo", &canvas).addComponent<TextLabel>("Vivero");
        SceneObject& hidden = scene.createObject("Hidden", &canvas);
        // Only the parent is switched off. Inside stays active in itself, which lets tests tell an
        // object's own state from one inherited from an ancestor.
        hidden.setActive(false);
        scene.createObject("Inside", &hidden).addComponent<Button>();
        scene.createObject("Locked", &canvas).addComponent<Button>().setInteractable(false);
        SceneObject& other = scene.createObject("Other");
        other.setTag("Extra");
        scene.createObject("Regar", &other).addComponent<Button>();
        scene.createObject("Maceta (1)", &canvas)
            .addComponent<TouchSelectable>()
            .onSelected()
            .addConfigured([this] { ++taps; });
        slider = &scene.createObject("Volumen", &canvas).addComponent<Slider>();
        slider->onValueChanged().addConfigured([this](const float& v) { slid = v; });
        dropdown = &scene.createObject("Idioma", &canvas).addComponent<Dropdown>();
        dropdown->options = {"Español", "English"};
        field = &scene.createObject("Codigo", &canvas).addComponent<InputField>();
    }

    Game game;
    Button* regar = nullptr;
    Slider* slider = nullptr;
    Dropdown* dropdown = nullptr;
    InputField* field = nullptr;
    int presses = 0;
    int taps = 0;
    float slid = -1.0f;
};

TEST_F(ScriptRunnerTest, ExitStatusAndMessageNameTheLine) {
    const struct {
        std::string script;
        int status;
        std::string err; // a fragment of what it says
    } cases[] = {
        {"", 0, ""},
        {"# nothing\n\nframes 1\nwait 0.5\n", 0, ""},
        {"expect key Dinero absent\nset Dinero int 3\nexpect key Dinero = 3\n", 0, ""},
        {"frames 1\n\n# c\nexpect key Dinero = 3\n", 1,
         "line 4: expect failed: expected Dinero = 3, found Dinero absent"},
        {"set Dinero int 3\nexpect key Dinero absent\n", 1, "found Dinero = 3 (int)"},
        {"set Dinero int 3\nexpect key Dinero = 3.0\n", 1, "line 2"},
        {"frames 1\nfly away\n", 2, "line 2: error: unknown command \"fly\""},
        {"frames\n", 2, "usage: frames N [DT]"},
        {"frames -1\n", 2, "line 1"},
        {"frames 1 +0.5\n", 2, "line 1"},
        {"wait 1e99\n", 2, "line 1"},
        {"wait nan\n", 2, "line 1"},
        {"set Dinero int 1.5\n", 2, "line 1"},
        {"set Dinero int 2147483648\n", 2, "line 1"},
        {"set Exp float 0x10\n", 2, "line 1"},
        {"set Exp double 1\n", 2, "line 1"},
        {"expect key Dinero\n", 2, "line 1"},
        {"expect key Dinero == 3\n", 2, "line 1"},
        {"expect colour Titulo red\n", 2, "line 1"},
        {"type Codigo \"open\n", 2, "line 1: error: a quoted word is not closed"},
        {"hold shift 1\n", 2, "line 1"},
        {"screenshot shot.png\n", 2, "line 1"},
        {"crash\nfly away\n", 137, ""},
    };
    for (const auto& c : cases) {
        Game fresh(scriptedOptions());
        fresh.log().setEcho(false);
        const Played got = play(fresh, c.script);
        EXPECT_EQ(got.status, c.status) << c.script << got.err;
        // An empty fragment is found in every string, so rows with an empty err check the status
        // alone.
        EXPECT_NE(got.err.find(c.err), std::string::npos) << c.script << "\nsaid: " << got.err;
    }
}

TEST_F(ScriptRunnerTest, StopsAtTheFirstFailure) {
    EXPECT_EQ(play(game, "set A int 1\nbogus\nset B int 2\n").status, 2);
    EXPECT_TRUE(game.store().hasKey("A"));
    EXPECT_FALSE(game.store().hasKey("B"));
}

TEST_F(ScriptRunnerTest, PathsMustMatchExactlyOneObject) {
    // A path matches the tail of an object's full path in whole names: Panel/Regar fits
    // Canvas/Panel/Regar. Inactivity is reported before a missing button, as Hidden shows, having
    // no button at all. The message names the ancestor that is switched off, which may not be the
    // object pressed.
    const struct {
        std::string script;
        int status;
        std::string err;
    } cases[] = {
        {"press Panel/Regar\n", 0, ""},
        {"press Canvas/Panel/Regar\n", 0, ""},
        {"press Regar\n", 2, "\"Regar\" matches 2 objects: Canvas/Panel/Regar, Other/Regar"},
        {"press Nada\n", 2, "no object at \"Nada\""},
        {"press anvas/Panel/Regar\n", 2, "no object"}, // names match whole, not in part
        {"press Hidden/Inside\n", 2,
         "Canvas/Hidden/Inside is inactive (Canvas/Hidden is inactive)"},
        {"press Hidden\n", 2, "Canvas/Hidden is inactive"},
        {"press Titulo\n", 2, "Canvas/Titulo has no button"},
        {"press Locked\n", 2, "not interactable"},
        {"expect text Regar = \"x\"\n", 2, "matches 2 objects"},
        {"expect active Nada true\n", 2, "no object"},
        {"expect text Panel/Regar = \"x\"\n", 2, "has no label"},
        {"expect interactable Titulo true\n", 2, "has no button"},
        {"tap Titulo\n", 2, "has no touch-selectable"},
        {"print Regar\n", 2, "matches 2 objects"},
    };
    for (const auto& c : cases) {
        const Played got = play(game, c.script);
        EXPECT_EQ(got.status, c.status) << c.script << got.err;
        EXPECT_NE(got.err.find(c.err), std::string::npos) << c.script << "\nsaid: " << got.err;
    }
    // The rows share one game, so presses add up: the first two rows reach the listener, and the
    // refused ones must leave the count alone.
    EXPECT_EQ(presses, 2);
}

TEST_F(ScriptRunnerTest, ExpectationsOnControls) {
    // Quotes are optional around a single word. Active here means active in the scene, so Inside
    // counts as inactive because of its parent. Unlike press, an expectation can look at an
    // inactive object.
    EXPECT_EQ(play(game, "expect text Titulo = \"Vivero\"\n"
                         "expect text Titulo = Vivero\n"
                         "expect active Titulo true\n"
                         "expect active Hidden/Inside false\n"
                         "expect interactable Locked false\n"
                         "expect interactable Panel/Regar true\n")
                  .status,
              0);
    const Played wrongText = play(game, "expect text Titulo = \"Tienda\"\n");
    EXPECT_EQ(wrongText.status, 1);
    EXPECT_NE(
        wrongText.err.find("expected the text of Canvas/Titulo = \"Tienda\", found \"Vivero\""),
        std::string::npos)
        << wrongText.err;
    EXPECT_EQ(play(game, "expect active Hidden/Inside true\n").status, 1);
    EXPECT_EQ(play(game, "expect interactable Locked true\n").status, 1);
    EXPECT_EQ(play(game, "expect active Titulo yes\n").status, 2);
}

TEST_F(ScriptRunnerTest, ExpectationsOnExistenceSpritesAndTints) {
    Scene& scene = game.scene();
    SceneObject& stand = scene.createObject("Exibidor (0)");
    auto& pot = scene.createObject("Maceta", &stand)
                    .addComponent<SpriteRenderer>(std::make_shared<const Sprite>(Sprite{"pot"}));
    // The tint's text leaves out a needless fraction, so 1.0 is written 1 and the whole colour
    // reads 0.5#0.25#1#0.1.
    pot.setColour({0.5f, 0.25f, 1.0f, 0.1f});
    pot.setMaterialColour(SpriteRenderer::kEmissionColour, {1.0f, 0.85f, 0.3f, 1.0f});
    scene.createObject("Decoracion", &stand).addComponent<SpriteRenderer>();
    scene.createObject("Icono", &stand)
        .addComponent<Image>(std::make_shared<const Sprite>(Sprite{"icon_money"}));
    // No script here asks for a frame, so a destroyed object has to drop out of path lookups
    // without waiting for one.
    scene.createObject("Comprador (1)").destroy();

    // An ambiguous name is an error even when the script expects false, because exists answers for
    // one object or none. A missing object is status 1 for exists, whose question it is, but
    // status 2 for tint, which needs an object to read.
    const struct {
        std::string script;
        int status;
        std::string err;
    } cases[] = {
        {"expect exists Titulo true\nexpect exists Hidden/Inside true\n"
         "expect exists Nada false\nexpect exists \"Comprador (1)\" false\n",
         0, ""},
        {"expect exists Nada true\n", 1, "expected \"Nada\" exists true, found no object"},
        {"expect exists Titulo false\n", 1,
         "expected \"Titulo\" exists false, found Canvas/Titulo"},
        {"expect exists Regar false\n", 2, "\"Regar\" matches 2 objects"},
        {"expect exists Titulo yes\n", 2, "true or false"},
        {"expect sprite \"Exibidor (0)/Maceta\" = pot\nexpect sprite Decoracion = none\n"
         "expect sprite Icono = icon_money\n",
         0, ""},
        {"expect sprite Decoracion = pot\n", 1,
         "expected the sprite of Exibidor (0)/Decoracion = pot, found none"},
        {"expect sprite Icono = none\n", 1, "found \"icon_money\""},
        {"expect sprite Titulo = pot\n", 2, "Canvas/Titulo has no image or sprite renderer"},
        {"expect sprite Maceta pot\n", 2, "usage: expect sprite"},
        {"expect tint Maceta = \"0.5#0.25#1#0.1\"\nexpect tint Icono = \"1#1#1#1\"\n", 0, ""},
        // The game's float text, nothing looser.
        {"expect tint Maceta = \"0.5#0.25#1.0#0.1\"\n", 1,
         "expected the tint of Exibidor (0)/Maceta = \"0.5#0.25#1.0#0.1\", found "
         "\"0.5#0.25#1#0.1\""},
        {"expect tint Nada = \"1#1#1#1\"\n", 2, "no object at \"Nada\""},
    };
    for (const auto& c : cases) {
        const Played got = play(game, c.script);
        EXPECT_EQ(got.status, c.status) << c.script << got.err;
        EXPECT_NE(got.err.find(c.err), std::string::npos) << c.script << "\nsaid: " << got.err;
    }

    const Played printed = play(game, "print Maceta\nprint Decoracion\nprint Icono\n");
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out, "Exibidor (0)/Maceta active\n"
                           "  SpriteRenderer sprite \"pot\" tint 0.5#0.25#1#0.1 "
                           "_EmisColor 1#0.85#0.3#1\n"
                           "Exibidor (0)/Decoracion active\n"
                           "  SpriteRenderer sprite none tint 1#1#1#1\n"
                           "Exibidor (0)/Icono active\n"
                           "  Image sprite \"icon_money\" tint 1#1#1#1\n");
}

TEST_F(ScriptRunnerTest, ExpectBarTakesTheFillInTheTextPrintShows) {
    Scene& scene = game.scene();
    // The division leaves a float whose text is 0.6996666, so a script that gives the rounded 0.7
    // must fail.
    scene.createObject("AguaPlanta_Bar").addComponent<Scrollbar>().setSize(69.96666f / 100.0f);
    scene.createObject("VidaPlanta_Bar").addComponent<Scrollbar>().setSize(1.0f);
    // Bars are compared by text alone, so 1.0 fails against a full bar. That is stricter than
    // expect key, where 3.0 matches a float of 3.
    const struct {
        std::string script;
        int status;
        std::string err;
    } cases[] = {
        {"expect bar AguaPlanta_Bar = 0.6996666\nexpect bar VidaPlanta_Bar = 1\n", 0, ""},
        // The printed text exactly: a rounder value or another spelling of 1 is a failure.
        {"expect bar AguaPlanta_Bar = 0.7\n", 1,
         "expected the bar AguaPlanta_Bar = 0.7, found 0.6996666"},
        {"expect bar VidaPlanta_Bar = 1.0\n", 1, "found 1"},
        {"expect bar Titulo = 1\n", 2, "Canvas/Titulo has no bar"},
        {"expect bar Nada = 1\n", 2, "no object at \"Nada\""},
        {"expect bar VidaPlanta_Bar 1\n", 2, "usage: expect bar PATH = SIZE"},
    };
    for (const auto& c : cases) {
        const Played got = play(game, c.script);
        EXPECT_EQ(got.status, c.status) << c.script << got.err;
        EXPECT_NE(got.err.find(c.err), std::string::npos) << c.script << "\nsaid: " << got.err;
    }
    const Played printed = play(game, "print AguaPlanta_Bar\n");
    EXPECT_EQ(printed.out, "AguaPlanta_Bar active\n  Scrollbar size 0.6996666\n");
}

TEST_F(ScriptRunnerTest, ExpectLogLooksAtTheLinesSinceTheLastLogWithoutTakingThem) {
    game.log().takeNew();
    game.log().info("decoration 4#1#0.5#0#1");
    game.log().warning("pot 3: colour \"1#1\" does not read");
    // The first text is looked for again at the end: had an expectation consumed the lines, that
    // would fail.
    EXPECT_EQ(play(game, "expect log \"4#1#0.5\"\nexpect log \"does not read\"\n"
                         "expect log \"4#1#0.5\"\n")
                  .status,
              0);
    // The log command prints both lines and marks them as taken, so the expectation after it finds
    // none.
    const Played taken = play(game, "log\nexpect log \"4#1#0.5\"\n");
    EXPECT_EQ(taken.status, 1);
    EXPECT_EQ(taken.out,
              "info: decoration 4#1#0.5#0#1\nwarning: pot 3: colour \"1#1\" does not read\n");
    EXPECT_NE(taken.err.find("line 2: expect failed: expected a log line containing "
                             "\"4#1#0.5\" since the last log, found none"),
              std::string::npos)
        << taken.err;
    game.log().info("sold");
    const Played other = play(game, "expect log \"bought\"\n");
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.err.find("found 1 line\n  info: sold"), std::string::npos) << other.err;
    EXPECT_EQ(play(game, "expect log\n").status, 2);
}

TEST_F(ScriptRunnerTest, PlayerInputReachesTheControls) {
    // REGALO 1 is quoted because its space would otherwise split it into two words. choose counts
    // from 0, so 1 picks English and 2 is past the end.
    EXPECT_EQ(play(game, "tap \"Maceta (1)\"\nslide Volumen 0.25\nchoose Idioma 1\n"
                         "type Codigo \"REGALO 1\"\nexpect text Codigo = \"REGALO 1\"\n")
                  .status,
              0);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(slid, 0.25f);
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(field->text(), "REGALO 1");
    EXPECT_EQ(play(game, "choose Idioma 2\n").status, 2);
    EXPECT_EQ(play(game, "slide Volumen loud\n").status, 2);
}

TEST_F(ScriptRunnerTest, HoldKeepsTheKeyDownForItsFrames) {
    auto& watcher = game.scene().createObject("Watcher").addComponent<SpaceWatcher>();
    // Half a second at 60 frames a second is 30 frames. The 3 frames after it run with the key up;
    // if it stayed down the count would be 33.
    EXPECT_EQ(play(game, "hold space 0.5\nframes 3\n").status, 0);
    // The first held frame is the watcher's creation frame, which runs its frame step too.
    EXPECT_EQ(watcher.heldFrames, 30);
    EXPECT_FALSE(game.headlessInput().keyHeld(Key::Space));
}

// A key goes down, a frame runs, and it comes up again; without a sender (nothing draws,
// so there is no focus to move) and for an unknown name, the script stops.
TEST_F(ScriptRunnerTest, KeySendsTheKeyDownForOneFrame) {
    auto& frames = game.scene().createObject("Frames").addComponent<FrameCounter>();
    std::vector<std::string> sent;
    std::istringstream in("key tab\nkey shift+tab\nkey bogus\nframes 1\n");
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(game, out, err);
    runner.setKeySender([&](std::string_view name, bool down) {
        if (name == "bogus")
            return false;
        sent.push_back(std::string(name) + (down ? " down " : " up ") +
                       std::to_string(frames.count));
        return true;
    });
    EXPECT_EQ(runner.run(in), ScriptRunner::kExitScriptError);
    EXPECT_NE(err.str().find("line 3"), std::string::npos) << err.str();
    // One frame passes between down and up: tab goes down at 0 and up at 1, then shift+tab goes
    // down at 1 and up at 2. No extra frame runs between the two keys.
    EXPECT_EQ(sent, (std::vector<std::string>{"tab down 0", "tab up 1", "shift+tab down 1",
                                              "shift+tab up 2"}));
    EXPECT_EQ(play(game, "key tab\n").status, ScriptRunner::kExitScriptError);
}

TEST_F(ScriptRunnerTest, ClockMovesByCommandsAndByFullFrameTimes) {
    auto& watcher = game.scene().createObject("Watcher").addComponent<SpaceWatcher>();
    EXPECT_EQ(play(game, "clock +90\nframes 60\n").status, 0);
    EXPECT_EQ(game.clock().now(), at("2021-03-07 09:01:31"));
    // Timers see the capped frame; the calendar moves by all of it.
    EXPECT_EQ(play(game, "frames 2 1.5\nclock -0.5\n").status, 0);
    EXPECT_EQ(watcher.lastFrameTime, Scene::kMaxFrameTime);
    // Two frames of 1.5 seconds add 3 and the clock command takes 0.5 back: 09:01:31 becomes
    // 09:01:33.5.
    EXPECT_EQ(game.clock().now(), at("2021-03-07 09:01:33").addMicroseconds(500000));
    EXPECT_EQ(play(game, "clock \"2022-01-01 00:00:00\"\nwait 2\n").status, 0);
    EXPECT_EQ(game.clock().now(), at("2022-01-01 00:00:02"));
    // A shift needs one sign and a number, and a full time needs the zero-padded form and a real
    // date: 2021 has no 29 February.
    for (const char* bad : {"clock 5\n", "clock +-5\n", "clock +\n", "clock \"2021/3/7 9:0:0\"\n",
                            "clock \"2021-02-29 00:00:00\"\n"})
        EXPECT_EQ(play(game, bad).status, 2) << bad;

    // No startTime is given, so this game follows the machine's clock, which a script may not
    // move.
    Game::Options machineTime;
    machineTime.seed = 1;
    machineTime.firstScene = "Empty";
    Game realClock(machineTime);
    realClock.log().setEcho(false);
    EXPECT_EQ(play(realClock, "clock +5\n").status, 2);
}

TEST_F(ScriptRunnerTest, RestartClosesAndKeepsTheMemoryStoreAndClock) {
    // The restart is the only closing before the check, so closed must be 1. Both keys are read
    // after it, which shows that the memory store outlives the scene.
    game.scene().createObject("Saver").addComponent<ClosingCounter>();
    EXPECT_EQ(play(game, "frames 1\nset Dinero int 300\nrestart\nclock +3600\nframes 1\n"
                         "expect key Dinero = 300\nexpect key closed = 1\n")
                  .status,
              0);
    // The first scene is built afresh: what the test added is gone.
    EXPECT_TRUE(game.scene().findByPath("Saver").empty());
    EXPECT_TRUE(game.scene().roots().empty());
    // One frame before the restart and one after add a fraction of a second to the shifted hour,
    // so it is cut off before comparing.
    EXPECT_EQ(game.clock().now().withoutFraction(), at("2021-03-07 10:00:00"));
}

TEST_F(ScriptRunnerTest, StoreCommandsAndTheirTexts) {
    // Inside a quoted word each quote takes a backslash, and get prints text in the same spelling
    // that set and expect read. 0.1 and 1E-01 read as the same float, so both match.
    const Played got =
        play(game, "set Dinero int -5\nset Exp float 0.1\nset idioma text \"a \\\"b\\\"\"\n"
                   "get Dinero\nget Exp\nget idioma\nget Nada\n"
                   "expect key Exp = 0.1\nexpect key Exp = 1E-01\n"
                   "expect key idioma = \"a \\\"b\\\"\"\n"
                   "delete Dinero\nexpect key Dinero absent\n"
                   "deleteall\nexpect key Exp absent\n");
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, "Dinero = -5 (int)\nExp = 0.1 (float)\nidioma = \"a \\\"b\\\"\" (text)\n"
                       "Nada absent\n");
    // A float matches bit for bit, or by the text the game shows; nothing looser.
    EXPECT_EQ(play(game, "set Z float 0.1000001\nexpect key Z = 0.1\n").status, 1);
    EXPECT_EQ(
        play(game, "set Z float 3\nexpect key Z = 3\nexpect key Z = 3.0\nexpect key Z = \"3\"\n")
            .status,
        0);
    // A word that is no number is still a value to compare, so this is a failed expectation and
    // not a malformed line.
    EXPECT_EQ(play(game, "expect key Z = three\n").status, 1);
}

TEST_F(ScriptRunnerTest, TreePrintAndLogTexts) {
    game.log().takeNew();
    game.log().warning("watered");
    // The second log prints nothing, as the first took the line.
    const Played got = play(game, "tree Canvas/Hidden\ntree Other\nprint Volumen\n"
                                  "print Hidden/Inside\nlog\nlog\n");
    EXPECT_EQ(got.status, 0) << got.err;
    // tree starts at the object's own name and marks only what is switched off itself, while print
    // gives the full path and takes ancestors into account. So Inside carries no mark in the tree
    // but is inactive in print.
    EXPECT_EQ(got.out, "Hidden (inactive)\n"
                       "  Inside : Button\n"
                       "Other #Extra\n"
                       "  Regar : Button\n"
                       "Canvas/Volumen active\n"
                       "  Slider value 0\n"
                       "Canvas/Hidden/Inside inactive (an ancestor is inactive)\n"
                       "  Button interactable true\n"
                       "warning: watered\n");
}

} // namespace
} // namespace greenrow
