/*
 * Checks how the costume controller turns tiers, live events, owned evolutions and stored
 * duplicates into score multipliers, and what is built on these: the best hat per bird and its
 * cache, the weighted part pool, the tier text and the hats placed on tower floors. Tests push
 * events into a fake event source and owned parts into the player's data, then query the
 * controller. Both are shared state that the controller reads when asked, so the order of changes
 * and queries matters, above all around the best-hat cache.
 */
#include <gtest/gtest.h>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "costumes/tests/CostumeCardFakes.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "costumes/texts/CostumeLocalisationHelper.h"
#include "flock/ports/costumes/CostumeTierServices.h"
#include "player/controller/SocialManager.h"
#include "player/sections/events/core/config/EventCurrencyConfiguration.h"
#include "rewards/core/RewardDictionaries.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Costumes {
namespace {

using namespace Testing;
namespace Ev = GameServer::Common::Models::Events;

// The expectations below rest on the tier multipliers: 3 for Magical (Pirate), 2 for Rare (Royal)
// and a lower one for Common (Chef). Chef has no part for ZoruDevu.
struct Scores : ::testing::Test {
    Scores() {
        f.loader->sets["Pirate"] = MakeSet("Pirate", {"DarEzid", "ZoruDevu"});
        f.loader->sets["Royal"] = MakeSet("Royal", {"DarEzid", "ZoruDevu"});
        f.loader->sets["Chef"] = MakeSet("Chef", {"DarEzid"});
        f.Library({Released("Pirate", CostumeTierId::Magical), Released("Royal", CostumeTierId::Rare),
                   Released("Chef", CostumeTierId::Common)});
    }

