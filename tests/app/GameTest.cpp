// The game loop: store commits and their failures, closing, scene loading, and the front
// end's word on motion.
#include "app/Game.hpp"

#include "state/Keys.hpp"
#include "store/SaveBackups.hpp"
#include "store/SqliteStore.hpp"
#include "ui/AjustesDeMovimiento.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace greenrow {
namespace {

// Steps Game objects frame by frame and checks when store changes are committed, which game holds
// a save, how a scene load proceeds and what the scene is told. The commit tests put a
// FlakyBackend under the store, steer it through this shared state and read the number of attempts
// from it. The save tests open real files in a temporary folder, several games to one path. The
// scene tests add small components that start a load, write at closing or listen to advertising,
// then compare what was recorded.
struct BackendState {
    bool failing = false;
    int commits = 0;
};

class FlakyBackend : public StoreBackend {
public:
    explicit FlakyBackend(BackendState& state) : state_(&state) {}
    std::optional<std::string> commit(const StoreChanges&) override {
        // Counted before the outcome is decided, so a refused commit counts as an attempt too.
        ++state_->commits;
        if (state_->failing)
            return "disk full";
        return std::nullopt;
    }

private:
    // Not owned: the state has to outlive the store, so tests declare it ahead of the game, which
    // is then destroyed first.
    BackendState* state_;
};

// A fixed clock and seed keep runs repeatable. The save path stays unset; tests that need a file
// fill it in.
Game::Options options() {
    Game::Options o;
    o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
    o.seed = 1;
    o.firstScene = "Empty"; // the loop itself, without the garden
    return o;
}

// takeNew hands over each line once, so a call counts only the errors since the previous call;
// lines of other levels are used up uncounted. Texts are appended to the vector if one is given.
int errorLines(StderrLog& log, std::vector<std::string>* texts = nullptr) {
    int n = 0;
    for (const auto& line : log.takeNew())
        if (line.level == LogLevel::Error) {
            ++n;
            if (texts)
                texts->push_back(line.text);
        }
    return n;
}

TEST(GameTest, FailedCommitIsLoggedOncePerStreakAndRetried) {
    BackendState state;
    Game game(options(), Game::Platform{},
              std::make_unique<SaveStore>(std::make_unique<FlakyBackend>(state),
                                          std::map<std::string, StoreValue, std::less<>>{}));
    game.log().setEcho(false);
    state.failing = true;
    game.store().setInt("Dinero", 300);
    std::vector<std::string> said;
    game.frame(1.0 / 60);
    game.frame(1.0 / 60);
    game.frame(1.0 / 60);
    EXPECT_EQ(errorLines(game.log(), &said), 1);
    EXPECT_NE(said.front().find("disk full"), std::string::npos);
    // A failed commit leaves the change pending, so each of the three frames tries again, while
    // only the first failure is logged.
    EXPECT_EQ(state.commits, 3);
    EXPECT_TRUE(game.commitFailing());
    EXPECT_TRUE(game.store().hasPendingChanges());

    state.failing = false;
    game.frame(1.0 / 60);
    EXPECT_FALSE(game.store().hasPendingChanges());
    EXPECT_FALSE(game.commitFailing());

    state.failing = true;
    game.store().setInt("Dinero", 301);
    game.frame(1.0 / 60);
    EXPECT_EQ(errorLines(game.log()), 1); // a new streak is reported again

    state.failing = false;
    game.store().setInt("hojas", 2);
    // Dinero 301 is still pending from the failed frame and hojas joins it; close writes both in
    // one commit, with no frame in between.
    const int before = state.commits;
    game.close();
    EXPECT_EQ(state.commits, before + 1);
    EXPECT_FALSE(game.store().hasPendingChanges());
}

TEST(GameTest, ChangesStillUnsavedAtCloseAreCountedInTheLog) {
    BackendState state;
    state.failing = true; // a disk full for the whole run
    Game game(options(), Game::Platform{},
              std::make_unique<SaveStore>(std::make_unique<FlakyBackend>(state),
                                          std::map<std::string, StoreValue, std::less<>>{}));
    game.log().setEcho(false);
    game.store().setInt("Dinero", 250);
    game.store().setInt("hojas", 3);
    // This frame fails and gives the first error; the failure at close belongs to the same streak
    // and adds only the count of lost changes: Dinero, hojas and idioma.
    game.frame(1.0 / 60);
    game.store().setString("idioma", "es");
    game.close();
    std::vector<std::string> said;
    EXPECT_EQ(errorLines(game.log(), &said), 2); // the streak, then what is lost
    EXPECT_NE(said.back().find("3 changes could not be saved"), std::string::npos) << said.back();
}

TEST(GameTest, OneGamePerSaveTheSecondCopyPlaysWithoutSaving) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("greenrow-lock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Game::Options o = options();
    o.savePath = dir / "save.db";
    {
        auto first = std::make_unique<Game>(o);
        first->log().setEcho(false);
        EXPECT_FALSE(first->saveInUse());
        EXPECT_TRUE(first->storeOnDisk());
        first->store().setInt("Dinero", 120);
        first->frame(1.0 / 60);

        // Opened while the first game holds the save, so this one runs on a store that is not on
        // disk and its 999 never reaches the file.
        Game second(o);
        second.log().setEcho(false);
        EXPECT_TRUE(second.saveInUse());
        EXPECT_FALSE(second.storeOnDisk());
        second.store().setInt("Dinero", 999);
        second.frame(1.0 / 60);
        second.close();

        first->store().setInt("hojas", 4);
        first->close();
    }
    // Once both have quit, the save holds what the first copy was told, and is free again.
    Game third(o);
    third.log().setEcho(false);
    EXPECT_FALSE(third.saveInUse());
    EXPECT_EQ(third.store().getInt("Dinero"), 120);
    EXPECT_EQ(third.store().getInt("hojas"), 4);
    std::filesystem::remove_all(dir);
}

TEST(GameTest, ANewSaveInPlaceOfADamagedOneIsHeldToo) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("greenrow-relock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Game::Options o = options();
    o.savePath = dir / "save.db";
    std::ofstream(*o.savePath) << "no database at all";
    // The unreadable file gives way to a new save at the same path. The second game then shows
    // that the replacement is held as well, not just the file first found.
    Game first(o);
    first.log().setEcho(false);
    ASSERT_TRUE(first.storeOnDisk());
    Game second(o);
    second.log().setEcho(false);
    EXPECT_TRUE(second.saveInUse());
    EXPECT_FALSE(second.storeOnDisk());
    std::filesystem::remove_all(dir);
}

TEST(GameTest, AfterADamagedSaveTheBackupOfThePlayersGameOutlivesManyStarts) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("greenrow-damage-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Game::Options o = options();
    o.savePath = dir / "save.db";
    // One whole session: start, set the money if given, one frame to commit it, close. The result
    // joins both languages of the damage notice with a bar, so a start without damage gives just
    // "|".
    const auto play = [&o](std::optional<std::int32_t> money) {
        Game game(o);
        game.log().setEcho(false);
        if (money)
            game.store().setInt("Dinero", *money);
        game.frame(1.0 / 60);
        game.close();
        return game.damageText(false) + "|" + game.damageText(true);
    };
    play(4321);
    play(5000);
    play({}); // backup 2 holds 5000, the player's game
    std::ofstream(*o.savePath, std::ios::trunc) << "no database at all, damaged";
    const std::string said = play(7);
    EXPECT_NE(said.find("moved aside to " + (dir / "save.db.damaged-").string()), std::string::npos)
        << said;
    EXPECT_NE(said.find("Backup 1 holds the game of 20"), std::string::npos) << said;
    EXPECT_NE(said.find("greenrow --restore-backup 1"), std::string::npos) << said;
    EXPECT_NE(said.find("La copia 1 tiene la partida del 20"), std::string::npos) << said;
    // Eight more sessions save 10, 20 and so on up to 80; none may repeat the notice, and 5000
    // must still be in some backup afterwards.
    for (std::int32_t start = 1; start <= 8; ++start)
        EXPECT_EQ(play(start * 10), "|");
    const auto backups = listBackups(*o.savePath);
    std::optional<int> players;
    // The test does not assume which backup holds the 5000, so it opens each one. Backups are
    // numbered from 1, hence i + 1; if several match, the last is taken.
    for (std::size_t i = 0; i < backups.size(); ++i)
        if (openSaveStore(backups[i]).store->getInt("Dinero") == 5000)
            players = static_cast<int>(i) + 1;
    ASSERT_TRUE(players) << "no backup holds the player's game";
    ASSERT_EQ(restoreBackup(*o.savePath, *players), std::nullopt);
    EXPECT_EQ(Game(o).store().getInt("Dinero"), 5000);
    std::filesystem::remove_all(dir);
}

// Asks for a scene in its creation step and keeps the operation where the test sees it.
class SceneRequester : public Component {
public:
    SceneRequester(std::string name, std::shared_ptr<SceneLoadOperation>& out)
        : name_(std::move(name)), out_(&out) {}

protected:
    void onCreate() override { *out_ = services().sceneLoader->loadScene(name_); }

private:
    std::string name_;
    // Points at the test's own variable, whose shared pointer keeps the operation readable after
    // the scene switch has removed this component.
    std::shared_ptr<SceneLoadOperation>* out_;
};

TEST(GameTest, LoadedSceneReplacesTheCurrentOneWhenDone) {
    Game game(options());
    game.log().setEcho(false);
    std::shared_ptr<SceneLoadOperation> operation;
    game.scene().createObject("Loading").addComponent<SceneRequester>("Empty", operation);
    game.frame(1.0 / 60);
    ASSERT_TRUE(operation);
    float progress = operation->progress();
    EXPECT_GT(progress, 0.0f);
    // The Loading object stays until the load is done, so an empty root list inside the loop would
    // mean an early switch. Progress may stand still for a frame but not fall.
    while (!operation->isDone()) {
        ASSERT_FALSE(game.scene().roots().empty()) << "switched before done";
        game.frame(1.0 / 60);
        // The last step is held one frame, so a loading screen is drawn full.
        EXPECT_GE(operation->progress(), progress);
        progress = operation->progress();
    }
    EXPECT_EQ(progress, 1.0f);
    EXPECT_TRUE(game.scene().roots().empty());
    EXPECT_EQ(game.scene().name(), "Empty");
}

TEST(GameTest, UnknownSceneIsLoggedAndNeverFinishes) {
    Game game(options());
    game.log().setEcho(false);
    std::shared_ptr<SceneLoadOperation> operation;
    game.scene().createObject("Loading").addComponent<SceneRequester>("Nowhere", operation);
    // Ten frames are twice the five a good load takes in the step test below, so a load not done
    // by then is stuck, not slow.
    for (int i = 0; i < 10; ++i)
        game.frame(1.0 / 60);
    ASSERT_TRUE(operation);
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(operation->failed()); // a loading screen hides at once
    EXPECT_EQ(errorLines(game.log()), 1);
    EXPECT_FALSE(game.scene().roots().empty());
}

// Writes a key when the game closes its scene, and notes whether the back key reached it.
class ClosingWriter : public Component {
public:
    bool sawBack = false;

protected:
    void onFrame() override { sawBack = sawBack || services().input->keyHeld(Key::Escape); }
    void onClosing() override { services().store->setInt("cerrado", 1); }
};

TEST(GameTest, ALoadReportsItsStepsSavesTheOldSceneFirstAndHidesTheBackKey) {
    Game game(options());
    game.log().setEcho(false);
    std::shared_ptr<SceneLoadOperation> operation;
    SceneObject& o = game.scene().createObject("Loading");
    o.addComponent<SceneRequester>("Empty", operation);
    auto& writer = o.addComponent<ClosingWriter>();
    game.headlessInput().setHeld(Key::Escape, true);
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        game.frame(1.0 / 60);
        seen.push_back(operation->progress());
        // The fifth frame switches scenes and takes the writer with it, so it may be read only
        // after the first four. Until the switch, the key written by onClosing must be absent too.
        if (i < 4) {
            EXPECT_FALSE(writer.sawBack);
            EXPECT_FALSE(game.store().hasKey("cerrado"));
        }
    }
    // Each step lands in another band of the loading screen's pictures; the last is read in
    // two frames, the first of them drawn before the switch.
    EXPECT_EQ(seen, (std::vector<float>{0.3f, 0.55f, 0.9f, 0.9f, 1.0f}));
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(game.scene().roots().empty());
    EXPECT_EQ(game.store().getInt("cerrado"), 1);
    EXPECT_FALSE(game.store().hasPendingChanges()); // committed with the switch
}

