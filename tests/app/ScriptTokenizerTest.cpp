// The script tokenizer: words, quotes, escapes and comments, and the lines it refuses.
#include "app/ScriptRunner.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

using Words = std::vector<std::string>;

// Spaces and tabs separate words, and a quoted word may hold blanks or be empty. Outside quotes
// '#' ends the line even when it touches a word, so `Dinero#money` gives `Dinero`; inside quotes
// it is text. Escapes are read in pairs: a quoted `\\n` is a backslash and an n, not a line break.
TEST(ScriptTokenizerTest, SplitsWordsQuotesEscapesAndComments) {
    const struct {
        std::string_view line;
        Words words;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"# only a comment", {}},
        {"frames 10", {"frames", "10"}},
        {"  frames\t10  1.5 ", {"frames", "10", "1.5"}},
        {"get Dinero # money", {"get", "Dinero"}},
        {"get Dinero#money", {"get", "Dinero"}},
        {R"(type Code "two words")", {"type", "Code", "two words"}},
        {R"(set K text "")", {"set", "K", "text", ""}},
        {R"(set K text "a # not a comment")", {"set", "K", "text", "a # not a comment"}},
        {R"(set K text "say \"hi\"")", {"set", "K", "text", "say \"hi\""}},
        {R"(set K text "back\\slash")", {"set", "K", "text", "back\\slash"}},
        {R"(set K text "line\nbreak")", {"set", "K", "text", "line\nbreak"}},
        {R"(set K text "\\n")", {"set", "K", "text", "\\n"}},
        {R"x(press Canvas/Maceta (3))x", {"press", "Canvas/Maceta", "(3)"}},
        {R"x(press "Canvas/Maceta (3)"# c)x", {"press", "Canvas/Maceta (3)"}},
        {R"(a\b)", {"a\\b"}}, // a backslash outside quotes is itself
        {"get ñandú", {"get", "ñandú"}},
    };
    for (const auto& c : cases) {
        const ScriptLine got = tokenizeScriptLine(c.line);
        EXPECT_FALSE(got.error) << c.line << ": " << got.error.value_or("");
        EXPECT_EQ(got.words, c.words) << c.line;
    }
}

// Four kinds of fault: a quote never closed, a last quote that the backslash before it turns into
// text, an escape that is not accepted (`\t`), and a quote touching other text on either side.
TEST(ScriptTokenizerTest, RefusesBrokenQuoting) {
    for (const std::string_view line : {
             R"(type Code "open)",
             R"(type Code "ends in a backslash\)",
             R"(type Code "tab\t")",
             R"(type Code "a"b)",
             R"(type Code ab"c")",
         })
        EXPECT_TRUE(tokenizeScriptLine(line).error) << line;
}

// The text must come back as exactly one word: an empty text gives one empty word, not none, and a
// newline or '#' does not cut it.
TEST(ScriptTokenizerTest, QuotedTextReadsBack) {
    for (const std::string_view text : {"", "plain", "two words", "q\"uote", "b\\s", "a\nb", "#"}) {
        const ScriptLine got = tokenizeScriptLine(quoteScriptText(text));
        ASSERT_FALSE(got.error) << text;
        EXPECT_EQ(got.words, Words{std::string(text)});
    }
}

} // namespace
} // namespace greenrow
