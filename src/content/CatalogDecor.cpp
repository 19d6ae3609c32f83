// Reading the decorations, the colour selector's palettes and the purchase requests.
#include "content/CatalogSections.hpp"
#include "engine/NumberText.hpp"
#include "state/Keys.hpp"

#include <map>
#include <set>

namespace greenrow::catalog {
namespace {

// The count matters only for leaves, as money reads the same in singular and plural: 1 gives
// "leaf", 0 and 12 give "leaves". A typeMoney other than 0 counts as leaves here; readPurchase
// lets only 0 and 1 through.
const char* currencyName(std::int32_t typeMoney, std::int64_t count) {
    if (typeMoney == 0)
        return "money";
    return count == 1 ? "leaf" : "leaves";
}

std::string amountText(std::int64_t count, std::int32_t typeMoney) {
    return text::formatInt(count) + " " + currencyName(typeMoney, count);
}

// The currency a request gives, in TypeMoney's numbering; -1 for no currency.
std::int32_t givenCurrency(const PurchaseRequest& q) {
    // The palette breaks out to -1, which equals neither typeMoney value. checkPurchases relies on
    // that to leave such requests out of the gain checks with a test for a negative result.
    switch (q.effect) {
    case PurchaseRequest::Effect::Money:
        return 0;
    case PurchaseRequest::Effect::Leaves:
        return 1;
    case PurchaseRequest::Effect::PremiumPalette:
        break;
    }
    return -1;
}

} // namespace

// "places": ["pots"], ["stands"] or both; left out, both.
void readPlaces(ObjectReader& r, Decoration& d) {
    const json* list = r.list("places");
    if (!list)
        return;
    // Both defaults are true, so they are cleared only once there is a list to read. From here on
    // a true flag means that this list has already named the place, which is how a repeat is
    // noticed.
    d.forPots = d.forStands = false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto place = asText((*list)[i], indexed(r.at("places"), i), r.faults());
        if (!place)
            continue;
        // An unknown name also binds to forStands, but the test below reports it before anything
        // is written through the reference. Keep that test first, or a misspelt place would be
        // offered for stands.
        bool& in = *place == "pots" ? d.forPots : d.forStands;
        if (*place != "pots" && *place != "stands")
            r.faults().add(indexed(r.at("places"), i),
                           "expected \"pots\" or \"stands\", got \"" + *place + "\"");
        else if (in)
            r.faults().add(indexed(r.at("places"), i), "\"" + *place + "\" named twice");
        else
            in = true;
    }
    // An empty list would leave the decoration offered nowhere, so it is a fault, unlike a list
    // that is left out.
    if (list->empty())
        r.fault("places", "expected \"pots\", \"stands\" or both, got none");
}

// Returns a decoration even for a faulty entry, with defaults in the fields that could not be
// read. That keeps positions in the loaded list equal to decoration ids, and parseChecked hands
// out no catalogue once a fault is recorded, so the defaults do not reach the game.
Decoration readDecoration(const json& v, std::size_t index, Faults& faults, PictureList& pictures) {
    Decoration d;
    // The id comes from the position in the list, not from the file, so Catalog::decoration can
    // index by it.
    d.id = static_cast<std::int32_t>(index);
    const std::string where = entryName("decorations", index, v);
    if (!v.is_object()) {
        faults.add(where, "expected an object, got " + describe(v));
        return d;
    }
    ObjectReader r(v, where, faults);
    checkOwnId(r, index);
    if (auto name = readLocalText(r, "name"))
        d.name = std::move(*name);
    if (const auto n = r.integer("level", 1, kTopLevel))
        d.level = *n;
    if (const auto f = r.amount("fame"))
        d.fame = *f;
    if (const auto p = r.price("price"))
        d.price = *p;
    if (auto name = r.picture("picture")) {
        // Noted before the name is moved into the decoration, while it still holds its text.
        // parseChecked passes the collected pictures to checkArt at the end, and the path stored
        // with each lets a message point at the field.
        pictures.emplace_back(r.at("picture"), *name);
        d.picture = std::move(*name);
    }
    if (const json* c = r.take("colour")) {
        if (const auto colour = asColour(*c, r.at("colour"), faults, true))
            d.colour = *colour;
    }
    // The presence test comes first because leaving the field out is allowed and keeps both
    // places.
    if (r.has("places"))
        readPlaces(r, d);
    return d;
}

