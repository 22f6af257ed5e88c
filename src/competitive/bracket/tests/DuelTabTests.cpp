// The bracket tournament's duel tab: the opening flow chosen by what changed since the last visit,
// the faces, scores and labels in and out of the tournament, and buying a retry ticket.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "competitive/bracket/BracketTournamentDuelTab.h"
#include "competitive/bracket/tests/BracketTestSupport.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

using DuelTabTestsTab = BracketTournamentDuelTab;
using Style = DuelTabTestsTab::DuelTabOpeningStyle;
using State = BracketTournamentState;
using Message = GUIMessageBracketOverlayContent;
using Status = BracketTournamentPurchaseStatus;
using Runtime::TimeSpan;

// The two waited-for clips last half a second.
constexpr const char* kDuelController = R"({
  "clips": [{"name": "BTE_DuelTab_NewOpponent", "length": 0.5}, {"name": "BTE_DuelTab_RoundDebrief", "length": 0.5},
            {"name": "BTE_DuelTab_Idle", "length": 1.0, "loop": true}],
  "layers": [{"name": "Base", "defaultState": "Start", "states": [{"name": "Start"},
    {"name": "BTE_DuelTab_NewOpponent_Empty"}, {"name": "BTE_DuelTab_NewOpponent", "clip": "BTE_DuelTab_NewOpponent"},
    {"name": "BTE_DuelTab_RoundDebrief", "clip": "BTE_DuelTab_RoundDebrief"},
    {"name": "BTE_DuelTab_Idle", "clip": "BTE_DuelTab_Idle"}]}]
})";

// Records the message contexts it is shown and ends half a second later.
class RecordingMessageContent final : public GUIBracketOverlayContentBase {
public:
    // The context is stored before the wait, so a message counts as shown from its first step,
    // even if the flow is cut off in the half second after it. A context of another type would be
    // stored as null, because the cast yields null for it.
    Engine::Routine Show(std::shared_ptr<IOverlayContext> context) override {
        shown.push_back(std::dynamic_pointer_cast<Message::MessageOverlayContext>(context));
        co_yield Engine::WaitForSeconds(0.5F);
    }
    std::vector<std::shared_ptr<Message::MessageOverlayContext>> shown;
};

// Only gems are stored. The other balances read as 0 and drop what is written to them, so a test
// can't use this wallet to see a change in them.
class FakeWallet final : public Player::IWallet {
public:
    int32_t GetGems() const override { return gems; }
    void SetGems(int32_t value) override { gems = value; }
    int32_t GetPaidGems() const override { return 0; }
    void SetPaidGems(int32_t) override {}
    int32_t GetSecondaryCurrency() const override { return 0; }
    void SetSecondaryCurrency(int32_t) override {}
    int32_t GetFreeBirdTokens() const override { return 0; }
    void SetFreeBirdTokens(int32_t) override {}
    int32_t GetTOFExpressTickets() const override { return 0; }
    void SetTOFExpressTickets(int32_t) override {}
    int32_t GetTOFEntryTickets() const override { return 0; }
    void SetTOFEntryTickets(int32_t) override {}
    int32_t GetArenaTickets() const override { return 0; }
    void SetArenaTickets(int32_t) override {}
    int32_t gems = 0;
};

// MakeTab replaces the tab, its widgets, the model and the context, while the rig, the
// coordinator, the layer, the wallet and the recorded counts last for the whole test. A test that
// loops over cases must therefore reset the counts it compares before it builds the next tab.
class DuelTabTest : public EngineTests::EngineTest {
protected:
    // The object is made first and parented afterwards, so names needn't be unique: both avatars
    // have children called "Photo" and "Name".
    Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* child = Make(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child;
    }

    // Builds an avatar with real child objects for its effects, because the tests read the active
    // flags of the cross, the shine and the glow directly from these fields.
    BracketTournamentAvatar* MakeAvatar(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* root = Child(parent, name);
        auto* photo = Child(root, "Photo")->AddComponent<Profile::GUIPhotoOrAvatarWidget>();
        Profile::GUIPhotoOrAvatarWidget::Services photoServices;
        // Picture requests are swallowed, so no photo ever arrives and the widget has only the
        // avatar id 1 to work with.
        photoServices.RequestPicture = [](const std::string&) {};
        photoServices.AvatarIdForPlayer = [](const std::string&) { return 1; };
        photo->SetServices(std::move(photoServices));
        auto* avatar = root->AddComponent<BracketTournamentAvatar>();
        avatar->m_avatar = photo;
        avatar->m_nameLabel = Child(root, "Name")->AddComponent<Engine::Widgets::Label>();
        avatar->m_scoreLabel = Child(root, "Score")->AddComponent<Engine::Widgets::Label>();
        avatar->m_unknownAvatar = Child(root, "Unknown");
        avatar->m_defeatCross = Child(root, "Cross");
        avatar->m_shineEffect = Child(root, "Shine");
        avatar->m_glowEffect = Child(root, "Glow");
        avatar->m_glimmersEffect = Child(root, "Glimmers");
        BracketTournamentAvatar::Services services;
        // Read at each call through the fixture, so the id a case puts in the rig before MakeTab
        // decides which side counts as the local player.
        services.LocalPlayerId = [this] { return rig.localId; };
        services.LocalSocialId = [] { return std::string(); };
        services.AvatarIdForPlayer = [](const std::string&) { return 1; };
        services.ShowProfile = [](const std::string&, Engine::Transform*) {
            return std::make_shared<UI::FinishedOperation>();
        };
        avatar->SetServices(std::move(services));
        return avatar;
    }

