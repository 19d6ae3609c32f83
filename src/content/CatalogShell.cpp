// Reading the shell's sections: help, tutorial, privacy and gift codes.
#include "content/CatalogSections.hpp"
#include "engine/NumberText.hpp"
#include "state/Keys.hpp"

#include <algorithm>
#include <set>

namespace greenrow::catalog {
namespace {

// Characters, not bytes: the parser has already refused text that is not UTF-8.
std::size_t characterCount(std::string_view s) {
    // Every byte except a UTF-8 continuation byte (bits 10xxxxxx) counts, so a character counts
    // once, at its first byte. "ñ" is C3 B1: C3 & C0 is C0 and counts, B1 & C0 is 80 and does not,
    // giving 1.
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The builder looks help up by id, so ids stay plain and unique.
bool isHelpId(std::string_view id) {
    // The empty text needs its own test, as all_of is true for an empty range.
    return !id.empty() && std::all_of(id.begin(), id.end(),
                                      [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

// The link opens in the player's browser: a secure address, and one that names a host (a
// name such as "greenrow.example", optionally with ":port"), so it cannot open a local file
// or another kind of address.
bool isSecureLink(std::string_view link) {
    constexpr std::string_view kScheme = "https://";
    if (link.substr(0, kScheme.size()) != kScheme)
        return false;
    // The whole link is scanned, not just the host, so a blank in the path is refused too.
    for (const char c : link) {
        // Where char is signed, the bytes of a non-ASCII character are negative and would pass for
        // control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F)
            return false; // blanks and control characters
    }
    std::string_view host = link.substr(kScheme.size());
    host = host.substr(0, host.find_first_of("/?#"));
    // The split is at the first colon, so a second one lands in the port and fails the digit test.
    if (const auto colon = host.find(':'); colon != std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        // The port must be cut off before the label loop, which refuses ':'.
        host = host.substr(0, colon);
    }
    // Labels of letters, digits and '-', separated by single dots.
    bool labelEmpty = true;
    for (const char c : host) {
        if (c == '.') {
            // Starting with an empty label makes a leading dot fail here in the same way as two
            // dots in a row.
            if (labelEmpty)
                return false;
            labelEmpty = true;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '-') {
            labelEmpty = false;
        } else {
            // '@' ends up here, so a link with a user name before its host is refused, as are the
            // brackets of an IPv6 address.
            return false;
        }
    }
    return !labelEmpty;
}

// The blanks are spelled out because std::isspace depends on the locale and is undefined for a
// negative char.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::vector<HelpEntry> readHelp(const json& list, Faults& faults) {
    std::vector<HelpEntry> entries;
    if (list.empty())
        faults.add("help", "expected at least one help entry, got none");
    std::map<std::string, std::string, std::less<>> ids; // id, where it came first
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& v = list[i];
        const std::string where = namedEntry("help", i, v, "id");
        if (!v.is_object()) {
            faults.add(where, "expected an object, got " + describe(v));
            // The entry is dropped, not replaced by a default one, so the result can be shorter
            // than the list and its positions need not match the file's.
            continue;
        }
        ObjectReader r(v, where, faults);
        HelpEntry e;
        if (auto id = r.text("id")) {
            // Only a well-formed id enters the map. emplace leaves an existing key alone, so a
            // third use of an id is also reported against the first.
            if (!isHelpId(*id))
                r.fault("id", inQuotes(*id) + " is not a help id (lower-case letters and '_')");
            else if (const auto [it, fresh] = ids.emplace(*id, where); !fresh)
                r.fault("id", inQuotes(*id) + " is already the id of " + it->second);
            // The move comes last because the checks above still read the text. An id with a fault
            // is kept as well, so the fault is the only sign of it.
            e.id = std::move(*id);
        }
        if (auto title = readLocalText(r, "title")) {
            // Pointers to members let one loop measure both languages; each title that is too long
            // gets a fault of its own, under ".es" or ".en".
            for (const auto lang : {&LocalText::es, &LocalText::en}) {
                const std::size_t length = characterCount((*title).*lang);
                if (length > kLongestHelpTitle)
                    faults.add(r.at("title") + (lang == &LocalText::es ? ".es" : ".en"),
                               inQuotes((*title).*lang) + " has " +
                                   text::formatInt(static_cast<std::int64_t>(length)) +
                                   " characters; a title fits in 24");
            }
            e.title = std::move(*title);
        }
        if (auto body = readLocalText(r, "text"))
            e.text = std::move(*body);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<LocalText> readTutorial(const json& list, Faults& faults) {
    std::vector<LocalText> steps;
    // Both limits are allowed: 3 and 8 steps pass, 2 and 9 do not. With a wrong count no step is
    // read, so the list gives this one fault.
    if (list.size() < kFewestTutorialSteps || list.size() > kMostTutorialSteps) {
        faults.add("tutorial",
                   "expected " + text::formatInt(static_cast<std::int64_t>(kFewestTutorialSteps)) +
                       " to " + text::formatInt(static_cast<std::int64_t>(kMostTutorialSteps)) +
                       " steps, got " + text::formatInt(static_cast<std::int64_t>(list.size())));
        return steps;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A step that does not read is left out, so fewer steps than list entries can come back.
        if (auto step = asLocalText(list[i], indexed("tutorial", i), faults))
            steps.push_back(std::move(*step));
    }
    return steps;
}

// Each tutorial page shows a picture of its own: one per page, in the pages' order.
std::vector<std::string> readTutorialPictures(const json& list, std::optional<std::size_t> pages,
                                              Faults& faults, PictureList& pictures) {
    std::vector<std::string> names;
    // Without a known page count there is nothing to compare with, but the pictures are still read
    // and checked one by one.
    if (pages && list.size() != *pages) {
        faults.add("tutorialPictures", "expected " +
                                           text::formatInt(static_cast<std::int64_t>(*pages)) +
                                           " pictures, one per tutorial page, got " +
                                           text::formatInt(static_cast<std::int64_t>(list.size())));
        return names;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = indexed("tutorialPictures", i);
        if (auto name = asPicture(list[i], at, faults)) {
            // The name is recorded with its place before the next line moves it away.
            pictures.emplace_back(at, *name);
            names.push_back(std::move(*name));
        }
    }
    return names;
}

Privacy readPrivacy(const json& v, Faults& faults) {
    Privacy p;
    ObjectReader r(v, "privacy", faults);
    if (auto title = readLocalText(r, "title"))
        p.title = std::move(*title);
    if (auto body = readLocalText(r, "text"))
        p.text = std::move(*body);
    if (auto link = r.text("link")) {
        // The link is stored only after passing, so p.link is either empty or a link that
        // isSecureLink accepts.
        if (!isSecureLink(*link))
            r.fault("link", "expected an https:// address with a host (\"https://host/path\"), "
                            "got " +
                                inQuotes(*link));
        else
            p.link = std::move(*link);
    }
    return p;
}

ReadCode readGiftCode(const json& v, std::size_t index, Faults& faults) {
    // The code starts empty and is filled only at the end, so every earlier return hands back a
    // place without a code.
    ReadCode out{namedEntry("giftCodes", index, v, "code"), std::nullopt};
    if (!v.is_object()) {
        faults.add(out.where, "expected an object, got " + describe(v));
        return out;
    }
    ObjectReader r(v, out.where, faults);
    GiftCode g;
    // A flag instead of an early return lets one pass report the faults of the code and of the
    // amounts together.
    bool ok = true;
    if (auto code = r.text("code")) {
        // Typed codes are compared exactly: a blank at an end could never be entered.
        if (isBlank(code->front()) || isBlank(code->back())) {
            r.fault("code", "must not begin or end with a blank (a code is compared exactly as "
                            "typed), got " +
                                inQuotes(*code));
            ok = false;
        }
        g.code = std::move(*code);
    } else {
        ok = false;
    }
    // Both amounts are read before either is tested, so a fault in one does not hide a fault in
    // the other.
    const auto money = r.integer("money");
    const auto leaves = r.integer("leaves");
    if (money && leaves) {
        g.money = *money;
        g.leaves = *leaves;
        // One zero is fine: 0 money with 5 leaves passes, 0 with 0 does not.
        if (*money == 0 && *leaves == 0) {
            faults.add(out.where, "gives nothing; money or leaves must be more than 0");
            ok = false;
        }
    } else {
        ok = false;
    }
    if (ok)
        out.code = std::move(g);
    return out;
}

// A used code is stored under its own text, so it must not share a key with the game, a
// purchase's one-time record, a stand, or another code.
void checkGiftCodes(const std::vector<ReadCode>& codes, const std::vector<ReadRequest>& requests,
                    std::size_t standCount, Faults& faults) {
    std::map<std::string, std::string, std::less<>> seen; // code, where it came first
    for (const auto& c : codes) {
        // A code that did not read has its fault already and has no text to compare.
        if (!c.code)
            continue;
        const std::string& code = c.code->code;
        const std::string where = c.where + ".code";
        // Requests that did not read are passed over; q.request has to be tested first, as it may
        // be empty.
        const auto request = std::find_if(requests.begin(), requests.end(), [&code](const auto& q) {
            return q.request && q.request->saveDate == code;
        });
        // The chain gives a code one fault at most. Because emplace sits in the last condition,
        // only codes that pass the other tests are remembered: a stand's key used twice is
        // reported twice as a stand's key, not as a duplicate.
        if (isStandKey(code, standCount))
            faults.add(where, inQuotes(code) + " is the key of a stand's plant; choose a code of "
                                               "its own");
        else if (keys::shapedLikeGameKey(code))
            faults.add(where, inQuotes(code) + " is shaped like a stored key of the game; choose "
                                               "a code of its own");
        else if (request != requests.end())
            faults.add(where, inQuotes(code) + " is the saveDate of " + request->where +
                                  "; choose a code of its own");
        else if (const auto [it, fresh] = seen.emplace(code, c.where); !fresh)
            faults.add(where, inQuotes(code) + " is already the code of " + it->second);
    }
}

} // namespace greenrow::catalog
