// ChildEnvironment: the environment a benchmark hands a process it starts: the caller's
// entries, less those the benchmark sets itself, then its own. A cold run must not inherit
// the caller's GREENROW_CACHE ahead of its fresh one (getenv takes the first it meets).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace greenrow {

inline std::vector<std::string> childEnvironment(char** inherited,
                                                 const std::vector<std::string>& own) {
    const auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> environment;
    for (char** e = inherited; e != nullptr && *e != nullptr; ++e) {
        bool replaced = false;
        for (const auto& mine : own)
            replaced = replaced || nameOf(*e) == nameOf(mine);
        if (!replaced)
            environment.emplace_back(*e);
    }
    environment.insert(environment.end(), own.begin(), own.end());
    return environment;
}

} // namespace greenrow
