// Reward identifiers, reward records and reward definitions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/events/EventType.h"
#include "server/model/rewards/EventTicketRewardIdMapper.h"
#include "server/model/rewards/Extensions.h"
#include "server/model/rewards/Reward.h"
#include "server/model/rewards/RewardBase.h"
#include "server/model/rewards/RewardId.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace {

using namespace Brask::Tezra::GameServer::Common;
using namespace Brask::Tezra::GameServer::Common::Models::Rewards;

// Checks how rewards are identified, described and summed. RewardId turns text into a Guid, and
// the reward definitions and the event ticket mapper produce the verbose names that such
// identifiers can be made from. The remaining tests cover the independence of cloned rewards, the
// attribute lookup for reward types and the checked addition of quantities. Several expectations
// pin exact identifiers, names and member counts, so extending an enumeration or renaming a member
// means updating them.
TEST(RewardIdTest, TextGivesTheSharedIdentifier) {
    const Runtime::Guid abc = Runtime::Guid::Parse("98500190-d23c-b04f-d696-3f7d28e17f72");
    // Text in a recognised Guid layout is taken as that Guid, with or without dashes, braces or
    // parentheses. Other text, such as "abc", is turned into an identifier without regard to
    // letter case, so all eight entries meet in one value.
    const char* sameIdentifier[] = {
        "abc",
        "ABC",
        "98500190-d23c-b04f-d696-3f7d28e17f72",
        "98500190-D23C-B04F-D696-3F7D28E17F72",
        "{98500190-D23C-B04F-D696-3F7D28E17F72}",
        "(98500190-d23c-b04f-d696-3f7d28e17f72)",
        "98500190D23CB04FD6963F7D28E17F72",
        "{0x98500190,0xD23C,0xB04F,{0xD6,0x96,0x3F,0x7D,0x28,0xE1,0x7F,0x72}}",
    };
    for (const char* text : sameIdentifier) {
        EXPECT_EQ(RewardId(text).Value(), abc) << text;
        EXPECT_EQ(RewardId(text), RewardId(abc)) << text;
    }
    EXPECT_EQ(RewardId("").Value(), Runtime::Guid::Empty());
    EXPECT_NE(RewardId("abd"), RewardId("abc"));
}

TEST(RewardIdTest, EventTicketsAreNamedByTheirKind) {
    using Models::Events::EventType;
    EXPECT_EQ(EventTicketRewardIdMapper::ToVerboseId(EventType::FeatherFrenzyEvent), "EventTicket-FeatherFrenzyEvent");
    // Pins the resulting identifier, so a change to the prefix, the member name or the derivation
    // shows up here.
    EXPECT_EQ(EventTicketRewardIdMapper::ToId(EventType::FeatherFrenzyEvent).ToString(),
              "e79287cb-aadf-6549-5c05-272f541c8ae5");
    // A value without a member name falls back to its number, giving "EventTicket-12" instead of
    // failing.
    EXPECT_EQ(EventTicketRewardIdMapper::ToVerboseId(static_cast<EventType>(12)), "EventTicket-12");

    EventTicketReward ticket;
    ticket.EventType = EventType::CurrencyEvent;
    EXPECT_EQ(ticket.ToVerboseString(), "EventTicket-CurrencyEvent");
}

TEST(RewardDefinitionTest, ResourceRewardsNameTheirResource) {
    SeasonPassPointsReward points;
    points.SeasonId = Runtime::Guid::Parse("00000000-0000-0000-0000-000000000001");
    // The season identifier is part of the resource name, so points of different seasons are
    // different resources.
    EXPECT_EQ(points.ResourceId().Value, "SeasonPassPoints-00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(points.ToVerboseString(), "SeasonPassPoints-00000000-0000-0000-0000-000000000001");

    ArenaReward arena;
    arena.ArenaRewardType = "ArenaChest";
    arena.SetId(RewardId("ArenaChest"));
    EXPECT_EQ(arena.ToVerboseString(), "ArenaChest");
    // The resource is written beside the record's own members and ignored on reading.
    const std::string json = Runtime::Json::Serialize(arena, WireJsonSettings);
    // The expected Id is made from "arenachest" although the record was given "ArenaChest"; they
    // match because RewardId ignores case. The creation time was never set, so it appears as the
    // minimum date without a Z.
    EXPECT_EQ(json, R"({"Id":{"Value":")" + RewardId("arenachest").ToString() +
                        R"("},"CreatedAt":"0001-01-01T00:00:00","ResourceId":{"Value":"ArenaChest"},)"
                        R"("ArenaRewardType":"ArenaChest"})");
    const auto read = Runtime::Json::Deserialize<ArenaReward>(json, WireJsonSettings);
    EXPECT_EQ(read.Id(), arena.Id());
    EXPECT_EQ(read.ArenaRewardType, "ArenaChest");

    FoodReward food;
    food.FoodRewardType = "Snack";
    EXPECT_EQ(food.ToVerboseString(), "Snack");
}

TEST(RewardTest, CloneOwnsItsDataAndQuantitiesCompareBothParts) {
    Reward reward;
    reward.Type = RewardType::Spell;
    reward.Quantity = 2;
    reward.RewardData = {"Chili"};
    Reward copy = reward.Clone();
    // Growing the copy's list after cloning shows whether storage is shared: the original must
    // still hold one entry.
    copy.RewardData.push_back("Blizzard");
    EXPECT_EQ(reward.RewardData, std::vector<std::string>{"Chili"});
    EXPECT_EQ(copy.Type, RewardType::Spell);
    EXPECT_EQ(copy.Quantity, 2);

    EXPECT_EQ(RewardQuantity(RewardId("gem"), 1), RewardQuantity(RewardId("GEM"), 1));
    EXPECT_NE(RewardQuantity(RewardId("gem"), 1), RewardQuantity(RewardId("gem"), 2));
    // An empty RewardData is written as [], not left out.
    EXPECT_EQ(Runtime::Json::Serialize(Reward(), WireJsonSettings),
              R"({"Type":"HardCurrency","Quantity":0,"RewardData":[]})");
}

TEST(RewardTypeTest, ResolversAndDeprecatedMembers) {
    struct Case {
        RewardType type;
        RewardResolver resolver;
        bool deprecated;
    };
    const Case cases[] = {
        {RewardType::EagleCoin, RewardResolver::Server, false},
        {RewardType::ArenaCoinBoost, RewardResolver::Server, false},
        {RewardType::HardCurrency, RewardResolver::Client, false},
        {RewardType::NoAds, RewardResolver::Client, false},
        {RewardType::Undefined, RewardResolver::None, false},
        {RewardType::Empty, RewardResolver::None, true},
        {RewardType::ChiliSpell, RewardResolver::Client, true},
        {RewardType::EventFood, RewardResolver::Client, true},
    };
    for (const Case& c : cases) {
        const RewardAttribute* attribute = RewardTypeAttributes::GetRewardAttribute(c.type);
        // The lookup returns a pointer that can be null, so this stops the test before the
        // dereference below.
        ASSERT_NE(attribute, nullptr) << ToString(c.type);
        EXPECT_EQ(attribute->Resolver, c.resolver) << ToString(c.type);
        EXPECT_EQ(RewardTypeAttributes::IsDeprecated(c.type), c.deprecated) << ToString(c.type);
        // Pointers are compared, so lookup by name must give the very same attribute object as
        // lookup by value, not an equal copy.
        EXPECT_EQ(RewardTypeAttributes::GetRewardAttribute(ToString(c.type)), attribute) << ToString(c.type);
    }
    // A value without an attribute yields null, both as a number and as digits in text. Neither
    // form throws, so callers have to test the result.
    EXPECT_EQ(RewardTypeAttributes::GetRewardAttribute(static_cast<RewardType>(63)), nullptr);
    EXPECT_EQ(RewardTypeAttributes::GetRewardAttribute("63"), nullptr);
    EXPECT_TRUE(RewardTypeAttributes::IsDeprecated("First100Levels"));
    // These counts change whenever a member is added or removed.
    EXPECT_EQ(Runtime::EnumValues<RewardType>().size(), 64u);
    EXPECT_EQ(Runtime::EnumValues<RewardSource>().size(), 72u);
    EXPECT_EQ(ToString(RewardSource::PigFight), "PigFight");
    EXPECT_EQ(static_cast<int32_t>(RewardSource::PigFight), 71);
}

TEST(RewardTest, AmountOfAKindSumsMatchingItems) {
    // GetAmountOf accepts this local struct, so it needs only items with Type and Quantity
    // members, not a particular reward class.
    struct Item {
        RewardType Type;
        int32_t Quantity;
    };
    using Brask::Tezra::GameServer::Common::Models::Shared::Extensions;
    const std::vector<Item> items{{RewardType::EagleCoin, 5}, {RewardType::Feathers, 7}, {RewardType::EagleCoin, 2}};
    // 5 + 2 = 7. The 7 feathers must stay out, or the sum would be 14.
    EXPECT_EQ(Extensions::GetAmountOf(items, RewardType::EagleCoin), 7);
    EXPECT_EQ(Extensions::GetAmountOf(items, RewardType::Spell), 0);
    // 2147483647 is the largest int32_t, so adding 1 must throw instead of wrapping to a negative
    // amount.
    const std::vector<Item> huge{{RewardType::Food, 2147483647}, {RewardType::Food, 1}};
    EXPECT_THROW(Extensions::GetAmountOf(huge, RewardType::Food), Runtime::OverflowException);
}

}  // namespace
