// A process a benchmark starts sees the benchmark's own value of a variable, never the
// caller's: a cold start must not read the caller's cache folder.
#include "../../bench/ChildEnvironment.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

TEST(ChildEnvironmentTest, OwnEntriesReplaceInheritedOnesOfTheSameName) {
    std::string inherited[] = {"PATH=/bin", "GREENROW_CACHE=/home/warm", "GREENROW_CACHED=x",
                               "HOME=/home"};
    char* env[] = {inherited[0].data(), inherited[1].data(), inherited[2].data(),
                   inherited[3].data(), nullptr};
    const auto child = childEnvironment(env, {"GREENROW_CACHE=/tmp/cold", "HOME=/tmp"});
    const std::vector<std::string> expected = {"PATH=/bin", "GREENROW_CACHED=x",
                                               "GREENROW_CACHE=/tmp/cold", "HOME=/tmp"};
    EXPECT_EQ(child, expected);
}

} // namespace
} // namespace greenrow