// A list of swatches, from `fewest` to `most` colours.
std::vector<Colour> readSwatches(ObjectReader& r, std::string_view key, std::size_t fewest,
                                 std::size_t most) {
    std::vector<Colour> swatches;
    const json* list = r.list(key);
    if (!list)
        return swatches;
    // A list of the wrong length is reported once and its colours are not read. A palette of 7
    // with limits 8 and 16 gives "expected 8 to 16 swatches, got 7" and an empty result; both
    // limits themselves are accepted.
    if (list->size() < fewest || list->size() > most) {
        r.fault(key, "expected " + text::formatInt(static_cast<std::int64_t>(fewest)) + " to " +
                         text::formatInt(static_cast<std::int64_t>(most)) + " swatches, got " +
                         text::formatInt(static_cast<std::int64_t>(list->size())));
        return swatches;
    }
    // Unreadable colours are skipped, so the result can be shorter than the list in the file, and
    // its positions then no longer match.
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (const auto c = asColour((*list)[i], indexed(r.at(key), i), r.faults(), true))
            swatches.push_back(*c);
    }
    return swatches;
}

// Unlike readDecoration, this gives back no request unless each needed part could be read, since
// the cross checks in checkPurchases compare prices, amounts and keys, and a default there would
// raise false faults. The place of the entry is returned in either case.
ReadRequest readPurchase(const json& v, std::size_t index, Faults& faults) {
    ReadRequest out{namedEntry("purchases", index, v, "id"), std::nullopt};
    if (!v.is_object()) {
        faults.add(out.where, "expected an object, got " + describe(v));
        return out;
    }
    ObjectReader r(v, out.where, faults);
    PurchaseRequest q;
    bool ok = true;
    // Once ok is false it stays false, but the answer given is about the current value alone. Each
    // field is read before need is called, so a bad price does not stop the message or the key
    // from being read and reported too.
    auto need = [&ok](const auto& value) {
        ok = ok && value.has_value();
        return value.has_value();
    };
    if (auto id = r.text("id"); need(id))
        q.id = std::move(*id);
    if (const auto p = r.price("price"); need(p))
        q.price = *p;
    if (auto m = readLocalText(r, "message"); need(m))
        q.message = std::move(*m);
    // 0 is money and 1 is leaves, the same numbering givenCurrency returns, so the two can be
    // compared directly.
    if (const auto t = r.integer("typeMoney", 0, 1); need(t))
        q.typeMoney = *t;
    if (const auto a = r.flag("always"); need(a))
        q.always = *a;
    if (auto key = r.text("saveDate"); need(key))
        q.saveDate = std::move(*key);
    const json* effect = r.object("effect");
    ok = ok && effect != nullptr;
    if (effect) {
        ObjectReader e(*effect, r.at("effect"), faults);
        const auto kind = e.text("kind");
        if (!kind) {
            ok = false;
            if (e.has("amount"))
                e.take("amount"); // its rule depends on the kind
        } else if (*kind == "leaves" || *kind == "money") {
            q.effect = *kind == "leaves" ? PurchaseRequest::Effect::Leaves
                                         : PurchaseRequest::Effect::Money;
            // A gift of 0 is refused here, so the gain checks in checkPurchases can count on an
            // amount of at least 1.
            if (const auto n = e.integer("amount", 1); need(n))
                q.amount = *n;
        } else if (*kind == "premiumPalette") {
            // q.amount keeps its default of 0. An amount in the file is a fault even if it is 0,
            // because its presence is what is tested.
            q.effect = PurchaseRequest::Effect::PremiumPalette;
            if (e.has("amount")) {
                e.take("amount");
                e.fault("amount", "only a leaves or money effect has an amount");
                ok = false;
            }
        } else {
            // The lookup cannot miss: e.text has already returned a value for this key.
            e.fault("kind", "expected \"leaves\", \"money\" or \"premiumPalette\", got " +
                                describe(*effect->find("kind")));
            ok = false;
            if (e.has("amount"))
                e.take("amount");
        }
    }
    if (!ok)
        return out;
    // Once bought, a one-time request runs its effect again at every press and charges
    // nothing: a grant there would be free money for ever.
    if (!q.always && q.effect != PurchaseRequest::Effect::PremiumPalette)
        r.fault("always", std::string("a one-time request re-runs its effect free on every press "
                                      "once bought, so it may not grant ") +
                              (q.effect == PurchaseRequest::Effect::Leaves ? "leaves" : "money") +
                              "; make it always true");
    // The request is handed on even when the one-time rule above was broken, so checkPurchases can
    // still report its other faults in the same pass.
    out.request = std::move(q);
    return out;
}

// A stand's plant key ("ExibidorPlanta" + n) for one of the file's stands.
bool isStandKey(std::string_view text, std::size_t standCount) {
    for (std::size_t s = 0; s < standCount; ++s) {
        if (text == keys::exibidorPlanta(static_cast<std::int32_t>(s)))
            return true;
    }
    return false;
}

