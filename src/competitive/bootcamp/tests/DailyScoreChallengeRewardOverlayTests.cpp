/*
 * Checks how tournament and season rewards are handed out and how the advisor popup steps through
 * its messages. The overlay is wired to a recording reward system, a fake reward factory and a
 * real event bus, so a claim can be followed from the response through the created rewards and
 * captions to the inventory event. Run starts the claim as a coroutine and advances some frames
 * before the checks. The popup tests instead advance frames by hand and simulate taps, because
 * there the timing is what matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/bootcamp/DailyScoreChallengeRewardOverlay.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "player/controller/InventoryChange.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

namespace Models = GameServer::Common::Models;
using Models::Rewards::RewardSource;
using Models::Rewards::RewardType;

// Shows each reward through the callbacks, recording the captions meanwhile.
class OverlayRewardSystem final : public Rewards::IRewardSystem {
public:
    // One list per GiveRewards call, stored even when it is empty, so a test can tell an empty
    // handout from none.
    std::vector<Rewards::RewardList> handouts;
    std::vector<std::string> captions;
    // Reads the overlay's header at the moment of the call. The fixture sets it, and without it no
    // captions are recorded.
    std::function<std::string()> caption;

    // A routine that ends as soon as it is run. It is static so that the popup service of the
    // fixture can return it too.
    static Engine::Routine Nothing() { co_return; }
    // Not a coroutine itself: the checks and callbacks run during the call, and the returned
    // routine has nothing left to do. The claim's captions are therefore recorded before it waits
    // on the routine.
    Engine::Routine GiveRewards(Rewards::RewardList rewards, RewardSource source, Rewards::RewardCallbackData callbacks,
                                int32_t renderQueue, Rewards::RewardSourceInfoPtr info, bool registers) override {
        EXPECT_EQ(source, RewardSource::DailyScoreTournament);
        EXPECT_EQ(renderQueue, -1);
        EXPECT_EQ(info, nullptr);
        EXPECT_TRUE(registers);
        handouts.push_back(rewards);
        for (const Rewards::RewardPtr& reward : rewards) {
            if (callbacks.OnVisualizeReward) callbacks.OnVisualizeReward(reward);
            // Taken between the two callbacks, while the header for this reward is up. After the
            // completed callback the overlay may already have hidden it.
            if (caption) captions.push_back(caption());
            if (callbacks.OnVisualizeRewardCompleted) callbacks.OnVisualizeRewardCompleted(reward);
        }
        return Nothing();
    }
    // This and the remaining overrides do nothing. A claim that went through one of them would
    // leave the handouts empty and fail the size checks.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList, RewardSource, Rewards::RewardCallbackData, int32_t,
                                         Rewards::RewardSourceInfoPtr, bool) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, RewardSource) override {}
    Engine::Routine EndHandoutFlow(RewardSource) override { return Nothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return Nothing(); }
    Engine::Routine ClaimUnclaimedRewards() override { return Nothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override { return Nothing(); }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return Nothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return Nothing(); }
    Rewards::RewardList GetQueuedRewards(RewardType) override { return {}; }
};

class RewardOverlayTest : public EngineTests::EngineTest {
protected:
    RewardOverlayTest() {
        overlay = MakeWith<GUIDailyScoreChallengeRewardOverlay>("Overlay");
        overlay->m_headerLabel = MakeWith<Engine::Widgets::Label>("Header");
        overlay->m_topMessageLabel = MakeWith<Engine::Widgets::Label>("Top");
        // The header starts hidden, so "shown" in a caption proves that the claim switched it on.
        overlay->m_headerLabel->GameObject()->SetActive(false);
        // Joins visibility and text, so one string covers both, as in "shown AQB-Local-Finish 3".
        system->caption = [this] {
            return (overlay->m_headerLabel->GameObject()->ActiveSelf() ? "shown " : "hidden ") +
                   overlay->m_headerLabel->Text();
        };
        // Registered in the constructor, before any claim can send an event.
        bus->RegisterHandler<Player::InventoryChangeEventArgs>(
            [this](const Player::InventoryChangeEventArgs& change) { changes.push_back(change); });
        // Accepts rewards built from reward data and throws for the other ways into the factory,
        // so a change of path shows up as a failure.
        factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) {
            if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Data)
                throw Runtime::NotImplementedException();
            EXPECT_EQ(call.source, RewardSource::DailyScoreTournament);
            return std::make_shared<Rewards::BaseReward>(call.type, call.amount, "", "", "");
        };
        GUIDailyScoreChallengeRewardOverlay::Services services;
        services.RewardFactory = factory;
        services.RewardSystem = system;
        services.Events = bus;
        // Appends a placeholder to the key, so position 250 turns "AQB-Global-Finish {0}" into
        // "AQB-Global-Finish 250" and both key and argument can be checked.
        services.Localize = [](const std::string& key) { return key + " {0}"; };
        services.LocalPlayerId = [] { return std::string("me"); };
        services.LastSeason = [] { return 11; };
        services.ShowFrameConvert = [this](FrameConvertRequest request) {
            frames.push_back(request);
            // Notes how many inventory events had arrived when the popup opened, which fixes the
            // order between the two.
            changesWhenShown.push_back(changes.size());
            return OverlayRewardSystem::Nothing();
        };
        overlay->SetServices(std::move(services));
    }
    // Three frames are enough for the claims here, as the fake routines they wait on end at once.
    void Run(Engine::Routine routine) {
        overlay->StartCoroutine(std::move(routine));
        loop.RunFrames(3, kFrame);
    }

    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory =
        std::make_shared<Rewards::Testing::FakeRewardFactory>();
    std::shared_ptr<OverlayRewardSystem> system = std::make_shared<OverlayRewardSystem>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    GUIDailyScoreChallengeRewardOverlay* overlay = nullptr;
    std::vector<Player::InventoryChangeEventArgs> changes;
    std::vector<FrameConvertRequest> frames;
    std::vector<size_t> changesWhenShown;
};

TEST_F(RewardOverlayTest, PointsAndCoinsAreHandedOutWithTheirFinishingPositions) {
    GUIDailyScoreChallengeRewardOverlay::RewardResponse response;
    response.OldXp = 100;
    response.NewXp = 130;
    response.EarnedCoins = 8;
    response.RewardMultiplier = 2;
    // The arguments are the local position 3 and the global position 250.
    Run(overlay->ClaimTournamentRewards(response, 3, 250));
    ASSERT_EQ(system->handouts.size(), 1u);
    ASSERT_EQ(system->handouts[0].size(), 2u);
    EXPECT_EQ(system->handouts[0][0]->RewardType(), RewardType::EaglePoint);
    // Points are the difference of the two totals, 130 - 100 = 30. The coins are passed on as
    // earned: 8 stays 8 despite the multiplier of 2.
    EXPECT_EQ(system->handouts[0][0]->Amount(), 30);
    EXPECT_EQ(system->handouts[0][1]->RewardType(), RewardType::EagleCoin);
    EXPECT_EQ(system->handouts[0][1]->Amount(), 8);
    ASSERT_EQ(factory->calls.size(), 2u);
    // The second factory call is the one for the coins. The multiplier travels as extra data
    // beside the amount.
    EXPECT_EQ(Rewards::Unbox<int32_t>(factory->calls[1].data.at("CoinRushMultiplier")), 2);
    // Points are captioned with the global finish and coins with the local one, in the order of
    // the handout.
    EXPECT_EQ(system->captions, (std::vector<std::string>{"shown AQB-Global-Finish 250", "shown AQB-Local-Finish 3"}));
    EXPECT_FALSE(overlay->m_headerLabel->GameObject()->ActiveSelf()) << "hidden after the handout";
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].HardCurrencyDelta, 8);
    EXPECT_EQ(static_cast<int>(changes[0].Type), 56);
    EXPECT_EQ(static_cast<int>(changes[0].CurrencyType), 3);
    EXPECT_EQ(changes[0].OriginalSource, "Daily");
    EXPECT_EQ(changes[0].Details, "");
}

TEST_F(RewardOverlayTest, NoGainAndNoLocalPositionStillRunTheEmptyHandout) {
    struct Case {
        int32_t oldXp, newXp, coins;
        std::optional<int32_t> local;
    };
    // The first case gains 130 - 130 = 0 points, and its 8 coins are dropped for want of a local
    // position. The second would gain 130 - 140 = -10 points, which counts as no gain, and has a
    // position but no coins.
    for (const Case& c : {Case{130, 130, 8, std::nullopt}, Case{140, 130, 0, 2}}) {
        // The fixture lives through both cases, so the records of the first must not count towards
        // the second.
        system->handouts.clear();
        changes.clear();
        GUIDailyScoreChallengeRewardOverlay::RewardResponse response;
        response.OldXp = c.oldXp;
        response.NewXp = c.newXp;
        response.EarnedCoins = c.coins;
        Run(overlay->ClaimTournamentRewards(response, c.local, 9));
        ASSERT_EQ(system->handouts.size(), 1u);
        EXPECT_TRUE(system->handouts[0].empty());
        EXPECT_TRUE(changes.empty()) << "no coins, no inventory event";
    }
    // Without a multiplier the key is left out altogether, not stored with a default value.
    EXPECT_FALSE(GUIDailyScoreChallengeRewardOverlay::CreateRewardData(5, std::nullopt).contains("CoinRushMultiplier"));
}

TEST_F(RewardOverlayTest, TheSeasonRewardGoesThroughTheFrameConvertPopup) {
    GUIDailyScoreChallengeRewardOverlay::SeasonReward reward;
    reward.TotalXp = 4000;
    reward.EagleCoins = 120;
    // No reward system is involved here: the amounts go into the popup's request, while player id
    // and last season come from the services.
    Run(overlay->ClaimSeasonRewards(reward));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].PlayerId, "me");
    EXPECT_EQ(frames[0].FrameXp, 4000);
    EXPECT_EQ(frames[0].LastSeason, 11);
    EXPECT_EQ(frames[0].Amount, 120);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].HardCurrencyDelta, 120);
    EXPECT_EQ(changes[0].OriginalSource, "Global");
    // Zero events had been seen when the popup opened, and one by the end of the run.
    EXPECT_EQ(changesWhenShown, std::vector<size_t>{0}) << "the popup shows before the coins are reported";
}

class AquilorMessageTest : public EngineTests::EngineTest {
protected:
    AquilorMessageTest() {
        message = MakeWith<GUIDailyScoreChallengeAquilorMessage>("Message");
        message->m_speechLabel = MakeWith<Engine::Widgets::Label>("Speech");
        // Short waits keep the number of frames small. The first delays taps after a message
        // appears, the second delays closing after the last one.
        message->m_waitBeforeInteraction = 0.1f;
        message->m_waitBeforeEnd = 0.1f;
        // Bus events and the close call go into the same list, so their relative order can be
        // compared.
        bus->RegisterHandler<AquilorAdvisorAudioEventArgs>([this](const AquilorAdvisorAudioEventArgs& e) {
            steps.push_back(e.IsOnScreen ? "on screen" : "off screen");
        });
        GUIDailyScoreChallengeAquilorMessage::Services services;
        services.Events = bus;
        // The popup asks for input through this function, so a tap counts just in the frames where
        // the flag is set.
        services.InputActivity = [this] { return tap; };
        services.Close = [this] { steps.push_back("close"); };
        message->SetServices(std::move(services));
    }
    // Holds the tap for one frame and releases it, so that a single tap cannot also confirm the
    // following message.
    void Tap() {
        tap = true;
        loop.RunFrames(1, kFrame);
        tap = false;
    }
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    GUIDailyScoreChallengeAquilorMessage* message = nullptr;
    std::vector<std::string> steps;
    bool tap = false;
};

TEST_F(AquilorMessageTest, EachMessageWaitsThenForATapAndTheLastClosesThePopup) {
    auto context = std::make_shared<GUIDailyScoreChallengeAquilorMessage::InitContext>();
    context->Messages = {"first", "second"};
    message->Setup(context);
    // Setup shows the first message itself, before any frame has run.
    EXPECT_EQ(message->m_speechLabel->Text(), "first");
    Tap();  // during the wait
    // Lets the wait run out with no tap set. If the early tap had been remembered, the second
    // message would appear here.
    loop.RunFrames(8, kFrame);
    EXPECT_EQ(message->m_speechLabel->Text(), "first") << "a tap during the wait does not skip the message";
    // The wait is over, so this tap counts, and the frame after it brings up the next message.
    Tap();
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(message->m_speechLabel->Text(), "second");
    loop.RunFrames(8, kFrame);
    Tap();
    // The last tap reports the advisor off screen right away, while closing is held back by the
    // end wait.
    EXPECT_EQ(steps, (std::vector<std::string>{"on screen", "off screen"}));
    loop.RunFrames(8, kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"on screen", "off screen", "close"}));
}

TEST_F(AquilorMessageTest, NoMessagesCloseThePopupAtOnce) {
    // With an empty list the whole sequence happens inside Setup. No frame is run, so neither of
    // the waits applies.
    message->Setup(std::make_shared<GUIDailyScoreChallengeAquilorMessage::InitContext>());
    EXPECT_EQ(steps, (std::vector<std::string>{"on screen", "off screen", "close"}));
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing
