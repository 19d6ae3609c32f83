// Reading the shop's sections: the display and item lists, the stands and the customers.
#include "content/CatalogSections.hpp"
#include "engine/NumberText.hpp"

namespace greenrow::catalog {
namespace {

// Hands back a figure even when fields fail: each one that does not read or is out of range keeps
// its default and adds a fault, and reading goes on with the next. A value that is not an object
// gives a wholly default figure.
CustomerFigure readCustomer(const json& v, std::size_t index, Faults& faults,
                            PictureList& pictures) {
    CustomerFigure f;
    const std::string where = namedEntry("shop.customers", index, v, "name");
    if (!v.is_object()) {
        faults.add(where, "expected an object, got " + describe(v));
        return f;
    }
    ObjectReader r(v, where, faults);
    if (auto name = r.text("name"))
        f.name = std::move(*name);
    if (auto name = r.picture("picture")) {
        // The picture is recorded under its full place before the move below empties the name.
        pictures.emplace_back(r.at("picture"), *name);
        f.picture = std::move(*name);
    }
    if (const auto t = r.number("waitTime")) {
        // The limit itself is refused: 3 fails, 3.5 passes. The message describes the value as it
        // stands in the file, not the float read from it.
        if (*t <= kOfferSeconds)
            r.fault("waitTime", "must be more than 3 (the offer shows once the countdown drops "
                                "below 3), got " +
                                    describe(*v.find("waitTime")));
        else
            f.waitTime = *t;
    }
    if (const auto n = r.integer("chance", 1))
        f.chance = *n;
    if (const auto speed = r.number("speed")) {
        // Both ends are excluded, so 0 and 3 fail and 2.9 passes. A refused speed leaves the field
        // at 0, which is outside its own range, so the fault must not be ignored.
        if (*speed <= 0.0f || *speed >= kFastestWalk)
            r.fault("speed", "must be more than 0 and below 3 (faster, a capped frame steps "
                             "past a point's 0.5 radius), got " +
                                 describe(*v.find("speed")));
        else
            f.speed = *speed;
    }
    if (const json* sound = r.take("buySound")) {
        if (auto name = asSound(*sound, r.at("buySound"), faults))
            f.buySound = std::move(*name);
    }
    if (const json* list = r.list("offerSounds")) {
        if (list->empty())
            r.fault("offerSounds", "expected at least one offer sound, got none");
        // A sound that does not read is left out, while the place in its fault still counts by the
        // file's index.
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (auto name = asSound((*list)[i], indexed(r.at("offerSounds"), i), faults))
                f.offerSounds.push_back(std::move(*name));
        }
    }
    return f;
}

} // namespace

std::vector<SaleEntry> readSaleEntries(std::string_view listName, const json& list,
                                       const std::vector<PlantKind>& plants, bool plantsRead,
                                       Faults& faults, PictureList& pictures) {
    std::vector<SaleEntry> entries;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& v = list[i];
        const std::string where = entryName(listName, i, v);
        SaleEntry e;
        // The id comes from the position, not from the file; checkPlantId compares the file's own
        // id with it.
        e.plantId = static_cast<std::int32_t>(i);
        if (!v.is_object()) {
            faults.add(where, "expected an object, got " + describe(v));
            // A default entry is kept here, unlike in readHelp: dropping it would shift the later
            // entries away from the plant of their index.
            entries.push_back(std::move(e));
            continue;
        }
        ObjectReader r(v, where, faults);
        checkPlantId(r, i, plantsRead, plants.size());
        if (auto name = readLocalText(r, "name"))
            e.name = std::move(*name);
        if (const auto p = r.price("salePrice"))
            e.salePrice = *p;
        if (auto name = r.picture("picture")) {
            pictures.emplace_back(r.at("picture"), *name);
            e.picture = std::move(*name);
        }
        entries.push_back(std::move(e));
    }
    // Coverage is judged by the length of the list, so an entry that failed to read still counts
    // as present and is not reported a second time as missing.
    checkCoverage(listName, list.size(), plants, faults);
    return entries;
}

ShopLayout readShop(const json& v, Faults& faults, PictureList& pictures) {
    ShopLayout shop;
    ObjectReader r(v, "shop", faults);
    if (const json* list = r.list("stands")) {
        // With no stands or more than 8, none is read: nine stands give one fault and an empty
        // list, not the first eight.
        if (list->empty() || list->size() > kMaxStands) {
            r.fault("stands",
                    "expected 1 to " + text::formatInt(static_cast<std::int64_t>(kMaxStands)) +
                        " stands, got " + text::formatInt(static_cast<std::int64_t>(list->size())));
        } else {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const json& entry = (*list)[i];
                const std::string where = indexed(r.at("stands"), i);
                // The place starts at the origin and keeps it when the entry or its position does
                // not read.
                StandPlace place;
                if (!entry.is_object()) {
                    faults.add(where, "expected an object, got " + describe(entry));
                } else {
                    ObjectReader s(entry, where, faults);
                    if (const json* p = s.take("position")) {
                        if (const auto at = asPosition(*p, s.at("position"), faults))
                            place.position = *at;
                    }
                }
                // Pushed whether or not it read, because a stand's id is its index: a gap at stand
                // 2 would turn stand 3 into stand 2.
                shop.stands.push_back(place);
            }
        }
    }
    if (const json* c = r.take("standColour")) {
        // A colour that does not read leaves the layout's default in place.
        if (const auto colour = asColour(*c, r.at("standColour"), faults, true))
            shop.standColour = *colour;
    }
    if (const json* c = r.take("placementColour")) {
        if (const auto colour = asColour(*c, r.at("placementColour"), faults, true))
            shop.placementColour = *colour;
    }
    if (const json* list = r.list("customers")) {
        if (list->empty())
            r.fault("customers", "expected at least one customer figure, got none");
        // An empty list skips this loop after its fault. A figure that did not read is still
        // added, so the figures keep the file's order and count.
        for (std::size_t i = 0; i < list->size(); ++i)
            shop.customers.push_back(readCustomer((*list)[i], i, faults, pictures));
    }
    return shop;
}

} // namespace greenrow::catalog