// The keys of the one-time records, the exchanges and the premium palette, checked across
// the requests (and against the stands, whose plant keys are named by the file too).
void checkPurchases(const std::vector<ReadRequest>& read, std::size_t standCount, Faults& faults) {
    // Each map keeps the index of the first request that used a value, because emplace leaves an
    // existing entry alone. If requests 0, 2 and 5 share an id, both 2 and 5 are reported against
    // 0.
    std::map<std::string, std::size_t> ids;
    std::map<std::string, std::size_t> saveDates;
    std::optional<std::size_t> premium;
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!read[i].request)
            continue;
        const PurchaseRequest& q = *read[i].request;
        const std::string& where = read[i].where;
        if (const auto [it, fresh] = ids.emplace(q.id, i); !fresh)
            faults.add(where + ".id",
                       inQuotes(q.id) + " is already the id of " + read[it->second].where);
        // One fault at most per key, the most specific first. A key refused by the first two tests
        // is not entered in saveDates, so two requests using the same stand key each get the stand
        // message and no duplicate message on top.
        if (isStandKey(q.saveDate, standCount))
            faults.add(where + ".saveDate", inQuotes(q.saveDate) +
                                                " is the key of a stand's plant; choose a key "
                                                "of the request's own");
        else if (keys::shapedLikeGameKey(q.saveDate))
            faults.add(where + ".saveDate", inQuotes(q.saveDate) +
                                                " is shaped like a stored key of the game; "
                                                "choose a key of the request's own");
        else if (const auto [it, fresh] = saveDates.emplace(q.saveDate, i); !fresh)
            faults.add(where + ".saveDate",
                       inQuotes(q.saveDate) + " is already the key of " + read[it->second].where);
        if (q.effect == PurchaseRequest::Effect::PremiumPalette) {
            if (premium)
                faults.add(where + ".effect", "the premium palette is already unlocked by " +
                                                  read[*premium].where +
                                                  "; exactly one request may unlock it");
            else
                premium = i;
        }
    }
    // An entry that could not be read might be the one meant to unlock the palette, so its absence
    // is reported only when all entries were read. For an empty list all_of is true, so the fault
    // is raised there.
    const bool allRead = std::all_of(read.begin(), read.end(),
                                     [](const ReadRequest& q) { return q.request.has_value(); });
    if (!premium && allRead)
        faults.addTop("purchases: no request unlocks the premium palette (an effect of kind "
                      "\"premiumPalette\"); exactly one must");

    // Exchanges: a request that pays `price` in one currency for `amount` of a currency.
    // Buying A then B comes back to A's currency with amountA * amountB / (priceA * priceB)
    // times what was spent, so a round trip gains when amountA * amountB > priceA * priceB.
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!read[i].request || givenCurrency(*read[i].request) < 0)
            continue;
        const PurchaseRequest& a = *read[i].request;
        // Paying and receiving the same currency needs no partner to gain: 50 leaves for 40 leaves
        // is a fault, 40 for 40 is not. Such a request cannot be one leg of a round trip, so the
        // pair search is skipped.
        if (givenCurrency(a) == a.typeMoney) {
            if (a.amount > a.price)
                faults.add(read[i].where + ".effect",
                           "gives " + amountText(a.amount, a.typeMoney) + " for " +
                               amountText(a.price, a.typeMoney) + "; a purchase must not gain");
            continue;
        }
        // Starting after i tests each pair once. The products are the same whichever request is
        // bought first, so the reverse order would only repeat the message.
        for (std::size_t j = i + 1; j < read.size(); ++j) {
            if (!read[j].request || givenCurrency(*read[j].request) < 0)
                continue;
            const PurchaseRequest& b = *read[j].request;
            if (b.typeMoney != givenCurrency(a) || givenCurrency(b) != a.typeMoney)
                continue;
            // Widened before multiplying: two 32-bit values can give a product of about 4.6e18,
            // which fits in 64 bits but not in 32.
            const std::int64_t back = std::int64_t{a.amount} * b.amount;
            const std::int64_t spent = std::int64_t{a.price} * b.price;
            // Breaking even is allowed. Say 10 leaves buy 500 money: with 100 money for 1 leaf,
            // 500 x 1 is below 10 x 100 and the pair passes; with 40 money for 1 leaf, 500 exceeds
            // 400 and it is a fault. A price of 0 on either side makes spent 0, so the pair fails.
            if (back <= spent)
                continue;
            const bool leavesFirst = a.typeMoney != 0;
            faults.add(
                read[i].where + ", " + read[j].where,
                std::string("a round trip ") +
                    (leavesFirst ? "leaves -> money -> leaves" : "money -> leaves -> money") +
                    " gains: " + amountText(a.price, a.typeMoney) + " buy " +
                    amountText(a.amount, givenCurrency(a)) + ", " +
                    amountText(b.price, b.typeMoney) + " buy " +
                    amountText(b.amount, givenCurrency(b)) + " (" + text::formatInt(a.amount) +
                    " x " + text::formatInt(b.amount) + " > " + text::formatInt(a.price) + " x " +
                    text::formatInt(b.price) + "); make it lose");
        }
    }
}

} // namespace greenrow::catalog
