// The overlays over the bracket tabs: the host running one content at a time, the message and
// end-of-round contents, the reward bar, and the refresh until a new tournament state.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/bracket/BracketTournamentEventPopupHelper.h"
#include "competitive/bracket/BracketTournamentOverlays.h"
#include "competitive/bracket/tests/BracketTestSupport.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "engine/tests/EngineTestSupport.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/tasks/Task.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

using Message = GUIMessageBracketOverlayContent;

// Every overlay clip lasts half a second.
constexpr const char* kOverlayController = R"({
  "clips": [{"name": "BTE_MessageWinningOverlay", "length": 0.5}, {"name": "BTE_MessageLosingOverlay", "length": 0.5},
            {"name": "BTE_EndRoundResultWinOverlay", "length": 0.5},
            {"name": "BTE_EndRoundResultLoseOverlay", "length": 0.5}, {"name": "PopIn", "length": 0.5},
            {"name": "RewardBarPopIdle", "length": 0.5, "loop": true}, {"name": "RewardBarPopOut", "length": 0.5}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"},
    {"name": "BTE_MessageWinningOverlay", "clip": "BTE_MessageWinningOverlay"},
    {"name": "BTE_MessageLosingOverlay", "clip": "BTE_MessageLosingOverlay"},
    {"name": "BTE_EndRoundResultWinOverlay", "clip": "BTE_EndRoundResultWinOverlay"},
    {"name": "BTE_EndRoundResultLoseOverlay", "clip": "BTE_EndRoundResultLoseOverlay"},
    {"name": "PopIn", "clip": "PopIn"}, {"name": "RewardBarPopIdle", "clip": "RewardBarPopIdle"},
    {"name": "RewardBarPopOut", "clip": "RewardBarPopOut"}]}]
})";

// Only the formats the tests need to see filled in are listed, with {0} and {1} as the places for
// the arguments. A key that is absent here still gives a checkable text, because the lookup in
// TestServices returns the key itself in angle brackets.
const std::map<std::string, std::string> kTexts = {
    {"Clan-Event-Battle-Highscore", "Score {0}"},
    {"Brackets-Round-Won", "beat {0} in {1}"},
    {"Brackets-Round-Lost", "lost to {0}"},
    {"Brackets-Rewad2", "{0} of {1}"},
};

// Builds the services shared by the overlay contents. RewardFactory, RewardSystem and
// CreateRewardIcon are not filled in here, so a test whose content needs one of them sets it on
// the returned copy before calling SetServices.
BracketOverlayServices TestServices() {
    BracketOverlayServices services;
    services.Text = [](const std::string& key) {
        auto found = kTexts.find(key);
        // A missing text shows up as its key: "Brackets-Round-Won-Header" has no entry, so the
        // label reads "<Brackets-Round-Won-Header>" and the test can tell which key was asked for.
        return found == kTexts.end() ? "<" + key + ">" : found->second;
    };
    services.Number = [](int32_t value) { return "#" + std::to_string(value); };
    services.PostSound = [](const std::string&) {};
    return services;
}

// Builds the object trees by hand instead of loading them, wiring the same fields that the overlay
// components read. It also serves as the base of the reward bar fixture, so the helpers here must
// not depend on MakeHost having run, except EffectShown, which reads message.
class BracketOverlayTest : public EngineTests::EngineTest {
protected:
    Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* child = Make(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child;
    }

    // Puts the animator on a child object of its own and parses the controller anew for each call,
    // so contents built in one test do not share an animator. The states carry the names of the
    // clips they play, and Idle has no clip.
    Engine::Animator* MakeAnimator(Engine::GameObject* parent) {
        auto* animator = Child(parent, "Animator")->AddComponent<Engine::Animator>();
        animator->SetController(Engine::RuntimeAnimatorController::Parse(kOverlayController, "overlay"));
        return animator;
    }

