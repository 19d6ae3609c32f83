// Game: frames, store commits, closing, restarting and scene switching.
#include "app/Game.hpp"

#include "engine/NumberText.hpp"
#include "store/SaveBackups.hpp"
#include "store/SaveExport.hpp"
#include "store/SaveMover.hpp"
#include "store/SqliteStore.hpp"
#include "ui/SaveTransfer.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>

namespace greenrow {

// Scene loading as the game sees it: a requested scene is built over a few frames while
// its progress walks from 0 to 0.9 (read by a loading screen), stays at 0.9 one frame more
// so the screen's full state is drawn, then reads 1 and done, and the game switches to it.
// An unknown name fails at once.
class Game::Loader : public SceneLoader {
public:
    // Progress after each loading frame; the last frame finishes. Each step lands in
    // another band of the loading screen's four pictures.
    static constexpr float kSteps[] = {0.3f, 0.55f, 0.9f};

    struct Operation : SceneLoadOperation {
        std::string name;
        float progressValue = 0.0f;
        bool done = false;
        bool failure = false;
        float progress() const override { return progressValue; }
        bool isDone() const override { return done; }
        bool failed() const override { return failure; }
    };
    using Builder = std::function<std::unique_ptr<Scene>(const std::string&)>;

    Loader(Log& log, Builder build) : log_(&log), build_(std::move(build)) {}

    std::shared_ptr<SceneLoadOperation> loadScene(std::string_view name) override {
        auto operation = std::make_shared<Operation>();
        operation->name = std::string(name);
        if (!sceneExists(name)) {
            log_->error("no scene named " + operation->name + " to load");
            operation->failure = true;
            return operation;
        }
        // The latest request wins, as only one scene can follow the current one.
        if (pending_)
            pending_->failure = true;
        pending_ = operation;
        built_.reset();
        framesDone_ = 0;
        return operation;
    }

    void replaceSceneNow(std::string_view name) override {
        if (!sceneExists(name)) {
            log_->error("no scene named " + std::string(name) + " to open");
            return;
        }
        cancel();
        immediate_ = std::string(name);
    }
    std::optional<std::string> takeImmediate() { return std::exchange(immediate_, std::nullopt); }
    bool replacing() const { return immediate_.has_value(); }
    bool loading() const { return pending_ != nullptr; }

    // End of a frame: one step of loading; the new scene once it is complete.
    std::unique_ptr<Scene> advance() {
        if (!pending_)
            return nullptr;
        // The scene is built in the first step; it starts running only after the switch.
        if (framesDone_ == 0)
            built_ = build_(pending_->name);
        if (framesDone_ < std::size(kSteps)) {
            pending_->progressValue = kSteps[framesDone_++];
            return nullptr;
        }
        // The frame that reads the last step shows the loading screen full (100 %); it is
        // drawn before the switch, which comes at the end of the next frame.
        if (framesDone_ == std::size(kSteps)) {
            ++framesDone_;
            return nullptr;
        }
        pending_->progressValue = 1.0f;
        pending_->done = true;
        pending_.reset();
        return std::move(built_);
    }
    void cancel() {
        if (pending_)
            pending_->failure = true;
        pending_.reset();
        built_.reset();
        immediate_.reset();
    }

private:
    Log* log_;
    Builder build_;
    std::shared_ptr<Operation> pending_;
    std::unique_ptr<Scene> built_;
    std::size_t framesDone_ = 0;
    std::optional<std::string> immediate_;
};

// The keys the scene sees: the back key is ignored while a scene loads, and a video being
// shown takes every key (its service reads the back key itself).
class Game::SceneInput : public Input {
public:
    SceneInput(const Input& raw, const Loader& loader, const SimulatedAdService& ads)
        : raw_(&raw), loader_(&loader), ads_(&ads) {}
    bool keyHeld(Key key) const override {
        if (ads_->showing() || (key == Key::Escape && loader_->loading()))
            return false;
        return raw_->keyHeld(key);
    }

private:
    const Input* raw_;
    const Loader* loader_;
    const SimulatedAdService* ads_;
};

// The settings' export and import, on the running store. An import cannot move the open save
// aside as `--import` does, so it keeps a consistent copy of it in a dated folder instead,
// then replaces every key in one commit and opens the scene afresh without closing saves, so
// nothing of the old game is written back over the new one.
class Game::Transfer : public SaveTransfer {
public:
    explicit Transfer(Game& game) : game_(&game) {}

    TransferOutcome exportSave() override {
        TransferOutcome outcome;
        if (!game_->storeOnDisk_ || !game_->options_.savePath)
            return outcome; // NotSaving
        outcome.file = file().string();
        if (auto failure = writeExportFile(game_->store_->contents(), file())) {
            outcome.kind = TransferOutcome::Kind::Failed;
            outcome.detail = *failure;
            return outcome;
        }
        outcome.kind = TransferOutcome::Kind::Exported;
        return outcome;
    }

