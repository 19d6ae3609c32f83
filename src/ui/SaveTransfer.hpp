// SaveTransfer: what the settings' "Export save" and "Import save" buttons ask of the running
// game. The game implements it (it owns the save); the buttons only say what happened.
#pragma once

#include <optional>
#include <string>

namespace greenrow {

struct TransferOutcome {
    enum class Kind {
        Exported,  // the save is written to `file`
        Imported,  // `file` is the save now; the scene was opened afresh on it
        NotSaving, // this session plays without saving: nothing was read or written
        NoFile,    // there is no `file` to import
        Refused,   // `file` cannot be imported: `detail` says where and why
        Failed,    // writing failed: `detail` says why; the save is as it was
    };
    Kind kind = Kind::NotSaving;
    std::string file;
    std::string detail;
};

class SaveTransfer {
public:
    virtual ~SaveTransfer() = default;
    virtual TransferOutcome exportSave() = 0;
    // Replaces the save by the export; on success the scene is opened afresh before the
    // next frame, and the outcome also waits for the new scene in takeReport().
    virtual TransferOutcome importSave() = 0;
    // What an import said before the scene was replaced, once.
    virtual std::optional<TransferOutcome> takeReport() = 0;
};

} // namespace greenrow
