/*
 * Checks how CostumeLocationProvider answers where a hat can be had, as one flag value that adds
 * up the bits of its sources. A test fills shared state, such as the event list in `f.events`, the
 * gacha drops or the arena section, then calls `Of`, which sends a set and a bird through the real
 * provider. The sources hold the fakes by shared pointer, so a change inside a fake shows in the
 * next lookup. Replacing the `tiles` pointer itself does not, so `Rebuild` must follow. The last
 * test calls EventShopHelper directly, without the fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "costumes/hat_shop/AdventureHatEventProvider.h"
#include "costumes/hat_shop/ArenaShopLocationHandler.h"
#include "costumes/hat_shop/CostumeLocationProvider.h"
#include "costumes/hat_shop/HatsInEventShopProvider.h"
#include "costumes/ports/events/GameplayTileCostumeAvailability.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "game/deck/ports/social/FeatureUnlocks.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/sections/competitive/config/ArenaConfiguration.h"
#include "player/sections/events/core/config/EventCurrencyConfiguration.h"
#include "rewards/screens/GachaServices.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "store/shop/EventShopHelper.h"

namespace Brask::Tezra::HatShop::CostumePurchase {
namespace {

namespace Ev = GameServer::Common::Models::Events;
namespace Rw = GameServer::Common::Models::Rewards;
using Costumes::CostumePartId;
using Costumes::Testing::Released;
using GameServer::Common::Models::Costumes::CostumeTierId;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Grants each feature that is not named in `denied`, so a test closes a single gate by inserting
// its identifier. With "Arena" in the set, HasAccess("Arena") is false while other names still
// pass.
class HatSourceAccess final : public Backend::Compliance::IFeatureAccessController {
public:
    bool HasAccess(const std::string& featureIdentifier) override { return denied.count(featureIdentifier) == 0; }
    bool IsFeatureActive() override { return !denied.empty(); }
    std::set<std::string> denied;
};

// The arena is open from the start and closes when a test clears `unlocked`. SetFeatureUnlocked
// changes nothing and reports false, so the set has to be edited directly.
class HatSourceUnlocks final : public Saga::IFeatureUnlockData {
public:
    bool IsFeatureAlreadyUnlocked(FeatureUnlock::FeatureUnlock feature) override { return unlocked.count(feature) > 0; }
    bool SetFeatureUnlocked(FeatureUnlock::FeatureUnlock, Player::FeatureUnlockSource) override { return false; }
    std::set<FeatureUnlock::FeatureUnlock> unlocked{FeatureUnlock::FeatureUnlock::Arena};
};

class HatSourceGachas final : public Rewards::Screens::IGachaController {
public:
    Rewards::Screens::GachaCard GenerateNewGachaRewardWithTier(Rewards::Screens::GachaType, Rw::RewardSource) override {
        // A location lookup has no business drawing a reward, so a draw breaks the test.
        // std::logic_error does not derive from std::runtime_error, so it could not pass for the
        // failure that the failing-source test expects.
        throw std::logic_error("not drawn here");
    }
    std::vector<Rewards::Screens::GachaCard> GenerateFeatherBonusGachaRewards(const std::string&,
                                                                              Rw::RewardSource) override {
        return {};
    }
    // Answers from `drops` alone. The list starts empty, so no hat has a gacha until a test adds
    // one.
    bool IsCostumeIdAvailableInAnyGacha(const CostumePartId& partId) override {
        for (const CostumePartId& drop : drops)
            if (drop == partId) return true;
        return false;
    }
    std::vector<CostumePartId> drops;
};

class HatSourceBirds final : public Player::IPlayerUnlockedBirds {
public:
    bool UnlockedBird(const std::string& birdId) override { return unlocked.count(birdId) > 0; }
    // RadirEvar is not in this set, which makes it the locked bird of the adventure test.
    std::set<std::string> unlocked{"DarEzid", "ZoruDevu"};
};

// A tile holds the hat when its reward is a hat whose data names the part (set id, bird id); the
// hat is available while its bird is unlocked and the part not owned.
class HatSourceTiles final : public Events::GameplayTileCostumeAvailabilityProvider {
public:
    // Both pointers are shared with the fixture, so birds unlocked or parts gained later count at
    // the next call without a rebuild.
    HatSourceTiles(std::shared_ptr<Player::IPlayerUnlockedBirds> birds,
                   std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> inventory)
        : birds(std::move(birds)), inventory(std::move(inventory)) {}
    bool TileHasAvailableCostume(const Ev::GameplayTileSettings& tile, const CostumePartId& partId) override {
        // A missing reward or one of another type ends here, so the data strings are read as set
        // and bird only for a hat.
        if (!tile.Reward || tile.Reward->Type != Rw::RewardType::Costume) return false;
        const std::vector<std::string>& data = tile.Reward->RewardData;
        // The size has to be tested before the indexing: data of just {"Pirate"} would otherwise
        // be read past its end at index 1. Entries after the second are ignored.
        if (data.size() < 2 || data[0] != partId.SetId || data[1] != partId.BirdId) return false;
        // Pirate for DarEzid passes until that part is owned. Pirate for RadirEvar fails on the
        // bird already, and the inventory is not asked.
        return birds->UnlockedBird(partId.BirdId) && !inventory->IsPartOwned(partId);
    }
    std::shared_ptr<Player::IPlayerUnlockedBirds> birds;
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> inventory;
};

// A tile test that fails, to show that a failing walk reaches the caller.
class HatSourceFailingTiles final : public Events::GameplayTileCostumeAvailabilityProvider {
public:
    bool TileHasAvailableCostume(const Ev::GameplayTileSettings&, const CostumePartId&) override {
        if (fail) throw std::runtime_error("tile test failed");
        return false;
    }
    // Can be cleared on the same object, so one test sees first the throw and then a normal
    // answer. With false no tile holds a hat.
    bool fail = true;
};

// The data is positional: the set at index 0 and the bird at index 1, the order in which
// HatSourceTiles compares them.
Rw::Reward HatSourceReward(const std::string& set, const std::string& bird) {
    Rw::Reward reward;
    reward.Type = Rw::RewardType::Costume;
    reward.Quantity = 1;
    reward.RewardData = {set, bird};
    return reward;
}

// Sets the configuration through the typed form of the event, but returns a plain event as the
// event list holds it.
template <class C>
Events::LiveEventPtr HatSourceEvent(Ev::EventType type, std::shared_ptr<C> configuration, Runtime::DateTime end,
                                    Runtime::TimeSpan grace) {
    Ev::TypedEvent<C> typed;
    typed.SetId(Runtime::Guid::NewGuid());
    typed.Type = type;
    typed.EndDate = end;
    typed.GracePeriod = grace;
    typed.SetConfiguration(std::move(configuration));
    // The cast makes make_shared copy only the Ev::Event part of `typed`. A provider can therefore
    // see the configuration only through what that base part keeps.
    return std::make_shared<Ev::Event>(static_cast<const Ev::Event&>(typed));
}

// The members with initialisers further down are made before the constructor body runs, so
// `birds`, `clock` and the configuration fakes are ready when the tile test and the providers take
// them.
struct HatSources : ::testing::Test {
    HatSources() {
        f.Build();
        // The Vaunty tier of Crown and AtlanteanGuard is what brings them the AqbCostume bit. The
        // other three sets keep the default tier of `Released`.
        f.released->SetCostumes({Released("Pirate"), Released("Crown", CostumeTierId::Vaunty),
                                 Released("AtlanteanGuard", CostumeTierId::Vaunty), Released("Celestial"),
                                 Released("Meadow")});
        // This list, not the released data above, is what gives Meadow its SagaCostume bit.
        f.gameData->costumes->SagaCostumePickupHatSetIds = {"Meadow"};
        tiles = std::make_shared<HatSourceTiles>(birds, f.controller);
        Rebuild();
    }

    // The three sources must be made before the provider, which takes their pointers as they are
    // at that moment. Events may still be added afterwards, because the sources share `f.events`.
    void Rebuild() {
        adventures = std::make_shared<AdventureHatEventProvider>(f.events, tiles);
        eventShop = std::make_shared<HatsInEventShopProvider>(f.events, clock, currency);
        arena = std::make_shared<ArenaShopLocationHandler>(f.controller, arenaSection, access, unlocks,
                                                           std::make_shared<HatsInArenaShopProvider>(nullptr));
        provider =
            std::make_shared<CostumeLocationProvider>(f.controller, eventShop, currency, arena, gachas, adventures);
    }

    // A currency event whose shop sells the hats, ending a day after now with a grace period of
    // `grace`.
    Events::LiveEventPtr EventShop(std::vector<Rw::Reward> rewards, Runtime::TimeSpan grace = Runtime::TimeSpan()) {
        auto configuration = std::make_shared<Ev::CurrencyEventConfiguration>();
        Ev::CurrencyShopConfiguration shop;
        for (auto& reward : rewards) {
            Ev::CurrencyShopItemConfiguration item;
            // `rewards` is the function's own copy, so its elements can be moved out without
            // touching the caller's.
            item.Reward = std::move(reward);
            shop.Items.push_back(std::move(item));
        }
        configuration->Shop = std::move(shop);
        // The shop closes at the end minus the grace period. The end is now plus 24 hours, so a
        // grace of 24 hours puts the limit exactly at now, while the default leaves the whole day
        // open.
        auto event = HatSourceEvent(Ev::EventType::CurrencyEvent, configuration,
                                    clock->now + Runtime::TimeSpan::FromDays(1), grace);
        f.events->events.push_back(event);
        return event;
    }

    // The second value of a drop is its floor and may be missing: {"DarEzid", 3, 10, ""} is on
    // floor 3, and the same drop with std::nullopt is on none.
    void Tof(const std::string& set, std::vector<Ev::HatDropInfo> drops) {
        auto configuration = std::make_shared<Ev::TOFCostumeEventConfiguration>();
        configuration->SetHatSetId(set);
        configuration->SetHatDropInfos(std::move(drops));
        f.events->events.push_back(HatSourceEvent(Ev::EventType::TOFCostumeEvent, configuration,
                                                  clock->now + Runtime::TimeSpan::FromDays(1), Runtime::TimeSpan()));
    }

    void Adventure(std::vector<Rw::Reward> rewards) {
        auto configuration = std::make_shared<Ev::GameplayCostumeEventConfiguration>();
        // Tiles is an optional that starts without a value. It has to be filled before the loop,
        // since push_back through `->` needs a list to exist. A call without rewards then gives an
        // empty list rather than none.
        configuration->Tiles.emplace();
        for (auto& reward : rewards) {
            Ev::GameplayTileSettings tile;
            tile.Reward = std::move(reward);
            configuration->Tiles->push_back(std::move(tile));
        }
        f.events->events.push_back(HatSourceEvent(Ev::EventType::GameplayCostumeEvent, configuration,
                                                  clock->now + Runtime::TimeSpan::FromDays(1), Runtime::TimeSpan()));
    }

    CostumeLocationType Of(const std::string& set, const std::string& bird = "DarEzid") {
        return provider->GetCostumeLocationType(CostumePartId(set, bird));
    }

    Costumes::Testing::Costumes f;
    // Time stands still until a test sets `now`, so the edge of an event can be hit to the tick.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2025, 3, 10));
    // The event shop tests depend on the default value allowing currency events, as they only
    // switch that off.
    std::shared_ptr<FakeConfigurationDataProvider<Events::EventCurrencyConfiguration>> currency =
        std::make_shared<FakeConfigurationDataProvider<Events::EventCurrencyConfiguration>>();
    // The default value already forces AtlanteanGuard and Celestial into the arena shop, and the
    // arena tests rely on it.
    std::shared_ptr<FakeConfigurationDataProvider<Competitive::ArenaConfiguration>> arenaSection =
        std::make_shared<FakeConfigurationDataProvider<Competitive::ArenaConfiguration>>();
    std::shared_ptr<HatSourceAccess> access = std::make_shared<HatSourceAccess>();
    std::shared_ptr<HatSourceUnlocks> unlocks = std::make_shared<HatSourceUnlocks>();
    std::shared_ptr<HatSourceGachas> gachas = std::make_shared<HatSourceGachas>();
    std::shared_ptr<HatSourceBirds> birds = std::make_shared<HatSourceBirds>();
    // Typed as the interface so that HatSourceFailingTiles can take the place of HatSourceTiles.
    std::shared_ptr<Events::GameplayTileCostumeAvailabilityProvider> tiles;
    std::shared_ptr<AdventureHatEventProvider> adventures;
    std::shared_ptr<HatsInEventShopProvider> eventShop;
    std::shared_ptr<ArenaShopLocationHandler> arena;
    std::shared_ptr<CostumeLocationProvider> provider;
};

// Comparing the number instead of the enumerator pins the value of the hat shop's bit, and a stray
// bit from another source would show up too.
TEST_F(HatSources, AHatOfferedNowhereElseIsTheHatShopAlone) { EXPECT_EQ(static_cast<int32_t>(Of("Pirate")), 1); }

TEST_F(HatSources, EverySourceIsTestedSoTheBitsAddUp) {
    // The hat asked for comes second, so the search has to go on past the other bird's entry for
    // the same set.
    EventShop({HatSourceReward("Pirate", "ZoruDevu"), HatSourceReward("Pirate", "DarEzid")});
    gachas->drops = {CostumePartId("Pirate", "DarEzid")};
    // 81 is 64 + 16 + 1: the hat shop's 1, and one bit each for the event shop and the gachas.
    // Stopping at the first source that has the hat would lose part of the sum.
    EXPECT_EQ(static_cast<int32_t>(Of("Pirate")), 81);

    // A saga set that a running Tower of Fortune event drops on a floor, in an open adventure.
    Tof("Meadow", {{"DarEzid", 3, 10, ""}});
    Adventure({HatSourceReward("Meadow", "DarEzid")});
    // Full equality also proves that Meadow picks up nothing from the event shop and the gacha
    // drop, which still offer Pirate.
    EXPECT_EQ(Of("Meadow"), CostumeLocationType::HatShop | CostumeLocationType::SagaCostume |
                                CostumeLocationType::TofCostume | CostumeLocationType::Adventure);
}

TEST_F(HatSources, AForcedArenaSetIsInTheArenaShopWhateverThePlayersAccess) {
    struct Case {
        const char* name;
        std::function<void(HatSources&)> close;
    };
    const std::vector<Case> cases{
        {"shop off", [](HatSources& t) { t.arenaSection->value.ArenaShopConfiguration.IsEnabled = false; }},
        {"arena locked", [](HatSources& t) { t.unlocks->unlocked.clear(); }},
        {"age gate", [](HatSources& t) { t.access->denied.insert("Arena"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opens all three gates again before the case closes its own. Without this the shop
        // switched off by the first case would stay off, and the later cases would test two closed
        // gates at once.
        arenaSection->value = {};
        unlocks->unlocked = {FeatureUnlock::FeatureUnlock::Arena};
        access->denied.clear();
        c.close(*this);
        EXPECT_TRUE(HasLocation(Of("AtlanteanGuard"), CostumeLocationType::ArenaShop));
        EXPECT_TRUE(HasLocation(Of("Celestial"), CostumeLocationType::ArenaShop));
        // Pirate is the counterexample: it is not in the forced list, so the bit is not simply
        // given to each set.
        EXPECT_FALSE(HasLocation(Of("Pirate"), CostumeLocationType::ArenaShop));
    }
}

TEST_F(HatSources, AVauntyHatIsTheBootcampsAndReachesTheArenaShopOnlyWhenForced) {
    // Everything open: the arena shop's own hat list is empty, so only the forced sets count.
    EXPECT_EQ(Of("Crown"), CostumeLocationType::HatShop | CostumeLocationType::AqbCostume);
    EXPECT_EQ(Of("AtlanteanGuard"),
              CostumeLocationType::HatShop | CostumeLocationType::AqbCostume | CostumeLocationType::ArenaShop);

    // The assignment replaces the default list instead of adding to it. Crown gains the ArenaShop
    // bit and AtlanteanGuard loses it, while both keep AqbCostume, which comes from their tier.
    arenaSection->value.ArenaShopConfiguration.HatSetsToForceOnArena = {"Crown"};
    EXPECT_EQ(Of("Crown"),
              CostumeLocationType::HatShop | CostumeLocationType::AqbCostume | CostumeLocationType::ArenaShop);
    EXPECT_EQ(Of("AtlanteanGuard"), CostumeLocationType::HatShop | CostumeLocationType::AqbCostume);
}

TEST_F(HatSources, ATowerOfFortuneEventCountsOnlyForItsSetAndABirdOnAFloor) {
    // DarEzid is listed both with floor 2 and without a floor, and the one entry with a floor is
    // enough. ZoruDevu has no floor and RadirEvar is not listed, so neither gets the bit.
    Tof("Pirate", {{"ZoruDevu", std::nullopt, 10, ""}, {"DarEzid", 2, 10, ""}, {"DarEzid", std::nullopt, 10, ""}});
    EXPECT_TRUE(HasLocation(Of("Pirate", "DarEzid"), CostumeLocationType::TofCostume));
    EXPECT_FALSE(HasLocation(Of("Pirate", "ZoruDevu"), CostumeLocationType::TofCostume));
    EXPECT_FALSE(HasLocation(Of("Pirate", "RadirEvar"), CostumeLocationType::TofCostume));
    // Another set's event lists the bird, but not this set.
    EXPECT_EQ(Of("Celestial", "DarEzid") & CostumeLocationType::TofCostume, static_cast<CostumeLocationType>(0));
}

TEST_F(HatSources, TheEventShopCountsUntilTheEndMinusItsGracePeriodAndOnlyWhileAllowed) {
    EventShop({HatSourceReward("Pirate", "DarEzid")}, Runtime::TimeSpan::FromHours(24));
    // Now is exactly the end minus the grace period: still open.
    EXPECT_TRUE(HasLocation(Of("Pirate"), CostumeLocationType::EventShop));
    EXPECT_FALSE(HasLocation(Of("Pirate", "ZoruDevu"), CostumeLocationType::EventShop));

    // One tick later the shop is closed although the event itself runs for almost another day, so
    // it is the grace period that closes it.
    clock->now = clock->now.AddTicks(1);
    EXPECT_FALSE(HasLocation(Of("Pirate"), CostumeLocationType::EventShop));
    // The list of hats is empty as well, so a closed shop offers nothing at all rather than
    // failing to match one hat.
    EXPECT_TRUE(eventShop->Get().empty());

    // Steps back inside the open time, so that the closed answer below can only come from the
    // switch.
    clock->now = clock->now.AddTicks(-1);
    currency->value.AllowCurrencyEvent = false;
    EXPECT_FALSE(HasLocation(Of("Pirate"), CostumeLocationType::EventShop));
    EXPECT_TRUE(eventShop->Get().empty());
}

TEST_F(HatSources, AnAdventureCountsOnlyWhileItsHatIsStillAvailable) {
    Adventure({HatSourceReward("Celestial", "ZoruDevu"), HatSourceReward("Pirate", "DarEzid"),
               HatSourceReward("Pirate", "RadirEvar")});
    EXPECT_TRUE(HasLocation(Of("Pirate", "DarEzid"), CostumeLocationType::Adventure));
    // A locked bird.
    EXPECT_FALSE(HasLocation(Of("Pirate", "RadirEvar"), CostumeLocationType::Adventure));
    // Not on a tile.
    EXPECT_FALSE(HasLocation(Of("Pirate", "ZoruDevu"), CostumeLocationType::Adventure));

    // The tile keeps its reward; owning the part is enough to take the adventure away as a source.
    f.Own("Pirate", "DarEzid");
    EXPECT_FALSE(HasLocation(Of("Pirate", "DarEzid"), CostumeLocationType::Adventure));

    Events::LiveEventPtr found;
    // The same event still counts for Celestial, because availability is judged for each hat and
    // not for the event as a whole.
    EXPECT_TRUE(adventures->TryGetAvailableEvent(CostumePartId("Celestial", "ZoruDevu"), found));
    EXPECT_EQ(found, f.events->events.back());
    EXPECT_FALSE(adventures->TryGetAvailableEvent(CostumePartId("Pirate", "DarEzid"), found));
    // `found` still held the event of the successful call, so null proves that a failed search
    // clears it.
    EXPECT_EQ(found, nullptr);
}

TEST_F(HatSources, AFailingSourceReachesTheCallerAndTheNextCallReadsAfresh) {
    auto failing = std::make_shared<HatSourceFailingTiles>();
    tiles = failing;
    Rebuild();
    Adventure({HatSourceReward("Pirate", "DarEzid")});
    // The exception passes through the adventure source and the provider; it is not turned into a
    // missing Adventure bit.
    EXPECT_THROW(Of("Pirate"), std::runtime_error);
    failing->fail = false;
    // The same provider answers without a rebuild, so nothing of the failed lookup was kept. The
    // tile test now says no, which leaves the hat shop alone.
    EXPECT_EQ(Of("Pirate"), CostumeLocationType::HatShop);
}

TEST(EventShopHelperTests, TheShopsHatsKeepShopOrderAndSkipRewardsThatNameNoPart) {
    auto configuration = std::make_shared<Ev::CurrencyEventConfiguration>();
    Ev::CurrencyShopConfiguration shop;
    Rw::Reward gems;
    gems.Type = Rw::RewardType::HardCurrency;
    // The data would name a full part, so only the reward type can rule this item out.
    gems.RewardData = {"Pirate", "DarEzid"};
    Rw::Reward shortHat;
    shortHat.Type = Rw::RewardType::Costume;
    // Here the type is right but the bird is missing, so no part can be formed.
    shortHat.RewardData = {"Pirate"};
    for (const Rw::Reward& reward :
         {HatSourceReward("Royal", "ZoruDevu"), gems, shortHat, HatSourceReward("Pirate", "DarEzid")}) {
        Ev::CurrencyShopItemConfiguration item;
        item.Reward = reward;
        shop.Items.push_back(item);
    }
    // An item left at its defaults adds no hat either. The shop now has five items, of which two
    // give a hat.
    shop.Items.emplace_back();
    configuration->Shop = shop;
    auto event =
        HatSourceEvent(Ev::EventType::CurrencyEvent, configuration, Runtime::DateTime(2025, 1, 1), Runtime::TimeSpan());

    const std::vector<CostumePartId> hats = ::EventShopHelper::GetEventShopHats(event);
    // Sorting by name would put Pirate first, so Royal in front shows that the order of the shop
    // is kept.
    EXPECT_EQ(hats, (std::vector<CostumePartId>{{"Royal", "ZoruDevu"}, {"Pirate", "DarEzid"}}));
    EXPECT_TRUE(::EventShopHelper::GetEventShopHats(nullptr).empty());

    EXPECT_TRUE(::EventShopHelper::MatchingHatInShopItems(hats, {"Pirate", "DarEzid"}));
    // Pirate is in the list, but for the other bird; set and bird must match together.
    EXPECT_FALSE(::EventShopHelper::MatchingHatInShopItems(hats, {"Pirate", "ZoruDevu"}));
    // An invalid entry matches nothing, not even an equally empty hat.
    EXPECT_FALSE(::EventShopHelper::MatchingHatInShopItems({{"", "DarEzid"}}, {"", "DarEzid"}));
}

}  // namespace
}  // namespace Brask::Tezra::HatShop::CostumePurchase