    // A host over a message content with one effect root per effect type.
    void MakeHost() {
        Engine::GameObject* root = Make("Overlay");
        // The root stays inactive while the fields and the host's list are filled and is switched
        // on last, so whatever the components do on activation finds complete wiring. Activating
        // it earlier would run them against null labels and an empty list.
        root->SetActive(false);
        host = root->AddComponent<GUIBracketTournamentOverlay>();
        Engine::GameObject* messageObject = Child(root, "Message");
        message = messageObject->AddComponent<Message>();
        message->SetServices(TestServices());
        message->m_screenText = Child(messageObject, "Screen")->AddComponent<Engine::Widgets::Label>();
        message->m_topText = Child(messageObject, "Top")->AddComponent<Engine::Widgets::Label>();
        message->m_downText = Child(messageObject, "Down")->AddComponent<Engine::Widgets::Label>();
        // None gets a root as well, so the test can check that a context without an effect leaves
        // even that root switched off.
        for (auto type : {Message::EffectType::None, Message::EffectType::Winning, Message::EffectType::Losing}) {
            Engine::GameObject* effect = Child(messageObject, "Effect");
            effect->SetActive(false);
            message->m_effectList.push_back({type, effect});
        }
        message->m_animator = MakeAnimator(messageObject);
        // The host finds a content through this pair of type and component. Message is the one
        // type registered, which makes a context of another type the missing-entry case.
        host->m_bracketOverlay.push_back({BracketOverlayType::Message, message});
        root->SetActive(true);
    }

    std::shared_ptr<Message::MessageOverlayContext> MessageContext(Message::EffectType effect) {
        auto context = std::make_shared<Message::MessageOverlayContext>();
        context->DisplayText = "Winning!";
        context->TopText = "top";
        context->DownText = "down";
        context->Effect = effect;
        return context;
    }

    // Looks at the root's own flag rather than at its visibility in the tree, so a false result
    // after hiding means the effect itself was switched off, not merely covered by an inactive
    // parent. A type missing from the list also gives false.
    bool EffectShown(Message::EffectType type) const {
        for (const auto& effect : message->m_effectList) {
            if (effect.effectType == type) return effect.effectRoot->ActiveSelf();
        }
        return false;
    }

    // Non-owning pointers, null until MakeHost has run. EffectShown dereferences message, so a
    // test must call MakeHost before using it.
    GUIBracketTournamentOverlay* host = nullptr;
    Message* message = nullptr;
};

TEST_F(BracketOverlayTest, TheHostRunsTheContentOfTheTypeAndLetsCallersWait) {
    MakeHost();
    EXPECT_FALSE(message->GameObject()->ActiveSelf()) << "contents start hidden";

    // A context with the effect None is dropped: the routine finishes within two frames, the
    // content stays hidden and its labels stay empty although the context carries texts.
    host->StartCoroutine(host->Show(MessageContext(Message::EffectType::None)));
    loop.RunFrames(2, kFrame);
    EXPECT_FALSE(host->IsRunning());
    EXPECT_FALSE(message->GameObject()->ActiveSelf());
    EXPECT_EQ(message->m_screenText->Text(), "");
    EXPECT_FALSE(EffectShown(Message::EffectType::None));

    // The same texts with a real effect do open the content. Two frames are enough to start it,
    // and the half-second clip keeps the host running while the checks below are made.
    host->StartCoroutine(host->Show(MessageContext(Message::EffectType::Winning)));
    loop.RunFrames(2, kFrame);
    ASSERT_TRUE(host->IsRunning());
    EXPECT_TRUE(message->GameObject()->ActiveSelf());
    EXPECT_EQ(message->m_screenText->Text(), "Winning!");
    EXPECT_TRUE(EffectShown(Message::EffectType::Winning));
    EXPECT_FALSE(EffectShown(Message::EffectType::Losing));
    // The routine is stepped by hand instead of being started: MoveNext returns true when it
    // yielded and still waits, and false when it has finished.
    Engine::Routine waiting = host->WaitForCurrentOverlay();
    EXPECT_TRUE(waiting.MoveNext()) << "waits while the overlay runs";

    // Runs past the end of the half-second clip. Hiding has to undo what showing did: the object
    // goes inactive, the texts are emptied and the effect is switched off, so nothing carries over
    // to the next message.
    loop.RunFrames(30, kFrame);
    EXPECT_FALSE(host->IsRunning());
    EXPECT_FALSE(message->GameObject()->ActiveSelf());
    EXPECT_EQ(message->m_topText->Text(), "");
    EXPECT_FALSE(EffectShown(Message::EffectType::Winning));
    Engine::Routine idle = host->WaitForCurrentOverlay();
    EXPECT_FALSE(idle.MoveNext()) << "idle: ends without waiting a frame";
}

