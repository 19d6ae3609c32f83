// Game: frames, store commits, closing, restarting and scene switching.
#include "app/Game.hpp"

#include "store/SqliteStore.hpp"

#include <cmath>
#include <utility>

namespace greenrow {

// Scene loading as the game sees it: a requested scene loads over a few frames, its
// progress readable by a loading screen, and replaces the current scene once done.
class Game::Loader : public SceneLoader {
public:
    static constexpr int kLoadFrames = 4;

    struct Operation : SceneLoadOperation {
        std::string name;
        int framesDone = 0;
        bool done = false;
        float progress() const override {
            return static_cast<float>(framesDone) / static_cast<float>(kLoadFrames);
        }
        bool isDone() const override { return done; }
    };

    explicit Loader(Log& log) : log_(&log) {}

    std::shared_ptr<SceneLoadOperation> loadScene(std::string_view name) override {
        auto operation = std::make_shared<Operation>();
        operation->name = std::string(name);
        if (!sceneExists(name)) {
            // It never finishes: a loading screen stays up rather than the game vanishing.
            log_->error("no scene named " + operation->name + " to load");
            return operation;
        }
        // The latest request wins, as only one scene can follow the current one.
        pending_ = operation;
        return operation;
    }

    void replaceSceneNow(std::string_view name) override {
        if (!sceneExists(name)) {
            log_->error("no scene named " + std::string(name) + " to open");
            return;
        }
        immediate_ = std::string(name);
        pending_.reset();
    }
    std::optional<std::string> takeImmediate() { return std::exchange(immediate_, std::nullopt); }
    bool replacing() const { return immediate_.has_value(); }

    // End of a frame: the name of the scene to switch to now, if loading just finished.
    std::optional<std::string> advance() {
        if (!pending_)
            return std::nullopt;
        if (++pending_->framesDone < kLoadFrames)
            return std::nullopt;
        pending_->done = true;
        std::string name = pending_->name;
        pending_.reset();
        return name;
    }
    void cancel() {
        pending_.reset();
        immediate_.reset();
    }

private:
    Log* log_;
    std::shared_ptr<Operation> pending_;
    std::optional<std::string> immediate_;
};

Game::Game(Options options) : Game(std::move(options), Platform{}) {}

Game::Game(Options options, Platform platform) : Game(std::move(options), platform, nullptr) {}

Game::Game(Options options, Platform platform, std::unique_ptr<SaveStore> store)
    : options_(std::move(options)), random_(options_.seed.value_or(seedFromTime())),
      headlessBrowser_(log_), loader_(std::make_unique<Loader>(log_)) {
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
        OpenedStore opened = openSaveStore(*options_.savePath);
        for (const auto& message : opened.messages)
            log_.warning(message);
        store_ = std::move(opened.store);
        storeOnDisk_ = opened.onDisk;
    }
    if (!store_)
        store_ = std::make_unique<SaveStore>();

    services_.clock = clock_.get();
    services_.random = &random_;
    services_.store = store_.get();
    services_.log = &log_;
    services_.audio = platform.audio ? platform.audio : &headlessAudio_;
    services_.input = platform.input ? platform.input : &headlessInput_;
    services_.browser = platform.browser ? platform.browser : &headlessBrowser_;
    services_.capture = platform.capture ? platform.capture : &headlessCapture_;
    services_.sceneLoader = loader_.get();
    buildScene(options_.firstScene);
}

Game::~Game() {
    // The scene goes first: its removal hooks may still use the services.
    scene_.reset();
    // The store's own last-chance commit cannot report; this one can.
    if (store_->hasPendingChanges())
        commitStore();
}

void Game::buildScene(const std::string& name) {
    scene_.reset();
    scene_ = std::make_unique<Scene>(services_, name);
    if (!greenrow::buildScene(name, *scene_, options_.content))
        log_.error(sceneExists(name) ? "the scene " + name + " needs the catalogue"
                                     : "no scene named " + name);
}

void Game::frame(double dt) {
    // Asked between frames (a button press): the new scene runs this very frame, before the
    // old one could write anything again.
    if (auto next = loader_->takeImmediate())
        buildScene(*next);
    if (virtualClock_ != nullptr && std::isfinite(dt) && dt > 0.0)
        virtualClock_->advance(dt);
    scene_->step(dt);
    finishSceneLoad();
    commitStore();
}

void Game::finishSceneLoad() {
    if (auto next = loader_->advance())
        buildScene(*next);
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
}

void Game::restart() {
    close();
    loader_->cancel();
    buildScene(options_.firstScene);
}

} // namespace greenrow
