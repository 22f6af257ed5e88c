/*
 * Stands in for the shop interface in tests: fetching, buying, saving a transaction and marking
 * the shop as viewed each append a line to a step list that the test owns, while the plain reads
 * leave no trace. A test fills the item list, sets the success flags and the cost of the next
 * purchase, runs the code under test and compares the steps and the coins left. The step list must
 * be attached before the first recorded call, because the pointer starts as null.
 */
#pragma once
// The eagle shop as the shop tests see it: a list of items, purchases that take the coins, and
// the viewing state, every call recorded in the test's step list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "competitive/bootcamp/EagleShopFetch.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::ScoreTournament::Testing {

using AQB::DirurEzor::DirurEzorItem;

// The arguments are two pairs of count and limit, season before lifetime: Item(1, 3, 0, 5) has
// used one of three season purchases and none of five lifetime ones.
inline DirurEzorItem Item(int32_t season, int32_t maxSeason, int32_t life, int32_t maxLife) {
    DirurEzorItem item;
    item.SeasonPurchaseCount = season;
    item.MaxSeasonPurchaseCount = maxSeason;
    item.LifeTimePurchaseCount = life;
    item.MaxLifeTimePurchaseCount = maxLife;
    return item;
}

class FakeShop final : public IEagleShopFetch {
public:
    Runtime::Task<bool> GrantUnclaimedAndFetchAsync() override {
        steps->push_back("fetch");
        return Runtime::FromResult(fetchSucceeds);
    }
    AQB::DirurEzor::DirurEzorItems Items() const override { return items; }
    Runtime::Task<EagleShopPurchase> BuyAsync(int32_t itemId) override {
        steps->push_back("buy " + std::to_string(itemId));
        // Only a successful purchase takes coins: with 100 coins and a lastCost of 30 it leaves
        // 70. The transaction id is 77 either way, so saving after a failed purchase would show up
        // in the steps.
        if (buySucceeds) coins -= lastCost;
        return Runtime::FromResult(EagleShopPurchase{buySucceeds, 77});
    }
    void SaveTransaction(int32_t transactionId) override { steps->push_back("save " + std::to_string(transactionId)); }
    void MarkShopViewed() override {
        steps->push_back("viewed");
        viewed = viewedToday = true;
    }
    bool ShopAlreadyViewed() const override { return viewed; }
    bool ShopAlreadyViewedToday() const override { return viewedToday; }

    std::vector<std::string>* steps = nullptr;
    // Starts as an empty list, not null. Items() hands out this same pointer, so entries a test
    // adds later are seen through it.
    AQB::DirurEzor::DirurEzorItems items = std::make_shared<std::vector<DirurEzorItem>>();
    bool fetchSucceeds = true;
    bool buySucceeds = true;
    bool viewed = false;
    bool viewedToday = false;
    int32_t coins = 100;
    int32_t lastCost = 0;
};

inline Rewards::RewardPtr Reward(Rewards::RewardModels::RewardType type, int32_t amount = 1) {
    return std::make_shared<Rewards::BaseReward>(type, amount, "", "", "");
}

}  // namespace Brask::Tezra::ScoreTournament::Testing