    // Builds the play button with one face object per mode. Tests tell the modes apart with
    // CurrentMode, where PayMode stands for a run that must be waited or paid for.
    GUIPlayPayButton* MakeButton(Engine::GameObject* parent) {
        Engine::GameObject* root = Child(parent, "Play");
        auto* button = root->AddComponent<GUIPlayPayButton>();
        button->m_playButton = Child(root, "Button")->AddComponent<UI::GUI::AnimatedButton>();
        Engine::GameObject* price = Child(root, "Price");
        price->AddComponent<Engine::Widgets::Label>();
        button->m_priceLabel = price->AddComponent<Shops::UI::GUIPriceLabel>();
        button->m_timerLabel = Child(root, "Timer")->AddComponent<Engine::Widgets::Label>();
        button->m_buttonModes = {{GUIPlayPayButton::ButtonModeType::PlayMode, {Child(root, "PlayFace")}},
                                 {GUIPlayPayButton::ButtonModeType::PayMode, {Child(root, "PayFace")}}};
        GUIPlayPayButton::Services services;
        services.PlayerInfo = []() -> Profile::IGUIPlayerInfo* { return nullptr; };
        // The button reads the same clock from which the purchase test computes NextAvailableRun,
        // so the run lies exactly ten minutes ahead when the button first looks.
        services.DeviceNow = [this] { return rig.now; };
        // The key in angle brackets stands in for the translated text, so an expected string names
        // the key it came from.
        services.Text = [](const std::string& key) { return "<" + key + ">"; };
        button->SetServices(std::move(services));
        return button;
    }