    TransferOutcome importSave() override {
        using Kind = TransferOutcome::Kind;
        TransferOutcome outcome;
        if (!game_->storeOnDisk_ || !game_->options_.savePath)
            return outcome; // NotSaving
        outcome.file = file().string();
        std::error_code ec;
        if (!std::filesystem::exists(file(), ec)) {
            outcome.kind = Kind::NoFile;
            if (game_->options_.askForImport)
                game_->options_.askForImport(file());
            return outcome;
        }
        auto parsed = readExportFile(file());
        if (auto* fault = std::get_if<std::string>(&parsed)) {
            outcome.kind = Kind::Refused;
            outcome.detail = *fault;
            return outcome;
        }
        SaveStore& store = *game_->store_;
        const auto fail = [&outcome](std::string why) {
            outcome.kind = Kind::Failed;
            outcome.detail = std::move(why);
            return outcome;
        };
        // What is kept must be the game as it is now.
        if (auto failure = store.commit())
            return fail(*failure);
        const std::filesystem::path& save = *game_->options_.savePath;
        const std::filesystem::path folder = datedFolder(save, "before-import");
        std::filesystem::create_directory(folder, ec);
        if (ec)
            return fail("cannot make " + folder.string() + ": " + ec.message());
        if (auto failure = copySave(save, folder / save.filename())) {
            std::filesystem::remove(folder, ec);
            return fail(*failure);
        }
        keepNewestBackup(save);
        const SaveContents before = store.contents();
        replaceContents(store, std::get<SaveContents>(parsed));
        if (auto failure = store.commit()) {
            // Set back: nothing is pending again, and the game plays on as it was.
            replaceContents(store, before);
            return fail(*failure);
        }
        outcome.kind = Kind::Imported;
        outcome.detail = folder.string();
        game_->log_.info("the save is replaced by " + outcome.file + "; the previous one is in " +
                         outcome.detail);
        report_ = outcome;
        game_->loader_->replaceSceneNow(game_->scene_->name());
        return outcome;
    }

    std::optional<TransferOutcome> takeReport() override {
        return std::exchange(report_, std::nullopt);
    }

private:
    std::filesystem::path file() const {
        std::error_code ec;
        const auto save = std::filesystem::absolute(*game_->options_.savePath, ec);
        return (ec ? *game_->options_.savePath : save).parent_path() / kExportFileName;
    }

