// The jetpack run's end screen and the pet popup of a board row.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/content/jetpack_run/GUIJetPackRunHatchlingPopup.h"
#include "events/content/jetpack_run/GUIJetpackCompletionScreen.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "flock/ports/pet/HatchlingVisuals.h"
#include "rewards/core/RewardRecords.h"
#include "server/model/players/PublicPlayer.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::Events::JetpackRun::Testing {
namespace {

using ::Brask::Tezra::GameServer::Common::Models::Hatchlings::HatchlingState;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

// Keeps the event names in the order they are posted, repeats included, so a test can compare the
// whole sequence and not just whether a sound was played.
class JetpackRunCompletionPiecesSounds final : public Audio::IAudioEventPoster {
public:
    void PostEvent(const std::string& eventName) override { posted.push_back(eventName); }
    std::vector<std::string> posted;
};

// A hand-out that lasts until the test ends it, recording what it was asked.
class JetpackRunCompletionPiecesRewards final : public Rewards::IRewardSystem {
public:
    // What the end screen asked for in one GiveRewards call. The callback data and the source info
    // are dropped, so a test cannot check them here.
    struct Handout {
        Rewards::RewardList rewards;
        RewardSource source;
        int32_t renderQueue;
        bool registers;
    };
    std::vector<Handout> handouts;
    // The test sets this to end the hand-out. Routines made by Until hold a pointer to it, so this
    // object has to outlive them.
    bool done = false;

    // Takes the flag by pointer because the routine reads it anew on each resume; a bool passed by
    // value would keep the false it started with and the routine would never end. While the flag
    // is false it yields once per step, and it finishes on the first resume after the test sets
    // it.
    static Engine::Routine Until(bool* done) {
        while (!*done) co_yield nullptr;
    }
    // The co_return makes this a coroutine that finishes on its first step, for calls whose
    // hand-out plays no part in these tests.
    static Engine::Routine Nothing() { co_return; }
    Engine::Routine GiveRewards(Rewards::RewardList rewards, RewardSource source, Rewards::RewardCallbackData,
                                int32_t renderQueue, Rewards::RewardSourceInfoPtr, bool registers) override {
        // GiveRewards is a plain function that returns a routine and is not a coroutine itself.
        // The call is therefore recorded the moment it is made, even if the caller never steps the
        // routine it gets back.
        handouts.push_back({std::move(rewards), source, renderQueue, registers});
        return Until(&done);
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList, RewardSource, Rewards::RewardCallbackData, int32_t,
                                         Rewards::RewardSourceInfoPtr, bool) override {
        // Fails the test but still returns a completed task, so a caller that awaits it is not
        // left hanging and the failure is reported.
        ADD_FAILURE() << "the end screen hands out through its routine";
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

// Binds a recording sound port for the length of one test. The port and the time scale are global,
// so whatever a test changes there has to be undone before the next one runs.
class JetpackRunCompletionPiecesTest : public EngineTests::EngineTest {
protected:
    // Members are initialised before the constructor body runs, so the sounds object already
    // exists when it is bound.
    JetpackRunCompletionPiecesTest() { Audio::AudioManagerPort::Bind(sounds); }
    ~JetpackRunCompletionPiecesTest() override {
        Audio::AudioManagerPort::Bind(nullptr);
        // The first test sets the scale to 0; left like that, it would freeze scaled time for the
        // tests that run after it.
        Engine::Time::SetTimeScale(1.0f);
    }
    std::shared_ptr<JetpackRunCompletionPiecesSounds> sounds = std::make_shared<JetpackRunCompletionPiecesSounds>();
};

// Follows the screen along one timeline: a whoosh at Init, a second once the 0.2 s wait is over,
// then confetti and the hand-out at 0.5 s. The screen deactivates and reports its exit only when
// the hand-out routine has ended.
TEST_F(JetpackRunCompletionPiecesTest, TheEndScreenHandsOutAfterItsWaitInRealTimeAndOnlyThatEndsIt) {
    auto* screen = MakeWith<GUIJetpackCompletionScreen>("End");
    screen->m_headerLabel = Make("Header")->AddComponent<Engine::Widgets::Label>();
    screen->m_messageLabel = Make("Message")->AddComponent<Engine::Widgets::Label>();
    // The two times fall on either side of the checks below: at 0.4 s the wait of 0.2 s is over
    // but the reward time of 0.5 s is not reached, and at 0.6 s both have passed.
    screen->m_waitTime = 0.2f;
    screen->m_rewardStartTime = 0.5f;
    auto localization = std::make_shared<Currency::ScreenTesting::KeyTexts>();
    auto rewards = std::make_shared<JetpackRunCompletionPiecesRewards>();
    screen->SetServices({localization, rewards});
    int exits = 0;
    screen->Exited = [&exits] { ++exits; };
    auto reward = std::make_shared<Rewards::BaseReward>(RewardType::HardCurrency, 30, "gems", "", "gems");

    Engine::Time::SetTimeScale(0.0f);  // paused: the real-time waits still pass
    screen->Init(nullptr, "Run-Ended", reward, RewardSource::JetpackRun);
    // The header key is the screen's own choice, while the message key is the one passed to Init.
    // With this localization both labels show the key itself.
    EXPECT_EQ(screen->m_headerLabel->Text(), "Flappy-Hatchling-Ending-Top");
    EXPECT_EQ(screen->m_messageLabel->Text(), "Run-Ended");
    EXPECT_EQ(sounds->posted, std::vector<std::string>{"Misc/WhooshMid"});

    // 20 frames make 0.4 s, so one frame counts as 0.02 s.
    loop.RunFrames(20, kFrame);  // 0.4 s: stayed its time, the reward not yet started
    EXPECT_EQ(sounds->posted, (std::vector<std::string>{"Misc/WhooshMid", "Misc/WhooshMid"}));
    EXPECT_TRUE(rewards->handouts.empty());
    EXPECT_TRUE(screen->GameObject()->ActiveSelf()) << "the stay does not end the screen";

    loop.RunFrames(10, kFrame);  // 0.6 s
    EXPECT_EQ(sounds->posted,
              (std::vector<std::string>{"Misc/WhooshMid", "Misc/WhooshMid", "Interface/Clans/ClanChest/Confetti"}));
    ASSERT_EQ(rewards->handouts.size(), 1u);
    EXPECT_EQ(rewards->handouts[0].rewards, Rewards::RewardList{reward});
    EXPECT_EQ(rewards->handouts[0].source, RewardSource::JetpackRun);
    EXPECT_EQ(rewards->handouts[0].renderQueue, 4000);
    EXPECT_TRUE(rewards->handouts[0].registers);
    // Runs on to 0.8 s with the flag still false. The hand-out routine keeps yielding, so neither
    // the exit nor the deactivation may happen yet.
    loop.RunFrames(10, kFrame);
    EXPECT_EQ(exits, 0) << "waits for the hand-out's end";
    EXPECT_TRUE(screen->GameObject()->ActiveSelf());

    rewards->done = true;
    // The waiting routine sees the flag on its next resume; the extra frames let the routines that
    // wait on it finish in turn. The count of 1 also shows that Exited is not raised twice.
    loop.RunFrames(3, kFrame);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(screen->GameObject()->ActiveSelf());
}

// Without a reward system the reward cannot be handed out: that is an error, and the screen still ends.
TEST_F(JetpackRunCompletionPiecesTest, TheEndScreenWithoutARewardSystemSaysSoAndStillEnds) {
    ::TestSupport::ExpectLoggedErrors expected("cannot be handed out");
    // No labels or times are assigned here, so Init has to cope with empty label references on
    // this path.
    auto* screen = MakeWith<GUIJetpackCompletionScreen>("End");
    screen->SetServices({std::make_shared<Currency::ScreenTesting::KeyTexts>(), nullptr});
    int exits = 0;
    screen->Exited = [&exits] { ++exits; };
    screen->Init(nullptr, "Run-Ended",
                 std::make_shared<Rewards::BaseReward>(RewardType::HardCurrency, 30, "gems", "", "gems"),
                 RewardSource::JetpackRun);
    // Three frames are 0.06 s: with no hand-out to wait for, the screen ends almost at once.
    loop.RunFrames(3, kFrame);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "cannot be handed out"));
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(screen->GameObject()->ActiveSelf());
}

// One number drives both fever answers: above 1 it is a fever and also the bonus multiplier, while
// 0 and 1 mean no fever.
class JetpackRunCompletionPiecesHatchling final : public Hatchlings::IHatchlingScoreMultiplierProvider {
public:
    // Differs from the fever values used below, so mixing the two up shows: a level of 5 raised by
    // this would read 15, which no case expects.
    int32_t HatchlingScoreMultiplier() override { return 3; }
    bool IsGettingFeverMultiplier() override { return fever > 1; }
    int32_t GetBonusScoreMultiplier() override { return fever; }
    int32_t fever = 1;
};

// A real component, because the popup is given a GameObject as its handler and has to reach the
// visuals through it.
class JetpackRunCompletionPiecesVisuals final : public Engine::Component, public Hatchlings::IHatchlingVisualsHandler {
public:
    void SetVisuals(HatchlingState state, int32_t level, bool toggleStates, bool showFeverEffect) override {
        calls.push_back({state, level, toggleStates, showFeverEffect});
    }
    struct Call {
        HatchlingState state;
        int32_t level;
        bool toggle;
        bool fever;
    };
    std::vector<Call> calls;
};

// Factory and calculator in one object, so the value the popup shows can be traced to a single
// overload.
class JetpackRunCompletionPiecesPower final : public Flock::IFlockPowerCalculatorFactory,
                                              public Flock::ITotalFlockPowerCalculator {
public:
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() override {
        // The aliasing constructor with an empty owner gives a pointer that is not null but owns
        // nothing. It does not keep this object alive, so it is valid only as long as the test
        // holds its own shared pointer.
        return std::shared_ptr<Flock::ITotalFlockPowerCalculator>(std::shared_ptr<void>(), this);
    }
    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() override { return nullptr; }
    // The overloads that take bird ids return 0, so a label reading 4321 proves that the total
    // without arguments was asked for.
    int32_t Calculate() override { return 4321; }
    int32_t Calculate(const std::vector<std::string>&) override { return 0; }
    int32_t Calculate(const std::string&) override { return 0; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
};

// Runs the popup once for each fever value with a row level of 5, then shows two players on it:
// one whose id is not the local one and one whose id is.
TEST_F(JetpackRunCompletionPiecesTest, ThePetPopupRaisesTheLevelByTheFeverAndCountsTheLocalPlayersPowerNow) {
    auto hatchling = std::make_shared<JetpackRunCompletionPiecesHatchling>();
    auto power = std::make_shared<JetpackRunCompletionPiecesPower>();
    auto coordinator = std::make_shared<UI::UICoordinator>();
    UI::FullScreenPopupStack stack([]() -> Engine::Transform* { return nullptr; }, coordinator);
    struct Case {
        int32_t fever;
        const char* level;
        const char* boostSprite;
    };
    // A fever of 2 gives 5 * 2 = 10 and the boosted sprite. The 0 case guards the plain path:
    // multiplying without checking for a fever first would show level 0, but 5 is expected, just
    // as for 1.
    for (const Case c : {Case{2, "10", "BirdPower_Icon_Boosted"}, Case{0, "5", "BirdPower_Icon_Default"},
                         Case{1, "5", "BirdPower_Icon_Default"}}) {
        SCOPED_TRACE(c.fever);
        hatchling->fever = c.fever;
        auto* popup = MakeWith<GUIJetPackRunHatchlingPopup>("Pet");
        popup->m_hatchlingName = Make("PetName")->AddComponent<Engine::Widgets::Label>();
        popup->m_hatchlingLevel = Make("PetLevel")->AddComponent<Engine::Widgets::Label>();
        popup->m_hatchlingBoostSprite = Make("Boost")->AddComponent<Engine::Widgets::Sprite>();
        popup->m_playerName = Make("Owner")->AddComponent<Engine::Widgets::Label>();
        popup->m_playerPower = Make("Power")->AddComponent<Engine::Widgets::Label>();
        Engine::GameObject* visualsObject = Make("Visuals");
        auto* visuals = visualsObject->AddComponent<JetpackRunCompletionPiecesVisuals>();
        popup->m_hatchlingHandler = visualsObject;
        // The last service returns the local player's id. Comparing it with PlayerId decides
        // between the stored power and the calculated one.
        popup->SetServices({hatchling, nullptr, power, [] { return std::optional<std::string>("me"); }});
        auto context = std::make_shared<GUIJetPackRunHatchlingPopup::InitContext>();
        context->Data.Name = "Pip";
        context->Data.HatchlingLevel = 5;
        popup->Init(context, stack, coordinator);
        EXPECT_EQ(popup->m_hatchlingName->Text(), "Pip");
        EXPECT_EQ(popup->m_hatchlingLevel->Text(), c.level);
        EXPECT_EQ(popup->m_hatchlingBoostSprite->SpriteName(), c.boostSprite);

        GameServer::Common::Models::Players::PublicPlayer other;
        other.PlayerId = "someone";
        other.Name = "Ann";
        other.FlockPower = 77;
        popup->SetToUser(other);
        EXPECT_EQ(popup->m_playerName->Text(), "Ann");
        EXPECT_EQ(popup->m_playerPower->Text(), "77") << "another player's stored power";
        // A copy that differs only in its id, so it still carries the stored power of 77. The 4321
        // below can therefore come only from the calculator.
        GameServer::Common::Models::Players::PublicPlayer me = other;
        me.PlayerId = "me";
        popup->SetToUser(me);
        EXPECT_EQ(popup->m_playerPower->Text(), "4321") << "the local player's power counted now";
        // Init and the two SetToUser calls together lead to exactly two visuals calls. The
        // assertion stops the test before calls[0] is read from a list that may be empty.
        ASSERT_EQ(visuals->calls.size(), 2u);
        EXPECT_EQ(visuals->calls[0].state, HatchlingState::Fed);
        EXPECT_EQ(visuals->calls[0].level, 5) << "the row's level, not the raised one";
        EXPECT_TRUE(visuals->calls[0].toggle);
        EXPECT_EQ(visuals->calls[0].fever, c.fever > 1);
    }
    // Init accepts the base context type and needs its own derived one; a plain base object has to
    // raise the cast exception and not be read as if it held a row.
    EXPECT_THROW(MakeWith<GUIJetPackRunHatchlingPopup>("Other")->Init(std::make_shared<UI::GUIPopup::InitContextBase>(),
                                                                      stack, coordinator),
                 Runtime::InvalidCastException);
}

}  // namespace
}  // namespace Brask::Tezra::Events::JetpackRun::Testing
