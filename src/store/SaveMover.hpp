// SaveMover: moves a save and its SQLite companions (-journal, -wal, -shm) into one new
// dated folder beside it, so that a kill at any moment loses none of them. A marker beside
// the save names the folder before the first file moves; the next start finishes a move the
// marker still announces, before SQLite ever opens the path (SQLite would delete, or replay
// into a new save, a log left beside a missing file).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace greenrow {

class SaveMover {
public:
    // The steps of a move, in order; a file that is not there is a step that does nothing.
    enum Step : int {
        MarkerWritten = 1,
        FolderMade,
        JournalMoved,
        LogMoved,
        IndexMoved,
        SaveMoved,
        MarkerRemoved,
    };
    static constexpr int kSteps = MarkerRemoved;

    // Asked after each step; returning false stops the move there, as a kill would.
    using Seam = std::function<bool(int step)>;

    struct Result {
        std::filesystem::path folder;
        std::vector<std::filesystem::path> moved; // where each file now is
        std::optional<std::string> failure;       // a step that failed, and why
        bool stopped = false;                     // the seam stopped it
    };

    explicit SaveMover(std::filesystem::path save, Seam seam = {});

    // Moves whatever of the save's files exist into `<save name>.<why>-<date>-<time>[-N]/`.
    Result moveAside(std::string_view why);

    // Finishes a move a kill interrupted, if the marker says one was under way; nothing
    // otherwise. Run before anything opens the save.
    std::optional<Result> finishInterrupted();

    // Whether any of the save's files is there (a move would have something to move).
    bool anyFile() const;

    // The marker: its presence means a move is under way; it holds the folder's name.
    std::filesystem::path marker() const;

private:
    Result moveInto(const std::filesystem::path& folder, int firstStep);
    bool proceed(int step) const { return !seam_ || seam_(step); }

    std::filesystem::path save_;
    Seam seam_;
};

// A name no file has yet beside `save`: `<save name>.<why>-<date>-<time>[-N]`.
std::filesystem::path datedFolder(const std::filesystem::path& save, std::string_view why);

// Before a save is replaced (import, restore): an interrupted move is finished, then whatever
// of the save is there is moved aside as `why`. The reason on failure.
std::optional<std::string> moveCurrentAside(const std::filesystem::path& save,
                                            std::string_view why);

// Puts a complete new save in place of the current one (an import, a restore). `incoming`
// lies beside the save, whole and written out. A marker `<save>.replacing` naming it is
// written first; then the current save is moved aside as `why` (through SaveMover), the
// incoming file renamed into place and the marker removed. A kill at any step leaves the
// marker, and the next start (finishInterruptedReplace) completes the step, so the player
// finds the new save in place and the previous one aside, never a fresh game.
struct ReplaceSteps {
    static constexpr int kMarkerWritten = 1;
    // Then the move aside's steps, 2 .. 1 + SaveMover::kSteps.
    static constexpr int kRenamed = 2 + SaveMover::kSteps;
    static constexpr int kMarkerRemoved = kRenamed + 1;
};
struct ReplaceResult {
    std::optional<std::string> failure;
    bool stopped = false; // the seam stopped it
    bool begun = false;   // the marker is written: the next start finishes what is left
};
ReplaceResult replaceSave(const std::filesystem::path& save, const std::filesystem::path& incoming,
                          std::string_view why, const SaveMover::Seam& seam = {});

// Finishes a replacement a kill interrupted: for the player, what was done (the new save in
// place, where the previous one is), or why it could not be; nothing when none was under way.
// Run before anything opens the save, after SaveMover::finishInterrupted.
struct FinishedReplace {
    std::string message;
    bool failed = false;
};
std::optional<FinishedReplace> finishInterruptedReplace(const std::filesystem::path& save);

// The files `moved` as one list for a message: "a, b, c".
std::string movedList(const std::vector<std::filesystem::path>& moved);

} // namespace greenrow