// The host from MakeHost holds a Message entry alone, so a reward flow context finds no content.
// The first MoveNext already returns false, which means a caller that waits for Show is not held
// up for even one frame.
TEST_F(BracketOverlayTest, ATypeWithoutAnEntryIsLoggedAndEndsAtOnce) {
    MakeHost();
    // Created before the routine is stepped, so the error logged during that step falls within its
    // lifetime and is counted as expected.
    TestSupport::ExpectLoggedErrors expected("No overlay of type RewardFlow");
    Engine::Routine show = host->Show(std::make_shared<GUIRewardFlowOverlayContent::RewardFlowOverlayContext>());
    EXPECT_FALSE(show.MoveNext());
    EXPECT_EQ(expected.Count(), 1U);
    EXPECT_FALSE(host->IsRunning());
}

TEST_F(BracketOverlayTest, TheEndOfRoundShowsTheResultAndADrawCountsAsALoss) {
    // One row per local result: the expected header, the expected message and whether the cross
    // belongs on the local player. The opponent's cross is expected to be the opposite.
    struct Case {
        BracketMatchState local;
        const char* title;
        const char* text;
        bool localDefeated;
    };
    // The winning text takes both arguments, so "beat {0} in {1}" with Rival and Semi gives "beat
    // Rival in Semi". The losing text uses just the name. The headers have no entry in kTexts and
    // therefore appear as their keys.
    const Case cases[] = {
        {BracketMatchState::Win, "<Brackets-Round-Won-Header>", "beat Rival in Semi", false},
        {BracketMatchState::Draw, "<Brackets-Round-Lost-Header>", "lost to Rival", true},
        {BracketMatchState::Lose, "<Brackets-Round-Lost-Header>", "lost to Rival", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::GameObject* root = Make("EndRound");
        root->SetActive(false);
        auto* content = root->AddComponent<GUIEndRoundResultOverlayContent>();
        content->SetServices(TestServices());
        content->m_titleLabel = Child(root, "Title")->AddComponent<Engine::Widgets::Label>();
        content->m_messageLabel = Child(root, "Message")->AddComponent<Engine::Widgets::Label>();
        content->m_animator = MakeAnimator(root);
        std::vector<Engine::GameObject*> crosses;
        // Walks over the addresses of the two avatar fields so that one body builds both. The
        // order matters: crosses[0] ends up as the local player's mark and crosses[1] as the
        // opponent's.
        for (auto* slot : {&content->m_playerAvatar, &content->m_opponentAvatar}) {
            Engine::GameObject* avatarObject = Child(root, "Avatar");
            auto* avatar = avatarObject->AddComponent<BracketTournamentAvatar>();
            // Stub answers for the avatar. The local player id "me" equals the PlayerId given to
            // the first player below, while the rival has a different id.
            BracketTournamentAvatar::Services none;
            none.LocalPlayerId = [] { return std::string("me"); };
            none.LocalSocialId = [] { return std::string(); };
            none.AvatarIdForPlayer = [](const std::string&) { return 0; };
            none.ShowProfile = [](const std::string&, Engine::Transform*) { return nullptr; };
            avatar->SetServices(none);
            avatar->m_scoreLabel = Child(avatarObject, "Score")->AddComponent<Engine::Widgets::Label>();
            crosses.push_back(Child(avatarObject, "Cross"));
            avatar->m_defeatCross = crosses.back();
            *slot = avatar;
        }
        GameServer::Common::Models::Players::PublicPlayer me;
        me.PlayerId = "me";
        GameServer::Common::Models::Players::PublicPlayer rival;
        rival.PlayerId = "rival";
        rival.Name = "Rival";
        // The opponent wins unless the local player did. In the draw row the remote state is
        // therefore Win, so that row expects a cross on the local player and none on the rival.
        const BracketMatchState remote =
            c.local == BracketMatchState::Win ? BracketMatchState::Lose : BracketMatchState::Win;
        auto context = std::make_shared<GUIEndRoundResultOverlayContent::EndRoundResultOverlayContext>(
            BracketTournamentPlayerInMatch(2, me, true, 120, c.local, true),
            BracketTournamentPlayerInMatch(2, rival, false, 90, remote, false), "Semi");
        root->SetActive(true);
        // Started only after the root is active and the fields are set. The routine runs on the
        // content, which hides its own object at the end, so the test checks the resulting state
        // instead of waiting for a flag set after Show.
        content->StartCoroutine(content->Show(context));
        loop.RunFrames(2, kFrame);
        EXPECT_EQ(content->m_titleLabel->Text(), c.title);
        EXPECT_EQ(content->m_messageLabel->Text(), c.text);
        EXPECT_EQ(content->m_playerAvatar->m_scoreLabel->Text(), "Score #120");
        EXPECT_EQ(crosses[0]->ActiveSelf(), c.localDefeated);
        EXPECT_EQ(crosses[1]->ActiveSelf(), !c.localDefeated);
        // Compares the hash of the state now playing, which shows that the clip was chosen by the
        // same rule as the texts: a draw plays the losing overlay.
        EXPECT_EQ(content->m_animator->GetCurrentAnimatorStateInfo(0).shortNameHash,
                  Engine::Animator::StringToHash(c.localDefeated ? "BTE_EndRoundResultLoseOverlay"
                                                                 : "BTE_EndRoundResultWinOverlay"));
        loop.RunFrames(30, kFrame);
        EXPECT_FALSE(root->ActiveSelf());
        EXPECT_FALSE(crosses[0]->ActiveSelf() || crosses[1]->ActiveSelf()) << "the marks are cleared on hide";
        // Each pass builds a new tree, so the old one is removed before the next result is tried.
        Engine::Object::Destroy(root);
    }
}

// Adds a reward bar with recorded sounds and a fake reward factory. The factory and the sound list
// belong to the fixture and outlive a single bar, while the pointers follow the bar made last.
class BracketRewardBarTest : public BracketOverlayTest {
protected:
    // May be called more than once in a test. A second call overwrites bar, widget and anchor
    // without destroying the earlier objects and leaves sounds as it is, so the caller has to
    // clean up both.
    void MakeBar() {
        Engine::GameObject* root = Make("RewardBar");
        bar = root->AddComponent<GUIBracketRewardProgressBar>();
        BracketOverlayServices services = TestServices();
        // Replaces the "#" formatter with plain digits, so the amount reads "3/10" and not
        // "#3/#10".
        services.Number = [](int32_t value) { return std::to_string(value); };
        services.RewardFactory = factory;
        services.PostSound = [this](const std::string& name) { sounds.push_back(name); };
        // Hangs the icon under the parent it is handed, so the child count of the anchor tells how
        // many icons the bar currently has.
        services.CreateRewardIcon = [this](const Rewards::RewardPtr&, Engine::Transform* parent) {
            Engine::GameObject* icon = Make("Icon");
            icon->Transform()->SetParent(parent, false);
            return icon;
        };
        bar->SetServices(std::move(services));
        bar->m_amount = Child(root, "Amount")->AddComponent<Engine::Widgets::Label>();
        Engine::GameObject* barObject = Child(root, "Bar");
        widget = barObject->AddComponent<Engine::Widgets::ProgressBar>();
        // The animated bar drives the plain widget on the same object. Tests read the widget for
        // the fill shown now and the animated bar for the goal it is moving to.
        auto* animated = barObject->AddComponent<UI::Components::AnimatedProgressBar>();
        animated->SetProgressBar(widget);
        bar->m_progressBar = animated;
        anchor = Child(root, "Icon anchor");
        bar->m_rewardIcon = anchor;
    }

    // The quantity of 40 is what the progression overlay's message is later expected to start
    // with.
    GameServer::Common::Models::Rewards::Reward Reward(GameServer::Common::Models::Rewards::RewardType type) {
        GameServer::Common::Models::Rewards::Reward reward;
        reward.Type = type;
        reward.Quantity = 40;
        return reward;
    }

    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = Testing::PlainRewardFactory();
    GUIBracketRewardProgressBar* bar = nullptr;
    Engine::Widgets::ProgressBar* widget = nullptr;
    Engine::GameObject* anchor = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(BracketRewardBarTest, InitShowsTheAmountAndTheStepsThenAnimatesToTheNextStep) {
    MakeBar();
    // Amount and fill come from different pairs: the text shows 3 of 10, while the fill is step 2
    // of 5, which is 0.4 and not 0.3.
    bar->Init(3, 10, 2, 5, Reward(GameServer::Common::Models::Rewards::RewardType::Feathers));
    EXPECT_EQ(bar->m_amount->Text(), "3/10");
    EXPECT_NEAR(widget->Value(), 0.4F, 1e-5F);
    EXPECT_EQ(factory->Sources(), (std::vector<Rewards::Testing::FakeRewardFactory::RewardSource>{
                                      GameServer::Common::Models::Rewards::RewardSource::BracketTournament}));

    bool ended = false;
    // Wraps the animation so that a flag is set once it has ended. The lambda takes pointers as
    // parameters and captures nothing, because parameters are copied into the coroutine frame
    // while captures would stay in the lambda object.
    auto drive = [](GUIBracketRewardProgressBar* target, bool* done) -> Engine::Routine {
        co_yield target->Animate(3);
        *done = true;
    };
    bar->StartCoroutine(drive(bar, &ended));
    // No frame has run yet, so the sound must be posted in the routine's first step, before its
    // first wait.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Interface/Popup/BracketTournament/RewardBar"}));
    // The loop is limited by real time rather than by a number of frames. If the animation never
    // ends, the test fails at the assertion after five seconds instead of hanging.
    const auto start = std::chrono::steady_clock::now();
    while (!ended && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) loop.RunFrames(1, kFrame);
    ASSERT_TRUE(ended);
    // Step 3 of 5 gives the goal of 0.6. The sound count is checked again after the end, so a
    // second post during the animation would fail here.
    EXPECT_NEAR(bar->m_progressBar->GoalAmount(), 0.6F, 1e-5F);
    EXPECT_EQ(sounds.size(), 1U);

    bar->Reset();
    EXPECT_EQ(bar->m_amount->Text(), "");
    EXPECT_FLOAT_EQ(widget->Value(), 0.0F);
    // Text and fill are checked straight after Reset, but the icon is counted only after another
    // frame, since destroyed objects may leave the tree later than the call.
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(anchor->Transform()->ChildCount(), 0);
}

TEST_F(BracketRewardBarTest, TheProgressionOverlayFillsTheBarToTheNextStepThenHidesEverything) {
    for (bool champion : {false, true}) {
        SCOPED_TRACE(champion ? "champion" : "round won");
        MakeBar();
        // The list belongs to the fixture and still holds the sound of the previous pass, which
        // would make the count of one fail in the second pass.
        sounds.clear();
        Engine::GameObject* root = Make("Progression");
        root->SetActive(false);
        auto* content = root->AddComponent<GUIRewardBarProgressionOverlayContent>();
        BracketOverlayServices services = TestServices();
        services.RewardFactory = factory;
        content->SetServices(std::move(services));
        content->m_progressBar = bar;
        content->m_title = Child(root, "Title")->AddComponent<Engine::Widgets::Label>();
        content->m_message = Child(root, "Message")->AddComponent<Engine::Widgets::Label>();
        content->m_thumb = Child(root, "Thumb");
        content->m_thumb->SetActive(false);
        content->m_animator = MakeAnimator(root);
        auto context = std::make_shared<GUIRewardBarProgressionOverlayContent::RewardBarProgressionOverlayContext>();
        // Here 60 of 150 and step 2 of 5 both come to 0.4. The Init test, where the two ratios
        // differ, is the one that shows the fill follows the steps.
        context->CurrentEarned = 60;
        context->MaxTotalReward = 150;
        context->LatestEarnedStep = 2;
        context->NextEarnedStep = 3;
        context->TotalSteps = 5;
        context->RewardModel = Reward(GameServer::Common::Models::Rewards::RewardType::Feathers);
        context->TournamentChampion = champion;
        root->SetActive(true);
        bool ended = false;
        auto drive = [](GUIRewardBarProgressionOverlayContent* target,
                        std::shared_ptr<GUIBracketOverlayContentBase::IOverlayContext> shown,
                        bool* done) -> Engine::Routine {
            co_yield target->Show(std::move(shown));
            *done = true;
        };
        // As the host does: the content hides its own object at the end.
        auto* runner = MakeWith<EngineTests::Recorder>("Runner");
        // The separate runner keeps the wait independent of the content's object, so the flag can
        // still be set after the root has been made inactive.
        runner->StartCoroutine(drive(content, context, &ended));
        loop.RunFrames(1, kFrame);
        EXPECT_EQ(bar->m_amount->Text(), "60/150");
        EXPECT_NEAR(widget->Value(), 0.4F, 1e-5F);
        // A position of 0 means the message starts with this text; the reward name after it is
        // left open. The 40 has no "#" although this content's Number would add one, so the
        // quantity does not reach the message through that formatter.
        EXPECT_EQ(content->m_message->Text().rfind("40 of ", 0), 0U);
        EXPECT_EQ(content->m_title->GameObject()->ActiveSelf(), champion);
        EXPECT_FALSE(content->m_thumb->ActiveSelf()) << "the thumb waits for the pop-in";
        // Passes the half-second pop-in. After that the thumb is visible, the bar has its new goal
        // of 3/5 and the sound has been posted once.
        loop.RunFrames(30, kFrame);
        EXPECT_TRUE(content->m_thumb->ActiveSelf());
        EXPECT_NEAR(bar->m_progressBar->GoalAmount(), 0.6F, 1e-5F);
        EXPECT_EQ(sounds.size(), 1U);
        // Gives the rest of the sequence up to 200 more frames and stops early once it has ended;
        // the assertion then separates a finished run from one that used up the limit.
        for (int32_t i = 0; i < 200 && !ended; ++i) loop.RunFrames(1, kFrame);
        ASSERT_TRUE(ended);
        EXPECT_FALSE(root->ActiveSelf());
        EXPECT_FALSE(content->m_thumb->ActiveSelf());
        EXPECT_EQ(bar->m_amount->Text(), "") << "the bar is reset on hide";
        Engine::Object::Destroy(root);
        // The bar has a root of its own and is not a child of the content, so destroying the
        // content would leave it behind.
        Engine::Object::Destroy(bar->GameObject());
        Engine::Object::Destroy(runner->GameObject());
    }
}

TEST_F(BracketRewardBarTest, TheIconTakesTheSettingsOfItsRewardTypeOrNone) {
    using Type = GameServer::Common::Models::Rewards::RewardType;
    MakeBar();
    // The only entry in the settings list is for HardCurrency, so Feathers in the second half of
    // the test has nothing to match.
    GUIBracketRewardProgressBar::BracketRewardIconSettings gems;
    gems.rewardType = Type::HardCurrency;
    gems.position = {1.0F, 2.0F, 0.0F};
    gems.scale = {0.5F, 0.5F, 0.5F};
    bar->m_iconSettings = {gems};

    bar->Init(0, 10, 0, 5, Reward(Type::HardCurrency));
    ASSERT_EQ(anchor->Transform()->ChildCount(), 1);
    Engine::Transform* icon = anchor->Transform()->GetChild(0);
    EXPECT_FLOAT_EQ(icon->LocalScale().x, 0.5F);
    EXPECT_FLOAT_EQ(icon->LocalPosition().y, 2.0F);

    bar->Reset();
    // Lets the first icon leave the anchor. Otherwise the count of one could fail and GetChild(0)
    // could return the old icon.
    loop.RunFrames(1, kFrame);
    bar->Init(0, 10, 0, 5, Reward(Type::Feathers));
    ASSERT_EQ(anchor->Transform()->ChildCount(), 1);
    icon = anchor->Transform()->GetChild(0);
    EXPECT_FLOAT_EQ(icon->LocalScale().x, 0.0F) << "no settings: the icon is not visible";
    EXPECT_FLOAT_EQ(icon->LocalPosition().x, 0.0F);
}

// The bar component has no m_progressBar. Animate logs the error once, yields once and then ends,
// so an overlay that waits for it carries on instead of stopping there.
TEST_F(BracketOverlayTest, AMissingBarIsLoggedAndTheOverlayGoesOn) {
    auto* bar = Make("Bar")->AddComponent<GUIBracketRewardProgressBar>();
    TestSupport::ExpectLoggedErrors expected("Progress bar animation is null");
    Engine::Routine animate = bar->Animate(2);
    EXPECT_TRUE(animate.MoveNext());
    EXPECT_FALSE(animate.MoveNext());
    EXPECT_EQ(expected.Count(), 1U);
}

// Records the hand-outs; each lasts `frames` frames.
class RecordingRewardSystem final : public Rewards::IRewardSystem {
public:
    using Source = Rewards::RewardModels::RewardSource;
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, Source) override {}
    Engine::Routine EndHandoutFlow(Source) override { co_return; }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { co_return; }
    // The one method here that does more than satisfy the interface. It stores its arguments,
    // stays busy for the set number of yields and sets ended last, so a test can tell a hand-out
    // in progress from a completed one.
    Engine::Routine GiveRewards(Rewards::RewardList rewards, Source source, Rewards::RewardCallbackData,
                                int32_t renderQueue, Rewards::RewardSourceInfoPtr, bool registered) override {
        given = std::move(rewards);
        givenSource = source;
        givenQueue = renderQueue;
        givenRegistered = registered;
        for (int32_t i = 0; i < frames; ++i) co_yield nullptr;
        ended = true;
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList, Source, Rewards::RewardCallbackData, int32_t,
                                         Rewards::RewardSourceInfoPtr, bool) override {
        co_return;
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        co_return;
    }
    Engine::Routine ClaimUnclaimedRewards() override { co_return; }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override { co_return; }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { co_return; }
    Engine::Routine CreateFreeGatchaReward() override { co_return; }
    Rewards::RewardList GetQueuedRewards(Rewards::RewardModels::RewardType) override { return {}; }

    // Five yields are more than the two frames after which the test expects the overlay to be
    // waiting, and fewer than the twelve after which it expects it to be done.
    int32_t frames = 5;
    Rewards::RewardList given;
    // The starting values of source, queue and registered all differ from those the test expects,
    // so a hand-out that never happened cannot pass for a correct one.
    Source givenSource = Source::Empty;
    int32_t givenQueue = 0;
    bool givenRegistered = false;
    bool ended = false;
};

TEST_F(BracketOverlayTest, TheRewardFlowHandsTheClaimedRewardOutAndEndsWithTheHandout) {
    Engine::GameObject* root = Make("Overlay");
    root->SetActive(false);
    auto* overlay = root->AddComponent<GUIBracketTournamentOverlay>();
    auto* flow = Child(root, "Flow")->AddComponent<GUIRewardFlowOverlayContent>();
    auto rewardSystem = std::make_shared<RecordingRewardSystem>();
    BracketOverlayServices services = TestServices();
    services.RewardFactory = Testing::PlainRewardFactory();
    services.RewardSystem = rewardSystem;
    flow->SetServices(std::move(services));
    overlay->m_bracketOverlay.push_back({BracketOverlayType::RewardFlow, flow});
    root->SetActive(true);

    auto context = std::make_shared<GUIRewardFlowOverlayContent::RewardFlowOverlayContext>();
    context->RewardModel.Type = GameServer::Common::Models::Rewards::RewardType::Feathers;
    context->RewardModel.Quantity = 150;
    // The reward flow goes through the host like other contents, but its own object stays
    // inactive. The overlay counts as running because the host's routine waits for the reward
    // system, not because something is shown.
    overlay->StartCoroutine(overlay->Show(context));
    loop.RunFrames(2, kFrame);
    // Stops the test if nothing was handed out, since the next line reads the first element.
    ASSERT_EQ(rewardSystem->given.size(), 1U);
    EXPECT_EQ(rewardSystem->given[0]->Amount(), 150);
    EXPECT_EQ(rewardSystem->givenSource, GameServer::Common::Models::Rewards::RewardSource::BracketTournament);
    EXPECT_EQ(rewardSystem->givenQueue, -1);
    EXPECT_TRUE(rewardSystem->givenRegistered);
    EXPECT_TRUE(overlay->IsRunning()) << "waits for the hand-out";
    EXPECT_FALSE(flow->GameObject()->ActiveSelf()) << "the content itself stays hidden";
    loop.RunFrames(10, kFrame);
    EXPECT_TRUE(rewardSystem->ended);
    EXPECT_FALSE(overlay->IsRunning());
}

TEST_F(BracketOverlayTest, TheRefreshTriesThreeTimesOneSecondApartThenReportsFailure) {
    Testing::ViewModelRig rig;
    auto model = rig.Make(Testing::MakeProgress(BracketTournamentState::Round1, 10, 4));
    // The controller keeps answering with Round1 while Round2 is awaited, so no fetch can satisfy
    // the wait and all the tries are used up.
    rig.controller->nextProgress = Testing::MakeProgress(BracketTournamentState::Round1, 10, 4);
    auto popups = std::make_shared<Testing::RecordingConnectingPopups>();
    std::vector<std::pair<bool, bool>> reports;
    auto* runner = MakeWith<EngineTests::Recorder>("Runner");
    runner->StartCoroutine(GUIBracketTournamentEventPopupHelper::RefreshAndWaitForNewTournamentState(
        model, BracketTournamentState::Round2,
        [&reports](bool success, std::optional<Online::DetailedErrorResponse> error) {
            reports.emplace_back(success, error.has_value());
        },
        popups));
    // The popup is already up before the first frame runs, so the player sees it during the whole
    // wait, including the second before the first fetch.
    EXPECT_EQ(popups->shows, 1);
    EXPECT_EQ(popups->type, UI::ConnectionType::InternetConnection);
    // Fetches seen 0.1 s before the end of each second: none at 0.9 s, one at 1.9 s, two at 2.9 s,
    // three at 3.9 s and still three at 4.9 s, which shows there is no fourth try.
    const int32_t expected[] = {0, 1, 2, 3, 3};
    for (int32_t second = 0; second < 5; ++second) {
        // Nine steps of 0.1 s and then one more make up a second. Checking between them keeps the
        // count away from the moment a fetch is due, where rounding of the summed time could
        // change the result.
        loop.RunFrames(9, 0.1);
        EXPECT_EQ(rig.controller->fetches, expected[second]) << "before " << second + 1 << " s";
        loop.RunFrames(1, 0.1);
    }
    EXPECT_EQ(popups->closes, 1);
    // Running out of tries is reported once, as a failure without an error object, because the
    // fetches themselves succeeded and merely brought the old state.
    EXPECT_EQ(reports, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

TEST_F(BracketOverlayTest, TheRefreshStopsAtTheExpectedState) {
    Testing::ViewModelRig rig;
    auto model = rig.Make(Testing::MakeProgress(BracketTournamentState::Round1, 10, 4));
    rig.controller->nextProgress = Testing::MakeProgress(BracketTournamentState::Round2, 10, 4);
    auto popups = std::make_shared<Testing::RecordingConnectingPopups>();
    // Stays empty until the callback runs, so a missing report is distinct from a reported
    // failure.
    std::optional<bool> reported;
    auto* runner = MakeWith<EngineTests::Recorder>("Runner");
    runner->StartCoroutine(GUIBracketTournamentEventPopupHelper::RefreshAndWaitForNewTournamentState(
        model, BracketTournamentState::Round2,
        [&reported](bool success, std::optional<Online::DetailedErrorResponse>) { reported = success; }, popups));
    // Four seconds would be enough for all three tries, so a single fetch proves that the wait
    // ended as soon as Round2 arrived. The model has taken over the new state as well.
    loop.RunFrames(40, 0.1);
    EXPECT_EQ(rig.controller->fetches, 1);
    EXPECT_EQ(reported, std::optional<bool>(true));
    EXPECT_EQ(model->CurrentTournamentState(), BracketTournamentState::Round2);
}

}  // namespace
}  // namespace Brask::Tezra::Competitive::Bracket
