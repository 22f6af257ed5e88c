/*
 * Two data-only checks of the tower's hat event code. The first builds a costume event for each
 * case, or none, and asks three stateless helpers what it says about duplicates; missing settings
 * must read as false and zeros. The second passes a long argument list to an event record and
 * reads every member back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "server/model/events/EventConfigurations.h"
#include "tower_of_fortune/data_driven/tests/DataDrivenTestSupport.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "tower_of_fortune/model/RezidEdUrereruExtensions.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

namespace Ev = GameServer::Common::Models::Events;

TEST(RezidEdUrereruExtensionsTest, AnswersFromTheRunningEventsDuplicationSettings) {
    struct Case {
        const char* name;
        bool hasEvent;
        std::optional<Ev::HatDuplicationInfo> duplication;
        bool canReceive;
        int32_t dropChance;
        int32_t bonus;
    };
    // Every field gets a different value, so a helper that reads the wrong one is caught. The 9
    // appears in no expectation: a drop chance or bonus answered from that field would not match
    // 30 or 4.
    Ev::HatDuplicationInfo set;
    set.CanReceiveDuplicates = true;
    set.DuplicateDropPercentage = 30;
    set.DuplicationMultiplierBonus = 4;
    set.MaxNumberOfDuplicates = 9;
    const Case cases[] = {
        {"no event", false, std::nullopt, false, 0, 0},
        {"no duplication settings", true, std::nullopt, false, 0, 0},
        {"settings", true, set, true, 30, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays empty in the "no event" case, which the helpers must accept without dereferencing
        // it.
        RezidEdUrereruExtensions::HatEvent event;
        if (c.hasEvent) {
            auto configuration = std::make_shared<Ev::TOFCostumeEventConfiguration>();
            configuration->SetHatDuplicationInfo(c.duplication);
            event = Testing::MakeLiveEvent(Ev::EventType::TOFCostumeEvent, configuration);
        }
        EXPECT_EQ(RezidEdUrereruExtensions::CanReceiveDuplicates(event), c.canReceive);
        EXPECT_EQ(RezidEdUrereruExtensions::GetDropChanceForDuplicateHatEvent(event), c.dropChance);
        EXPECT_EQ(RezidEdUrereruExtensions::GetBonusMultiplierForDuplicateCostume(event), c.bonus);
    }
}

// The constructor takes spells and food before the floor; each value must land in its own member.
TEST(RezidEdUrereruActionEventArgsTest, ConstructorPutsEveryValueInItsMember) {
    // The numbers 1 to 15 are each used once, so two swapped parameters of the same type fail two
    // expectations. With repeated values a swap could pass unnoticed.
    const TowerOfFortune::RezidEdUrereruActionEventArgs e("collect", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                                          "Crown_ev1", "data", 15);
    EXPECT_EQ(e.Action, "collect");
    EXPECT_EQ(e.GemsGained, 1);
    EXPECT_EQ(e.FeathersGained, 2);
    EXPECT_EQ(e.HatsGained, 3);
    EXPECT_EQ(e.SpellsGained, 4);
    EXPECT_EQ(e.FoodGained, 5);
    EXPECT_EQ(e.Floor, 6);
    EXPECT_EQ(e.PigsEncountered, 7);
    EXPECT_EQ(e.GemsSpent, 8);
    EXPECT_EQ(e.BlackPearlsGained, 9);
    EXPECT_EQ(e.FreeBirdTokensGained, 10);
    EXPECT_EQ(e.TOFExpressTicketsGained, 11);
    EXPECT_EQ(e.PigDetectorChargesGained, 12);
    EXPECT_EQ(e.EventCurrencyGained, 13);
    EXPECT_EQ(e.JackpotEggShardsGained, 14);
    EXPECT_EQ(e.EventId, "Crown_ev1");
    EXPECT_EQ(e.Data, "data");
    EXPECT_EQ(e.InitialSeed, 15);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