    // Builds the tab's widgets, the popup's overlay and the context over `progress`.
    void MakeTab(BracketTournamentEventViewModel::Progress progress, bool returning, bool popupOpening = false) {
        // A test may build several tabs. Without this the earlier one would stay in the scene next
        // to the new one and go on using the same coordinator and counters.
        if (root) Engine::Object::Destroy(root);
        root = Make("DuelTab");
        tab = root->AddComponent<DuelTabTestsTab>();
        Engine::GameObject* content = Child(root, "Root");
        // The content hangs under a child and not directly under the object that carries the tab,
        // so a test can check what Hide and Show do to the content's own active flag.
        tab->m_duelTabRoot = content;
        tab->m_playerAvatar = MakeAvatar(content, "Player");
        tab->m_opponentAvatar = MakeAvatar(content, "Opponent");
        tab->m_playButton = MakeButton(content);
        tab->m_nextroundPrizeLabel = Child(content, "Prize")->AddComponent<Engine::Widgets::Label>();
        tab->m_rewardParent = Child(content, "Reward");
        // Stands for reward art left from before. If the tab added its container without clearing
        // the parent, there would be two children where the score test expects one.
        Child(tab->m_rewardParent.Get(), "OldReward");
        tab->m_youreOutLabel = Child(content, "Out")->AddComponent<Engine::Widgets::Label>();
        // Starts hidden, like the collect label below, so finding either active later proves that
        // the tab switched it on.
        tab->m_youreOutLabel->GameObject()->SetActive(false);
        tab->m_collectPrizesLaterLabel = Child(content, "Collect")->AddComponent<Engine::Widgets::Label>();
        tab->m_collectPrizesLaterLabel->GameObject()->SetActive(false);
        animator = Child(content, "Animator")->AddComponent<Engine::Animator>();
        // The layer begins in "Start", which has no clip and is in no expected list. Whatever
        // state a test finds instead was therefore entered by the tab.
        animator->SetController(Engine::RuntimeAnimatorController::Parse(kDuelController, "duel"));
        tab->m_animator = animator;

        Engine::GameObject* overlayObject = Child(root, "Overlay");
        auto* overlay = overlayObject->AddComponent<GUIBracketTournamentOverlay>();
        messages = Child(overlayObject, "Message")->AddComponent<RecordingMessageContent>();
        // Registered under the Message type, so a message the flow shows through the overlay ends
        // up in the recorder.
        overlay->m_bracketOverlay.push_back({BracketOverlayType::Message, messages});

        DuelTabTestsTab::Services services;
        // Two keys return a pattern with "{0}" so that the tests can see the number put into it: a
        // score of 250 becomes "Score #250" and round 1 becomes "Win round 1". Any other key comes
        // back in angle brackets.
        services.Text = [](const std::string& key) {
            if (key == "Clan-Event-Battle-Highscore") return std::string("Score {0}");
            if (key == "BracketTournament-RoundReward") return std::string("Win round {0}");
            return "<" + key + ">";
        };
        // The "#" marks numbers that passed through this service. Scores carry it and the round
        // number in "Win round 1" doesn't, so the tests also fix which of the two is formatted
        // here.
        services.Number = [](int32_t value) { return "#" + std::to_string(value); };
        services.Coordinator = coordinator;
        services.ConnectingPopups = connecting;
        // Counts the error and completes at once, so the flow under test never waits for somebody
        // to close a dialog.
        services.ShowError = [this](const Online::DetailedErrorResponse&) {
            ++errorsShown;
            return Runtime::CompletedTask();
        };
        // Plays a user who confirms immediately: the price is noted and the purchase starts inside
        // this very call. The operation passed in is dropped, so nothing in this fake finishes it.
        services.ShowSpendingConfirmation = [this](std::shared_ptr<UI::AsyncOperation>, int32_t price,
                                                   std::function<void()> purchase) {
            confirmedPrices.push_back(price);
            purchase();
        };
        services.OpenGemShop = [this](Shop::IAPScreenEntryPointType entryPoint) {
            gemShopEntries.push_back(static_cast<int32_t>(entryPoint));
            return Runtime::CompletedTask();
        };
        // The routine runs on an object outside the tab's root, so destroying the tab doesn't
        // destroy its runner.
        services.RunShared = [this](Engine::Routine routine) {
            ++sharedRoutines;
            return sharedRunner->StartCoroutine(std::move(routine));
        };
        services.Wallet = [this]() -> std::shared_ptr<Player::IWallet> { return wallet; };
        services.UpdateGemsVisually = [this](int32_t gems) { gemBar.push_back(gems); };
        services.PostSound = [this](const std::string& name) { sounds.push_back(name); };
        // Keeps only the type and the quantity. The quantity is what CreateRewardContainer records
        // afterwards as the amount.
        services.ToReward = [](const GameServer::Common::Models::Rewards::Reward& reward) -> Rewards::RewardPtr {
            return std::make_shared<Testing::PlainReward>(reward.Type, reward.Quantity);
        };
        // Makes a real object under the given parent, not just a record, so the child count of the
        // reward parent can be checked.
        services.CreateRewardContainer = [this](const Rewards::RewardPtr& reward,
                                                Engine::Transform* parent) -> Engine::GameObject* {
            containerAmounts.push_back(reward->Amount());
            Engine::GameObject* made = Make("Container");
            made->Transform()->SetParent(parent, false);
            return made;
        };
        // The services and the end action must be in place before Show at the end of this method,
        // since Show may start the opening flow, which uses both.
        tab->SetServices(std::move(services));
        tab->SetTabStartUpEndedAction([this] { ++startUpsEnded; });

        model = rig.Make(std::move(progress), returning);
        context = std::make_shared<BracketTournamentTabsContext>();
        context->viewModel = model;
        context->interactionLayer = layer;
        context->overlay = overlay;
        // When true, Show only prepares the tab and the flow waits for TriggerOpeningFlow. When
        // false, Show starts the flow itself.
        context->isPopupOpening = popupOpening;
        // Comes last because the flow can begin, and with the NoChange style also end, inside this
        // call. Tests rely on that when they check the lock or the end count right after MakeTab.
        tab->Show(context);
    }

    // Round 1 with the local player p10 (slot 10) against p11 (slot 11, 111 points).
    static BracketTournamentEventViewModel::Progress Round1(int32_t localScore) {
        auto progress = Testing::MakeProgress(State::Round1, 10, 4);
        // Only slot 10 is changed, so against the 111 points of slot 11 a caller picks the
        // standing by this number: 200 is ahead, 111 level and 50 behind.
        progress.BracketScores[10].Score = localScore;
        return progress;
    }

    // Records each animator state the tab passes through, frame by frame, for `seconds`.
    std::vector<std::string> RunAndTrackStates(double seconds) {
        // The list starts with the state already current before any frame runs, so a clip started
        // inside MakeTab is its first entry.
        std::vector<std::string> states{animator->GetCurrentStateName(0)};
        for (double t = 0; t < seconds; t += kFrame) {
            loop.RunFrames(1, kFrame);
            const std::string state = animator->GetCurrentStateName(0);
            // Only changes are added, so a clip that lasts many frames appears once. The state is
            // read once after each frame, so one entered and left within the same frame goes
            // unnoticed.
            if (state != states.back()) states.push_back(state);
        }
        return states;
    }

    // Reads the object's own flag and not that of its parents, so it tells whether this very
    // object was switched on or off.
    bool Active(Engine::GameObject* object) const { return object->ActiveSelf(); }
    bool Active(Engine::Component* component) const { return component->GameObject()->ActiveSelf(); }

    // Survives every MakeTab of a test. The last seen match state lives in its event data: a test
    // sets it before building the tab, and the flow writes it back at the end, which the next tab
    // then finds.
    Testing::ViewModelRig rig;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // The tab gets this layer through its context, and the purchase tests push the same one, so
    // its CurrentOperation shows whether a button press has ended.
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("BracketTabs");
    std::shared_ptr<Testing::RecordingConnectingPopups> connecting =
        std::make_shared<Testing::RecordingConnectingPopups>();
    std::shared_ptr<FakeWallet> wallet = std::make_shared<FakeWallet>();
    EngineTests::Recorder* sharedRunner = MakeWith<EngineTests::Recorder>("SharedRunner");
    // Null means that no tab exists. MakeTab destroys whatever this points to, so a test that
    // destroys the root itself must set it back to null.
    Engine::GameObject* root = nullptr;
    DuelTabTestsTab* tab = nullptr;
    Engine::Animator* animator = nullptr;
    RecordingMessageContent* messages = nullptr;
    std::shared_ptr<BracketTournamentEventViewModel> model;
    std::shared_ptr<BracketTournamentTabsContext> context;
    int32_t startUpsEnded = 0, errorsShown = 0, sharedRoutines = 0;
    std::vector<int32_t> confirmedPrices, gemShopEntries, gemBar, containerAmounts;
    std::vector<std::string> sounds;
};

// Each case pairs what the player saw last with the current score and checks the whole flow: the
// chosen style, the clips in order, the message, and the unlocked UI with its button at the end.
TEST_F(DuelTabTest, TheOpeningFlowTellsWhatChangedSinceTheLastVisit) {
    using Seen = Events::BracketRoundMatchState;
    struct Case {
        const char* name;
        // Empty means that nothing has been seen yet. A state from round 0 counts the same way in
        // round 1, so both introduce the opponent.
        std::optional<Seen> seen;
        bool returning;
        int32_t localScore;
        Style style;
        const char* animation;  // waited for before idle; null for none
        const char* display;
        const char* top;
        const char* down;
        Message::EffectType effect;
        bool message;
    };
    // The score is compared with the opponent's 111. Having seen nothing outweighs coming back
    // from a run, as the first case shows. A level score of 111 counts as not caught up. Being
    // ahead with 200 changes nothing unless the player returns from a run.
    const Case cases[] = {
        {"first visit", std::nullopt, true, 200, Style::IntroduceOpponent, "BTE_DuelTab_NewOpponent", "", "", "",
         Message::EffectType::None, false},
        {"seen only an earlier round", Seen{0, BracketMatchState::Win}, false, 50, Style::IntroduceOpponent,
         "BTE_DuelTab_NewOpponent", "", "", "", Message::EffectType::None, false},
        {"now ahead", Seen{1, BracketMatchState::Lose}, true, 200, Style::ShowWinning, "BTE_DuelTab_RoundDebrief",
         "<Brackets-Duel2>", "", "", Message::EffectType::Winning, true},
        {"still ahead", Seen{1, BracketMatchState::Win}, true, 200, Style::ShowStillWinning, "BTE_DuelTab_RoundDebrief",
         "<Brackets-Duel3>", "", "", Message::EffectType::Winning, true},
        {"level", Seen{1, BracketMatchState::Lose}, true, 111, Style::NotCaughtUp, "BTE_DuelTab_RoundDebrief", "",
         "<Out-Of-Birds-Popup-Title2>", "<Brackets-Duel1>", Message::EffectType::Losing, true},
        {"behind", Seen{1, BracketMatchState::Lose}, true, 50, Style::NotCaughtUp, "BTE_DuelTab_RoundDebrief", "",
         "<Out-Of-Birds-Popup-Title2>", "<Brackets-Duel1>", Message::EffectType::Losing, true},
        {"not back from a run", Seen{1, BracketMatchState::Win}, false, 200, Style::NoChange, nullptr, "", "", "",
         Message::EffectType::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be set before MakeTab, because the style is chosen when the tab is shown and the
        // flow overwrites this value when it ends.
        rig.eventData->LastSeenMatchState() = c.seen;
        startUpsEnded = 0;
        MakeTab(Round1(c.localScore), c.returning);
        EXPECT_EQ(tab->OpeningStyle(), c.style);
        // A case without a clip has nothing to wait for. Its flow is already over when MakeTab
        // returns, so the lock and the hidden button can't be observed there.
        if (c.animation) {
            EXPECT_TRUE(coordinator->IsInteractionLocked()) << "locked from the start of the flow";
            EXPECT_FALSE(Active(tab->m_playButton.Get())) << "the button waits for the end of the flow";
        }

        // The clip and the message take half a second each. Even one after the other they need 1.0
        // s, so 1.5 s leaves room for the flow to end and the idle state to begin.
        const std::vector<std::string> states = RunAndTrackStates(1.5);
        std::vector<std::string> expected = {"BTE_DuelTab_Idle"};
        // Put in front of idle, so the order is checked too: "now ahead" must pass through the
        // debrief and then idle, with nothing between them.
        if (c.animation) expected.insert(expected.begin(), c.animation);
        EXPECT_EQ(states, expected);
        // Asserted rather than expected because the next block reads the first entry. The recorder
        // is new with every MakeTab, so no message of an earlier case is counted.
        ASSERT_EQ(messages->shown.size(), c.message ? 1U : 0U);
        if (c.message) {
            const auto& shown = *messages->shown[0];
            EXPECT_EQ(shown.DisplayText, c.display);
            EXPECT_EQ(shown.TopText, c.top);
            EXPECT_EQ(shown.DownText, c.down);
            EXPECT_EQ(shown.Effect, c.effect);
        }

        EXPECT_FALSE(coordinator->IsInteractionLocked());
        EXPECT_FALSE(tab->IsOpeningFlowRunning());
        EXPECT_EQ(startUpsEnded, 1);
        EXPECT_TRUE(Active(tab->m_playButton.Get()));
        EXPECT_EQ(tab->m_playButton->CurrentMode(), GUIPlayPayButton::ButtonModeType::PlayMode);
        EXPECT_EQ(sounds.back(), "Misc/WhooshMid");
        // The third part of the tuple is the match state as the model sees it now. Comparing with
        // it and not with the case's own value proves that the flow stored the new state.
        const BracketMatchState now = std::get<2>(*model->LatestPlayerMatch);
        EXPECT_EQ(rig.eventData->LastSeenMatchState(), (Seen{1, now})) << "the updates are marked as seen";
    }
}

// Follows one tab through a held start, its trigger, repeated starts, and a refresh while hidden
// that makes it ready to run again.
TEST_F(DuelTabTest, WhileThePopupOpensTheFlowWaitsForItsTriggerAndRunsOncePerBuild) {
    MakeTab(Round1(200), false, true);
    EXPECT_EQ(animator->GetCurrentStateName(0), "BTE_DuelTab_NewOpponent_Empty") << "the new face waits hidden";
    EXPECT_FALSE(coordinator->IsInteractionLocked());
    // Opening the tab alone doesn't count as a visit. The state is stored only when the flow runs,
    // so a popup closed before its trigger would still introduce the opponent next time.
    EXPECT_FALSE(rig.eventData->LastSeenMatchState().has_value());
    // Time alone must not start the flow: as many frames as complete it further down leave the end
    // count at 0 here.
    loop.RunFrames(50, kFrame);
    EXPECT_EQ(startUpsEnded, 0);

    tab->TriggerOpeningFlow();
    EXPECT_TRUE(coordinator->IsInteractionLocked());
    loop.RunFrames(50, kFrame);
    EXPECT_FALSE(coordinator->IsInteractionLocked());
    EXPECT_EQ(startUpsEnded, 1);

    tab->TriggerOpeningFlow();
    tab->Show(context);
    EXPECT_FALSE(coordinator->IsInteractionLocked()) << "neither a second trigger nor a second show replays it";
    EXPECT_EQ(startUpsEnded, 1);

    // Refresh comes while the tab is hidden and makes the next Show build the content anew, which
    // allows another flow. The popup flag is cleared first because otherwise that Show would again
    // wait for a trigger.
    tab->Hide(false);
    EXPECT_FALSE(tab->m_duelTabRoot->ActiveSelf());
    tab->Refresh();
    context->isPopupOpening = false;
    tab->Show(context);
    EXPECT_TRUE(tab->m_duelTabRoot->ActiveSelf());
    EXPECT_EQ(tab->OpeningStyle(), Style::NoChange) << "rebuilt: the opponent has been seen now";
    // No frame runs between Show and this check. Round 1 is stored as seen and the player isn't
    // returning, so the flow has nothing to play and ends inside Show, raising the count from 1 to
    // 2.
    EXPECT_EQ(startUpsEnded, 2);
}

TEST_F(DuelTabTest, EveryExitOfTheFlowUnlocksTheUI) {
    {
        SCOPED_TRACE("a style outside the list");
        // The held start keeps the regular flow from running, so the routine started by hand below
        // is the only one that can lock, log or count.
        MakeTab(Round1(200), false, true);
        TestSupport::ExpectLoggedErrors expected("The duel-tab opening style '9' isn't handled by the opening flow");
        // The cast makes a value that no style has. The flow gets through it without waiting,
        // which is why the checks follow with no frame in between.
        tab->StartCoroutine(tab->StartOpeningFlow(static_cast<Style>(9)));
        EXPECT_EQ(expected.Count(), 1U);
        EXPECT_FALSE(coordinator->IsInteractionLocked());
        EXPECT_EQ(startUpsEnded, 1);
        EXPECT_TRUE(Active(tab->m_playButton.Get()));
    }
    {
        SCOPED_TRACE("the tab goes during the flow");
        // The first block left the count at 1, and this one must see its own single end.
        startUpsEnded = 0;
        MakeTab(Round1(200), false);
        loop.RunFrames(5, kFrame);
        // The test means something only if the flow is still in its clip here, so it stops at once
        // if the lock is already gone.
        ASSERT_TRUE(coordinator->IsInteractionLocked());
        Engine::Object::Destroy(root);
        root = nullptr;
        // These frames let the destruction take effect. The end action must still be called
        // although the tab is gone, and it can be, since it captures the fixture and not the tab.
        loop.RunFrames(2, kFrame);
        EXPECT_FALSE(coordinator->IsInteractionLocked());
        EXPECT_EQ(startUpsEnded, 1);
    }
}

// Compares both faces for each standing. The leader shines and the one behind is dizzy, while a
// level score gives neither effect to either side.
TEST_F(DuelTabTest, ScoresFacesAndTheNextRoundReward) {
    struct Case {
        const char* name;
        std::string localId;
        int32_t localScore;
        const char* playerScore;
        bool playerShines, opponentShines, playerDizzy, opponentDizzy;
    };
    // p11 (slot 11) scores 111; as p11 the local player is side B.
    const Case cases[] = {
        {"ahead", "p10", 250, "Score #250", true, false, false, true},
        {"no score yet", "p10", 0, "<Brackets-No-Score>", false, true, true, false},
        {"level", "p10", 111, "Score #111", false, false, false, false},
        {"as side B", "p11", 250, "Score #111", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.localId = c.localId;
        // Round 1 already seen and no return from a run give the NoChange style, so the faces have
        // their final look right after MakeTab without playing a clip.
        rig.eventData->LastSeenMatchState() = Events::BracketRoundMatchState{1, BracketMatchState::Draw};
        containerAmounts.clear();
        // The score goes to slot 10 whoever is local. In "as side B" p10 therefore has the 250,
        // and the local p11 shows its own 111 and is the dizzy one.
        MakeTab(Round1(c.localScore), false);
        BracketTournamentAvatar* player = tab->m_playerAvatar.Get();
        BracketTournamentAvatar* opponent = tab->m_opponentAvatar.Get();
        ASSERT_TRUE(player->Player().has_value());
        EXPECT_EQ(player->Player()->PlayerId, c.localId);
        // A score of 0 reads as the "no score" text and not as "Score #0", yet it still counts as
        // behind 111.
        EXPECT_EQ(player->m_scoreLabel->Text(), c.playerScore);
        EXPECT_EQ(opponent->Player()->PlayerId, c.localId == "p10" ? "p11" : "p10");
        EXPECT_EQ(Active(player->m_shineEffect.Get()), c.playerShines);
        EXPECT_EQ(Active(opponent->m_shineEffect.Get()), c.opponentShines);
        EXPECT_EQ(player->IsDizzyStarsActive(), c.playerDizzy);
        EXPECT_EQ(opponent->IsDizzyStarsActive(), c.opponentDizzy);
        EXPECT_TRUE(Active(player->m_glowEffect.Get()));
        EXPECT_FALSE(Active(player->m_defeatCross.Get()));
        EXPECT_EQ(tab->m_nextroundPrizeLabel->Text(), "Win round 1");
        EXPECT_EQ(containerAmounts, std::vector<int32_t>{20}) << "the reward for winning round 1";
        // The old reward may stay a child until the frame ends, so the count is taken one frame
        // later. One child then means the new container came in and "OldReward" left.
        loop.RunFrames(1, kFrame);
        ASSERT_EQ(tab->m_rewardParent->Transform()->ChildCount(), 1) << "the old reward art is gone";
        EXPECT_FALSE(Active(tab->m_youreOutLabel.Get()));
    }
}

// Once the player is out or the tournament is over, the tab shows the result in place of a way to
// play: no button, no next prize, and a label about the rewards.
TEST_F(DuelTabTest, OutOfTheTournamentTheFinalFacesReplaceTheButton) {
    struct Case {
        const char* name;
        BracketTournamentEventViewModel::Progress progress;
        bool claimed;
        bool playerCrossed, opponentCrossed, outShown;
        const char* collect;
    };
    // The two differ only in the last argument: with 4 the local player has won the tournament,
    // with 3 the final is lost.
    auto graceWon = Testing::MakeProgress(State::GracePeriod, 10, 4);
    auto graceLost = Testing::MakeProgress(State::GracePeriod, 10, 3);
    const Case cases[] = {
        {"eliminated in round 1", Testing::MakeProgress(State::Round2, 10, 0), false, true, false, true,
         "<Brackets-Tournament-DuelTabClaim>"},
        {"lost the final", graceLost, false, true, false, true, "<Brackets-Tournament-DuelTabClaim>"},
        {"won the tournament, claimed", graceWon, true, false, true, false, "<Bracket-Tournament-DuelTabClaimed>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is const, so the claimed flag is set on a copy.
        auto progress = c.progress;
        progress.HasClaimedRewards = c.claimed;
        containerAmounts.clear();
        MakeTab(progress, true);
        loop.RunFrames(60, kFrame);
        // No last seen state is set for this test and the player is returning, which in round 1
        // would introduce the opponent. Being out takes precedence, so nothing is played.
        EXPECT_EQ(tab->OpeningStyle(), Style::NoChange);
        EXPECT_FALSE(coordinator->IsInteractionLocked());
        EXPECT_FALSE(Active(tab->m_playButton.Get())) << "no button once out";
        BracketTournamentAvatar* player = tab->m_playerAvatar.Get();
        BracketTournamentAvatar* opponent = tab->m_opponentAvatar.Get();
        EXPECT_EQ(Active(player->m_defeatCross.Get()), c.playerCrossed);
        EXPECT_EQ(player->IsDizzyStarsActive(), c.playerCrossed);
        // Here the cross and the shine exclude each other on each face, so the expected shine is
        // simply the opposite of the cross.
        EXPECT_EQ(Active(player->m_shineEffect.Get()), !c.playerCrossed);
        EXPECT_EQ(Active(opponent->m_defeatCross.Get()), c.opponentCrossed);
        EXPECT_EQ(Active(opponent->m_shineEffect.Get()), !c.opponentCrossed);
        EXPECT_EQ(Active(tab->m_youreOutLabel.Get()), c.outShown);
        // Unlike the label for being out, which the winner doesn't get, this one is shown in every
        // case. Only its text depends on whether the rewards have been claimed.
        EXPECT_TRUE(Active(tab->m_collectPrizesLaterLabel.Get()));
        EXPECT_EQ(tab->m_collectPrizesLaterLabel->Text(), c.collect);
        EXPECT_FALSE(Active(tab->m_nextroundPrizeLabel.Get()));
        EXPECT_FALSE(tab->m_rewardParent->ActiveSelf());
        // The reward isn't merely hidden: no container is even created when there is no next round
        // to win.
        EXPECT_TRUE(containerAmounts.empty());
    }
}

// Clicks the pay button and follows the press through the confirmation, the purchase and, if that
// succeeds, the delayed run. The controller's canned result alone decides the path.
TEST_F(DuelTabTest, BuyingARetryTicketFollowsThePurchaseResult) {
    struct Case {
        const char* name;
        Status status;
        bool withError;
        bool gemBarSet, runStarted, gemShop, errorShown;
    };
    const Case cases[] = {
        {"bought", Status::Success, false, true, true, false, false},
        {"too few gems", Status::CannotAfford, false, false, false, true, false},
        {"refused with the server's error", Status::ServerForbidden, true, false, false, false, true},
        {"refused quietly", Status::UnexpectedPurchaseFailure, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.eventData->LastSeenMatchState() = Events::BracketRoundMatchState{1, BracketMatchState::Lose};
        auto waiting = Round1(50);
        // A next run in the future is what puts the button into PayMode with a countdown.
        waiting.NextAvailableRun = rig.now + TimeSpan::FromMinutes(10);
        rig.controller->purchaseResult = {c.status, std::nullopt};
        if (c.withError) rig.controller->purchaseResult.second = Online::DetailedErrorResponse{};
        // After a purchase the server answers the run as free.
        rig.controller->nextProgress = Round1(50);
        rig.controller->runs = 0;
        // With 75 gems the price of 25 is affordable in every case, so the gem shop opens because
        // of the CannotAfford status and not because of this balance.
        wallet->gems = 75;
        gemBar.clear();
        gemShopEntries.clear();
        confirmedPrices.clear();
        errorsShown = 0;
        connecting->shows = connecting->closes = 0;
        MakeTab(waiting, false);
        loop.RunFrames(5, kFrame);
        GUIPlayPayButton* button = tab->m_playButton.Get();
        ASSERT_EQ(button->CurrentMode(), GUIPlayPayButton::ButtonModeType::PayMode);
        EXPECT_TRUE(button->IsCountingDown());

        // The press needs its layer on the coordinator, and the layer's operation is read at the
        // end. It is popped after each case since the coordinator is shared by all of them.
        coordinator->PushLayer(layer);
        button->PlayButton()->PerformClick();
        loop.RunFrames(5, kFrame);
        EXPECT_EQ(confirmedPrices, std::vector<int32_t>{25});
        // The bar is given the wallet's own figure. Nothing lowers the fake's 75, so a tab that
        // subtracted the price itself would show 50 and fail here.
        EXPECT_EQ(gemBar, c.gemBarSet ? std::vector<int32_t>{75} : std::vector<int32_t>{});
        EXPECT_EQ(rig.controller->runs, 0) << "the run waits 0.3 s";
        loop.RunFrames(40, kFrame);
        EXPECT_EQ(rig.controller->runs, c.runStarted ? 1 : 0);
        EXPECT_EQ(gemShopEntries, c.gemShop ? std::vector<int32_t>{20} : std::vector<int32_t>{});
        EXPECT_EQ(errorsShown, c.errorShown ? 1 : 0);
        EXPECT_EQ(connecting->shows, connecting->closes) << "every connecting popup closes";
        // A successful purchase shows the popup twice, once for buying and once for starting the
        // run. Every refusal stops after the first.
        EXPECT_EQ(connecting->shows, c.runStarted ? 2 : 1);
        EXPECT_EQ(connecting->type, UI::ConnectionType::InternetConnection);
        EXPECT_TRUE(layer->CurrentOperation->HasFinished()) << "the press ends on every path";
        // Only a purchase brings in the new progress without a waiting time, which turns the
        // button to PlayMode. After a refusal the old progress stays and the player can still pay.
        EXPECT_EQ(button->CurrentMode(), c.runStarted ? GUIPlayPayButton::ButtonModeType::PlayMode
                                                      : GUIPlayPayButton::ButtonModeType::PayMode);
        coordinator->PopLayer(layer.get());
    }
}

// Here the run is free, so the click goes straight to the run with no confirmation or purchase
// before it. A refusal must leave the button ready for another try.
TEST_F(DuelTabTest, ARunTheServerRefusesShowsItsErrorAndTheTabStays) {
    struct Case {
        const char* name;
        bool withError;
    };
    for (const Case c : {Case{"refused with the server's error", true}, Case{"refused quietly", false}}) {
        SCOPED_TRACE(c.name);
        // Keeps the opening flow empty, so the button is already usable when it is clicked a few
        // frames later.
        rig.eventData->LastSeenMatchState() = Events::BracketRoundMatchState{1, BracketMatchState::Lose};
        rig.controller->runResult = {false, std::nullopt};
        if (c.withError) rig.controller->runResult.second = Online::DetailedErrorResponse{};
        rig.controller->runs = 0;
        errorsShown = 0;
        connecting->shows = connecting->closes = 0;
        MakeTab(Round1(50), false);
        loop.RunFrames(5, kFrame);
        GUIPlayPayButton* button = tab->m_playButton.Get();
        ASSERT_EQ(button->CurrentMode(), GUIPlayPayButton::ButtonModeType::PlayMode);

        coordinator->PushLayer(layer);
        button->PlayButton()->PerformClick();
        loop.RunFrames(5, kFrame);
        // Five frames are enough here, while after a purchase the same five frames still show no
        // run. The 0.3 s delay belongs to the purchase path only.
        EXPECT_EQ(rig.controller->runs, 1);
        EXPECT_EQ(errorsShown, c.withError ? 1 : 0);
        // One popup for the run alone, closed again even though the server refused.
        EXPECT_EQ(connecting->shows, 1);
        EXPECT_EQ(connecting->closes, 1);
        EXPECT_TRUE(layer->CurrentOperation->HasFinished());
        EXPECT_TRUE(Active(button));
        EXPECT_EQ(button->CurrentMode(), GUIPlayPayButton::ButtonModeType::PlayMode);
        coordinator->PopLayer(layer.get());
    }
}

}  // namespace
}  // namespace Brask::Tezra::Competitive::Bracket
