/*
 * Runs the bird fever service against a controllable clock and event list, then checks the effect
 * of its multiplier on bird power. The tests add fevers through the fixture, call Update() to hand
 * the active events to the service, and then query it. Between queries they move the clock, change
 * the unlocked birds or edit the source list, which separates what is evaluated on demand from
 * what needs another refresh. The fixture initializes the service on construction and disposes it
 * on destruction.
 */
#include "events/content/bird_fever/BirdFeverService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "events/content/bird_fever/tests/BirdFeverTestSupport.h"
#include "game/deck/power/BirdPower.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events::BirdFever::Testing {
namespace {

using GameServer::Common::Models::Events::EventType;
using Runtime::TimeSpan;

TEST(BirdFeverService, TheWindowIncludesBothEndsAndAStartAheadIsNotActive) {
    FeverFixture f;
    SourceEventPtr fever = f.AddFever(R"(["Red"])", 2);
    f.events.Update();
    const Runtime::DateTime now = f.events.time->now;

    // The clock moves without another Update(), so the window has to be judged at the time of the
    // query, not at the refresh.
    f.events.time->now = fever->EndDate;
    EXPECT_TRUE(f.service->IsEventActive());
    f.events.time->now = fever->StartDate;
    EXPECT_TRUE(f.service->IsEventActive());
    f.events.time->now = fever->StartDate - TimeSpan::FromSeconds(1);
    EXPECT_FALSE(f.service->IsEventActive());
    // One tick past EndDate is already outside, while EndDate itself still counted above. The
    // clock stays here for the refusals below.
    f.events.time->now = fever->EndDate + TimeSpan::FromTicks(1);
    EXPECT_FALSE(f.service->IsEventActive());

    // Without an active fever every guarded query refuses with the same message.
    for (const auto& call : std::vector<std::function<void()>>{[&] { f.service->GetBirdMultiplier(); },
                                                               [&] { f.service->GetBirdIds(); }}) {
        try {
            call();
            ADD_FAILURE() << "a guarded query answered without an active fever";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), "Make sure the bird-fever-event is running before calling this!");
        }
    }
    // Red is both named by the fever and unlocked now, so the throw can come only from the closed
    // window.
    f.unlocked->unlocked = {"Red"};
    EXPECT_THROW(f.service->IsValidFeverEventIdentifier("Red"), Runtime::InvalidOperationException);
    f.events.time->now = now;
    EXPECT_TRUE(f.service->IsEventActive());
}

TEST(BirdFeverService, OnlyUnlockedNamedBirdsAreValidAndTheFirstActiveFeverDecides) {
    FeverFixture f;
    // An active event of another type comes first, so the service has to pick by type and not
    // simply take the first entry.
    f.events.Add(EventType::FeatherFrenzyEvent);
    f.AddFever(R"(["Red","Chuck"])", 3);
    f.AddFever(R"(["Bomb"])", 5);
    f.unlocked->unlocked = {"Red", "Bomb"};
    f.events.Update();
    EXPECT_TRUE(f.service->IsEventActive());
    EXPECT_EQ(f.service->GetBirdMultiplier(), 3);
    EXPECT_EQ(f.service->GetBirdIds(), (std::vector<std::string>{"Red", "Chuck"}));
    EXPECT_TRUE(f.service->IsValidFeverEventIdentifier("Red"));
    EXPECT_FALSE(f.service->IsValidFeverEventIdentifier("Chuck"));  // named, not unlocked
    EXPECT_FALSE(f.service->IsValidFeverEventIdentifier("Bomb"));   // unlocked, named by the second fever

    // A refresh replaces the list: the second fever now decides.
    f.events.source->active.erase(f.events.source->active.begin() + 1);
    f.events.Update();
    EXPECT_EQ(f.service->GetBirdMultiplier(), 5);
    EXPECT_TRUE(f.service->IsValidFeverEventIdentifier("Bomb"));

    // Once disposed the service no longer follows refreshes.
    f.service->Dispose();
    // The emptied list never reaches the disposed service, which goes on answering from its last
    // refresh. The fixture's destructor calls Dispose() a second time.
    f.events.source->active.clear();
    f.events.Update();
    EXPECT_TRUE(f.service->IsEventActive());
}

// A flat 1000 that is never boosted, so a different result must come from the decorator around it.
class FeverTestsFixedPower final : public BuildYourDeck::IBirdPowerProvider {
public:
    int32_t GetPower(const std::string&) override { return 1000; }
    bool IsBoosted(const std::string&) override { return false; }
};

TEST(BirdFeverService, TheRunsBirdPowerReadsTheRegisteredServicesMultiplier) {
    FeverFixture f;
    f.AddFever(R"(["Red","Chuck"])", 3);
    f.events.Update();
    // Unlocked after the refresh, yet it counts below: unlocks are looked up when the power is
    // asked for.
    f.unlocked->unlocked = {"Red"};
    ::ServiceLocator<IBirdFeverMultipliers>::SetService(f.service);
    BuildYourDeck::FeverBirdPowerDecorator power(std::make_shared<FeverTestsFixedPower>(),
                                                 ::ServiceLocator<IBirdFeverMultipliers>::Service());
    ::ServiceLocator<IBirdFeverMultipliers>::SetService(nullptr);
    // The base of 1000 times the fever's multiplier of 3. The locator is already cleared, so the
    // decorator works from the service it was constructed with.
    EXPECT_EQ(power.GetPower("Red"), 3000);
    EXPECT_TRUE(power.IsBoosted("Red"));
    EXPECT_EQ(power.GetPower("Chuck"), 1000);  // a locked bird is not boosted
    EXPECT_FALSE(power.IsBoosted("Chuck"));
}

}  // namespace
}  // namespace Brask::Tezra::Events::BirdFever::Testing
