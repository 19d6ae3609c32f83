// Player: a sensible player of the real game, through Hands only. While looking, it taps
// every purchase bubble, harvests, revives and waters what the pots' alerts ask for, keeps
// every pot planted with the dearest kind its money allows, keeps the stands stocked with
// the dearest harvest in stock, and buys the next pot or a stand's decoration when the
// money left after replanting covers it. It remembers what it planted where, as a player
// does, and reads everything else from the screen and the wallet.
#pragma once

#include "Hands.hpp"

#include <cstdint>
#include <vector>

namespace greenrow {

struct Catalog;

struct PlayerStyle {
    // Keep back what replanting every pot with its kind would cost before buying pots or
    // decorations. Off: every coin beyond the seed for a new pot goes on them.
    bool keepsReplantMoney = true;
    // Trade leaves for money when no seed can be bought for an empty pot, or when they
    // bring the next pot or decoration within reach.
    bool tradesLeaves = true;
};

// What one look at the game did.
struct Look {
    bool acted = false;         // planted, watered, harvested, revived, placed or sold
    bool standsStocked = false; // some stand had a plant for sale
};

class Player {
public:
    Player(Hands& hands, const Catalog& catalog, PlayerStyle style);

    // The game was opened again: every object is new and the row is at its first pot.
    void opened();
    Look look();
    // Counts pots that have withered since the last call (an onlooker's count; the player
    // needs not be looking).
    void noticeWithering();

    // Money needed to replant, with the kind each held, the pots now showing ripe.
    std::int64_t replantCostOfRipe();

    std::int64_t sales() const { return sales_; }
    std::int64_t withered() const { return withered_; }
    std::int64_t leavesTraded() const { return leavesTraded_; }
    // When each decoration was first set on a stand, in seconds the game was open.
    const std::vector<double>& decorationShown() const { return decorationShown_; }

private:
    bool inGarden();
    bool inShop();
    bool sellToWaitingCustomers();
    bool tendPots();
    bool plantSelected(int emptyPots);
    bool stockStands();
    bool spendSpareMoney();
    void moveTo(int pot);
    void buyStandDecoration(int stand);
    void dismissWindows();
    bool tradeLeaf();
    std::int64_t leafWorth() const;

    int ownedPots() const;
    std::int64_t money() const;
    std::int64_t replantReserve() const;
    std::int32_t cheapestDecorationPrice() const;
    int cheapestDecoration() const;

    Hands* hands_;
    const Catalog* catalog_;
    PlayerStyle style_;
    int selected_ = 0;
    std::vector<int> kindIn_;       // by pot: the kind planted, -1 for an empty pot
    std::vector<bool> witheredNow_; // by pot, for noticeWithering
    std::int64_t sales_ = 0;
    std::int64_t withered_ = 0;
    std::int64_t leavesTraded_ = 0;
    std::vector<double> decorationShown_;
};

} // namespace greenrow
