// NameId: the id an object carries in its name ("Maceta (3)", "Exibidor (2)", "Deco (4)"),
// read one way for pots, stands and decoration entries alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace greenrow {

// The integer between the first "(" of the name and the following ")"; nothing when there
// is no "(" or the text between does not read as an integer.
std::optional<std::int32_t> idFromName(std::string_view name);

} // namespace greenrow
