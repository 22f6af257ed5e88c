/*
 * Checks how ad actions turn into reward events and how custom branded ads handle state changes
 * and content. The action tests put a recording event bus into the global service locator, call
 * the handler and then read the recorded events. The ad tests play the ad service's part
 * themselves: they call the state and content callbacks directly with the ad's own placement and
 * look at readiness, refresh callbacks and data afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/partners/AdEvents.h"
#include "backend/partners/CustomBrandedAd.h"
#include "backend/tests/BackendTestSupport.h"
#include "backend/tests/EventBusTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra::Ads;
using BackendTests::LogCapture;
using BackendTests::TestEventManager;

class AdActionTests : public ::testing::Test {
protected:
    // The handler takes no bus as an argument, so the recording one has to be registered before
    // the test body runs.
    void SetUp() override { ::ServiceLocator<Brask::Tezra::GameStates::IEventManager>::SetService(bus); }
    // The locator is global, so the bus is taken out again to keep it from reaching later tests.
    void TearDown() override { ::ServiceLocator<Brask::Tezra::GameStates::IEventManager>::SetService(nullptr); }
    std::shared_ptr<TestEventManager> bus = std::make_shared<TestEventManager>();
};

TEST_F(AdActionTests, OnlyAQuizActionWithANumericThirdPartSendsTheReward) {
    // Each index that is no number is logged.
    TestSupport::ExpectLoggedErrors expected("is not a number");
    // Recording starts before the first action, so a reward sent by any case would be counted.
    auto rewards = bus->Record<GiveAdQuizRewardEventArgs>();
    struct Case {
        std::string action;
        bool answer;
        size_t errorLogs;
    };
    // Only the first case has the right name and a numeric third part. "GiveTezraReward/2" has
    // just two parts and is refused without a log, while "two" and the empty third part each log
    // one error. "OtherReward/quiz/3" is refused for its name, so its valid number changes
    // nothing.
    for (const Case& c : std::vector<Case>{{"GiveTezraReward/quiz/2", true, 0},
                                           {"GiveTezraReward/2", false, 0},
                                           {"GiveTezraReward/x/two", false, 1},
                                           {"GiveTezraReward/x/", false, 1},
                                           {"OtherReward/quiz/3", false, 0},
                                           {"", false, 0}}) {
        // A new capture for each case keeps the error counts from adding up over the loop.
        LogCapture logs;
        EXPECT_EQ(AdActionHandler::HandleAdAction("placement", c.action), c.answer) << c.action;
        EXPECT_EQ(logs.Count(Engine::LogType::Error), c.errorLogs) << c.action;
    }
    ASSERT_EQ(rewards->size(), 1u);
    EXPECT_EQ((*rewards)[0].rewardIndex, 2);
}

TEST(CustomBrandedAdTests, ASecondRefreshBeforeAStateChangeFailsAndKeepsTheFirst) {
    RawDataAd ad("placement-1", std::make_shared<PellickAdService>());
    int first = 0;
    int second = 0;
    ad.OnStateChanged("placement-1", RawDataAd::State::Ready);
    EXPECT_TRUE(ad.IsReady);
    ad.RefreshState([&] { ++first; });
    EXPECT_FALSE(ad.IsReady);
    try {
        ad.RefreshState([&] { ++second; });
        ADD_FAILURE();
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(std::string(error.Message()), "Invalid state, only one refresh at a time.");
    }
    // Shown does not make the ad ready, yet it ends the pending refresh: the first callback runs
    // once, and the rejected second one was never stored.
    ad.OnStateChanged("placement-1", RawDataAd::State::Shown);
    EXPECT_FALSE(ad.IsReady);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    ad.OnStateChanged("placement-1", RawDataAd::State::Ready);  // nothing pending any more
    EXPECT_EQ(first, 1);
    ad.RefreshState([&] { ++second; });  // a new refresh is allowed again
    EXPECT_TRUE(ad.IsRefreshPending());
}

TEST(CustomBrandedAdTests, RawContentIsKeptAsGivenAndClearedWithReadiness) {
    RawDataAd ad("placement-1", nullptr);
    // Contains 0 and 255, which would expose any handling of the content as ended text or signed
    // characters.
    const std::vector<uint8_t> bytes{0, 1, 255, 7};
    EXPECT_TRUE(ad.OnRenderableReadyData("placement-1", "image/png", bytes));
    EXPECT_EQ(ad.GetData(), bytes);
    EXPECT_EQ(ad.ContentType, "image/png");
    ad.OnStateChanged("placement-1", RawDataAd::State::Ready);
    ad.Clear();
    EXPECT_TRUE(ad.GetData().empty());
    EXPECT_FALSE(ad.IsReady);
}

// The JSON reader finds the members through JsonFields; the default of 0 for Gems is what the test
// sees when there is no readable content.
struct AdTestsBrandedContent {
    std::string Title;
    int32_t Gems = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Title", s.Title);
        v("Gems", s.Gems);
    }
};

}  // namespace

#include "runtime/json/JsonRecord.h"

namespace {

class AdTestsBrandedAd final : public CustomJsonAd<AdTestsBrandedContent> {
public:
    using CustomJsonAd::CustomJsonAd;
};

std::vector<uint8_t> AdTestsBytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(CustomBrandedAdTests, JsonContentIsReadAndUnreadableContentGivesTheDefaultAfterALog) {
    // The unreadable content is logged.
    TestSupport::ExpectLoggedErrors expected("Invalid JSON text");
    AdTestsBrandedAd ad("placement-2", nullptr);
    {
        LogCapture logs;
        EXPECT_TRUE(
            ad.OnRenderableReadyData("placement-2", "application/json", AdTestsBytes(R"({"Title":"Sale","Gems":40})")));
        EXPECT_EQ(ad.GetData().Title, "Sale");
        EXPECT_EQ(ad.GetData().Gems, 40);
        // Empty content counts as no content rather than bad JSON: Gems falls from 40 back to 0
        // and nothing is logged.
        EXPECT_TRUE(ad.OnRenderableReadyData("placement-2", "application/json", {}));
        EXPECT_EQ(ad.GetData().Gems, 0);
        EXPECT_TRUE(logs.entries.empty());
    }
    // The first capture ended with its block, so the single entry counted below comes from the
    // broken text alone.
    LogCapture logs;
    EXPECT_TRUE(ad.OnRenderableReadyData("placement-2", "application/json", AdTestsBytes("{not json")));
    EXPECT_EQ(ad.GetData().Title, "");
    EXPECT_EQ(logs.entries.size(), 1u);
}

}  // namespace