    Game* game_;
    std::optional<TransferOutcome> report_;
};

Game::Game(Options options) : Game(std::move(options), Platform{}) {}

Game::Game(Options options, Platform platform) : Game(std::move(options), platform, nullptr) {}

Game::Game(Options options, Platform platform, std::unique_ptr<SaveStore> store)
    : options_(std::move(options)), random_(options_.seed.value_or(seedFromTime())),
      headlessBrowser_(log_),
      loader_(std::make_unique<Loader>(
          log_, [this](const std::string& name) { return makeScene(name); })),
      transfer_(std::make_unique<Transfer>(*this)),
      ads_(options_.ads, platform.input ? platform.input : &headlessInput_) {
    options_.content.saveTransfer = transfer_.get();
    if (options_.startTime) {
        auto clock = std::make_unique<VirtualClock>(*options_.startTime);
        virtualClock_ = clock.get();
        clock_ = std::move(clock);
    } else {
        clock_ = std::make_unique<SystemClock>();
    }
    if (!options_.seed)
        log_.info("random seed " + std::to_string(random_.seed()));

    store_ = std::move(store);
    if (!store_ && options_.savePath) {
        std::optional<std::string> inUse;
        // Taken before anything makes the file: of two copies started on a save that does
        // not exist yet, exactly one owns the new save.
        std::error_code ec;
        const bool existed = std::filesystem::is_regular_file(*options_.savePath, ec) &&
                             std::filesystem::file_size(*options_.savePath, ec) > 0;
        saveLock_ = SaveLock::take(*options_.savePath, &inUse, SaveLock::Missing::Create);
        if (inUse) {
            // Nothing of the save is read or written: the other copy's progress is safe.
            log_.warning(*inUse + "; this one plays without saving");
            saveInUse_ = true;
        } else {
            OpenedStore opened = openSaveStore(*options_.savePath);
            for (const auto& message : opened.messages)
                log_.warning(message);
            store_ = std::move(opened.store);
            storeOnDisk_ = opened.onDisk;
            if (opened.damagedAside) {
                // The fresh game is not worth a backup; the last backup of the player's game
                // must outlive every start that follows.
                keepNewestBackup(*options_.savePath);
                damage_ = DamageNotice{*opened.damagedAside, newestBackupDate(*options_.savePath)};
                std::string said = damageText(false);
                std::replace(said.begin(), said.end(), '\n', ' ');
                log_.warning(said);
            } else if (storeOnDisk_ && existed) {
                // Once the file is known to be ours, and before the first frame writes: the
                // save as the last run left it.
                for (const auto& message : backUpSave(*options_.savePath).messages)
                    log_.warning(message);
            }
            // A new save made in place of a damaged one moved aside is held from now on; if
            // another copy took it in between, this one must not write to it too.
            if (storeOnDisk_ && !saveLock_.holds(*options_.savePath)) {
                std::optional<std::string> taken;
                saveLock_ = SaveLock::take(*options_.savePath, &taken);
                if (taken || !saveLock_.held()) {
                    log_.warning((taken ? *taken : "the new save cannot be held") +
                                 "; this one plays without saving");
                    store_ = std::make_unique<SaveStore>();
                    storeOnDisk_ = false;
                    saveInUse_ = taken.has_value();
                }
            }
        }
    }
    if (!store_)
        store_ = std::make_unique<SaveStore>();

    services_.clock = clock_.get();
    services_.random = &random_;
    services_.store = store_.get();
    services_.log = &log_;
    services_.audio = platform.audio ? platform.audio : &headlessAudio_;
    sceneInput_ = std::make_unique<SceneInput>(platform.input ? *platform.input : headlessInput_,
                                               *loader_, ads_);
    services_.input = sceneInput_.get();
    services_.browser = platform.browser ? platform.browser : &headlessBrowser_;
    services_.capture = platform.capture ? platform.capture : &headlessCapture_;
    services_.capture->setPicturesFolder(options_.picturesFolder);
    services_.sceneLoader = loader_.get();
    services_.ads = &ads_;
    services_.lifecycle = &quit_;
    services_.motion = &motion_;
    buildScene(options_.firstScene);
}

std::string Game::damageText(bool spanish) const {
    if (!damage_)
        return {};
    const std::string where = damage_->folder.string();
    if (spanish)
        return "La partida guardada estaba dañada y se ha apartado en " + where + ".\n" +
               (damage_->backupDate ? "La copia 1 tiene la partida del " + *damage_->backupDate +
                                          ": greenrow --restore-backup 1 la recupera."
                                    : std::string("No hay ninguna copia de seguridad."));
    return "The save was damaged and was moved aside to " + where + ".\n" +
           (damage_->backupDate ? "Backup 1 holds the game of " + *damage_->backupDate +
                                      ": greenrow --restore-backup 1 brings it back."
                                : std::string("There is no backup of it."));
}

Game::~Game() {
    // The scene goes first: its removal hooks may still use the services.
    scene_.reset();
    // The store's own last-chance commit cannot report; this one can.
    if (store_->hasPendingChanges())
        commitStore();
}

std::unique_ptr<Scene> Game::makeScene(const std::string& name) {
    auto scene = std::make_unique<Scene>(services_, name);
    if (!greenrow::buildScene(name, *scene, options_.content))
        log_.error(sceneExists(name) ? "the scene " + name + " needs the catalogue"
                                     : "no scene named " + name);
    return scene;
}

void Game::buildScene(const std::string& name) {
    scene_.reset();
    scene_ = makeScene(name);
}

void Game::frame(double dt) {
    // Asked between frames (a button press): the new scene runs this very frame, before the
    // old one could write anything again.
    if (auto next = loader_->takeImmediate())
        buildScene(*next);
    if (virtualClock_ != nullptr && std::isfinite(dt) && dt > 0.0)
        virtualClock_->advance(dt);
    // Before the scene, on the scene's frame time: its reports reach the scene first thing.
    const double capped =
        std::isfinite(dt) ? std::clamp(dt, 0.0, double(Scene::kMaxFrameTime)) : 0.0;
    ads_.step(static_cast<float>(capped));
    scene_->step(dt);
    finishSceneLoad();
    commitStore();
}

void Game::finishSceneLoad() {
    auto next = loader_->advance();
    if (!next)
        return;
    // What the player did in the old scene since its last periodic save is kept.
    scene_->notifyClosing();
    commitStore();
    scene_.reset();
    scene_ = std::move(next);
}

void Game::commitStore() {
    if (const auto failure = store_->commit()) {
        // Once per streak: a full disk must not flood the log at sixty lines a second.
        if (!commitFailing_)
            log_.error("saving failed, will retry: " + *failure);
        commitFailing_ = true;
    } else if (commitFailing_) {
        commitFailing_ = false;
        log_.info("saving works again");
    }
}

void Game::close() {
    // A scene about to be replaced unsaved (every save was just erased) must not write its
    // state back on the way out.
    if (!loader_->replacing())
        scene_->notifyClosing();
    commitStore();
    // The last chance is gone: say what is lost and where saving was tried.
    if (store_->hasPendingChanges()) {
        const StoreChanges& lost = store_->pendingChanges();
        const std::size_t count = lost.keys.size() + (lost.cleared ? 1 : 0);
        const std::string where =
            options_.savePath ? " to " + options_.savePath->string() : std::string();
        log_.error(text::formatInt(static_cast<std::int64_t>(count)) +
                   (count == 1 ? " change" : " changes") + " could not be saved" + where +
                   " and are lost");
    }
}

void Game::restart() {
    close();
    loader_->cancel();
    scene_.reset();
    // A new start meets a fresh advertising service too.
    ads_ = SimulatedAdService(options_.ads, ads_.input());
    quit_.asked = false;
    buildScene(options_.firstScene);
}

} // namespace greenrow
