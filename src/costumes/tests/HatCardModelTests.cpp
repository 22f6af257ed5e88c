/*
 * Checks how a hat card's state, its model and its buy button follow from the player, the hat
 * catalogue and the places a hat is offered. The fixture holds one fake per collaborator and hands
 * the same shared pointers to the real providers, so a test sets public fields on a fake and then
 * calls a provider. Some tests give hand-made input straight to the state rules or to a button
 * provider; others go through the model provider, which has to gather those facts itself. The rule
 * tests are tables whose rows share one fixture, so each row sets again the fake fields it depends
 * on.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "competitive/aquilor/DailyScoreChallengeLauncher.h"
#include "costumes/evolution/purchase/IEvolutionDirectPurchase.h"
#include "costumes/hat_shop/CostumeLocationProvider.h"
#include "costumes/hat_shop/CostumeModel.h"
#include "costumes/ports/events/BlackPearlWhirl.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "game/deck/ports/social/FeatureUnlocks.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "player/sections/competitive/config/ArenaConfiguration.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::HatShop::CostumePurchase {
namespace {

using ::Brask::Tezra::Costumes::CostumePartId;
using ::Brask::Tezra::Costumes::Evolution::EvolutionDirectPurchaseAvailability;
using CardLocation = CostumeLocationType;

// The wallet pointer is public, so a test can change the pearl count or take the wallet away
// altogether. A gem withdrawal throws, which turns any card path that tries to spend into a test
// failure instead of a silent success.
class HatCardModelTestsPlayer final : public Player::IPlayerTransactions {
public:
    std::shared_ptr<Player::Wallet> GetWallet() override { return wallet; }
    Player::PurchaseStatus RequestGemWithdrawal(int32_t, Player::InventoryChangeType, const std::string&) override {
        throw Runtime::InvalidOperationException("The hat card never spends gems.");
    }
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
};

// Only DarEzid is unlocked at the start. A test that needs ZoruDevu to pass the bird rule has to
// replace the set.
class HatCardModelTestsBirds final : public Player::IPlayerUnlockedBirds {
public:
    bool UnlockedBird(const std::string& birdId) override { return unlocked.count(birdId) > 0; }
    std::set<std::string> unlocked{"DarEzid"};
};

// Gives one availability for whatever part is asked about, Unavailable until a test changes it.
// The tier and price queries throw, so a card that began to depend on them would fail here at
// once.
class HatCardModelTestsEvolution final : public Costumes::Evolution::IEvolutionDirectPurchaseDataProvider {
public:
    EvolutionDirectPurchaseAvailability GetPurchaseAvailability(const CostumePartId&) const override {
        return availability;
    }
    GameServer::Common::Models::Costumes::CostumeEvolutionTier GetRequiredEvolutionLevelForNextEvolution(
        const CostumePartId&) const override {
        throw Runtime::InvalidOperationException("not asked by the card");
    }
    int32_t GetPrice(const CostumePartId&) const override { throw Runtime::InvalidOperationException("not asked"); }
    bool IsDirectPurchaseAvailable(const std::string&) const override { return false; }
    EvolutionDirectPurchaseAvailability availability = EvolutionDirectPurchaseAvailability::Unavailable;
};

class HatCardModelTestsLocations final : public ICostumeLocationProvider {
public:
    CardLocation GetCostumeLocationType(const CostumePartId& part) override {
        // The key is the set and the bird joined by a slash, so the part {"Pirate", "ZoruDevu"} is
        // looked up as "Pirate/ZoruDevu". A part that is not listed counts as sold in the hat shop
        // only, which lets a test list just the exceptions.
        auto found = locations.find(part.SetId + "/" + part.BirdId);
        return found == locations.end() ? CardLocation::HatShop : found->second;
    }
    std::map<std::string, CardLocation> locations;
};

// Records the flags it is asked with, and answers what the test sets.
class HatCardModelTestsButton final : public ICostumePurchaseCardButtonStateProvider {
public:
    bool IsActive(const CostumePartId&, CardLocation locations) override {
        // Only the flags are kept, not the part, so a test tells the calls apart by their position
        // in the vector.
        asked.push_back(locations);
        return active;
    }
    std::vector<CardLocation> asked;
    bool active = false;
};

// One switch drives all three queries, so in these tests the whirl is either fully usable or not
// usable at all.
class HatCardModelTestsWhirl final : public Events::Currency::IBlackPearlWhirlController {
public:
    bool IsEnabled() const override { return canSpin; }
    bool HasFreeSpinLeft() const override { return canSpin; }
    bool CanSpinWheel() const override { return canSpin; }
    bool canSpin = true;
};

class HatCardModelTestsDailyScore final : public Competitive::IDailyScoreChallengeLauncher {
public:
    bool IsDailyScoreUnlocked() override { return unlocked; }
    Runtime::Task<void> GoToDailyScoreChallengeAsync(Engine::Transform*) override { return Runtime::CompletedTask(); }
    bool unlocked = true;
};

// Arena is unlocked from the start, so a test for a locked arena must clear the set first.
// SetFeatureUnlocked changes nothing and answers false; tests edit the set directly.
class HatCardModelTestsUnlocks final : public Saga::IFeatureUnlockData {
public:
    bool IsFeatureAlreadyUnlocked(FeatureUnlock::FeatureUnlock feature) override { return unlocked.count(feature) > 0; }
    bool SetFeatureUnlocked(FeatureUnlock::FeatureUnlock, Player::FeatureUnlockSource) override { return false; }
    std::set<FeatureUnlock::FeatureUnlock> unlocked{FeatureUnlock::FeatureUnlock::Arena};
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// "Pirate" (price 100) is sold in the hat shop; "Royal" (price 100) is not.
struct HatCardModelFixture : ::testing::Test {
    // Both sets hold hats for the same two birds and differ in PurchasableViaHatShop, so a
    // different result for Pirate and Royal points at that flag.
    HatCardModelFixture() {
        costumes.loader->sets["Pirate"] = Costumes::Testing::MakeSet("Pirate", {"DarEzid", "ZoruDevu"});
        costumes.loader->sets["Royal"] = Costumes::Testing::MakeSet("Royal", {"DarEzid", "ZoruDevu"});
        auto pirate = Costumes::Testing::Released("Pirate");
        // The flag has to be set before the next statement, because the braced list there takes
        // its own copy of the entry.
        pirate.PurchasableViaHatShop = true;
        costumes.Library({pirate, Costumes::Testing::Released("Royal")});
    }

    // Builds a new real provider on each call, over the fixture's shared fakes. Tests set the
    // fakes first and then call this, so the result does not depend on when a provider reads them.
    CostumePurchaseCardButtonStateProvider ShopButton() {
        return CostumePurchaseCardButtonStateProvider(costumes.controller, dailyScore, player, unlocks, arena);
    }
    // The button is the one collaborator the caller chooses: the recording fake when the test
    // looks at what is asked, or the real shop button when state and button must agree.
    CostumeModelProvider Provider(std::shared_ptr<ICostumePurchaseCardButtonStateProvider> button) {
        return CostumeModelProvider(player, birds, costumes.controller, evolution, locations, std::move(button), whirl);
    }

    Costumes::Testing::Costumes costumes;
    std::shared_ptr<HatCardModelTestsPlayer> player = std::make_shared<HatCardModelTestsPlayer>();
    std::shared_ptr<HatCardModelTestsBirds> birds = std::make_shared<HatCardModelTestsBirds>();
    std::shared_ptr<HatCardModelTestsEvolution> evolution = std::make_shared<HatCardModelTestsEvolution>();
    std::shared_ptr<HatCardModelTestsLocations> locations = std::make_shared<HatCardModelTestsLocations>();
    std::shared_ptr<HatCardModelTestsWhirl> whirl = std::make_shared<HatCardModelTestsWhirl>();
    std::shared_ptr<HatCardModelTestsDailyScore> dailyScore = std::make_shared<HatCardModelTestsDailyScore>();
    std::shared_ptr<HatCardModelTestsUnlocks> unlocks = std::make_shared<HatCardModelTestsUnlocks>();
    std::shared_ptr<FakeConfigurationDataProvider<Competitive::ArenaConfiguration>> arena =
        std::make_shared<FakeConfigurationDataProvider<Competitive::ArenaConfiguration>>();
};

using HatCardState = HatCardModelFixture;

// Calls the state rules directly with a hand-filled model, so neither the location fake nor the
// button fake takes part.
TEST_F(HatCardState, FollowsTheRulesInOrderFirstMatchWins) {
    struct Case {
        const char* name;
        const char* set;
        bool birdUnlocked;
        bool owned;
        CardLocation locations;
        EvolutionDirectPurchaseAvailability evolution;
        bool canSpin;
        int32_t pearls;
        CostumeState expected;
    };
    const auto Allowed = EvolutionDirectPurchaseAvailability::Allowed;
    const auto Locked = EvolutionDirectPurchaseAvailability::Locked;
    const auto Shop = CardLocation::HatShop;
    // Locations are bit flags, and this value still contains the HatShop bit. A hat therefore
    // counts as offered elsewhere because of the extra bit, not because the shop is absent.
    const auto Arena = CardLocation::HatShop | CardLocation::ArenaShop;
    // The rows pin down this precedence: locked bird, then owned, then offered elsewhere, then not
    // sellable, then the pearl check. For example, the locked bird row is also owned, may evolve,
    // has the arena flag and 500 pearls, yet the answer is BirdLocked. In the last three rows the
    // price is 100: 99 pearls ask for more pearls only while the whirl can spin, and exactly 100
    // is enough.
    const Case cases[] = {
        {"unsellable shop-only hat, unlocked bird", "Royal", true, false, Shop, Locked, true, 0,
         CostumeState::UnavailableToPurchase},
        {"unsellable shop-only hat, locked bird", "Royal", false, false, Shop, Locked, true, 0,
         CostumeState::BirdLocked},
        {"unsellable hat offered elsewhere", "Royal", true, false, Arena, Locked, true, 0,
         CostumeState::AvailableOutsideShop},
        {"unsellable owned hat", "Royal", true, true, Shop, Locked, true, 0, CostumeState::OwnedAndUpgradeNotAllowed},
        {"locked bird whatever the sources", "Pirate", false, true, Arena, Allowed, true, 500,
         CostumeState::BirdLocked},
        {"owned, evolution allowed", "Pirate", true, true, Shop, Allowed, true, 0,
         CostumeState::OwnedAndUpgradeAllowed},
        {"owned hat is never outside the shop", "Pirate", true, true, Arena, Locked, true, 0,
         CostumeState::OwnedAndUpgradeNotAllowed},
        {"offered elsewhere", "Pirate", true, false, Arena, Locked, true, 0, CostumeState::AvailableOutsideShop},
        {"whirl off, too few pearls", "Pirate", true, false, Shop, Locked, false, 99, CostumeState::AvailableInHatShop},
        {"too few pearls, whirl can spin", "Pirate", true, false, Shop, Locked, true, 99,
         CostumeState::AvailableInHatShopGetMorePearls},
        {"pearls equal to the price", "Pirate", true, false, Shop, Locked, true, 100, CostumeState::AvailableInHatShop},
    };
    for (const Case& c : cases) {
        // A fresh model for each row keeps fields of the previous row from leaking in. State is
        // left alone because the rules return their answer instead of writing it here.
        CostumeModel model;
        model.CostumePartId = {c.set, "DarEzid"};
        model.IsBirdUnlocked = c.birdUnlocked;
        model.IsPartOwned = c.owned;
        model.CostumeLocationType = c.locations;
        model.EvolutionDirectPurchaseAvailability = c.evolution;
        // The whirl and the wallet outlive the row, so both are set every time. Otherwise the 500
        // pearls of the locked bird row would still be there for the rows after it.
        whirl->canSpin = c.canSpin;
        player->wallet->SecondaryCurrency = c.pearls;
        EXPECT_EQ(CostumeStateProvider::Get(model, *costumes.controller, *player, *whirl), c.expected) << c.name;
    }
}

// A null wallet must be read as zero pearls and not be dereferenced. Zero is below the price of
// 100 and the whirl can spin by default, so the state asks for more pearls and the shop button is
// inactive.
TEST_F(HatCardState, APlayerWithoutAWalletHasNoPearls) {
    player->wallet = nullptr;
    CostumeModel model;
    model.CostumePartId = {"Pirate", "DarEzid"};
    model.IsBirdUnlocked = true;
    model.CostumeLocationType = CardLocation::HatShop;
    EXPECT_EQ(CostumeStateProvider::Get(model, *costumes.controller, *player, *whirl),
              CostumeState::AvailableInHatShopGetMorePearls);
    EXPECT_FALSE(ShopButton().IsActive({"Pirate", "DarEzid"}, CardLocation::HatShop));
}

using HatCardModel = HatCardModelFixture;

// Two hats go through one provider: a worn hat found only in the shop, and an unowned hat that
// gacha offers as well.
TEST_F(HatCardModel, IsFilledFromTheGameStateAndTheButtonSeesTheLocations) {
    // DarEzid's hat is deliberately not listed, so it takes the fake's HatShop fallback that is
    // checked below.
    locations->locations["Pirate/ZoruDevu"] = CardLocation::HatShop | CardLocation::Gacha;
    // ZoruDevu has to be unlocked here, since the bird rule comes before the location rule and
    // would turn the second hat's state into BirdLocked.
    birds->unlocked = {"DarEzid", "ZoruDevu"};
    costumes.Own("Pirate", "DarEzid");
    costumes.controller->Equip({"Pirate", "DarEzid"});
    // The fake gives this answer for both hats, but it only shows in the state of the owned one.
    evolution->availability = EvolutionDirectPurchaseAvailability::Allowed;
    auto button = std::make_shared<HatCardModelTestsButton>();
    button->active = true;
    CostumeModelProvider provider = Provider(button);

    const CostumeModel worn = provider.GetCostumeModel({"Pirate", "DarEzid"});
    EXPECT_EQ(worn.CostumePartId, (CostumePartId{"Pirate", "DarEzid"}));
    EXPECT_EQ(worn.CostumeLocationType, CardLocation::HatShop);
    EXPECT_TRUE(worn.IsBirdUnlocked);
    EXPECT_TRUE(worn.IsPartOwned);
    EXPECT_TRUE(worn.IsEquipped);
    EXPECT_EQ(worn.EvolutionDirectPurchaseAvailability, EvolutionDirectPurchaseAvailability::Allowed);
    // This is the button fake's own answer passed through, so it says nothing about pearls or
    // price.
    EXPECT_TRUE(worn.IsButtonActive);
    EXPECT_EQ(worn.State, CostumeState::OwnedAndUpgradeAllowed);

    const CostumeModel gacha = provider.GetCostumeModel({"Pirate", "ZoruDevu"});
    EXPECT_FALSE(gacha.IsPartOwned);
    EXPECT_FALSE(gacha.IsEquipped);
    EXPECT_EQ(gacha.State, CostumeState::AvailableOutsideShop);
    // An ASSERT, because the next line reads index 1. The count also shows that filling a model
    // asks the button once.
    ASSERT_EQ(button->asked.size(), 2u);
    // The button must receive the whole combination of flags, not just the one that decided the
    // state.
    EXPECT_EQ(button->asked[1], CardLocation::HatShop | CardLocation::Gacha);
}

// A model is a snapshot: a change in the game state reaches it only through UpdateCostumeModel.
TEST_F(HatCardModel, UpdateRefillsEverythingButTheHatAndTheFocus) {
    CostumeModelProvider provider = Provider(std::make_shared<HatCardModelTestsButton>());
    CostumeModel model = provider.GetCostumeModel({"Pirate", "DarEzid"});
    EXPECT_EQ(model.State, CostumeState::AvailableInHatShopGetMorePearls);
    // Focus is set by the caller and cannot be worked out from the game state, so a refill that
    // reset it would lose it.
    model.IsOnFocus = true;

    // Ownership changes after the model was filled. The evolution fake still says Unavailable, so
    // the refilled state becomes OwnedAndUpgradeNotAllowed.
    costumes.Own("Pirate", "DarEzid");
    provider.UpdateCostumeModel(model);
    EXPECT_TRUE(model.IsOnFocus);
    EXPECT_EQ(model.CostumePartId, (CostumePartId{"Pirate", "DarEzid"}));
    EXPECT_TRUE(model.IsPartOwned);
    EXPECT_EQ(model.State, CostumeState::OwnedAndUpgradeNotAllowed);
}

// Uses the real shop button, so the state rules and the button each compare 100 pearls with the
// price of 100. Both must treat equality as enough, or the card would call a hat buyable beside a
// dead button.
TEST_F(HatCardModel, PearlsEqualToThePriceMakeItBuyableWithTheShopButtonActive) {
    player->wallet->SecondaryCurrency = 100;
    CostumeModelProvider provider = Provider(std::make_shared<CostumePurchaseCardButtonStateProvider>(ShopButton()));
    const CostumeModel model = provider.GetCostumeModel({"Pirate", "DarEzid"});
    EXPECT_EQ(model.State, CostumeState::AvailableInHatShop);
    EXPECT_TRUE(model.IsButtonActive);
}

// Each constructor call passes exactly one null among otherwise valid collaborators, so the
// exception can only be about that argument.
TEST_F(HatCardModel, MissingCollaboratorsAreRefused) {
    auto button = std::make_shared<HatCardModelTestsButton>();
    EXPECT_THROW(CostumeModelProvider(player, birds, costumes.controller, nullptr, locations, button, whirl),
                 Runtime::ArgumentNullException);
    EXPECT_THROW(CostumePurchaseCardButtonStateProvider(costumes.controller, nullptr, player, unlocks, arena),
                 Runtime::ArgumentNullException);
    EXPECT_THROW(CostumeVendorCardButtonStateProvider(nullptr, player), Runtime::ArgumentNullException);
}

using HatCardButton = HatCardModelFixture;

// The locations are tested in a fixed order, and the first one present decides alone; later flags
// and the pearl count are then not consulted.
TEST_F(HatCardButton, TheShopsButtonFollowsTheFirstLocationPresent) {
    struct Case {
        const char* name;
        CardLocation locations;
        bool arenaShopOn;
        bool arenaUnlocked;
        bool dailyScoreUnlocked;
        int32_t pearls;
        bool expected;
    };
    const auto Shop = CardLocation::HatShop;
    // Event shop comes first, then arena, then AqbCostume, and rows with a closed place carry
    // facts that would otherwise activate the button. With the arena shop off, 500 pearls still
    // give false, and a locked bootcamp is not rescued by the Gacha flag beside it. Tower, saga
    // and gacha are active with 0 pearls. Only the shop, alone or with Adventure, compares pearls
    // with the price, so 99 fails and 100 passes.
    const Case cases[] = {
        {"event shop beats a closed arena", Shop | CardLocation::EventShop | CardLocation::ArenaShop, false, false,
         false, 0, true},
        {"arena open", Shop | CardLocation::ArenaShop, true, true, false, 0, true},
        {"arena shop off", Shop | CardLocation::ArenaShop, false, true, true, 500, false},
        {"arena locked", Shop | CardLocation::ArenaShop, true, false, true, 500, false},
        {"arena beats the bootcamp", Shop | CardLocation::ArenaShop | CardLocation::AqbCostume, true, false, true, 0,
         false},
        {"bootcamp unlocked", Shop | CardLocation::AqbCostume, true, true, true, 0, true},
        {"bootcamp locked", Shop | CardLocation::AqbCostume | CardLocation::Gacha, true, true, false, 500, false},
        {"tower of fortune", Shop | CardLocation::TofCostume, true, true, true, 0, true},
        {"saga", Shop | CardLocation::SagaCostume, true, true, true, 0, true},
        {"gacha", Shop | CardLocation::Gacha, true, true, true, 0, true},
        {"shop only, too few pearls", Shop, true, true, true, 99, false},
        {"shop only, pearls equal to the price", Shop, true, true, true, 100, true},
        {"shop and adventure take the price test", Shop | CardLocation::Adventure, true, true, true, 99, false},
        {"shop and adventure, enough pearls", Shop | CardLocation::Adventure, true, true, true, 100, true},
    };
    for (const Case& c : cases) {
        arena->value.ArenaShopConfiguration.IsEnabled = c.arenaShopOn;
        // Cleared first because the set keeps what the fixture or an earlier row put in, and Arena
        // is in it from the start.
        unlocks->unlocked.clear();
        if (c.arenaUnlocked) unlocks->unlocked.insert(FeatureUnlock::FeatureUnlock::Arena);
        dailyScore->unlocked = c.dailyScoreUnlocked;
        player->wallet->SecondaryCurrency = c.pearls;
        EXPECT_EQ(ShopButton().IsActive({"Pirate", "DarEzid"}, c.locations), c.expected) << c.name;
    }
}

// The vendor's provider takes just the costumes and the player, so price against pearls is all it
// weighs. At 99 pearls it is inactive even with the EventShop and Gacha flags, either of which
// would activate the shop's button.
TEST_F(HatCardButton, TheVendorsButtonIgnoresTheLocations) {
    CostumeVendorCardButtonStateProvider vendor(costumes.controller, player);
    player->wallet->SecondaryCurrency = 99;
    EXPECT_FALSE(
        vendor.IsActive({"Pirate", "DarEzid"}, CardLocation::HatShop | CardLocation::EventShop | CardLocation::Gacha));
    player->wallet->SecondaryCurrency = 100;
    EXPECT_TRUE(vendor.IsActive({"Pirate", "DarEzid"}, CardLocation::HatShop | CardLocation::ArenaShop));
}

}  // namespace
}  // namespace Brask::Tezra::HatShop::CostumePurchase