TEST(GameTest, TheAdvertisingServiceIsSteppedBeforeTheSceneAndRestartedWithTheGame) {
    // Notes with each ready ad whether the scene was being stepped when the call came, which shows
    // the order of service and scene within a frame.
    struct Listener : Component, AdListener {
        std::vector<std::string> heard;
        void onCreate() override {
            services().ads->addListener(*this);
            services().ads->load("video");
        }
        void onRemoved() override { services().ads->removeListener(*this); }
        void onAdReady(std::string_view id) override {
            heard.push_back(std::string(id) + (scene().inFrame() ? " in frame" : " before"));
        }
        void onAdError(std::string_view) override {}
        void onAdStart(std::string_view) override {}
        void onAdFinish(std::string_view, ShowResult) override {}
    };
    Game game(options());
    game.log().setEcho(false);
    auto& listener = game.scene().createObject("Ads").addComponent<Listener>();
    // Twenty quarter-second frames give the simulated service five seconds; the ad must be
    // announced once in that time, ahead of the scene's step.
    for (int i = 0; i < 20; ++i)
        game.frame(0.25);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"video before"}));
    EXPECT_EQ(game.ads().listenerCount(), 1u);
    // The restart takes the listener and the loaded ad with it, so heard is compared beforehand.
    game.restart();
    EXPECT_EQ(game.ads().listenerCount(), 0u);
    EXPECT_FALSE(game.ads().isReady("video"));
}

TEST(GameTest, TheFrontEndsWishForLessMotionReachesTheSceneUntilTheSaveHoldsAChoice) {
    Game game(options());
    game.log().setEcho(false);
    game.scene().createObject("Estado").addComponent<AjustesDeMovimiento>();
    game.frame(0.25);
    EXPECT_FALSE(reducedMotion(game.scene().services()));
    game.motion().setSystemPrefersReduced(true);
    game.frame(0.25);
    EXPECT_TRUE(reducedMotion(game.scene().services()));
    // A stored 0 is a choice for full motion, unlike a missing key, so it outweighs the system's
    // wish, which is still set.
    game.store().setInt(keys::kMovimientoReducido, 0);
    game.frame(0.25);
    EXPECT_FALSE(reducedMotion(game.scene().services()));
}

} // namespace
} // namespace greenrow
