/*
 * Exercises the access checks, the run-type filter, the feather multiplier and the cache of typed
 * events. Events are built from small JSON configurations and go through the real conversion code,
 * while the tower and the consent gate are replaced by fakes whose answers the tests control or
 * record. The consent test also changes the process-wide service locator, so it depends on that
 * being empty at the start and empties it again.
 */
#include "events/content/access/EventAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "events/content/tests/ContentTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"

namespace Brask::Tezra::Events::Testing {
namespace {

namespace EventAccessTestsModels = GameServer::Common::Models::Events;
using EventAccessTestsModels::EventType;
using Run::EventRunType;

// A tower whose availability and playability answers all come from the one `playable` flag, which
// starts false. A test can flip it between two calls to see whether the code under test asks
// again.
class EventAccessTestsTower final : public RezidEdUrereru::IRezidEdUrereruController {
public:
    bool playable = false;
    bool IsFeaturePlayable(std::string& reason) override {
        if (!playable) reason = "Tower-Locked";
        return playable;
    }
    bool HasFreeEntryAvailable() override { return false; }
    bool IsFeaturePlayable() override {
        std::string reason;
        return IsFeaturePlayable(reason);
    }
    bool IsFeatureAvailable(std::string& reason) override { return IsFeaturePlayable(reason); }
    ::Runtime::TimeSpan TimeUntilTowerIsOpened() override { return {}; }
};

// A consent gate that opens for one feature name only and records each name it is asked about, in
// order. The record shows both which name a factory's provider sends and whether the gate was
// reached at all.
class EventAccessTestsConsent final : public Backend::Compliance::IFeatureAccessController {
public:
    std::vector<std::string> asked;
    bool HasAccess(const std::string& featureIdentifier) override {
        asked.push_back(featureIdentifier);
        return featureIdentifier == "EventMiniMeta";
    }
    bool IsFeatureActive() override { return true; }
};

TEST(EventFeatherFrenzy, TheRunningMultipliersAddUpAndRoundHalfToEvenElseTheGlobalMultiplierApplies) {
    struct Case {
        std::vector<const char*> multipliers;
        int32_t expected;
    };
    // The sums are 2.5, 3.5, 0.6 and none. Rounding half to even takes 2.5 down to 2 and 3.5 up to
    // 4; rounding half up would give 3 for the first, and truncation would give 3 for the second
    // and 0 for the third. The empty case expects 1 from the built-in tuning, since the game data
    // provider is null.
    for (const Case& c : {Case{{"1.5", "1.0"}, 2}, Case{{"2.5", "1.0"}, 4}, Case{{"0.6"}, 1}, Case{{}, 1}}) {
        ContentEvents events;
        for (const char* multiplier : c.multipliers)
            events.Add(EventType::FeatherFrenzyEvent, std::string(R"({"TemporaryMultiplier":)") + multiplier + "}");
        events.Update();
        EXPECT_EQ(Access::FeatherFrenzyExtensions::GetFeatherFrenzyMultiplier(*events.controller, nullptr), c.expected)
            << c.multipliers.size() << " frenzies";
    }
}

TEST(EventRunDependence, AnEventAppliesToTheRunTypesItNamesCaseAsideAndOtherKindsAreRefused) {
    ContentEvents events;
    // Its only name matches no run type, so this event must be passed over although it comes first
    // in the list.
    auto unknownOnly =
        events.Add(EventType::PickYourFlockEvent, R"({"EventRunTypesWhereActive":["arena"],"BirdCount":2})");
    // The unknown "x" must not end the search: the next name, in lower case, still has to match
    // NewArena.
    auto newArena =
        events.Add(EventType::PickYourFlockEvent, R"({"EventRunTypesWhereActive":["x","newarena"],"BirdCount":4})");
    // Also applies to NewArena, with a different bird count, so the expected 4 shows that the
    // search stops at the earlier match instead of taking the last one.
    events.Add(EventType::PickYourFlockEvent, R"({"EventRunTypesWhereActive":["NewArena"],"BirdCount":6})");
    auto extraBird = events.Add(EventType::ExtraBirdChallenge, R"({"EventRunTypesWhereActive":["Battle"]})");
    events.Update();

    EXPECT_FALSE(Access::AppliesToRunType(*unknownOnly, EventRunType::NewArena));
    EXPECT_TRUE(Access::AppliesToRunType(*newArena, EventRunType::NewArena));
    EXPECT_FALSE(Access::AppliesToRunType(*newArena, EventRunType::Battle));
    EXPECT_TRUE(Access::AppliesToRunType(*extraBird, EventRunType::Battle));

    Access::RunDependentEventProvider provider(events.controller);
    // The first applying event in the controller's order.
    EXPECT_EQ(provider.BirdCountFor(EventRunType::NewArena), 4);
    // The extra-bird event does name Battle, but it has another configuration class and so can't
    // answer a pick-your-flock query.
    EXPECT_EQ(provider.BirdCountFor(EventRunType::Battle), std::nullopt);
    EXPECT_EQ(provider.GetRunningExtraBirdChallengeEvent(EventRunType::Battle)->Id(), extraBird->Id());
    EXPECT_FALSE(
        provider.IsEventRunning<EventAccessTestsModels::ExtraBirdChallengeEventConfiguration>(EventRunType::Streak));

    // Passed straight to AppliesToRunType below, so it needs no further Update to be listed as
    // running.
    auto frenzy = events.Add(EventType::FeatherFrenzyEvent);
    try {
        Access::AppliesToRunType(*frenzy, EventRunType::Battle);
        // Reached only when nothing was thrown; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "a feather frenzy has no run types";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Trying to get compatible run types for unsupported event type: FeatherFrenzyEvent");
    }
}

TEST(EventAccessibility, AGameplayEventNeedsAPlayableTowerAndEveryOtherEventIsOpen) {
    auto tower = std::make_shared<EventAccessTestsTower>();
    Access::EventAccessibilityProvider accessibility(tower);
    Access::EventAccessibilityProvider withoutTower(nullptr);
    // The chest event does not carry a gameplay configuration and the costume event does, so the
    // pair covers both branches of the check.
    auto chest = MakeEvent(Runtime::DateTime(2026, 3, 1), Runtime::DateTime(2026, 3, 2), EventType::CostumeChestEvent);
    auto costume =
        MakeEvent(Runtime::DateTime(2026, 3, 1), Runtime::DateTime(2026, 3, 2), EventType::GameplayCostumeEvent);

    EXPECT_TRUE(accessibility.IsAccessible(chest));
    EXPECT_FALSE(accessibility.IsAccessible(costume));
    EXPECT_FALSE(withoutTower.IsAccessible(costume));
    EXPECT_TRUE(withoutTower.IsAccessible(chest));
    // The same provider object is asked again, which shows that the tower's state is read on each
    // call and not kept from construction.
    tower->playable = true;
    EXPECT_TRUE(accessibility.IsAccessible(costume));
}

TEST(EventFeatureAccess, TheFactoriesAskTheConsentGateForTheirFeatureByName) {
    auto consent = std::make_shared<EventAccessTestsConsent>();
    EXPECT_FALSE(Access::MiniMetaAccessProviderFactory::Create()->IsAccessible());  // no gate: closed
    ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::SetService(consent);
    // A new provider is created after the gate is registered, because the one made above took its
    // null controller from the locator at creation.
    EXPECT_TRUE(Access::MiniMetaAccessProviderFactory::Create()->IsAccessible());
    EXPECT_FALSE(Access::BracketTournamentAccessProviderFactory::Create()->IsAccessible());
    ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::SetService(nullptr);
    // Two entries for three checks: the first check had no gate to ask. The order follows the
    // calls, and the names are the text forms of the features the factories pass.
    EXPECT_EQ(consent->asked, (std::vector<std::string>{"EventMiniMeta", "EventBracketTournament"}));
}

TEST(EventConversionCache, AnEventsTypedFormIsMadeOncePerClassAndKeptUnderItsId) {
    EventConversionCache cache(std::make_shared<EventConverter>());
    auto event =
        MakeEvent(Runtime::DateTime(2026, 3, 1), Runtime::DateTime(2026, 3, 2), EventType::TenthAnniversaryEvent);
    // The data has to be set before the first conversion, since that conversion fixes what the
    // cache returns for this id.
    event.Data = R"({"PlayCooldownInSeconds":5})";
    auto typed = cache.ConvertEvent<EventAccessTestsModels::TenthAnniversaryEventConfiguration>(event);
    EXPECT_EQ(cache.ConvertEvent<EventAccessTestsModels::TenthAnniversaryEventConfiguration>(event), typed);
    auto asBase = cache.ConvertEvent<EventAccessTestsModels::GameplayEventConfiguration>(event);
    // The two typed forms are pointers to different classes, so they are compared as plain
    // addresses. The base-class form is a separate object with its own cache entry, not a view of
    // the first.
    EXPECT_NE(static_cast<const void*>(asBase.get()), static_cast<const void*>(typed.get()));
    EXPECT_EQ(cache.ConvertEvent<EventAccessTestsModels::GameplayEventConfiguration>(event), asBase);

    // A later copy under the same id gets the form made from the first.
    auto later = event;
    // Only the data changes and the id stays the same. The value read back is therefore 5 from the
    // first conversion, not 9, so changed data under a known id is not picked up by this cache.
    later.Data = R"({"PlayCooldownInSeconds":9})";
    auto again = cache.ConvertEvent<EventAccessTestsModels::TenthAnniversaryEventConfiguration>(later);
    EXPECT_EQ(again, typed);
    EXPECT_EQ(again->Configuration()->PlayCooldownInSeconds, 5);
    // Forms already cached under this id don't help: asking for a configuration class that doesn't
    // fit the event's type still throws.
    EXPECT_THROW(cache.ConvertEvent<EventAccessTestsModels::FeatherFrenzyEventConfiguration>(event),
                 Runtime::InvalidCastException);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Testing
