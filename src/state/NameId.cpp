// NameId: reading the id out of an object's name.
#include "state/NameId.hpp"

#include "engine/NumberText.hpp"

namespace greenrow {

std::optional<std::int32_t> idFromName(std::string_view name) {
    const std::size_t open = name.find('(');
    if (open == std::string_view::npos)
        return std::nullopt;
    std::string_view inner = name.substr(open + 1);
    inner = inner.substr(0, inner.find('('));
    inner = inner.substr(0, inner.find(')'));
    return text::parseInt(inner);
}

} // namespace greenrow
