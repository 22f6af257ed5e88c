/*
 * Runs a BossSwapController against a real BossStateController, with fakes for the running events,
 * the analytics, the logger and the text assets. A test fills fetcher->running and then either
 * starts the controller or raises fetcher->refreshed, the two moments at which a swap is applied.
 * The outcome is read as the bonus event asset name, which differs between the default, Vontrix
 * and Kolvex collections and so tells which one is in force.
 */
#include "bootstrap/testing/FakeDebugLogger.h"
#include "game/level/tests/LevelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "game/birds/BossStates.h"
#include "game/orchestration/GameOrchestrationInitializers.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "server/model/events/Event.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates::Initializers {
namespace {

using Events::BossSwapPorts::LiveEventPtr;
using GameServer::Common::Models::Events::Event;
using GameServer::Common::Models::Events::EventType;

class FakeFetcher final : public Events::BossSwapPorts::IRunningEventFetcher {
public:
    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return refreshed; }
    std::vector<LiveEventPtr> GetRunningEvents() override { return running; }
    Runtime::Event<> refreshed;
    std::vector<LiveEventPtr> running;
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// The expectations sit inside the fake, so a wrong action, type or start time fails whichever test
// caused the call; the tests themselves compare just the count.
class FakeAnalytics final : public Events::BossSwapPorts::ILiveEventAnalytics {
public:
    void SendEvent(Events::BossSwapPorts::LiveEventAnalyticsAction action, EventType type,
                   std::optional<Runtime::DateTime> start) override {
        EXPECT_EQ(action, Events::BossSwapPorts::LiveEventAnalyticsAction::Start);
        EXPECT_EQ(type, EventType::BossSwapEvent);
        EXPECT_FALSE(start.has_value());
        ++starts;
    }
    int32_t starts = 0;
};

// Builds the JSON text of an override collection. With withBosses false the BossList is an empty
// array: the text still parses, but the controller has to reject it as incomplete.
std::string BossSwapTestsCollection(const std::string& bonus, bool withBosses = true) {
    return std::string(R"({"BossList":)") + (withBosses ? R"([{"Type":0,"LevelPrefabGuid":"g"}])" : "[]") +
           R"(,"BonusEventMetadata":")" + bonus + R"("})";
}

LiveEventPtr SwapEvent(const std::string& bossId) {
    auto evnt = std::make_shared<Event>();
    evnt->Type = EventType::BossSwapEvent;
    evnt->Data = R"({"BossId":")" + bossId + R"("})";
    return evnt;
}

class BossSwapTest : public ::testing::Test {
protected:
    // The default collection gets one blank boss entry, so its list is not empty, and the boss
    // states are initialized before the controller that changes them is built.
    BossSwapTest() {
        auto defaults = std::make_shared<Run::BossMetadataCollection>();
        defaults->BossList.push_back({});
        defaults->BonusEventMetadata = "Default";
        bossStates = std::make_shared<Run::BossStateController>(defaults, nullptr);
        bossStates->Initialize();
        loader->Add("ReferenceFiles/VontrixOverrideMetadataCollection", BossSwapTestsCollection("Vontrix"));
        loader->Add("ReferenceFiles/KolvexOverrideMetadataCollection", BossSwapTestsCollection("Kolvex"));
        swap = std::make_shared<BossSwapController>(bossStates, fetcher, logger, loader, analytics);
    }
    std::string Boss() const { return bossStates->GetBonusEventMetadataAssetName(); }
    // The result is dropped; the tests expect the swap to be in force as soon as the call returns.
    void Start() { (void)swap->InitializeAsync(); }
    // The parameter the last exception logged names (its text, for another exception).
    std::string LastExceptionParameter() const {
        // A stored exception can be examined only by rethrowing it. No entry, or a last entry
        // without an exception, gives an empty string, which matches no parameter name.
        const auto entries = logger->Entries();
        if (entries.empty() || !entries.back().exception) return {};
        try {
            std::rethrow_exception(entries.back().exception);
        } catch (const Runtime::ArgumentException& e) {
            return e.ParamName();
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    std::shared_ptr<Run::BossStateController> bossStates;
    std::shared_ptr<FakeFetcher> fetcher = std::make_shared<FakeFetcher>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<Level::Testing::TextAssetLoader> loader = std::make_shared<Level::Testing::TextAssetLoader>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<BossSwapController> swap;
};

TEST_F(BossSwapTest, ARunningSwapAppliesItsBossWithOneAnalyticsStartPerRefreshAndItsEndRestoresTheDefault) {
    Start();
    EXPECT_EQ(Boss(), "Default");
    fetcher->running = {SwapEvent("Vontrix")};
    fetcher->refreshed.Raise();
    EXPECT_EQ(Boss(), "Vontrix");
    fetcher->refreshed.Raise();
    // The same event was running at both refreshes and counts at each one, so starts are not
    // merged across refreshes.
    EXPECT_EQ(analytics->starts, 2);
    fetcher->running.clear();
    fetcher->refreshed.Raise();
    EXPECT_EQ(Boss(), "Default");
    EXPECT_TRUE(logger->Warnings().empty());
}

TEST_F(BossSwapTest, TwoSwapsUseTheFirstAndAnUnknownBossKeepsTheDefaultWithTheirWarnings) {
    // The events are in place before Start(), so this swap comes from the initialization and needs
    // no refresh. The id DrKolvex leads to the asset named after Kolvex, so id and asset name need
    // not be equal.
    fetcher->running = {SwapEvent("DrKolvex"), SwapEvent("Vontrix")};
    Start();
    EXPECT_EQ(Boss(), "Kolvex");
    EXPECT_EQ(logger->Warnings(),
              std::vector<std::string>{"Warning. Multiple boss swap events are scheduled, using the first one!"});

    // Cleared so that the next comparison sees the second warning alone.
    logger->Clear();
    fetcher->running = {SwapEvent("Nobody")};
    fetcher->refreshed.Raise();
    EXPECT_EQ(Boss(), "Default");
    EXPECT_EQ(logger->Warnings(),
              std::vector<std::string>{"Warning. Event configuration contains invalid mappings, using default boss!"});
    // The one start belongs to the first swap; an unknown boss sends none.
    EXPECT_EQ(analytics->starts, 1);
}

TEST_F(BossSwapTest, AnIncompleteOrMissingCollectionIsLoggedAndTheDefaultStays) {
    Start();
    fetcher->running = {SwapEvent("Vontrix")};
    fetcher->refreshed.Raise();
    // The swap has to be in force first, or the later return to the default would prove nothing.
    ASSERT_EQ(Boss(), "Vontrix");
    loader->Add("ReferenceFiles/KolvexOverrideMetadataCollection",
                BossSwapTestsCollection("Kolvex", /*withBosses=*/false));
    for (const auto& texts : {std::string("incomplete"), std::string("missing")}) {
        if (texts == "missing") {
            // The new controller gets a loader without any texts. DrKolvex is still running from
            // the pass before, so the order of the two passes matters: Start() now looks for a
            // collection that is not there.
            swap = std::make_shared<BossSwapController>(bossStates, fetcher, logger,
                                                        std::make_shared<Level::Testing::TextAssetLoader>(), analytics);
            Start();
        } else {
            fetcher->running = {SwapEvent("DrKolvex")};
            fetcher->refreshed.Raise();
        }
        EXPECT_EQ(Boss(), "Default") << texts;
        ASSERT_FALSE(logger->Exceptions().empty()) << texts;
        EXPECT_EQ(LastExceptionParameter(), "metadataCollection");
        logger->Clear();
        // Puts an override back in force, so the next pass must restore the default itself and
        // cannot pass on what this one left behind.
        bossStates->SetBossMetadata(std::make_shared<Run::BossMetadataCollection>(
            Runtime::Json::Deserialize<Run::BossMetadataCollection>(BossSwapTestsCollection("Vontrix"))));
    }
    // Counts the Vontrix swap at the top; neither failed pass adds a start.
    EXPECT_EQ(analytics->starts, 1);
}

TEST_F(BossSwapTest, AnUnreadableCollectionIsLoggedWithItsPathAndTheDefaultStays) {
    ::TestSupport::ExpectLoggedErrors expected(
        "\"ReferenceFiles/VontrixOverrideMetadataCollection\" could not be read");
    // The array is never closed, so the text is found but cannot be parsed, unlike the missing
    // text of the test above.
    loader->Add("ReferenceFiles/VontrixOverrideMetadataCollection", "{\"BossList\": [");
    fetcher->running = {SwapEvent("Vontrix")};
    Start();
    EXPECT_EQ(Boss(), "Default");
    ASSERT_FALSE(logger->Exceptions().empty());
    EXPECT_EQ(LastExceptionParameter(), "metadataCollection");
    EXPECT_EQ(analytics->starts, 0);
    // The boss states' start-up reads its default collection the same way.
    EXPECT_EQ(LoadBossMetadataCollection(loader.get(), "ReferenceFiles/VontrixOverrideMetadataCollection"), nullptr);
    // The intact collection loads through the same loader, so the null before it comes from the
    // broken text.
    EXPECT_NE(LoadBossMetadataCollection(loader.get(), "ReferenceFiles/KolvexOverrideMetadataCollection"), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates::Initializers