    // The event counts as running as soon as it is in the list, and stays so until a test clears
    // the list. Without duplicates given, the set offers no duplicate info.
    Events::LiveEventPtr Tof(const std::string& set, float multiplier,
                             std::optional<Ev::HatDuplicationInfo> duplicates = std::nullopt) {
        auto configuration = std::make_shared<Ev::TOFCostumeEventConfiguration>();
        configuration->SetHatSetId(set);
        configuration->SetTemporaryMultiplier(multiplier);
        configuration->SetHatDuplicationInfo(duplicates);
        auto event = MakeEvent(Ev::EventType::TOFCostumeEvent, configuration);
        f.events->events.push_back(event);
        return event;
    }
    // The two event types need different configuration classes: the tower one names a single set,
    // the other a list of sets. A caller passing any type but the tower one gets the list form.
    Events::LiveEventPtr Evolution(Ev::EventType type, const std::string& set, float basic, float upgraded,
                                   float final) {
        if (type == Ev::EventType::GameplayTOFEvolutionEvent) {
            auto configuration = std::make_shared<Ev::GameplayTOFEvolutionEventConfiguration>();
            configuration->SetHatSetId(set);
            configuration->BasicTemporaryMultiplier = basic;
            configuration->UpgradedTemporaryMultiplier = upgraded;
            configuration->FinalTemporaryMultiplier = final;
            auto event = MakeEvent(type, configuration);
            f.events->events.push_back(event);
            return event;
        }
        auto configuration = std::make_shared<Ev::EvolutionCostumeMultiplierEventConfiguration>();
        // The wanted set comes second, so a lookup that reads only the first id would miss it.
        configuration->HatSetIds = {"Other", set};
        configuration->BasicTemporaryMultiplier = basic;
        configuration->UpgradedTemporaryMultiplier = upgraded;
        configuration->FinalTemporaryMultiplier = final;
        auto event = MakeEvent(type, configuration);
        f.events->events.push_back(event);
        return event;
    }
    Costumes f;
};

TEST_F(Scores, EventsReplaceTheTierMultiplierAndAddUp) {
    auto& c = *f.controller;
    Tof("Pirate", 5.0f);
    // The event's 5 takes the place of Magical's 3; added together they would give 8. With events
    // switched off, the 3 returns.
    EXPECT_FLOAT_EQ(c.GetScoreMultiplierForCostumePart({"Pirate", "DarEzid"}, true), 5.0f);
    EXPECT_FLOAT_EQ(c.GetScoreMultiplierForCostumePart({"Pirate", "DarEzid"}, false), 3.0f);
    EXPECT_FLOAT_EQ(c.GetScoreMultiplierForCostumePart({"", "DarEzid"}, false), 0.0f);

    Evolution(Ev::EventType::EvolutionCostumeMultiplierEvent, "Pirate", 2.0f, 4.0f, 6.0f);
    // Events add up among themselves: 5 from the tower event and 2 from the evolution event, whose
    // Basic value applies because the part is not owned.
    EXPECT_FLOAT_EQ(c.GetScoreMultiplierForCostumePart({"Pirate", "DarEzid"}, true), 7.0f);
    EXPECT_TRUE(c.IsScoreBoosted({"Pirate", "DarEzid"}));
    EXPECT_FALSE(c.IsScoreBoosted({"Royal", "DarEzid"}));
    EXPECT_TRUE(c.IsActiveInRunningCostumeEvent("Pirate"));

    // Until the clock is synced the events do not count as boosting.
    f.clock->synced = false;
    EXPECT_FALSE(c.IsActiveInRunningCostumeEvent("Pirate"));
    EXPECT_EQ(c.TryGetRunningEventForSet("Pirate"), nullptr);
    EXPECT_TRUE(c.GetRunningCostumeEvents().empty());
}

TEST_F(Scores, DuplicatePicksRaiseTheTowerMultiplierAndStopAtTheirMaximum) {
    auto& c = *f.controller;
    Ev::HatDuplicationInfo duplicates;
    duplicates.CanReceiveDuplicates = true;
    duplicates.DuplicationMultiplierBonus = 1;
    duplicates.MaxNumberOfDuplicates = 3;
    auto event = Tof("Pirate", 3.0f, duplicates);
    // A reference into the event's own data, so the counts checked below show what the controller
    // has stored. The cast is unchecked and relies on the fake event source handing out
    // PickCounts.
    auto& picks = std::static_pointer_cast<PickCounts>(f.events->GetTofCostumeEventData(*event))->picks;
    picks["DarEzid"] = 2;
    // The base 3 plus 2 picks at a bonus of 1 each gives 5. An id without a bird has no picks to
    // look up and stays at 3.
    EXPECT_FLOAT_EQ(c.GetScoreMultiplierForCostumePart({"Pirate", "DarEzid"}, true), 5.0f);
    EXPECT_FLOAT_EQ(c.GetScoreMultiplierForCostumePart({"Pirate", ""}, true), 3.0f);
    EXPECT_EQ(c.GetCurrentDuplicationMultiplierBonusForSet("Pirate"), 1);

    // 2 picks are below the maximum of 3, so one more is allowed; storing it makes 3 and the same
    // question is then answered with no.
    EXPECT_TRUE(c.CanGetDuplicateRewardForEventCostume({"Pirate", "DarEzid"}));
    EXPECT_TRUE(c.TryStoringDuplicateEventHat({"Pirate", "DarEzid"}));
    EXPECT_FALSE(c.CanGetDuplicateRewardForEventCostume({"Pirate", "DarEzid"}));
    // Storing does not look at the maximum.
    EXPECT_TRUE(c.TryStoringDuplicateEventHat({"Pirate", "DarEzid"}));
    EXPECT_EQ(picks["DarEzid"], 4);
    // The bird has no count yet, so the first stored duplicate creates it at 1. Royal, below, has
    // no running event to store into.
    EXPECT_TRUE(c.TryStoringDuplicateEventHat({"Pirate", "ZoruDevu"}));
    EXPECT_EQ(picks["ZoruDevu"], 1);
    EXPECT_FALSE(c.TryStoringDuplicateEventHat({"Royal", "DarEzid"}));

    // A duplicate given while the event stores them is reported as such.
    f.Own("Pirate", "ZoruDevu");
    int duplicatesSent = 0;
    f.bus->RegisterHandler<Analytics::CostumeDuplicateRewardedEventArgs>(
        [&](const Analytics::CostumeDuplicateRewardedEventArgs&) { ++duplicatesSent; });
    // False only says that no new part was added. The duplicate is still stored, which raises the
    // count from 1 to 2.
    EXPECT_FALSE(c.AddHatToInventory({"Pirate", "ZoruDevu"}, "Tower", std::nullopt));
    EXPECT_EQ(duplicatesSent, 1);
    EXPECT_EQ(picks["ZoruDevu"], 2);
}

TEST_F(Scores, AnEvolutionEventPicksTheMultiplierOfTheOwnedTier) {
    auto& c = *f.controller;
    Evolution(Ev::EventType::GameplayTOFEvolutionEvent, "Pirate", 2.0f, 4.0f, 8.0f);
    EXPECT_FLOAT_EQ(c.GetScoreMultiplierForCostumePart({"Pirate", "DarEzid"}, true), 2.0f) << "not owned: Basic";
    f.Own("Pirate", "DarEzid", CostumeEvolutionTier::Final);
    // Owning the part at Final switches the same event from 2 to 8. Magical's 3 is replaced here
    // too.
    EXPECT_FLOAT_EQ(c.GetScoreMultiplierForCostumePart({"Pirate", "DarEzid"}, true), 8.0f);
    EXPECT_TRUE(c.IsEvolutionEventHat("Pirate"));
    EXPECT_TRUE(c.IsEventHat("Pirate"));
    EXPECT_FALSE(c.IsEventHat("Royal"));
}

TEST_F(Scores, TheBestOwnedHatIsTheFirstOfTheHighestMultiplierAndItsCacheFollowsTheEvents) {
    auto& c = *f.controller;
    EXPECT_EQ(c.GetBestOwnedHatSet("DarEzid", nullptr, true), CostumePartId::Empty());
    EXPECT_FLOAT_EQ(c.GetBestOwnedHatMultiplier("DarEzid"), 0.0f);

    f.Own("Royal", "DarEzid");
    f.Own("Chef", "DarEzid");
    // An entry of amount 0 does not compete: with its 3 it would beat Royal's 2 for this bird, yet
    // Royal is expected.
    f.Own("Pirate", "ZoruDevu", CostumeEvolutionTier::Basic, 0);
    f.Own("Royal", "ZoruDevu");
    EXPECT_EQ(c.GetBestOwnedHatSet("DarEzid", nullptr, true), (CostumePartId{"Royal", "DarEzid"}));
    EXPECT_EQ(c.GetBestOwnedHatSet("ZoruDevu", nullptr, true), (CostumePartId{"Royal", "ZoruDevu"}));
    // The question compares multipliers and does not require the part to be owned, so 3 against
    // the best owned 2 is a yes.
    EXPECT_TRUE(c.IsBestOwnedHat({"Pirate", "ZoruDevu"}, true)) << "a higher tier than the best";
    EXPECT_FALSE(c.IsBestOwnedHat({"Chef", "DarEzid"}, true));

    // Equal multipliers: the earlier entry stays.
    f.gameData->costumes->Tiers["Rare"].Multiplier = 1.0f;
    // The cache still holds the answer from before the tier was changed, so it is emptied to have
    // the new multiplier used. Royal then ties with Chef and stays, having been added first.
    c.EmptyBestHatCache();
    EXPECT_EQ(c.GetBestOwnedHatSet("DarEzid", nullptr, true), (CostumePartId{"Royal", "DarEzid"}));

    // A boosting event is noticed by the cache, and a new better part takes the cache's place.
    Tof("Chef", 9.0f);
    EXPECT_EQ(c.GetBestOwnedHatSet("DarEzid", nullptr, true), (CostumePartId{"Royal", "DarEzid"}))
        << "the cached entry was made without a boost and Royal is still unboosted";
    c.EmptyBestHatCache();
    EXPECT_EQ(c.GetBestOwnedHatSet("DarEzid", nullptr, true), (CostumePartId{"Chef", "DarEzid"}));
    // The second value of a cache entry records whether the hat was boosted when the entry was
    // made. That is how the end of the event is noticed below, without emptying the cache by hand.
    EXPECT_TRUE(c.GetBestHatCache().at("DarEzid").second);
    f.events->events.clear();
    EXPECT_EQ(c.GetBestOwnedHatSet("DarEzid", nullptr, true), (CostumePartId{"Royal", "DarEzid"}))
        << "the event ended: the cache is cleared and recomputed";
    EXPECT_TRUE(c.AddHatToInventory({"Pirate", "DarEzid"}, "Shop", std::nullopt));
    // Read straight from the cache, with no query in between: adding Pirate at 3 against Royal's 1
    // must itself have replaced the entry.
    EXPECT_EQ(c.GetBestHatCache().at("DarEzid").first, (CostumePartId{"Pirate", "DarEzid"}));

    // All owned hats at 0: an id without a set.
    for (auto& [name, tier] : f.gameData->costumes->Tiers) tier.Multiplier = 0.0f;
    c.EmptyBestHatCache();
    // Only the set id is checked, since a hat with multiplier 0 is never picked as best even when
    // it is owned.
    EXPECT_TRUE(c.GetBestOwnedHatSet("DarEzid", nullptr, true).SetId.empty());
}

TEST_F(Scores, TheActiveEventsMultiplierSumsOverTheBirdsOwnedParts) {
    auto& c = *f.controller;
    f.Own("Pirate", "DarEzid");
    f.Own("Royal", "DarEzid");
    f.Own("Chef", "DarEzid", CostumeEvolutionTier::Basic, 0);
    Tof("Pirate", 5.0f);
    Evolution(Ev::EventType::EvolutionCostumeMultiplierEvent, "Royal", 2.0f, 4.0f, 6.0f);
    Evolution(Ev::EventType::EvolutionCostumeMultiplierEvent, "Chef", 7.0f, 7.0f, 7.0f);
    // Pirate's 5 and Royal's Basic 2 make 7. Chef's event would bring it to 14, but its entry has
    // amount 0 and is left out.
    EXPECT_FLOAT_EQ(c.GetActiveEventsMultiplier("DarEzid"), 7.0f);
    // Event and tier both give 2 here, so the value is the same with and without events; adding
    // them would show up as 4.
    EXPECT_FLOAT_EQ(c.GetScoreMultiplierForSet("Royal", true), 2.0f);
    EXPECT_FLOAT_EQ(c.GetScoreMultiplierForSet("Royal", false), 2.0f);
}

TEST_F(Scores, TheWeightedPoolRepeatsEachPartByWeightAndComputesEachSetsMultiplierOncePerWalk) {
    auto& c = *f.controller;
    f.Own("Royal", "DarEzid");
    Runtime::OrderedDictionary<std::string, float> weights;
    weights["DarEzid"] = 2.0f;
    // Returns the pool in walking order as "set/bird" strings, so repeats and the order of sets
    // are compared as well. Both multiplier bounds are inclusive, as the range from 3 to 3 below
    // shows.
    const auto walk = [&](float min, float max, bool filter, std::vector<std::string> cardBirds) {
        std::vector<std::string> parts;
        for (const CostumePartId& part : c.WeightedPartPool(weights, std::move(cardBirds), min, max, filter))
            parts.push_back(part.SetId + "/" + part.BirdId);
        return parts;
    };
    // A weight of 2 gives three entries for each part, one more than the weight. Chef is missing
    // because its multiplier lies below 2.
    EXPECT_EQ(walk(2.0f, 3.0f, false, {"DarEzid"}),
              (std::vector<std::string>{"Pirate/DarEzid", "Pirate/DarEzid", "Pirate/DarEzid", "Royal/DarEzid",
                                        "Royal/DarEzid", "Royal/DarEzid"}));
    // With the filter on, parts already owned are dropped, which removes Royal/DarEzid.
    EXPECT_EQ(walk(2.0f, 3.0f, true, {"DarEzid"}),
              (std::vector<std::string>{"Pirate/DarEzid", "Pirate/DarEzid", "Pirate/DarEzid"}));
    // A carded bird without a weight counts once, with a warning (a bird without a card is left
    // out, as ZoruDevu above).
    EXPECT_EQ(walk(0.0f, 1.0f, false, {"ZoruDevu"}), std::vector<std::string>{});
    // Pirate's 3 meets both bounds, while Royal's 2 falls short and drops out.
    EXPECT_EQ(walk(3.0f, 3.0f, false, {"ZoruDevu"}), std::vector<std::string>{"Pirate/ZoruDevu"});
    EXPECT_EQ(f.logger->WarningsAndErrors().size(), 2u);

    // Walked again, the pool starts over with fresh multipliers.
    f.gameData->costumes->Tiers["Magical"].Multiplier = 1.0f;
    // Pirate now has 1 and falls below the range. Royal is still inside it but is filtered out as
    // owned, so nothing remains.
    EXPECT_EQ(walk(2.0f, 3.0f, true, {"DarEzid"}), std::vector<std::string>{});
}

TEST_F(Scores, AnotherPlayersControllerSharesTheSetsAndLeavesTheLocalOneAlone) {
    auto& c = *f.controller;
    f.Own("Chef", "DarEzid");
    // Fills the local cache with Chef before the other controller exists, so that a later look at
    // the entry can show whether it was touched.
    EXPECT_EQ(c.GetBestOwnedHatSet("DarEzid", nullptr, true), (CostumePartId{"Chef", "DarEzid"}));

    Player::TEZRAUser other;
    other.CostumeData = std::make_shared<PersistentCostumeData>();
    other.CostumeData->OwnedParts.emplace_back("Pirate", "DarEzid", 1, CostumeEvolutionTier::Final);
    other.CostumeData->SetsReceivedRewardFor = {"Pirate", "Royal"};
    // The new controller answers from the other player's costume data, but knows the same sets.
    // Its best-hat cache is its own and starts empty.
    auto theirs = c.CreateCostumeControllerFor(other);
    ASSERT_TRUE(f.events->createdForOthers);
    EXPECT_EQ(theirs->GetAllSetIds(), c.GetAllSetIds());
    EXPECT_TRUE(theirs->GetBestHatCache().empty());
    EXPECT_EQ(theirs->GetBestOwnedHatSet("DarEzid", nullptr, true), (CostumePartId{"Pirate", "DarEzid"}));
    EXPECT_EQ(theirs->GetCompletedSetsCount(), 2);
    // The line-up scales: the local provider's, and a provider of its own for the other player.
    f.scales->configuration.m_hatShop.push_back({});
    EXPECT_EQ(c.GetLineUpBirdScaleConfiguration().HatShopBirdScales().size(), 1u);
    theirs->GetLineUpBirdScaleConfiguration();
    // One read comes from the local call. The other controller's call must not add a second one,
    // since it has its own provider.
    EXPECT_EQ(f.scales->reads, 1);
    EXPECT_EQ(c.GetBestHatCache().at("DarEzid").first, (CostumePartId{"Chef", "DarEzid"}));
    // The local controller can also answer for another user when given one, and then looks at that
    // user's parts instead of its own Chef.
    EXPECT_EQ(c.GetBestOwnedHatSet("DarEzid", &other, true), (CostumePartId{"Pirate", "DarEzid"}));
    EXPECT_EQ(c.GetCompletedSetsCount(other), 2);
    // The count follows the list of rewarded sets and not the parts: the single part of Chef is
    // owned, yet the local count is 0 because that list is empty.
    EXPECT_EQ(c.GetCompletedSetsCount(), 0);
    // Sets added to the local library later are not the other controller's.
    c.AddSet(MakeSet("Late", {"DarEzid"}).Evolutions.begin()->second);
    EXPECT_EQ(theirs->GetAllSetIds().size() + 1, c.GetAllSetIds().size());
}

TEST_F(Scores, TheBestHatTierTextNamesTheTierTheEventOrTheOwnedEvolution) {
    auto& c = *f.controller;
    UI::Tests::TableLocalization texts;
    texts.texts = {{"Tier-Rare", "Rare hat"},
                   {"Tier-Magical", "Magical hat"},
                   {"Hat-Tier-Header-Event", "Event hat"},
                   {"EvolutionLevel_event_hat", "Event {0}"},
                   {"EvolutionLevel_Upgraded", "Upgraded"}};
    const auto text = [&](bool includeEvent) {
        // Every case changes owned parts or events first, so the cache is emptied to keep an
        // answer from an earlier case out of the text.
        c.EmptyBestHatCache();
        return CostumeLocalisationHelper::GetLocalisedBestHatTier("DarEzid", includeEvent, c, texts, *f.evolution);
    };
    EXPECT_EQ(text(true), "") << "no hat";
    f.Own("Royal", "DarEzid");
    EXPECT_EQ(text(true), "Rare hat");

    Tof("Royal", 5.0f);
    // The tower event makes Royal an event hat, which replaces the tier name. Without events the
    // same hat goes by its tier again.
    EXPECT_EQ(text(true), "Event hat");
    EXPECT_EQ(text(false), "Rare hat");
    f.events->events.clear();

    f.Own("Pirate", "DarEzid", CostumeEvolutionTier::Upgraded);
    Evolution(Ev::EventType::GameplayTOFEvolutionEvent, "Pirate", 2.0f, 6.0f, 8.0f);
    // The evolution event uses the template with {0}, filled with the localised name of the owned
    // tier: "Event {0}" and "Upgraded" become "Event Upgraded".
    EXPECT_EQ(text(true), "Event Upgraded");
    EXPECT_EQ(text(false), "Magical hat");
}

// The tower writes the running tower costume event's hats into its floors through the controller.
TEST_F(Scores, TheTowerReachesTheRunningCostumeEventsHatsThroughTheController) {
    namespace Tower = RezidEdUrereru;
    Runtime::DI::ContainerBuilder builder;
    // The factory returns the fixture's controller instead of making a new one, so the interfaces
    // resolved below must all lead to the object that the test seeds.
    builder
        .Register<CostumeController>([controller = f.controller](Runtime::DI::IObjectResolver&) { return controller; },
                                     Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    std::shared_ptr<Runtime::DI::LifetimeScope> container = builder.Build();
    auto hats = container->Resolve<Tower::ITowerCostumeEventHats>();
    auto eventHat = container->Resolve<Tower::IRunningTowerCostumeEventHat>();
    // The controller is cast to the interface before comparing, because with several base classes
    // their addresses inside one object can differ.
    ASSERT_EQ(hats.get(), static_cast<Tower::ITowerCostumeEventHats*>(f.controller.get()));
    ASSERT_EQ(eventHat.get(), static_cast<Tower::IRunningTowerCostumeEventHat*>(f.controller.get()));
    auto costumeEvents = container->Resolve<Brask::Tezra::Costumes::ICostumeEventController>();
    ASSERT_EQ(costumeEvents.get(), static_cast<Brask::Tezra::Costumes::ICostumeEventController*>(hats.get()))
        << "the tower asks the costume port's question";
    EXPECT_EQ(eventHat->RunningTowerCostumeEventHatSetId(), std::nullopt) << "no tower costume event";
    EXPECT_EQ(costumeEvents->GetRunningTOFCostumeEvent(), nullptr);

    auto configuration = std::make_shared<Ev::TOFCostumeEventConfiguration>();
    configuration->SetHatSetId("Pirate");
    // One hat is owned and the other is not, on floors 5 and 10. The configuration gets no
    // duplicate info, which is why the owned one must be skipped.
    Ev::HatDropInfo owned;
    owned.BirdId = "DarEzid";
    owned.Floor = 5;
    Ev::HatDropInfo unowned;
    unowned.BirdId = "ZoruDevu";
    unowned.Floor = 10;
    configuration->SetHatDropInfos(std::vector<Ev::HatDropInfo>{owned, unowned});
    f.events->events.push_back(MakeEvent(Ev::EventType::TOFCostumeEvent, configuration));
    f.Own("Pirate", "DarEzid");
    EXPECT_EQ(eventHat->RunningTowerCostumeEventHatSetId(), std::optional<std::string>("Pirate"));
    EXPECT_EQ(hats->GetRunningTOFCostumeEvent(), f.events->events.back());

    Commons::Configuration::Testing::FakeConfigurationDataProvider<Events::EventCurrencyConfiguration> currency;
    auto factory = CardTesting::CardRewardFactory();
    // Both floors start with a null reward and tier -1, so a floor that was left alone can be told
    // from one that received a hat.
    std::vector<Tower::FloorRewardInfo> floors = {{5, {{nullptr, -1, nullptr}}}, {10, {{nullptr, -1, nullptr}}}};
    Tower::JackpotFloorHelper::InjectEventHatsIntoConfiguration(
        floors, *hats, *f.events, {"DarEzid", "ZoruDevu"}, *f.controller->TierProvider(), *f.clock, currency, *factory);

    EXPECT_EQ(floors[0].RewardTierPairs[0].Tier, -1) << "an owned hat without duplicates stays out";
    EXPECT_EQ(floors[1].RewardTierPairs[0].Tier,
              f.controller->TierProvider()->GetTier(CostumeTierId::Magical).RarityLevelForVisual);
    const auto descriptions = factory->CallsOf(Rewards::Testing::FakeRewardFactory::Entry::Data);
    // Exactly one reward was requested, so the owned hat was dropped before reaching the factory.
    // The id in that request is unpacked to confirm that it is the unowned part.
    ASSERT_EQ(descriptions.size(), 1u);
    const CostumePartId hat = Flock::CostumePartIdDictionary::FromDictionary(
        Rewards::Unbox<Rewards::RewardData>(descriptions[0].data.at("CostumePartId")));
    EXPECT_EQ(hat.SetId, "Pirate");
    EXPECT_EQ(hat.BirdId, "ZoruDevu");
}

}  // namespace
}  // namespace Brask::Tezra::Costumes
