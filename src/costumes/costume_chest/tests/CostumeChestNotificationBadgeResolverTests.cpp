// The costume chest event button's badge: on with a free pull of the first running chest event,
// otherwise the Gacha badge's answer.
#include <gtest/gtest.h>

#include <memory>

#include "costumes/costume_chest/event_screen/CostumeChestNotificationBadgeResolver.h"
#include "costumes/costume_chest/tests/CostumeChestEventScreenTestSupport.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "runtime/Exception.h"
#include "server/model/events/CostumeEventConfigurations.h"

namespace Brask::Tezra::CostumeChest::Testing {
namespace {

namespace CostumeChestBadgeTestsModels = GameServer::Common::Models::Events;

// Stands in for the Gacha's resolver. It answers through a task that is already completed, so the
// resolver under test has nothing to wait for.
class CostumeChestBadgeTestsGacha final : public UI::INotificationBadgeResolver {
public:
    Runtime::Task<bool> GetNotificationState() override {
        ++asked;
        return Runtime::FromResult(state);
    }
    bool state = false;
    int asked = 0;
};

TEST(CostumeChestNotificationBadgeResolverTest, AFreePullOfTheRunningChestLightsTheBadgeElseTheGachaDecides) {
    auto events = std::make_shared<Costumes::Testing::LiveEvents>();
    auto freePulls = std::make_shared<EventScreenFakeFreePulls>();
    auto gacha = std::make_shared<CostumeChestBadgeTestsGacha>();
    Costumes::NotificationBadge::CostumeChestNotificationBadgeResolver resolver(events, freePulls, gacha);
    auto chest =
        Costumes::Testing::MakeEvent(CostumeChestBadgeTestsModels::EventType::CostumeChestEvent,
                                     std::make_shared<CostumeChestBadgeTestsModels::CostumeChestEventConfiguration>());
    struct Case {
        bool running;
        int32_t allowed;
        bool gachaState;
        bool expected;
    };
    // A running chest with a pull allowed gives true although the Gacha says false. In the other
    // four cases the expected value equals gachaState, and {false, 1, false, false} shows that a
    // free pull counts for nothing without a running chest.
    for (const Case& c : {Case{true, 1, false, true}, Case{true, 0, false, false}, Case{true, 0, true, true},
                          Case{false, 1, false, false}, Case{false, 1, true, true}}) {
        // The resolver is built once and shares these fakes, so each case sets all three anew.
        // Without the clear, the chest of the third case would still run in the fourth and light
        // the badge.
        events->events.clear();
        if (c.running) events->events.push_back(chest);
        freePulls->allowed = c.allowed;
        gacha->state = c.gachaState;
        Runtime::Task<bool> state = resolver.GetNotificationState();
        // Checked before Result() is read, since no engine loop runs here that could finish a
        // pending task.
        ASSERT_TRUE(state.IsCompletedSuccessfully());
        EXPECT_EQ(state.Result(), c.expected) << c.running << c.allowed << c.gachaState;
    }
    // A missing event source is refused at construction, not at the first question.
    EXPECT_THROW(Costumes::NotificationBadge::CostumeChestNotificationBadgeResolver(nullptr, freePulls, gacha),
                 Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::CostumeChest::Testing
