// Tests of the catalogue loader: the shipped catalogue loads with no fault, each broken field
// gives its exact message, every fault of a file is reported, and the art and file checks.
#include "content/Catalog.hpp"

#include "content/CatalogCheck.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace greenrow {
namespace {

using nlohmann::json;

// Exercises the catalogue loader by feeding it whole JSON documents and comparing the resulting
// Catalog, or the exact list of fault messages, with what is expected. Most tests start from one
// small valid document built by minimalCatalog(), edit it with apply() through JSON pointers,
// serialise it and parse it again, so an edit passes through the same text parser as a file. The
// cases depend on the positions, names and numbers in that document, and a change to it can
// therefore break messages quoted far below. Other tests read the shipped catalogue, write
// catalogues and art into a temporary folder, or damage the shipped text at random.
constexpr const char* kLabel = "data/catalog.json";

// The shipped catalogue, found by walking up from this source file (then from the working
// directory), so the test needs no build setting.
std::optional<std::filesystem::path> shippedCatalog() {
    // The source file's folder is tried first, so a catalogue above it wins over one above the
    // working directory. The second start matters when __FILE__ is a relative path, or names a
    // folder that does not exist where the test runs.
    for (auto start :
         {std::filesystem::path(__FILE__).parent_path(), std::filesystem::current_path()}) {
        // A relative path shrinks to an empty one, for example tests/content, then tests, then
        // empty, and that ends this loop without trying the empty path itself.
        for (auto dir = start; !dir.empty(); dir = dir.parent_path()) {
            // The name is rebuilt at each level, so the nearest data folder above the start is the
            // one that counts.
            const auto file = dir / "data" / "catalog.json";
            if (std::filesystem::is_regular_file(file))
                return file;
            // The parent of a root folder is the root itself, so an absolute path never becomes
            // empty. Without this break the search would go round at the root for ever.
            if (dir == dir.parent_path())
                break;
        }
    }
    // Callers assert that a path came back before they use it, so a catalogue that cannot be found
    // is reported as a test failure.
    return std::nullopt;
}

// Builds a plant that passes the loader's rules for any id equal to its position in the list.
// Growth is 0 minutes and 40 seconds, above the 1 second minimum, and fullLife is above 1. The
// picture names derive from art: "cress" gives cress_1 to cress_4 and cress_dead, the names the
// art file test has to write.
json plant(int id, const char* es, const char* en, const char* art) {
    const std::string a(art);
    // nlohmann's JSON turns a brace list into an object when every element is a two-element list
    // beginning with a string, and into an array otherwise. The outer list here therefore becomes
    // an object, while the four phase pictures, which are plain strings, become an array.
    return {{"id", id},
            {"name", {{"es", es}, {"en", en}}},
            {"growthMinutes", 0},
            {"growthSeconds", 40},
            {"fullLife", 40},
            {"waterUse", 100},
            {"wateringTimerStart", 0},
            {"lifeFactorStart", -1},
            {"experience", 10},
            {"harvestCount", 1},
            {"requiredLevel", 1},
            {"hasRipePhase", true},
            {"phasePictures", {a + "_1", a + "_2", a + "_3", a + "_4"}},
            {"witheredPicture", a + "_dead"}};
}

// Serves both the display and the items lists, which share one shape. The entry has a name of its
// own, and messages quote that name: items[0] is reported as "Brotes" although plant 0 is "Berro".
json saleEntry(int id, const char* es, const char* en, const char* picture) {
    return {{"plantId", id},
            {"name", {{"es", es}, {"en", en}}},
            {"salePrice", 25},
            {"picture", picture}};
}

// The places field is left out, which the loader accepts. The cases that test it add it by
// pointer, and leaving it out must count as offered for stands, or the minimal catalogue would be
// refused for having no decoration there.
json decoration(int id, const char* es, const char* en, double fame, const char* picture) {
    return {{"id", id},
            {"name", {{"es", es}, {"en", en}}},
            {"level", 1},
            {"fame", fame},
            {"price", 150},
            {"picture", picture},
            {"colour", {1, 0.45, 0.55, 1}}};
}

// The numbers sit inside the loader's limits: waitTime above 3, chance a whole number of at least
// 1, speed above 0 and below 3. The sounds must be names the game knows, so replacing one with an
// invented name would make every document built from this one faulty.
json customer(const char* name) {
    return {{"name", name},
            {"picture", "customer_1"},
            {"waitTime", 8},
            {"chance", 2},
            {"speed", 1.6},
            {"buySound", "coin"},
            {"offerSounds", json::array({"click", "purchase"})}};
}

// A typeMoney of 0 charges money and 1 charges leaves, as the round trip messages show. A request
// that grants money or leaves must pass always as true, and saveDate must differ from the other
// requests' keys and from the keys the game stores.
json purchase(const char* id, int price, int typeMoney, bool always, const char* saveDate,
              json effect) {
    // The effect is taken by value and moved into the result, because its shape varies: a leaves
    // or money effect carries an amount, and the premium palette effect must not have one.
    return {{"id", id},
            {"price", price},
            {"message", {{"es", "¿Comprar?"}, {"en", "Buy?"}}},
            {"typeMoney", typeMoney},
            {"always", always},
            {"saveDate", saveDate},
            {"effect", std::move(effect)}};
}

// `count` swatches of grey, so a list of any length is easy to write.
json swatches(int count) {
    // Starting from an explicit array keeps a count of 0 an empty list; a default json value would
    // be null.
    json list = json::array();
    // Dividing by 16 keeps the channels within 0 to 1 for up to 17 swatches, where the last is
    // 16/16 = 1. The 17 swatch case therefore breaks the length rule alone. Swatch 4 is 4/16 =
    // 0.25, the value checked after loading.
    for (int i = 0; i < count; ++i)
        list.push_back({i / 16.0, i / 16.0, i / 16.0});
    return list;
}

// `count` stands one unit apart along x, at z = -2.
json standsInARow(int count) {
    // Stand i lies at x = i, so the eighth stand, index 7, is at (7, 0, -2). The whole numbers
    // also show that a position does not have to be written with a decimal point.
    json stands = json::array();
    for (int i = 0; i < count; ++i)
        stands.push_back({{"position", {i, 0, -2}}});
    return stands;
}

json bilingual(const char* es, const char* en) {
    return {{"es", es}, {"en", en}};
}

// The text is the same for all entries made here, so a test that wants to tell two entries apart
// has to look at the id or the title. Titles passed in must stay within 24 characters to load.
json helpEntry(const char* id, const char* titleEs, const char* titleEn) {
    return {{"id", id},
            {"title", bilingual(titleEs, titleEn)},
            {"text", bilingual("Tus monedas.", "Your coins.")}};
}

// At least one of the two amounts must be above 0, or the loader refuses the code as giving
// nothing. The code must also differ from stored keys, from purchase saveDates and from the other
// codes.
json giftCode(const char* code, int money, int leaves) {
    return {{"code", code}, {"money", money}, {"leaves", leaves}};
}

// Two plant kinds, two decorations, two stands, one customer figure, one pot colour, the
// fewest swatches, the three kinds of purchase, two help entries, the fewest tutorial steps
// and two gift codes: the least that shows ids, cross references and duplicate names.
json minimalCatalog() {
    // Positions and values here are quoted by the tests: /seeds/1/price, for instance, must belong
    // to the entry reported as "Rosa". Several sections also depend on one another. Seeds, display
    // and items need an entry for each plant in id order, tutorialPictures needs one name per
    // tutorial page, and the fertiliser range must contain 10. Adding a plant or a page therefore
    // means extending the matching lists too. The single pot colour is deliberate, since a test
    // checks that the loader repeats it for the other pots.
    return {
        {"formatVersion", 1},
        {"plants", {plant(0, "Berro", "Cress", "cress"), plant(1, "Rosa", "Rose", "rose")}},
        {"seeds",
         {{{"plantId", 0}, {"price", 10}, {"picture", "cress_seed"}},
          {{"plantId", 1}, {"price", 900}, {"picture", "rose_seed"}}}},
        {"display",
         {saleEntry(0, "Berro", "Cress", "cress_display"),
          saleEntry(1, "Rosa", "Rose", "rose_display")}},
        {"items",
         {saleEntry(0, "Brotes", "Sprouts", "cress_item"),
          saleEntry(1, "Pétalos", "Petals", "rose_item")}},
        {"levelTitles",
         {{"es", {"Novato", "Aprendiz", "Granjero", "Experto", "Maestro"}},
          {"en", {"Rookie", "Apprentice", "Farmer", "Expert", "Master"}}}},
        {"tuning",
         {{"potPriceFactor", 50},
          {"fertiliserPricePerPoint", 2},
          {"fertiliserSlider", {{"min", 5}, {"max", 50}, {"wholeNumbers", true}}},
          {"rowSmoothing", 6},
          {"firstPosition", 0},
          {"firstRefreshDelay", 0},
          {"potSaveCountdown", 0},
          {"potColours", {{0.8, 0.45, 0.3}}},
          {"harvestColour", {1, 0.85, 0.3, 1}},
          {"grants", {{"gold", 1000}, {"leaves", 10}, {"experience", 50}}}}},
        {"decorations", json::array({decoration(0, "Lazo", "Bow", 5, "deco_bow"),
                                     decoration(1, "Farolillo", "Lantern", 50, "deco_lantern")})},
        {"palette", swatches(8)},
        {"premiumPalette",
         json::array(
             {{1, 0.78, 0.2, 1}, {0.78, 0.8, 0.85}, {1, 0.45, 0.4, 1}, {0.3, 0.3, 0.36, 0.5}})},
        // A round trip through the two exchanges loses: 150 money -> 1 leaf -> 100 money.
        {"purchases", json::array({purchase("leavesForMoney", 150, 0, true, "CompraHojas",
                                            {{"kind", "leaves"}, {"amount", 1}}),
                                   purchase("moneyForLeaves", 1, 1, true, "CompraDinero",
                                            {{"kind", "money"}, {"amount", 100}}),
                                   purchase("premiumPalette", 10, 1, false, "CompraPaleta",
                                            {{"kind", "premiumPalette"}})})},
        {"shop",
         {{"stands", json::array({{{"position", {-1.5, 0, 0}}}, {{"position", {1.5, 0, 0}}}})},
          {"standColour", {0.85, 0.55, 0.4, 1}},
          {"placementColour", {0.55, 1, 0.6, 1}},
          {"customers", json::array({customer("Abuela")})}}},
        {"help", json::array({helpEntry("dinero", "Dinero", "Money"),
                              helpEntry("maceta_nueva", "Maceta nueva", "New pot")})},
        {"tutorial", json::array({bilingual("¡Hola!", "Hello!"), bilingual("Riega.", "Water."),
                                  bilingual("Vende.", "Sell.")})},
        {"tutorialPictures", json::array({"tutorial_hello", "tutorial_water", "tutorial_sell"})},
        {"privacy",
         {{"title", bilingual("Privacidad", "Privacy")},
          {"text", bilingual("Tus datos.", "Your data.")},
          {"link", "https://greenrow.example/privacy"}}},
        {"giftCodes", json::array({giftCode("BIENVENIDA", 300, 0), giftCode("HOJAVERDE", 0, 2)})}};
}

// One change to a catalogue: a new value at a JSON pointer, or the removal of what is there.
struct Change {
    // A JSON pointer such as /plants/0/name/es, where a number selects an array element. It is not
    // copied, so the text must outlive the Change; the string literals used here do.
    const char* pointer;
    std::optional<json> value; // empty: remove
};

// Edits the document in place. The changes of one case run in order, so a later pointer sees what
// earlier ones added or removed.
void apply(json& doc, const Change& change) {
    // Parsing the pointer throws when the text is malformed, for example without its leading
    // slash, so a mistyped case fails at once.
    const json::json_pointer at(change.pointer);
    if (change.value) {
        // Indexing by pointer creates what is absent, which the cases use to add things.
        // /plants/0/seedPrice adds an unknown field, and /purchases/3 appends a fourth request
        // because the array holds three.
        doc[at] = *change.value;
        return;
    }
    // The element has to be erased through its container, so the last part of the pointer is split
    // off. For /tuning/grants/gold the parent is /tuning/grants and the key is gold.
    json& parent = doc[at.parent_pointer()];
    // An array is erased by number and an object by key; nlohmann throws if a text key is used on
    // an array. The last part "3" is therefore converted first. Later elements move down one
    // place, so removing /phasePictures/3 from four pictures leaves three, with no gap.
    if (parent.is_array())
        parent.erase(static_cast<std::size_t>(std::stoul(at.back())));
    else
        parent.erase(at.back());
}

// Returns the loader's messages, or an empty list when the document loads. Callers check the size
// before calling front(), or call it only where a fault is already known to exist.
std::vector<std::string> faultsOf(const json& doc) {
    // Dumping and parsing again means numbers are reported as they read in the text: the literal
    // 1e300 comes back in a message as 1e+300. The label replaces a real path, which keeps the
    // expected messages independent of the machine.
    const CatalogLoad load = parseCatalog(doc.dump(), kLabel);
    // get_if gives null when the other alternative is held, so no exception is needed to tell the
    // two outcomes apart. The pointer refers into load, and the list is copied out before load is
    // destroyed.
    if (const auto* faults = std::get_if<CatalogFaults>(&load))
        return faults->messages;
    return {};
}

// Goes beyond the loader's own rules: these are properties the shipped data has to keep, so an
// edit to the data file can load without a fault and still fail here.
TEST(CatalogTest, ShippedCatalogueLoadsWithNoFaultAndKeepsItsPromises) {
    const auto file = shippedCatalog();
    ASSERT_TRUE(file.has_value()) << "data/catalog.json not found above " << __FILE__;
    const CatalogLoad load = loadCatalog(*file, kLabel);
    if (const auto* faults = std::get_if<CatalogFaults>(&load)) {
        // Each message becomes a failure of its own, so one run lists everything wrong with the
        // shipped file.
        for (const auto& m : faults->messages)
            ADD_FAILURE() << m;
        // Going on would make std::get<Catalog> throw, since the variant holds the faults.
        return;
    }
    const Catalog& c = std::get<Catalog>(load);
    // An assertion and not an expectation, because front() below needs at least one plant.
    ASSERT_GE(c.plants.size(), 12u);
    EXPECT_EQ(c.seeds.size(), c.plants.size());
    // The loader repeats the written colours until there is one for each pot, so this also holds
    // when the file lists fewer colours than pots.
    EXPECT_EQ(c.tuning.potColours.size(), static_cast<std::size_t>(kPotCount));
    // A quick first plant for the first minute, slow prized ones, levels 1 to 20 in use.
    EXPECT_LT(c.plants.front().growthTime(), 60);
    EXPECT_EQ(c.plants.front().requiredLevel, 1);
    // Growth times are compared in seconds. The type matches growthTime(), because std::max
    // deduces one type from both arguments and does not compile when they differ.
    std::int64_t slowest = 0;
    std::int32_t highestLevel = 0;
    for (const auto& p : c.plants) {
        slowest = std::max(slowest, p.growthTime());
        highestLevel = std::max(highestLevel, p.requiredLevel);
    }
    // 4 * 3600 is 14400 seconds, so at least one plant has to take four hours or longer.
    EXPECT_GE(slowest, 4 * 3600);
    // Equality demands that some plant is unlocked exactly at the top level, so the last level
    // still brings something new.
    EXPECT_EQ(highestLevel, kTopLevel);
    // Fame 50 halves the wait between arrivals: some decoration must give exactly that.
    EXPECT_TRUE(std::any_of(c.decorations.begin(), c.decorations.end(),
                            [](const Decoration& d) { return d.fame == 50.0f; }));
    // The loader refuses an empty stand or customer list as well, so these two lines state again
    // what the shop relies on.
    EXPECT_FALSE(c.shop.stands.empty());
    EXPECT_FALSE(c.shop.customers.empty());
    // Every element the scene builder gives a help button has its entry.
    for (const char* id :
         {"dinero",     "hojas",       "nivel",   "fama",        "idioma",       "cuidado",
          "regar",      "cosechar",    "abono",   "fila",        "maceta_nueva", "semillas",
          "ir_tienda",  "decorar",     "color",   "exhibidores", "panel_tienda", "clientes",
          "cosecha",    "ir_huerto",   "ajustes", "codigo",      "musica",       "sonido",
          "movimiento", "tamano_texto"})
        EXPECT_NE(c.helpFor(id), nullptr) << id;
    // An exact count: adding a gift code to the shipped file, or removing one, means changing this
    // number as well.
    EXPECT_EQ(c.giftCodes.size(), 3u);
}

TEST(CatalogTest, MinimalCatalogueLoadsAndCyclesItsPotColours) {
    const CatalogLoad load = parseCatalog(minimalCatalog().dump(), kLabel);
    // The text after << is evaluated only when the assertion fails. That matters here, because
    // faultsOf() returns an empty list for a good catalogue and calling front() on it would be
    // undefined.
    ASSERT_TRUE(std::holds_alternative<Catalog>(load)) << faultsOf(minimalCatalog()).front();
    const Catalog& c = std::get<Catalog>(load);
    // The document lists a single colour, so the remaining ones come from the loader repeating it.
    // The size is asserted before index 21 is read.
    ASSERT_EQ(c.tuning.potColours.size(), static_cast<std::size_t>(kPotCount));
    // Three numbers were written, and the fourth component, alpha, is filled in as 1.
    EXPECT_EQ(c.tuning.potColours[21], (Colour{0.8f, 0.45f, 0.3f, 1.0f}));
    EXPECT_EQ(c.plants[1].name.en, "Rose");
    EXPECT_EQ(c.seeds[1].price, 900);
    // Titles go by level band: index 0 covers levels 1 to 4, index 1 covers 5 to 9, and index 2,
    // checked here, covers 10 to 14.
    EXPECT_EQ(c.levelTitles.es[2], "Granjero");
    ASSERT_EQ(c.decorations.size(), 2u);
    EXPECT_EQ(c.decorations[1].fame, 50.0f);
    EXPECT_EQ(c.decorations[1].name.en, "Lantern");
    EXPECT_EQ(c.decorations[0].colour, (Colour{1.0f, 0.45f, 0.55f, 1.0f}));
    ASSERT_EQ(c.shop.stands.size(), 2u);
    EXPECT_EQ(c.shop.stands[1].position, glm::vec3(1.5f, 0.0f, 0.0f));
    ASSERT_EQ(c.shop.customers.size(), 1u);
    // The order of the sounds is kept as written, since vector equality compares position by
    // position.
    EXPECT_EQ(c.shop.customers[0].offerSounds, (std::vector<std::string>{"click", "purchase"}));
    EXPECT_EQ(c.shop.customers[0].buySound, "coin");
    ASSERT_EQ(c.palette.size(), 8u);
    // The fifth swatch is 4/16 = 0.25 in each channel. It was written with three numbers, so alpha
    // becomes 1.
    EXPECT_EQ(c.palette[4], (Colour{0.25f, 0.25f, 0.25f, 1.0f}));
    ASSERT_EQ(c.premiumPalette.size(), 4u);
    // The premium list mixes both forms: this entry has three numbers and gains an alpha of 1,
    // while entry 3 was written with four and keeps its 0.5.
    EXPECT_EQ(c.premiumPalette[1], (Colour{0.78f, 0.8f, 0.85f, 1.0f}));
    EXPECT_EQ(c.premiumPalette[3].a, 0.5f);
    ASSERT_EQ(c.purchases.size(), 3u);
    const PurchaseRequest& leaves = c.purchases[0];
    EXPECT_EQ(leaves.id, "leavesForMoney");
    EXPECT_EQ(leaves.price, 150);
    // 0 means the price is paid in money. The effect then gives leaves, so this request is one
    // half of the exchange and purchases[1] is the other.
    EXPECT_EQ(leaves.typeMoney, 0);
    EXPECT_TRUE(leaves.always);
    EXPECT_EQ(leaves.saveDate, "CompraHojas");
    EXPECT_EQ(leaves.effect, PurchaseRequest::Effect::Leaves);
    EXPECT_EQ(leaves.amount, 1);
    EXPECT_EQ(c.purchases[1].effect, PurchaseRequest::Effect::Money);
    // The loader compares the two exchanges by multiplying across: 1 x 100 is not more than 150 x
    // 1, so the pair does not gain and is accepted. With 160 here instead of 100 it would be
    // refused.
    EXPECT_EQ(c.purchases[1].amount, 100);
    EXPECT_EQ(c.purchases[1].message.en, "Buy?");
    // Compares addresses, so the lookup must return the element inside purchases and not a copy.
    // Such a pointer is good only as long as the catalogue it points into.
    ASSERT_EQ(c.premiumPaletteRequest(), &c.purchases[2]);
    EXPECT_FALSE(c.purchases[2].always);
    EXPECT_EQ(c.purchases[2].typeMoney, 1);
    // The palette effect has no amount in the document, and the field reads 0. Writing one is a
    // fault, so 0 here means absent.
    EXPECT_EQ(c.purchases[2].amount, 0);
    ASSERT_EQ(c.help.size(), 2u);
    const HelpEntry* pot = c.helpFor("maceta_nueva");
    // The same address check as for the premium palette: helpFor() hands out the entry stored in
    // the list.
    ASSERT_EQ(pot, &c.help[1]);
    EXPECT_EQ(pot->title.es, "Maceta nueva");
    EXPECT_EQ(pot->text.en, "Your coins.");
    // Ids are matched exactly, so a capital letter is enough to miss, and an empty id finds
    // nothing. Both give null, which callers have to expect.
    EXPECT_EQ(c.helpFor("Maceta_nueva"), nullptr);
    EXPECT_EQ(c.helpFor(""), nullptr);
    ASSERT_EQ(c.tutorial.size(), 3u);
    EXPECT_EQ(c.tutorial[0].es, "¡Hola!");
    EXPECT_EQ(c.tutorial[2].en, "Sell.");
    EXPECT_EQ(c.tutorialPictures,
              (std::vector<std::string>{"tutorial_hello", "tutorial_water", "tutorial_sell"}));
    EXPECT_EQ(c.privacy.title.en, "Privacy");
    EXPECT_EQ(c.privacy.text.es, "Tus datos.");
    // The link is stored exactly as written, with nothing added or normalised.
    EXPECT_EQ(c.privacy.link, "https://greenrow.example/privacy");
    ASSERT_EQ(c.giftCodes.size(), 2u);
    EXPECT_EQ(c.giftCodes[0].code, "BIENVENIDA");
    EXPECT_EQ(c.giftCodes[0].money, 300);
    EXPECT_EQ(c.giftCodes[0].leaves, 0);
    EXPECT_EQ(c.giftCodes[1].leaves, 2);
}

// Values just inside each shop rule load as written.
TEST(CatalogTest, ShopValuesAtTheirBoundsLoad) {
    // Edits pile up on this one document, unlike in the fault tests, so all the bounds have to be
    // accepted together.
    json doc = minimalCatalog();
    // Exactly 3 is refused because the offer shows once the countdown drops below 3, so a value
    // just above it is the lower edge. Speed works the same way from the other side: 2.99 loads
    // and 3 does not.
    apply(doc, {"/shop/customers/0/waitTime", 3.01});
    apply(doc, {"/shop/customers/0/speed", 2.99});
    apply(doc, {"/shop/customers/0/chance", 1});
    // Zero is allowed for both fame and price, while -1 or -5 is a fault. A decoration may
    // therefore be free and add no fame.
    apply(doc, {"/decorations/0/fame", 0});
    apply(doc, {"/decorations/0/price", 0});
    // Three numbers are enough for a colour here and for the placement colour below; both are
    // checked for an alpha of 1 after loading.
    apply(doc, {"/decorations/0/colour", json::array({0.2, 0.4, 0.6})});
    apply(doc, {"/shop/placementColour", json::array({0.5, 1, 0.5})});
    // Eight stands, sixteen swatches and eight premium swatches are the upper limits of their
    // lists; one more of any is refused in the table of broken cases.
    apply(doc, {"/shop/stands", standsInARow(8)});
    apply(doc, {"/palette", swatches(16)});
    apply(doc, {"/premiumPalette", swatches(8)});
    // A round trip that breaks even (100 money -> 1 leaf -> 100 money), a free request and
    // an every-time premium palette are allowed.
    apply(doc, {"/purchases/0/price", 100});
    // This request charges leaves for the palette, not for leaves or money, so a price of 0 opens
    // no gaining exchange.
    apply(doc, {"/purchases/2/price", 0});
    // The opposite is not free to choose: a request that grants leaves or money must have always
    // true, or the loader refuses it.
    apply(doc, {"/purchases/2/always", true});
    // 24 characters, accents counted once each; 8 steps; keys are case-sensitive, so the
    // lower-case "dinero" is a code of its own.
    apply(doc, {"/help/0/title/es", "Cómo ganar más monedas ñ"});
    // Eight pages is the most the loader takes. Until the picture list is replaced below the
    // document is invalid, because there must be one picture per page.
    apply(doc,
          {"/tutorial", json::array({bilingual("1", "1"), bilingual("2", "2"), bilingual("3", "3"),
                                     bilingual("4", "4"), bilingual("5", "5"), bilingual("6", "6"),
                                     bilingual("7", "7"), bilingual("8", "8")})});
    apply(doc,
          {"/tutorialPictures", json::array({"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"})});
    // Only the spelling with a capital, "Dinero", is refused as a stored key, so this shows that
    // the comparison respects case. Money of 1 is the smallest gift that gives something.
    apply(doc, {"/giftCodes/1", giftCode("dinero", 1, 0)});
    const CatalogLoad load = parseCatalog(doc.dump(), kLabel);
    // As above, the message is built only on failure, when the fault list is not empty.
    ASSERT_TRUE(std::holds_alternative<Catalog>(load)) << faultsOf(doc).front();
    const Catalog& c = std::get<Catalog>(load);
    // The number is narrowed from the document's double to a float, so it has to be compared with
    // a float literal. Against the double 3.01 the equality would fail.
    EXPECT_EQ(c.shop.customers[0].waitTime, 3.01f);
    EXPECT_EQ(c.shop.customers[0].speed, 2.99f);
    EXPECT_EQ(c.shop.customers[0].chance, 1);
    EXPECT_EQ(c.decorations[0].colour, (Colour{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(c.shop.placementColour, (Colour{0.5f, 1.0f, 0.5f, 1.0f}));
    // Comparing with the loader's constant ties it to the eight entries written above: changing
    // the limit alone makes this fail.
    EXPECT_EQ(c.shop.stands.size(), kMaxStands);
    // Index 7 is the last of the eight stands, placed at x = 7 by standsInARow().
    EXPECT_EQ(c.shop.stands[7].position, glm::vec3(7.0f, 0.0f, -2.0f));
    EXPECT_EQ(c.palette.size(), kMostSwatches);
    EXPECT_EQ(c.premiumPalette.size(), kMostPremiumSwatches);
    EXPECT_EQ(c.purchases[0].price, 100);
    EXPECT_TRUE(c.purchases[2].always);
    EXPECT_EQ(c.help[0].title.es, "Cómo ganar más monedas ñ");
    EXPECT_EQ(c.tutorial.size(), kMostTutorialSteps);
    EXPECT_EQ(c.giftCodes[1].code, "dinero");
}

// The browser opens the privacy link: only https:// with a plain host, optionally a port.
TEST(CatalogTest, PrivacyLinkMustBeSecureWithAHost) {
    // Each refused entry breaks the address at one point: the scheme, including its case, an
    // absent host, an empty label before, between or after dots, a user name, an empty or
    // non-numeric port, a blank or line break, or an underscore in the host. The accepted ones
    // show that a host of one label, digits, hyphens and a port are fine.
    const std::vector<std::pair<const char*, bool>> links = {
        {"https://greenrow.example/privacy", true},
        {"https://greenrow.example", true},
        {"https://localhost:8443/a?b=1#c", true},
        {"https://sub-1.greenrow.example/politica", true},
        {"http://greenrow.example/privacy", false},
        {"HTTPS://greenrow.example/privacy", false},
        {"greenrow.example/privacy", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///privacy", false},
        {"https://?q", false},
        {"https://greenrow..example/", false},
        {"https://.example/", false},
        {"https://greenrow.example./", false},
        {"https://user@greenrow.example/", false},
        {"https://greenrow.example:/", false},
        {"https://greenrow.example:80a/", false},
        {"https://green row.example/", false},
        {"https://greenrow.example/priv acy", false},
        {"https://greenrow.example/\nx", false},
        {"https://greenrow_example/", false},
    };
    for (const auto& [link, ok] : links) {
        // A fresh document for each link, so one bad link cannot affect the next.
        json doc = minimalCatalog();
        apply(doc, {"/privacy/link", link});
        const auto faults = faultsOf(doc);
        if (ok) {
            // front() is reached only if the expectation fails, and then the list holds at least
            // one message.
            EXPECT_TRUE(faults.empty()) << link << ": " << faults.front();
        } else {
            // Stops the test when the count is wrong, since the comparison below reads the first
            // element.
            ASSERT_EQ(faults.size(), 1u) << link;
            // The link appears in the message unescaped, so the entry with a line break expects a
            // real line break inside the quotes.
            EXPECT_EQ(faults.front(), "data/catalog.json: privacy.link: expected an https:// "
                                      "address with a host (\"https://host/path\"), got \"" +
                                          std::string(link) + "\"")
                << link;
        }
    }
}

// One row of the table of faults: edits to the minimal catalogue and the one message they must
// produce.
struct BrokenCase {
    // Usually a single edit. More are needed when one alone is still valid: only after both
    // decorations are limited to pots is none left for stands.
    std::vector<Change> changes;
    // The full text is compared, so rewording a message in the loader means updating its row here.
    const char* message;
};

TEST(CatalogTest, EachBrokenFieldIsNamedWithWhatWasWrong) {
    // Rows must break exactly one rule. The quoted label is the entry's current name or id, so
    // renaming plant 1 to "Berro" reports plants[1] ("Berro"), and a broken name leaves the label
    // out, as in plants[0].name. Seeds have no name and take a plant's; seeds[1] is still called
    // "Rosa" when its plantId is changed to 5. Raw string pieces placed next to each other are
    // joined by the compiler, so a blank at the end of a piece is part of the message.
    const std::vector<BrokenCase> cases = {
        {{{"/seeds/1/price", 12.5}},
         R"(data/catalog.json: seeds[1] ("Rosa").price: expected a whole number, got 12.5)"},
        {{{"/seeds/1/price", 10000000}},
         R"(data/catalog.json: seeds[1] ("Rosa").price: must be below 10000000, got 10000000)"},
        {{{"/seeds/0/price", -1}},
         R"(data/catalog.json: seeds[0] ("Berro").price: must not be negative, got -1)"},
        {{{"/plants/1/fullLife", 1}},
         R"(data/catalog.json: plants[1] ("Rosa").fullLife: must be more than 1, got 1)"},
        {{{"/plants/0/fullLife", "forty"}},
         R"(data/catalog.json: plants[0] ("Berro").fullLife: expected a number, got "forty")"},
        {{{"/plants/0/growthSeconds", 0}},
         R"(data/catalog.json: plants[0] ("Berro").growthMinutes, growthSeconds: the growth )"
         R"(time is 0 s; a plant must take at least 1 second)"},
        {{{"/plants/0/waterUse", -2}},
         R"(data/catalog.json: plants[0] ("Berro").waterUse: must not be negative, got -2)"},
        {{{"/plants/1/id", 2}},
         R"(data/catalog.json: plants[1] ("Rosa").id: expected 1 (ids run from 0 and equal )"
         R"(the entry's index), got 2)"},
        {{{"/plants/1/requiredLevel", 21}},
         R"(data/catalog.json: plants[1] ("Rosa").requiredLevel: must be from 1 to 20, got 21)"},
        {{{"/plants/0/witheredPicture", std::nullopt}},
         R"(data/catalog.json: plants[0] ("Berro").witheredPicture: missing)"},
        {{{"/plants/0/phasePictures/2", ""}},
         R"(data/catalog.json: plants[0] ("Berro").phasePictures[2]: must not be empty)"},
        {{{"/plants/0/phasePictures/3", std::nullopt}},
         R"(data/catalog.json: plants[0] ("Berro").phasePictures: expected 4 pictures )"
         R"((phases 1 to 4), got 3)"},
        {{{"/plants/0/phasePictures/0", "cress 1"}},
         R"(data/catalog.json: plants[0] ("Berro").phasePictures[0]: "cress 1" is not a )"
         R"(picture name (letters, digits, '_' and '-'))"},
        {{{"/plants/0/hasRipePhase", "yes"}},
         R"(data/catalog.json: plants[0] ("Berro").hasRipePhase: expected true or false, )"
         R"(got "yes")"},
        {{{"/plants/0/name", "Berro"}},
         R"(data/catalog.json: plants[0].name: expected an object, got "Berro")"},
        {{{"/plants/1/name/es", "Berro"}},
         R"(data/catalog.json: plants[1] ("Berro").name.es: "Berro" is already the name of )"
         R"(plants[0])"},
        {{{"/plants/0/seedPrice", 10}},
         R"(data/catalog.json: plants[0] ("Berro").seedPrice: unknown field)"},
        {{{"/seeds/1/plantId", 5}},
         R"(data/catalog.json: seeds[1] ("Rosa").plantId: names plant 5, which does not exist)"},
        {{{"/items/0/plantId", 1}},
         R"(data/catalog.json: items[0] ("Brotes").plantId: expected 0 (entries are listed )"
         R"(by plant id), got 1)"},
        {{{"/display/1", std::nullopt}},
         R"(data/catalog.json: display: no entry for plant 1 ("Rosa"))"},
        {{{"/levelTitles/en/4", std::nullopt}},
         R"(data/catalog.json: levelTitles.en: expected 5 titles (levels 1-4, 5-9, 10-14, )"
         R"(15-19, 20), got 4)"},
        {{{"/levelTitles/es", std::nullopt}}, R"(data/catalog.json: levelTitles.es: missing)"},
        {{{"/tuning/fertiliserSlider/min", 20}},
         R"(data/catalog.json: tuning.fertiliserSlider: the range 20 to 50 must contain 10, )"
         R"(the menu's first value)"},
        {{{"/tuning/fertiliserSlider/max", 120}},
         R"(data/catalog.json: tuning.fertiliserSlider.max: must be from 0 to 100 )"
         R"((a percentage), got 120)"},
        {{{"/tuning/potColours/0", json::array({1, 0.5})}},
         R"(data/catalog.json: tuning.potColours[0]: expected a list of 3 numbers (red, green, )"
         R"(blue, each 0 to 1), got a list of 2)"},
        {{{"/tuning/harvestColour/1", 1.5}},
         R"(data/catalog.json: tuning.harvestColour[1]: must be from 0 to 1, got 1.5)"},
        {{{"/tuning/rowSmoothing", 0}},
         R"(data/catalog.json: tuning.rowSmoothing: must be more than 0 (or the row never )"
         R"(moves), got 0)"},
        {{{"/tuning/firstRefreshDelay", -1.5}},
         R"(data/catalog.json: tuning.firstRefreshDelay: must be -1.2 or more (-1.2 refreshes )"
         R"(the pots at the first frame), got -1.5)"},
        {{{"/tuning/grants/gold", std::nullopt}},
         R"(data/catalog.json: tuning.grants.gold: missing)"},
        {{{"/decorations/1/id", 0}},
         R"(data/catalog.json: decorations[1] ("Farolillo").id: expected 1 (ids run from 0 )"
         R"(and equal the entry's index), got 0)"},
        {{{"/decorations/1/fame", -1}},
         R"(data/catalog.json: decorations[1] ("Farolillo").fame: must not be negative, got -1)"},
        {{{"/decorations/0/fame", 1e300}},
         R"(data/catalog.json: decorations[0] ("Lazo").fame: too large for a 32-bit float, )"
         R"(got 1e+300)"},
        {{{"/decorations/0/price", -5}},
         R"(data/catalog.json: decorations[0] ("Lazo").price: must not be negative, got -5)"},
        {{{"/decorations/0/price", 99.5}},
         R"(data/catalog.json: decorations[0] ("Lazo").price: expected a whole number, got 99.5)"},
        {{{"/decorations/0/price", 10000000}},
         R"(data/catalog.json: decorations[0] ("Lazo").price: must be below 10000000, )"
         R"(got 10000000)"},
        {{{"/decorations/0/level", 0}},
         R"(data/catalog.json: decorations[0] ("Lazo").level: must be from 1 to 20, got 0)"},
        {{{"/decorations/1/name/en", "Bow"}},
         R"(data/catalog.json: decorations[1] ("Farolillo").name.en: "Bow" is already the )"
         R"(name of decorations[0])"},
        {{{"/decorations/0/name/es", ""}},
         R"(data/catalog.json: decorations[0].name.es: must not be empty)"},
        {{{"/decorations/0/colour", json::array({1, 2, 0})}},
         R"(data/catalog.json: decorations[0] ("Lazo").colour[1]: must be from 0 to 1, got 2)"},
        {{{"/decorations/0/picture", "deco bow"}},
         R"(data/catalog.json: decorations[0] ("Lazo").picture: "deco bow" is not a picture )"
         R"(name (letters, digits, '_' and '-'))"},
        {{{"/decorations/0/fama", 5}},
         R"(data/catalog.json: decorations[0] ("Lazo").fama: unknown field)"},
        {{{"/decorations/0/places", json::array({"pots", "garden"})}},
         R"(data/catalog.json: decorations[0] ("Lazo").places[1]: expected "pots" or )"
         R"("stands", got "garden")"},
        {{{"/decorations/0/places", json::array({"pots", "pots"})}},
         R"(data/catalog.json: decorations[0] ("Lazo").places[1]: "pots" named twice)"},
        {{{"/decorations/0/places", json::array()}},
         R"(data/catalog.json: decorations[0] ("Lazo").places: expected "pots", "stands" or )"
         R"(both, got none)"},
        {{{"/decorations/0/places", json::array({"pots"})},
          {"/decorations/1/places", json::array({"pots"})}},
         R"(data/catalog.json: decorations: none is offered for stands)"},
        {{{"/decorations", json::array()}},
         R"(data/catalog.json: decorations: expected at least one decoration, got none)"},
        {{{"/decorations", std::nullopt}}, R"(data/catalog.json: decorations: missing)"},
        {{{"/shop", std::nullopt}}, R"(data/catalog.json: shop: missing)"},
        {{{"/shop/stands", json::array()}},
         R"(data/catalog.json: shop.stands: expected 1 to 8 stands, got 0)"},
        {{{"/shop/stands", standsInARow(9)}},
         R"(data/catalog.json: shop.stands: expected 1 to 8 stands, got 9)"},
        {{{"/shop/stands/0/position", json::array({0, 0})}},
         R"(data/catalog.json: shop.stands[0].position: expected a list of 3 numbers )"
         R"((x, y, z), got a list of 2)"},
        {{{"/shop/stands/1/position/2", -1e40}},
         R"(data/catalog.json: shop.stands[1].position[2]: too large for a 32-bit float, )"
         R"(got -1e+40)"},
        {{{"/shop/stands/1/rotation", 90}},
         R"(data/catalog.json: shop.stands[1].rotation: unknown field)"},
        {{{"/shop/standColour", std::nullopt}}, R"(data/catalog.json: shop.standColour: missing)"},
        {{{"/shop/placementColour/3", -0.5}},
         R"(data/catalog.json: shop.placementColour[3]: must be from 0 to 1, got -0.5)"},
        {{{"/shop/customers", json::array()}},
         R"(data/catalog.json: shop.customers: expected at least one customer figure, got none)"},
        {{{"/shop/customers/0/chance", 0}},
         R"(data/catalog.json: shop.customers[0] ("Abuela").chance: must be at least 1, got 0)"},
        {{{"/shop/customers/0/chance", 1.5}},
         R"(data/catalog.json: shop.customers[0] ("Abuela").chance: expected a whole number, )"
         R"(got 1.5)"},
        {{{"/shop/customers/0/waitTime", 3}},
         R"(data/catalog.json: shop.customers[0] ("Abuela").waitTime: must be more than 3 )"
         R"((the offer shows once the countdown drops below 3), got 3)"},
        {{{"/shop/customers/0/speed", 0}},
         R"(data/catalog.json: shop.customers[0] ("Abuela").speed: must be more than 0 and )"
         R"(below 3 (faster, a capped frame steps past a point's 0.5 radius), got 0)"},
        {{{"/shop/customers/0/speed", 3}},
         R"(data/catalog.json: shop.customers[0] ("Abuela").speed: must be more than 0 and )"
         R"(below 3 (faster, a capped frame steps past a point's 0.5 radius), got 3)"},
        {{{"/shop/customers/0/offerSounds", json::array()}},
         R"(data/catalog.json: shop.customers[0] ("Abuela").offerSounds: expected at least one )"
         R"(offer sound, got none)"},
        {{{"/shop/customers/0/offerSounds/1", "trumpet"}},
         R"(data/catalog.json: shop.customers[0] ("Abuela").offerSounds[1]: "trumpet" is not )"
         R"(one of the game's sounds)"},
        {{{"/shop/customers/0/buySound", ""}},
         R"(data/catalog.json: shop.customers[0] ("Abuela").buySound: must not be empty)"},
        {{{"/shop/customers/0/picture", std::nullopt}},
         R"(data/catalog.json: shop.customers[0] ("Abuela").picture: missing)"},
        {{{"/shop/customers/0/name", 7}},
         R"(data/catalog.json: shop.customers[0].name: expected text, got 7)"},
        {{{"/palette", swatches(7)}},
         R"(data/catalog.json: palette: expected 8 to 16 swatches, got 7)"},
        {{{"/palette", swatches(17)}},
         R"(data/catalog.json: palette: expected 8 to 16 swatches, got 17)"},
        {{{"/palette/3/2", 1.01}},
         R"(data/catalog.json: palette[3][2]: must be from 0 to 1, got 1.01)"},
        {{{"/palette/0", json::array({0.5, 0.5})}},
         R"(data/catalog.json: palette[0]: expected a list of 3 or 4 numbers (red, green, blue )"
         R"(and optionally alpha, each 0 to 1), got a list of 2)"},
        {{{"/premiumPalette", swatches(3)}},
         R"(data/catalog.json: premiumPalette: expected 4 to 8 swatches, got 3)"},
        {{{"/premiumPalette", swatches(9)}},
         R"(data/catalog.json: premiumPalette: expected 4 to 8 swatches, got 9)"},
        {{{"/premiumPalette/0/3", -0.1}},
         R"(data/catalog.json: premiumPalette[0][3]: must be from 0 to 1, got -0.1)"},
        {{{"/premiumPalette", std::nullopt}}, R"(data/catalog.json: premiumPalette: missing)"},
        {{{"/purchases", std::nullopt}}, R"(data/catalog.json: purchases: missing)"},
        {{{"/purchases/0/price", -1}},
         R"(data/catalog.json: purchases[0] ("leavesForMoney").price: must not be negative, )"
         R"(got -1)"},
        {{{"/purchases/0/price", 1.5}},
         R"(data/catalog.json: purchases[0] ("leavesForMoney").price: expected a whole number, )"
         R"(got 1.5)"},
        {{{"/purchases/0/typeMoney", 2}},
         R"(data/catalog.json: purchases[0] ("leavesForMoney").typeMoney: must be from 0 to 1, )"
         R"(got 2)"},
        {{{"/purchases/0/always", 1}},
         R"(data/catalog.json: purchases[0] ("leavesForMoney").always: expected true or )"
         R"(false, got 1)"},
        {{{"/purchases/0/message/en", std::nullopt}},
         R"(data/catalog.json: purchases[0] ("leavesForMoney").message.en: missing)"},
        {{{"/purchases/0/effect/amount", 0}},
         R"(data/catalog.json: purchases[0] ("leavesForMoney").effect.amount: must be at )"
         R"(least 1, got 0)"},
        {{{"/purchases/1/effect/amount", std::nullopt}},
         R"(data/catalog.json: purchases[1] ("moneyForLeaves").effect.amount: missing)"},
        {{{"/purchases/2/effect/amount", 3}},
         R"(data/catalog.json: purchases[2] ("premiumPalette").effect.amount: only a leaves )"
         R"(or money effect has an amount)"},
        {{{"/purchases/1/effect/kind", "gift"}},
         R"(data/catalog.json: purchases[1] ("moneyForLeaves").effect.kind: expected )"
         R"("leaves", "money" or "premiumPalette", got "gift")"},
        {{{"/purchases/1/effect/bonus", 1}},
         R"(data/catalog.json: purchases[1] ("moneyForLeaves").effect.bonus: unknown field)"},
        // A bought one-time request re-runs its effect free: never a grant behind one.
        {{{"/purchases/0/always", false}},
         R"(data/catalog.json: purchases[0] ("leavesForMoney").always: a one-time request )"
         R"(re-runs its effect free on every press once bought, so it may not grant leaves; )"
         R"(make it always true)"},
        {{{"/purchases/1/always", false}},
         R"(data/catalog.json: purchases[1] ("moneyForLeaves").always: a one-time request )"
         R"(re-runs its effect free on every press once bought, so it may not grant money; )"
         R"(make it always true)"},
        // The one-time record's key: its own, once, and never one the game stores.
        {{{"/purchases/2/saveDate", ""}},
         R"(data/catalog.json: purchases[2] ("premiumPalette").saveDate: must not be empty)"},
        {{{"/purchases/2/saveDate", "CompraHojas"}},
         R"(data/catalog.json: purchases[2] ("premiumPalette").saveDate: "CompraHojas" is )"
         R"(already the key of purchases[0] ("leavesForMoney"))"},
        {{{"/purchases/1/saveDate", "ExibidorPlanta1"}},
         R"(data/catalog.json: purchases[1] ("moneyForLeaves").saveDate: "ExibidorPlanta1" is )"
         R"(the key of a stand's plant; choose a key of the request's own)"},
        {{{"/purchases/1/saveDate", "hojas"}},
         R"(data/catalog.json: purchases[1] ("moneyForLeaves").saveDate: "hojas" is shaped )"
         R"(like a stored key of the game; choose a key of the request's own)"},
        {{{"/purchases/2/saveDate", "MacetaNumero0decoCompra1"}},
         R"(data/catalog.json: purchases[2] ("premiumPalette").saveDate: )"
         R"("MacetaNumero0decoCompra1" is shaped like a stored key of the game; choose a key )"
         R"(of the request's own)"},
        {{{"/purchases/2/id", "moneyForLeaves"}},
         R"(data/catalog.json: purchases[2] ("moneyForLeaves").id: "moneyForLeaves" is )"
         R"(already the id of purchases[1] ("moneyForLeaves"))"},
        // Exactly one premium palette.
        {{{"/purchases/2", std::nullopt}},
         R"(data/catalog.json: purchases: no request unlocks the premium palette (an effect )"
         R"(of kind "premiumPalette"); exactly one must)"},
        {{{"/purchases/3",
           purchase("paletteAgain", 5, 1, false, "CompraPaleta2", {{"kind", "premiumPalette"}})}},
         R"(data/catalog.json: purchases[3] ("paletteAgain").effect: the premium palette is )"
         R"(already unlocked by purchases[2] ("premiumPalette"); exactly one request may )"
         R"(unlock it)"},
        // Round trips computed from the prices: 1 leaf -> 160 money -> ... gains.
        {{{"/purchases/1/effect/amount", 160}},
         R"(data/catalog.json: purchases[0] ("leavesForMoney"), purchases[1] )"
         R"(("moneyForLeaves"): a round trip money -> leaves -> money gains: 150 money buy )"
         R"(1 leaf, 1 leaf buy 160 money (1 x 160 > 150 x 1); make it lose)"},
        {{{"/purchases/0/price", 90}, {"/purchases/0/typeMoney", 0}},
         R"(data/catalog.json: purchases[0] ("leavesForMoney"), purchases[1] )"
         R"(("moneyForLeaves"): a round trip money -> leaves -> money gains: 90 money buy )"
         R"(1 leaf, 1 leaf buy 100 money (1 x 100 > 90 x 1); make it lose)"},
        {{{"/purchases/2", purchase("cheapLeaves", 2, 1, true, "CompraBarata",
                                    {{"kind", "leaves"}, {"amount", 3}})},
          {"/purchases/3",
           purchase("premiumPalette", 10, 1, false, "CompraPaleta", {{"kind", "premiumPalette"}})}},
         R"(data/catalog.json: purchases[2] ("cheapLeaves").effect: gives 3 leaves for 2 )"
         R"(leaves; a purchase must not gain)"},
        // Help: plain unique ids, titles that fit, both languages.
        {{{"/help", std::nullopt}}, R"(data/catalog.json: help: missing)"},
        {{{"/help", json::array()}},
         R"(data/catalog.json: help: expected at least one help entry, got none)"},
        {{{"/help/1/id", "Maceta nueva"}},
         R"(data/catalog.json: help[1] ("Maceta nueva").id: "Maceta nueva" is not a help id )"
         R"((lower-case letters and '_'))"},
        {{{"/help/1/id", "dinero"}},
         R"(data/catalog.json: help[1] ("dinero").id: "dinero" is already the id of help[0] )"
         R"(("dinero"))"},
        {{{"/help/0/id", ""}}, R"(data/catalog.json: help[0].id: must not be empty)"},
        {{{"/help/1/title/en", "A new pot for more plants"}},
         R"(data/catalog.json: help[1] ("maceta_nueva").title.en: "A new pot for more plants" )"
         R"(has 25 characters; a title fits in 24)"},
        {{{"/help/0/text/en", std::nullopt}},
         R"(data/catalog.json: help[0] ("dinero").text.en: missing)"},
        {{{"/help/0/text/es", ""}},
         R"(data/catalog.json: help[0] ("dinero").text.es: must not be empty)"},
        {{{"/help/0/title", "Dinero"}},
         R"(data/catalog.json: help[0] ("dinero").title: expected an object, got "Dinero")"},
        {{{"/help/0/picture", "icon_help"}},
         R"(data/catalog.json: help[0] ("dinero").picture: unknown field)"},
        // Tutorial pages.
        {{{"/tutorial/2", std::nullopt}},
         R"(data/catalog.json: tutorial: expected 3 to 8 steps, got 2)"},
        {{{"/tutorial",
           json::array({bilingual("1", "1"), bilingual("2", "2"), bilingual("3", "3"),
                        bilingual("4", "4"), bilingual("5", "5"), bilingual("6", "6"),
                        bilingual("7", "7"), bilingual("8", "8"), bilingual("9", "9")})}},
         R"(data/catalog.json: tutorial: expected 3 to 8 steps, got 9)"},
        {{{"/tutorial/1/en", std::nullopt}}, R"(data/catalog.json: tutorial[1].en: missing)"},
        {{{"/tutorial/2/es", ""}}, R"(data/catalog.json: tutorial[2].es: must not be empty)"},
        {{{"/tutorial/0", "Hola"}},
         R"(data/catalog.json: tutorial[0]: expected an object, got "Hola")"},
        {{{"/tutorial/0/fr", "Salut"}}, R"(data/catalog.json: tutorial[0].fr: unknown field)"},
        // A picture for each tutorial page.
        {{{"/tutorialPictures", std::nullopt}}, R"(data/catalog.json: tutorialPictures: missing)"},
        {{{"/tutorialPictures/2", std::nullopt}},
         R"(data/catalog.json: tutorialPictures: expected 3 pictures, one per tutorial page, )"
         R"(got 2)"},
        {{{"/tutorialPictures/1", "tutorial water"}},
         R"(data/catalog.json: tutorialPictures[1]: "tutorial water" is not a picture name )"
         R"((letters, digits, '_' and '-'))"},
        // Privacy window (the link's own rules have their table).
        {{{"/privacy", std::nullopt}}, R"(data/catalog.json: privacy: missing)"},
        {{{"/privacy/title/es", std::nullopt}}, R"(data/catalog.json: privacy.title.es: missing)"},
        {{{"/privacy/text/en", ""}}, R"(data/catalog.json: privacy.text.en: must not be empty)"},
        {{{"/privacy/link", std::nullopt}}, R"(data/catalog.json: privacy.link: missing)"},
        // Gift codes: a used code is stored under its own text.
        {{{"/giftCodes", std::nullopt}}, R"(data/catalog.json: giftCodes: missing)"},
        {{{"/giftCodes/0/code", "Dinero"}},
         R"(data/catalog.json: giftCodes[0] ("Dinero").code: "Dinero" is shaped like a stored )"
         R"(key of the game; choose a code of its own)"},
        {{{"/giftCodes/1/code", "MacetaNumero3color"}},
         R"(data/catalog.json: giftCodes[1] ("MacetaNumero3color").code: "MacetaNumero3color" )"
         R"(is shaped like a stored key of the game; choose a code of its own)"},
        {{{"/giftCodes/1/code", "tutorialG"}},
         R"(data/catalog.json: giftCodes[1] ("tutorialG").code: "tutorialG" is shaped like a )"
         R"(stored key of the game; choose a code of its own)"},
        {{{"/giftCodes/0/code", "ExibidorPlanta1"}},
         R"(data/catalog.json: giftCodes[0] ("ExibidorPlanta1").code: "ExibidorPlanta1" is the )"
         R"(key of a stand's plant; choose a code of its own)"},
        {{{"/giftCodes/1/code", "CompraPaleta"}},
         R"(data/catalog.json: giftCodes[1] ("CompraPaleta").code: "CompraPaleta" is the )"
         R"(saveDate of purchases[2] ("premiumPalette"); choose a code of its own)"},
        {{{"/giftCodes/1/code", "BIENVENIDA"}},
         R"(data/catalog.json: giftCodes[1] ("BIENVENIDA").code: "BIENVENIDA" is already the )"
         R"(code of giftCodes[0] ("BIENVENIDA"))"},
        {{{"/giftCodes/0/code", ""}}, R"(data/catalog.json: giftCodes[0].code: must not be empty)"},
        {{{"/giftCodes/0/code", "BIENVENIDA "}},
         R"(data/catalog.json: giftCodes[0] ("BIENVENIDA ").code: must not begin or end with a )"
         R"(blank (a code is compared exactly as typed), got "BIENVENIDA ")"},
        {{{"/giftCodes/1/code", "\tHOJAVERDE"}},
         "data/catalog.json: giftCodes[1] (\"\tHOJAVERDE\").code: must not begin or end with a "
         "blank (a code is compared exactly as typed), got \"\tHOJAVERDE\""},
        {{{"/giftCodes/0/money", 0}},
         R"(data/catalog.json: giftCodes[0] ("BIENVENIDA"): gives nothing; money or leaves must )"
         R"(be more than 0)"},
        {{{"/giftCodes/1/leaves", -1}},
         R"(data/catalog.json: giftCodes[1] ("HOJAVERDE").leaves: must not be negative, got -1)"},
        {{{"/giftCodes/0/money", 2.5}},
         R"(data/catalog.json: giftCodes[0] ("BIENVENIDA").money: expected a whole number, )"
         R"(got 2.5)"},
        {{{"/giftCodes/1/leaves", std::nullopt}},
         R"(data/catalog.json: giftCodes[1] ("HOJAVERDE").leaves: missing)"},
        {{{"/giftCodes/0/gold", 5}},
         R"(data/catalog.json: giftCodes[0] ("BIENVENIDA").gold: unknown field)"},
        {{{"/giftCodes/1", "HOJAVERDE"}},
         R"(data/catalog.json: giftCodes[1]: expected an object, got "HOJAVERDE")"},
        {{{"/formatVersion", 2}},
         R"(data/catalog.json: formatVersion: this game reads format )"
         R"(1, got 2)"},
        {{{"/formatVersion", std::nullopt}}, R"(data/catalog.json: formatVersion: missing)"},
    };
    for (const auto& c : cases) {
        // Built anew for each row, so edits do not carry over and the order of the rows does not
        // matter.
        json doc = minimalCatalog();
        for (const auto& change : c.changes)
            apply(doc, change);
        const auto faults = faultsOf(doc);
        // One mistake must give one message, with no follow-on faults. Removing all purchases, for
        // example, reports the missing list and does not also complain that nothing unlocks the
        // premium palette. A new check in the loader has to stay quiet when the part it relies on
        // is already faulty.
        ASSERT_EQ(faults.size(), 1u)
            << c.message << "\n  got " << faults.size() << " faults"
            << (faults.empty() ? "" : ", first: " + faults.front() + "\n last: " + faults.back());
        // Reached only with exactly one fault, so front() is valid.
        EXPECT_EQ(faults.front(), c.message);
    }
}

TEST(CatalogTest, EveryFaultIsReportedNotOnlyTheFirst) {
    // Four faults are placed in four separate sections, so the loader has to carry on both after a
    // bad value and after a list that is too short.
    json doc = minimalCatalog();
    apply(doc, {"/plants/0/fullLife", 0.5});
    apply(doc, {"/seeds/1/price", 12.5});
    apply(doc, {"/items/1", std::nullopt});
    apply(doc, {"/tuning/potSaveCountdown", -3});
    // The order is part of the expectation, and it comes from the loader, not from the text.
    // nlohmann's default object sorts its keys, so the dumped document has items before plants,
    // yet the plant fault has to come first.
    EXPECT_EQ(
        faultsOf(doc),
        (std::vector<std::string>{
            R"(data/catalog.json: plants[0] ("Berro").fullLife: must be more than 1, got 0.5)",
            R"(data/catalog.json: seeds[1] ("Rosa").price: expected a whole number, got 12.5)",
            R"(data/catalog.json: items: no entry for plant 1 ("Rosa"))",
            R"(data/catalog.json: tuning.potSaveCountdown: must not be negative, got -3)",
        }));
}

TEST(CatalogTest, MalformedJsonGivesItsPosition) {
    const std::string text = "{\n  \"formatVersion\": 1,\n  \"plants\": [}\n";
    const CatalogLoad load = parseCatalog(text, kLabel);
    const auto* faults = std::get_if<CatalogFaults>(&load);
    ASSERT_NE(faults, nullptr);
    // Text that is not valid JSON gives a single message, because no document exists whose fields
    // could be checked.
    ASSERT_EQ(faults->messages.size(), 1u);
    EXPECT_EQ(faults->messages.front(),
              "data/catalog.json: line 3, column 14 (byte 38): not valid JSON: syntax error "
              "while parsing value - unexpected '}'; expected '[', '{', or a literal");
}

// Gives each test an empty folder of its own for catalogues and art. SetUp creates it before the
// test body and TearDown removes it with everything inside, so tests only write files and never
// clean up. The folder carries the name of the running test, which keeps the tests of this fixture
// apart, and it is cleared before use as well, in case an interrupted run left files behind that
// would change what the loader finds.
class CatalogFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("greenrow-catalog-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::filesystem::path& file, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the loader opens the file. Binary mode keeps line breaks as given. The parent
        // folder must already exist, as opening a stream does not create it.
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path dir_;
};

// The catalogue file stays the same throughout; only the folder beside it changes, so any new
// fault comes from the art check.
TEST_F(CatalogFilesTest, PicturesNeedArtOnlyOnceTheArtFolderExists) {
    const auto file = dir_ / "catalog.json";
    write(file, minimalCatalog().dump());
    // With no art folder next to the catalogue, absent pictures are not a fault.
    EXPECT_TRUE(std::holds_alternative<Catalog>(loadCatalog(file, kLabel)));

    // Every picture drawn but a display entry's, a decoration's, a customer's and a tutorial
    // page's.
    const auto art = dir_ / "art";
    // The folder's existence alone turns the check on, even before it holds a file.
    std::filesystem::create_directories(art);
    // The catalogue names 22 pictures: 10 for plants, 2 each for seeds, display, items and
    // decorations, 1 for the customer and 3 for the tutorial. These 18 are written, which leaves
    // the four faults expected below. A bare svg element is enough, since these files load without
    // complaint.
    for (const char* name :
         {"cress_1", "cress_2", "cress_3", "cress_4", "cress_dead", "rose_1", "rose_2", "rose_3",
          "rose_4", "rose_dead", "cress_seed", "rose_seed", "cress_display", "cress_item",
          "rose_item", "deco_bow", "tutorial_hello", "tutorial_sell"})
        write(art / (std::string(name) + ".svg"), "<svg/>");
    const CatalogLoad load = loadCatalog(file, kLabel);
    const auto* faults = std::get_if<CatalogFaults>(&load);
    ASSERT_NE(faults, nullptr);
    // Builds the expected message with the path in generic form, with forward slashes, so the
    // comparison does not depend on the platform's separator.
    auto missing = [&art](const std::string& where, const char* name) {
        return "data/catalog.json: " + where + ": no art file " +
               (art / (std::string(name) + ".svg")).generic_string();
    };
    // The faults have to come in this order: display, decorations, customers, tutorial pictures. A
    // picture name added to minimalCatalog() without a file above would show up here as an extra
    // entry.
    EXPECT_EQ(
        faults->messages,
        (std::vector<std::string>{missing("display[1] (\"Rosa\").picture", "rose_display"),
                                  missing("decorations[1] (\"Farolillo\").picture", "deco_lantern"),
                                  missing("shop.customers[0] (\"Abuela\").picture", "customer_1"),
                                  missing("tutorialPictures[1]", "tutorial_water")}));
}

// Covers the three outcomes of the check: a good file, a file with faults and a file that is not
// there. The return value is 0 for the first and 1 for the others, and the text goes to the stream
// passed in.
TEST_F(CatalogFilesTest, CheckPrintsEveryFaultOrOneOkLine) {
    const auto good = dir_ / "good.json";
    write(good, minimalCatalog().dump());
    std::ostringstream out;
    EXPECT_EQ(checkDataFile(good, out), 0);
    // The full path is printed here, not the fixed label of the other tests. The count is the two
    // plants of the minimal document.
    EXPECT_EQ(out.str(), good.generic_string() + ": ok (2 plant kinds)\n");

    // Two faults in separate sections, to show that each is printed on a line of its own beginning
    // with the file name.
    json doc = minimalCatalog();
    apply(doc, {"/plants/1/requiredLevel", 0});
    apply(doc, {"/seeds/0/picture", std::nullopt});
    const auto bad = dir_ / "bad.json";
    write(bad, doc.dump());
    // Empties the text collected so far; without it the next comparison would also see the earlier
    // output.
    out.str("");
    EXPECT_EQ(checkDataFile(bad, out), 1);
    const std::string name = bad.generic_string();
    EXPECT_EQ(out.str(), name +
                             ": plants[1] (\"Rosa\").requiredLevel: must be from 1 to 20, got 0\n" +
                             name + ": seeds[0] (\"Berro\").picture: missing\n");

    out.str("");
    // A file that does not exist gives one plain line and the same return value as a faulty one,
    // so a caller can tell the cases apart only by the text.
    EXPECT_EQ(checkDataFile(dir_ / "absent.json", out), 1);
    EXPECT_EQ(out.str(), (dir_ / "absent.json").generic_string() + ": no such file\n");
}

} // namespace
} // namespace greenrow

namespace greenrow {
namespace {

// A catalogue damaged anywhere (bytes dropped, changed, cut) is refused with messages or
// still loads; the loader never throws or crashes on it.
TEST(CatalogTest, DamagedCataloguesAreRefusedWithMessagesNeverACrash) {
    const auto path = shippedCatalog();
    // Without this check the dereference below would be undefined when no catalogue is found.
    ASSERT_TRUE(path.has_value());
    std::ifstream in(*path, std::ios::binary);
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration. The empty braces are the end-of-stream iterator.
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    // A fixed start value makes the 2000 damaged texts the same on each run with the same
    // catalogue, so a failure can be repeated.
    std::uint32_t state = 12345;
    auto next = [&state] {
        // Unsigned arithmetic wraps modulo 2 to the power 32, which is well defined and is what
        // the generator relies on.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after very few steps, the lowest one simply
        // alternating, so eight of them are dropped before the remainders are taken.
        return state >> 8;
    };
    for (int i = 0; i < 2000; ++i) {
        // Each round damages a new copy, so faults do not add up and each text differs from the
        // shipped one at a single place.
        std::string text = good;
        // The remainder is a valid index into the text, which requires the catalogue not to be
        // empty.
        const std::size_t at = next() % text.size();
        switch (next() % 3) {
        case 0:
            // Removes 1 to 40 bytes. Near the end fewer may remain, and erase() then stops at the
            // end of the text.
            text.erase(at, 1 + next() % 40);
            break;
        case 1:
            // The literal has 13 characters, so the index runs from 0 to 12 and never reaches the
            // terminating zero. They are mostly JSON punctuation and parts of numbers, which are
            // likelier to upset the structure than random letters.
            text[at] = static_cast<char>("0-9.\"{}[],:xe"[next() % 13]);
            break;
        default:
            // Keeps only the first at bytes. When at is 0 the loader gets an empty text, which it
            // has to handle as well.
            text.resize(at);
            break;
        }
        // An exception thrown here would fail the test, so the call itself is the main check.
        const CatalogLoad loaded = parseCatalog(text, "damaged.json");
        if (const auto* faults = std::get_if<CatalogFaults>(&loaded)) {
            // Some damage leaves a valid catalogue, for instance a changed digit, so loading is
            // accepted too. What is ruled out is a refusal without a reason.
            EXPECT_FALSE(faults->messages.empty());
        }
    }
}

} // namespace
} // namespace greenrow
