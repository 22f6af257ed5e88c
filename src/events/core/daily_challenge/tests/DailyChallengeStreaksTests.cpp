/*
 * Drives the streak controllers and the streak reward providers with fake configurations, a fake
 * reward factory and a plain record of counters. A win or loss goes into a controller, which
 * updates the shared record and sends one diagnostics event; the tests then compare the record,
 * the returned index and the captured events. Changes to the configuration or the record made
 * after a controller is built still reach it. Event handlers have to be registered before the
 * first report, or its event is missed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/daily_challenge/DailyChallengeStreaks.h"
#include "game/orchestration/events/EventManager.h"
#include "player/sections/events/core/config/DailyChallengeStreakConfiguration.h"
#include "player/sections/events/core/config/GruntharPanicStreakConfiguration.h"
#include "player/storage/HashedFileFormats.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Events {
namespace {

using DailyChallengeStreaksTestsRewardData = Rewards::RewardData;
using DailyChallengeStreaksTestsRewardPtr = Rewards::RewardPtr;
using DailyChallengeStreaksTestsRewardSource = Rewards::RewardModels::RewardSource;
using DailyChallengeStreaksTestsRewardType = Rewards::RewardModels::RewardType;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// The shape of a streak record of the player document.
struct DailyChallengeStreaksTestsRecord {
    int32_t CurrentStreakIndex = 0;
    int32_t LastKnownStreakIndex = 0;
    int32_t HighestStreakIndex = 0;
    int32_t TotalStreaksCompleted = 0;
};

class DailyChallengeStreaksTests : public ::testing::Test {
protected:
    // The handler writes into this fixture, so TearDown takes it off the bus before the fixture
    // goes away.
    void SetUp() override {
        m_key = m_bus->RegisterHandler<::GenericDiagnosticsEventArgs>(
            [this](const ::GenericDiagnosticsEventArgs& e) { sent.push_back(e); });
    }
    void TearDown() override { m_bus->RemoveHandler<::GenericDiagnosticsEventArgs>(m_key); }

    // The accessor captures this fixture, so the returned controller must not outlive it.
    DailyChallengeStreakController Daily() {
        return DailyChallengeStreakController(
            configuration, [this] { return DailyChallengeStreakCounters::Of(data, *data); }, m_bus);
    }

    std::shared_ptr<FakeConfigurationDataProvider<DailyChallengeStreakConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<DailyChallengeStreakConfiguration>>();
    std::shared_ptr<DailyChallengeStreaksTestsRecord> data = std::make_shared<DailyChallengeStreaksTestsRecord>();
    std::vector<::GenericDiagnosticsEventArgs> sent;

private:
    std::shared_ptr<GameStates::EventManager> m_bus = std::make_shared<GameStates::EventManager>();
    GameStates::EventHandlerKey m_key{};
};

// Six wins raise the index from 0 to 6. The seventh reaches the length 7, which wraps the index to
// 0 and adds one completed cycle. The last known index is the one before the latest report, 6, and
// the highest keeps the step reached before the wrap, 7.
TEST_F(DailyChallengeStreaksTests, SevenWinsCompleteOneCycleOfTheDefaultLength) {
    DailyChallengeStreakController controller = Daily();
    std::vector<int32_t> indices;
    for (int i = 0; i < 7; ++i) indices.push_back(controller.ReportWin());

    EXPECT_EQ(indices, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(data->TotalStreaksCompleted, 1);
    EXPECT_EQ(data->LastKnownStreakIndex, 6);
    EXPECT_EQ(data->HighestStreakIndex, 7);
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[0], ::GenericDiagnosticsEventArgs("dc_streak", "1", "1", "0", "win", "0"));
    // The event carries the step before the wrap: 7 as new and highest, 6 as the index before the
    // win, although ReportWin returned 0.
    EXPECT_EQ(sent[6], ::GenericDiagnosticsEventArgs("dc_streak", "7", "7", "6", "win", "6"));
}

TEST_F(DailyChallengeStreaksTests, ALossSendsTheStreakBackAndKeepsTheHighestIndex) {
    data->CurrentStreakIndex = 4;
    data->HighestStreakIndex = 5;
    DailyChallengeStreakController controller = Daily();

    EXPECT_EQ(controller.ReportLoss(), 0);

    EXPECT_EQ(data->CurrentStreakIndex, 0);
    EXPECT_EQ(data->LastKnownStreakIndex, 4);
    EXPECT_EQ(data->HighestStreakIndex, 5);
    ASSERT_EQ(sent.size(), 1u);
    // After a loss from 4 the event holds the new index 0, the highest 5 and, in the fourth and
    // last places, the index 4 from before the loss.
    EXPECT_EQ(sent[0], ::GenericDiagnosticsEventArgs("dc_streak", "0", "5", "4", "lose", "4"));
}

TEST_F(DailyChallengeStreaksTests, AStoredIndexBeyondAShortenedCycleIsClampedAndTheNextWinCompletesIt) {
    // Indices for a length of 7 run from 0 to 6, so a stored 9 becomes 6. The clamped value is in
    // the record before a win is reported, and the next win makes 6 + 1 = 7, which ends the cycle.
    data->CurrentStreakIndex = 9;
    DailyChallengeStreakController controller = Daily();

    EXPECT_EQ(controller.GetCurrentStreakIndex(), 6);
    EXPECT_EQ(data->CurrentStreakIndex, 6);
    EXPECT_EQ(controller.ReportWin(), 0);
    EXPECT_EQ(data->TotalStreaksCompleted, 1);
}

TEST_F(DailyChallengeStreaksTests, ALengthBelowOneCountsAsOne) {
    for (int32_t length : {0, -3}) {
        SCOPED_TRACE(length);
        TestSupport::ExpectLoggedErrors errors("counts as 1");
        configuration->value.StreakLength = length;
        *data = {};
        // The error is logged once per controller, so the second length needs a new one to log its
        // own line.
        DailyChallengeStreakController controller = Daily();

        EXPECT_EQ(controller.GetMaxStreakLength(), 1);
        EXPECT_EQ(controller.ReportWin(), 0);
        EXPECT_EQ(controller.ReportWin(), 0);
        EXPECT_EQ(data->TotalStreaksCompleted, 2);
        // With length 1 a win makes 0 + 1 = 1, completes the cycle and returns to 0, so two wins
        // give two cycles and a highest index of 1.
        EXPECT_EQ(data->HighestStreakIndex, 1);
        EXPECT_EQ(errors.Count(), 1u) << "one error line per controller, not one per call";
    }
}

TEST_F(DailyChallengeStreaksTests, TheCompletionThresholdCountsCompletedCycles) {
    DailyChallengeStreakController controller = Daily();
    // By default there is no threshold, and that counts as having reached it. With 2 configured, 1
    // completed cycle is too few and 2 are enough.
    EXPECT_FALSE(controller.HasStreakCompletionThreshold());
    EXPECT_TRUE(controller.HasReachedStreakCompletionThreshold());

    configuration->value.NumberOfStreaksCompletedRequiredToHideGrxSpeechBubble = 2;
    data->TotalStreaksCompleted = 1;
    EXPECT_TRUE(controller.HasStreakCompletionThreshold());
    EXPECT_FALSE(controller.HasReachedStreakCompletionThreshold());
    data->TotalStreaksCompleted = 2;
    EXPECT_TRUE(controller.HasReachedStreakCompletionThreshold());
}

TEST_F(DailyChallengeStreaksTests, TheGruntharPanicStreakSendsOnTheLocatorsBus) {
    auto bus = std::make_shared<GameStates::EventManager>();
    // The earlier service is kept and put back before the first fatal check, so an early return
    // from ASSERT_EQ cannot leave this test's bus in the locator.
    auto previous = ::ServiceLocator<GameStates::IEventManager>::Service();
    ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
    std::vector<::GenericDiagnosticsEventArgs> grx;
    auto key = bus->RegisterHandler<::GenericDiagnosticsEventArgs>(
        [&grx](const ::GenericDiagnosticsEventArgs& e) { grx.push_back(e); });
    auto grxConfiguration = std::make_shared<FakeConfigurationDataProvider<GruntharPanicStreakConfiguration>>();
    // No bus is passed here, unlike in Daily(), so the events go to the locator's service and the
    // fixture's own bus sees none.
    GruntharPanicStreakController controller(grxConfiguration,
                                             [this] { return DailyChallengeStreakCounters::Of(data, *data); });

    controller.ReportWin();
    controller.ReportLoss();

    bus->RemoveHandler<::GenericDiagnosticsEventArgs>(key);
    ::ServiceLocator<GameStates::IEventManager>::SetService(previous);
    ASSERT_EQ(grx.size(), 2u);
    EXPECT_EQ(grx[0], ::GenericDiagnosticsEventArgs("grx_streak", "1", "1", "0", "win", "0"));
    EXPECT_EQ(grx[1], ::GenericDiagnosticsEventArgs("grx_streak", "0", "1", "1", "lose", "1"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(DailyChallengeStreaksTests, AStreakRewardIsTheEntryOfTheNextStep) {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    DailyChallengeStreakRewardProvider daily(configuration, factory);
    auto grxConfiguration = std::make_shared<FakeConfigurationDataProvider<GruntharPanicStreakConfiguration>>();
    GruntharPanicStreakRewardProvider grx(grxConfiguration, factory);
    DailyChallengeStreaksTestsRewardPtr reward;

    EXPECT_TRUE(daily.TryGetRewardForStreakIndex(0, reward));
    EXPECT_TRUE(grx.TryGetRewardForStreakIndex(2, reward));
    ASSERT_EQ(factory->calls.size(), 2u);
    EXPECT_EQ(Rewards::Unbox<std::string>(factory->calls[0].data.at("RewardType")), "Feathers");
    EXPECT_EQ(Rewards::Unbox<int32_t>(factory->calls[0].data.at("Amount")), 100);
    EXPECT_EQ(factory->calls[0].source, DailyChallengeStreaksTestsRewardSource::DailyChallengeStreak);
    EXPECT_EQ(Rewards::Unbox<std::string>(factory->calls[1].data.at("Identifier")), "AquilorCaller");
    EXPECT_EQ(Rewards::Unbox<int32_t>(factory->calls[1].data.at("Amount")), 1);
    EXPECT_EQ(factory->calls[1].source, DailyChallengeStreaksTestsRewardSource::GruntharPanicStreak);

    // The default cycle has indices 0 to 6, so 7 and -1 have no entry. A miss returns false,
    // leaves the reward null and does not reach the factory, whose call count stays at 2.
    EXPECT_FALSE(daily.TryGetRewardForStreakIndex(7, reward));
    EXPECT_FALSE(daily.TryGetRewardForStreakIndex(-1, reward));
    EXPECT_EQ(reward, nullptr);
    EXPECT_EQ(factory->calls.size(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra::Events
