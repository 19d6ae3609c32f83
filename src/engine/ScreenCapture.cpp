// ScreenCapture: the exclusive capture every implementation shares, on top of capture().
#include "engine/Services.hpp"

#include <system_error>

namespace greenrow {

ScreenCapture::Result ScreenCapture::captureExclusive(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty())
        return Result::Failed;
    const fs::path target(path);
    std::error_code ec;
    if (fs::exists(target, ec))
        return Result::NameTaken;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return Result::Failed;
    }
    std::string passingName(1, '.');
    passingName.append(target.filename().string()).append(".part");
    fs::path passing = target;
    passing.replace_filename(passingName);
    fs::remove(passing, ec);
    if (!capture(passing.string())) {
        fs::remove(passing, ec);
        return Result::Failed;
    }
    // A hard link never replaces an existing name, so two writers cannot both win.
    fs::create_hard_link(passing, target, ec);
    Result result = Result::Saved;
    if (ec) {
        if (fs::exists(target))
            result = Result::NameTaken;
        else {
            // A folder without hard links: the rename is the best there is.
            std::error_code renamed;
            fs::rename(passing, target, renamed);
            result = renamed ? Result::Failed : Result::Saved;
        }
    }
    fs::remove(passing, ec);
    return result;
}

} // namespace greenrow
