/*
 * Plays the game by pressing named buttons and judging the result from alerts, labels and saved
 * values. look() drives a turn: close windows, sell, tend pots, fill stands, then spend what is
 * left and tend again. Two pieces of memory must stay in step with the game: selected_, the pot
 * the row is at, and kindIn_, what grows in each pot. Both change only after a press succeeds,
 * apart from the reset of selected_ in opened(), which must follow each reopening of the game.
 */
#include "Player.hpp"

#include "app/Game.hpp"
#include "content/Catalog.hpp"
#include "engine/SceneObject.hpp"

#include <algorithm>
#include <charconv>
#include <string>

namespace greenrow {

namespace {

// Single frames run between presses add to Hands::openSeconds() too, so each such step costs a
// sixtieth of a second of open time.
constexpr double kFrame = 1.0 / 60.0;

// Scene names carry a space and brackets, as in "Maceta (3)"; key() below builds save keys without
// them, as in "PlantExib3".
std::string numbered(std::string_view word, int n) {
    return std::string(word) + " (" + std::to_string(n) + ")";
}

std::string key(std::string_view word, int n) {
    return std::string(word) + std::to_string(n);
}

std::string potPath(int pot, std::string_view part) {
    return "Macetas/" + numbered("Maceta", pot) + "/" + std::string(part);
}

// The first whole number in a label ("x 3" is 3, "????" is none).
std::int64_t numberIn(const std::string& text, std::int64_t none = -1) {
    const auto digit = text.find_first_of("0123456789");
    if (digit == std::string::npos)
        return none;
    std::int64_t value = 0;
    // from_chars stops at the first non-digit and leaves value at 0 when the digits overflow 64
    // bits.
    std::from_chars(text.data() + digit, text.data() + text.size(), value);
    return value;
}

// Depth first: a child's whole subtree is searched before its next sibling. The starting object
// itself is not tested.
SceneObject* descendant(SceneObject& object, std::string_view name) {
    for (SceneObject* child : object.children()) {
        if (child->name() == name)
            return child;
        if (SceneObject* found = descendant(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

// Pots begin as empty (-1), and -1.0 in decorationShown_ marks a decoration that has not been set
// yet.
Player::Player(Hands& hands, const Catalog& catalog, PlayerStyle style)
    : hands_(&hands), catalog_(&catalog), style_(style), kindIn_(kPotCount, -1),
      witheredNow_(kPotCount, false), decorationShown_(catalog.decorations.size(), -1.0) {}

// kindIn_ is kept, since what was planted outlives a reopening; only object references and the row
// position start over.
void Player::opened() {
    hands_->forget();
    selected_ = catalog_->tuning.firstPosition;
}

// At least one, so a save without the value still has pot 0 looked after.
int Player::ownedPots() const {
    return std::max(1, hands_->value("NumeroMacetas"));
}
std::int64_t Player::money() const {
    return hands_->value("Dinero");
}

// Empty pots add nothing: kinds priced 10 and 30 with a third pot empty reserve 40.
std::int64_t Player::replantReserve() const {
    if (!style_.keepsReplantMoney)
        return 0;
    std::int64_t reserve = 0;
    for (int pot = 0; pot < ownedPots(); ++pot)
        if (kindIn_[static_cast<std::size_t>(pot)] >= 0)
            reserve +=
                catalog_->seeds[static_cast<std::size_t>(kindIn_[static_cast<std::size_t>(pot)])]
                    .price;
    return reserve;
}

std::int64_t Player::replantCostOfRipe() {
    std::int64_t cost = 0;
    for (int pot = 0; pot < ownedPots(); ++pot) {
        const int kind = kindIn_[static_cast<std::size_t>(pot)];
        if (kind >= 0 && hands_->picture(potPath(pot, "Cuidado")) == "alert_ripe")
            cost += catalog_->seeds[static_cast<std::size_t>(kind)].price;
    }
    return cost;
}

// The cheapest the shop's list offers for a stand (the catalogue has one at least).
int Player::cheapestDecoration() const {
    // On equal prices the earlier entry stays. The result indexes the catalogue directly in the
    // callers, so some decoration must be marked forStands.
    int best = -1;
    for (std::size_t d = 0; d < catalog_->decorations.size(); ++d)
        if (catalog_->decorations[d].forStands &&
            (best < 0 || catalog_->decorations[d].price <
                             catalog_->decorations[static_cast<std::size_t>(best)].price))
            best = static_cast<int>(d);
    return best;
}

std::int32_t Player::cheapestDecorationPrice() const {
    return catalog_->decorations[static_cast<std::size_t>(cheapestDecoration())].price;
}

// The press result is ignored because being in the garden already is just as good; what decides is
// whether its interface shows afterwards. inShop() works the same way.
bool Player::inGarden() {
    hands_->press("Ir_A_Siembra");
    return hands_->shown("InterfazSiembra");
}

bool Player::inShop() {
    hands_->press("Ir_A_Tienda");
    return hands_->shown("InterfazTienda");
}

void Player::dismissWindows() {
    // Hidden buttons refuse the press, so trying every page number is harmless. The limit of 8
    // rounds keeps a tutorial that stays open from looping forever.
    for (int page = 0; page < 8 && hands_->shown("Tutorial"); ++page) {
        for (int p = 0; p < 8; ++p)
            hands_->press("Tutorial/Caja/" + numbered("Pagina", p) + "/Siguiente");
        hands_->frames(1, kFrame);
    }
    for (const char* close :
         {"Ausencia/Ventana/Vale", "Anuncio/Panel/Saltar", "Promocion/Caja/CerrarPromocion",
          "ErrorVideo/Caja/CerrarError", "GUIBien/Caja/CerrarBien"})
        hands_->press(close);
}

Look Player::look() {
    dismissWindows();
    Look look;
    // Selling comes first so its money can buy seeds, and harvesting comes before stocking so
    // fresh plants can go on the stands.
    look.acted = sellToWaitingCustomers();
    // The call stands left of the || so that it runs even when something was already done.
    look.acted = tendPots() || look.acted;
    look.acted = stockStands() || look.acted;
    // At most four purchases a look, each followed by tending so that a new pot is planted at
    // once.
    for (int spent = 0; spent < 4 && spendSpareMoney(); ++spent) {
        look.acted = tendPots() || look.acted;
    }
    for (std::size_t s = 0; s < catalog_->shop.stands.size(); ++s)
        look.standsStocked =
            look.standsStocked || hands_->value(key("ExibidorPlanta", static_cast<int>(s))) >= 0;
    return look;
}

// Counts the change into withered, not the state: withered, withered, clear, withered adds 2. A
// hidden alert reads as clear.
void Player::noticeWithering() {
    for (int pot = 0; pot < ownedPots(); ++pot) {
        const bool now = hands_->picture(potPath(pot, "Cuidado")) == "alert_withered";
        if (now && !witheredNow_[static_cast<std::size_t>(pot)])
            ++withered_;
        witheredNow_[static_cast<std::size_t>(pot)] = now;
    }
}

bool Player::sellToWaitingCustomers() {
    SceneObject* arrivals = hands_->find("Tienda/PosInv");
    if (arrivals == nullptr)
        return false;
    bool sold = false;
    for (SceneObject* customer : arrivals->children()) {
        SceneObject* bubble = descendant(*customer, "DialogoDeCompra");
        // The shop is opened only once a visible bubble is found, so a look without customers does
        // not change the view.
        if (bubble == nullptr || !bubble->activeInHierarchy() || !inShop())
            continue;
        const std::int64_t before = money();
        // An accepted tap is not enough; the sale counts only if the money rose.
        if (hands_->tap(*bubble) && money() > before) {
            ++sales_;
            sold = true;
        }
    }
    return sold;
}

void Player::moveTo(int pot) {
    if (pot == selected_)
        return;
    // selected_ moves one step per accepted press, so when a button refuses it still tells where
    // the row stopped.
    while (selected_ < pot && hands_->press("Next_B"))
        ++selected_;
    while (selected_ > pot && hands_->press("Prev_B"))
        --selected_;
    hands_->frames(1, kFrame);
}

// Trades through the confirmation window and reports success only if the money rose. The closing
// button is pressed either way, so the window is not left open.
bool Player::tradeLeaf() {
    if (!style_.tradesLeaves || hands_->value("hojas") < 1)
        return false;
    const std::int64_t before = money();
    if (!hands_->press("Dinero/Cambio"))
        return false;
    hands_->frames(1, kFrame);
    hands_->press("VentanaCompra/Ventana/Caja/Yes_B");
    hands_->frames(1, kFrame);
    hands_->press("VentanaCompra/Ventana/Caja/no_B");
    if (money() <= before)
        return false;
    ++leavesTraded_;
    return true;
}

// Uses the first matching offer and rounds down: 500 coins for 3 gives 166. Zero means no such
// offer, and spendSpareMoney() then leaves leaves alone.
std::int64_t Player::leafWorth() const {
    for (const PurchaseRequest& request : catalog_->purchases)
        if (request.typeMoney == 1 && request.effect == PurchaseRequest::Effect::Money &&
            request.price > 0)
            return request.amount / request.price;
    return 0;
}

bool Player::plantSelected(int emptyPots) {
    // An even share for each pot still to be planted: 100 coins and 3 empty pots give 33, so a
    // seed at 40 is not bought while one at 30 is.
    const std::int64_t budget = money() / std::max(1, emptyPots);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Goes from the last kind down to kind 0 and takes the first that can be had.
        for (int kind = static_cast<int>(catalog_->seeds.size()) - 1; kind >= 0; --kind) {
            const std::string entry = "ListaSemillas/" + numbered("Semilla", kind);
            const std::int64_t price = numberIn(hands_->text(entry + "/Precio_text"));
            if (price < 0)
                continue; // locked
            if (!hands_->pressable(entry + "/Plantar"))
                return false; // the pot cannot take a seed (or is not selected yet)
            const std::int64_t stock = numberIn(hands_->text(entry + "/Cant_T"), 0);
            // Kind 0 may exceed the share, so a pot is not left bare just because the money is
            // split thinly.
            const bool cheapEnough = price <= budget || kind == 0;
            // Seeds already in stock are planted whatever their price; buying happens only when
            // there are none.
            if (stock <= 0 && !(cheapEnough && hands_->press(entry + "/Comprar")))
                continue;
            if (!hands_->press(entry + "/Plantar"))
                return false;
            kindIn_[static_cast<std::size_t>(selected_)] = kind;
            return true;
        }
        if (!tradeLeaf())
            break;
    }
    return false;
}

bool Player::tendPots() {
    const int owned = ownedPots();
    int empty = 0;
    std::vector<std::string> alert(static_cast<std::size_t>(owned));
    for (int pot = 0; pot < owned; ++pot) {
        alert[static_cast<std::size_t>(pot)] = hands_->picture(potPath(pot, "Cuidado"));
        // Ripe pots count as empty because the harvest below frees them, and their replanting has
        // to share the same money.
        if (kindIn_[static_cast<std::size_t>(pot)] < 0 ||
            alert[static_cast<std::size_t>(pot)] == "alert_ripe")
            ++empty;
    }
    // With nothing to do, return before inGarden() switches the view.
    if (empty == 0 &&
        std::all_of(alert.begin(), alert.end(), [](const std::string& a) { return a.empty(); }))
        return false;
    if (!inGarden())
        return false;
    bool acted = false;
    for (int pot = 0; pot < owned; ++pot) {
        const std::string& need = alert[static_cast<std::size_t>(pot)];
        const bool wasEmpty = kindIn_[static_cast<std::size_t>(pot)] < 0;
        if (need.empty() && !wasEmpty)
            continue;
        moveTo(pot);
        if (need == "alert_ripe" && hands_->press("PanelCuidado/Cosechar")) {
            // Forgetting the kind here sends this pot into the planting step below in the same
            // pass.
            kindIn_[static_cast<std::size_t>(pot)] = -1;
            acted = true;
            hands_->frames(1, kFrame);
        } else if (need == "alert_withered" && hands_->press("PanelCuidado/ReviveButton")) {
            acted = true;
        } else if (need == "alert_thirsty" && hands_->press("PanelCuidado/Regar")) {
            acted = true;
        }
        if (kindIn_[static_cast<std::size_t>(pot)] < 0) {
            if (plantSelected(empty))
                acted = true;
            // One pot fewer shares what remains: 90 coins over 3 pots allow 30; after spending 20,
            // the next may use 70 / 2 = 35.
            --empty;
        }
    }
    return acted;
}

bool Player::stockStands() {
    const int stands = static_cast<int>(catalog_->shop.stands.size());
    // Asked again for each stand, so the choice follows the stock as it changes. Gives -1 when
    // nothing is in stock.
    auto dearestInStock = [&] {
        for (int kind = static_cast<int>(catalog_->plants.size()) - 1; kind >= 0; --kind)
            if (hands_->value(key("PlantExib", kind)) > 0)
                return kind;
        return -1;
    };
    bool anyEmpty = false;
    for (int s = 0; s < stands; ++s)
        anyEmpty = anyEmpty || hands_->value(key("ExibidorPlanta", s)) < 0;
    // The checks on saved values come first, so the shop is opened only when a stand is empty and
    // there is a plant to put on it.
    if (!anyEmpty || dearestInStock() < 0 || !inShop() || !hands_->press("AbrirMenu"))
        return false;
    hands_->frames(1, kFrame);
    bool placed = false;
    for (int s = 0; s < stands; ++s) {
        const int kind = dearestInStock();
        // Leaves the loop rather than the method, so the menu still gets closed.
        if (kind < 0)
            break;
        if (hands_->value(key("ExibidorPlanta", s)) >= 0 ||
            !hands_->press(numbered("SelecExibidor", s)))
            continue;
        if (hands_->press(numbered("PlantMenu", kind) + "/SetButton"))
            placed = true;
        hands_->frames(1, kFrame);
    }
    hands_->press("CerrarMenu");
    return placed;
}

bool Player::spendSpareMoney() {
    const int owned = ownedPots();
    const std::int64_t spare = money() - replantReserve();
    const std::int64_t factor = catalog_->tuning.potPriceFactor;
    // With 3 pots, factor 10 and a first seed at 5, this is 3 * 10 * 2 + 5 = 65. The seed is
    // included so that the new pot can be planted. -1 means the row is full.
    const std::int64_t potPrice =
        owned < kPotCount ? std::int64_t{owned} * factor * (owned - 1) + catalog_->seeds[0].price
                          : -1;
    int bareStand = -1;
    for (int s = 0; s < static_cast<int>(catalog_->shop.stands.size()) && bareStand < 0; ++s)
        if (hands_->value(key("ExibidoresBuy", s)) != 1)
            bareStand = s;
    const std::int64_t decorationPrice = bareStand >= 0 ? cheapestDecorationPrice() : -1;
    // The cheaper purchase is the goal, the pot on a tie. If it is out of reach the other is not
    // tried, as it costs at least as much.
    const bool potFirst = potPrice >= 0 && (decorationPrice < 0 || potPrice <= decorationPrice);
    const std::int64_t wanted = potFirst ? potPrice : decorationPrice;
    // Leaves are worth spending once they bring the next purchase within reach.
    if (style_.tradesLeaves && wanted > spare && leafWorth() > 0 &&
        spare + hands_->value("hojas") * leafWorth() >= wanted) {
        while (money() - replantReserve() < wanted && tradeLeaf()) {
        }
        return spendSpareMoney();
    }
    if (potFirst && spare >= potPrice) {
        if (!inGarden())
            return false;
        // Pots are numbered from 0, so the owned count is also the index of the first pot for
        // sale.
        moveTo(owned);
        if (!hands_->press("B_CompraMaceta"))
            return false;
        kindIn_[static_cast<std::size_t>(owned)] = -1;
        hands_->frames(1, kFrame);
        return true;
    }
    if (!potFirst && decorationPrice >= 0 && spare >= decorationPrice) {
        buyStandDecoration(bareStand);
        // Success is read from the save, since buyStandDecoration() can stop at several points
        // without reporting it.
        return hands_->value(key("ExibidoresBuy", bareStand)) == 1;
    }
    return false;
}

// Walks menu, stand and decoration list in that order, each needing the one before. The cheapest
// decoration is bought, but the one put up may be another that can already be set.
void Player::buyStandDecoration(int stand) {
    if (!inShop() || !hands_->press("AbrirMenu"))
        return;
    hands_->frames(1, kFrame);
    hands_->press(numbered("SelecExibidor", stand));
    if (hands_->press("InfoTiendaGui/Decorar")) {
        hands_->frames(1, kFrame);
        if (hands_->press(numbered("Deco", cheapestDecoration()) + "/Buy")) {
            hands_->frames(1, kFrame);
            // The most famous decoration the stand may now show.
            int best = -1;
            // Set accepting a press is the test for what may be shown; on equal fame the earlier
            // entry stays.
            for (std::size_t d = 0; d < catalog_->decorations.size(); ++d)
                if (hands_->pressable(numbered("Deco", static_cast<int>(d)) + "/Set") &&
                    (best < 0 || catalog_->decorations[d].fame >
                                     catalog_->decorations[static_cast<std::size_t>(best)].fame))
                    best = static_cast<int>(d);
            if (best >= 0 && hands_->press(numbered("Deco", best) + "/Set")) {
                // Only the first time is recorded; setting the same decoration on another stand
                // later keeps the earlier value.
                if (decorationShown_[static_cast<std::size_t>(best)] < 0)
                    decorationShown_[static_cast<std::size_t>(best)] = hands_->openSeconds();
                hands_->frames(1, kFrame);
                hands_->press("Paleta/" + numbered("Color", 0));
                hands_->press("VentanaColor/Ventana/Aceptar");
                hands_->frames(1, kFrame);
            }
        }
        // Reached even when the purchase or the setting failed, so both menus are closed before
        // the next action.
        hands_->press("CerrarDeco");
    }
    hands_->press("CerrarMenu");
}

} // namespace greenrow
