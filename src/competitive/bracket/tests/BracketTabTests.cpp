// The bracket tab and its tree, built by hand with the tabs popup's context: the tree around the
// local player, the overlay flow for an unseen completed match, the reward claim of the grace
// period, and the UI lock released on every way out of the flow.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/bracket/BracketTournamentBracketTab.h"
#include "competitive/bracket/GUIBracketTree.h"
#include "competitive/bracket/tests/BracketTestSupport.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

using BracketTabTestsTab = BracketTournamentBracketTab;
using OverlayContext = GUIBracketOverlayContentBase::IOverlayContext;

// Every trail lasts half a second.
constexpr const char* kTrailController = R"({
  "clips": [{"name": "BracketsProgressVFX_01", "length": 0.5}, {"name": "BracketsProgressVFX_02", "length": 0.5},
            {"name": "BracketsProgressVFX_03", "length": 0.5}, {"name": "BracketsProgressVFX_04", "length": 0.5},
            {"name": "BracketsProgressDefeat_01", "length": 0.5}, {"name": "BracketsProgressDefeat_02", "length": 0.5},
            {"name": "BracketsProgressDefeat_03", "length": 0.5}, {"name": "BracketsProgressDefeat_04", "length": 0.5}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"},
    {"name": "BracketsProgressVFX_01", "clip": "BracketsProgressVFX_01"},
    {"name": "BracketsProgressVFX_02", "clip": "BracketsProgressVFX_02"},
    {"name": "BracketsProgressVFX_03", "clip": "BracketsProgressVFX_03"},
    {"name": "BracketsProgressVFX_04", "clip": "BracketsProgressVFX_04"},
    {"name": "BracketsProgressDefeat_01", "clip": "BracketsProgressDefeat_01"},
    {"name": "BracketsProgressDefeat_02", "clip": "BracketsProgressDefeat_02"},
    {"name": "BracketsProgressDefeat_03", "clip": "BracketsProgressDefeat_03"},
    {"name": "BracketsProgressDefeat_04", "clip": "BracketsProgressDefeat_04"}]}]
})";

// Records what it was shown, with whether the UI was locked then, and lasts ten frames.
class RecordingOverlayContent final : public GUIBracketOverlayContentBase {
public:
    // The context and the lock state are recorded before the first yield, so they describe the
    // moment the overlay starts. The ten yields keep it up long enough for a test to look at the
    // tree while the flow waits.
    Engine::Routine Show(std::shared_ptr<IOverlayContext> context) override {
        shown->push_back(context);
        lockedWhileShown->push_back(coordinator->IsInteractionLocked());
        for (int32_t i = 0; i < 10; ++i) co_yield nullptr;
    }

    // These point into the fixture, and Build gives the three contents the same two vectors, so
    // the order of entries is the order in which overlays played across all types. Build sets them
    // before it activates the overlay.
    std::vector<std::shared_ptr<IOverlayContext>>* shown = nullptr;
    std::vector<bool>* lockedWhileShown = nullptr;
    UI::UICoordinator* coordinator = nullptr;
};

// One slot of the tree with the parts the tab changes.
struct Slot {
    BracketTournamentAvatarInBracket* avatar = nullptr;
    Engine::GameObject* unknown = nullptr;
    Engine::GameObject* cross = nullptr;
    Engine::GameObject* shine = nullptr;
    Engine::GameObject* glow = nullptr;
    Engine::Widgets::Sprite* face = nullptr;

    // Reads the tint of the sprite that MakeSlot registers with the darkener. The threshold
    // accepts any clear dimming and does not pin the exact colour.
    bool Darkened() const { return face->Color().r < 0.9F; }
    // Derived from the placeholder alone: a slot counts as filled once its unknown face is
    // switched off, whoever is in it. Tests that care who it is check Name as well.
    bool ShowsPlayer() const { return !unknown->ActiveSelf(); }
    std::string Name() const { return avatar->m_nameLabel->Text(); }
};

class BracketTabTest : public EngineTests::EngineTest {
protected:
    // Default member initialisers run before this body, so the coordinator and the connecting
    // popups that Build hands to the tab already exist, although they are declared further down.
    BracketTabTest() { Build(); }

    Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* child = Make(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child;
    }

    // Builds one slot with stubbed services, so that no slot depends on a real profile or avatar
    // source. The returned Slot only borrows its pointers; the objects belong to the scene.
    Slot MakeSlot(Engine::GameObject* parent, const std::string& name) {
        Slot slot;
        Engine::GameObject* root = Child(parent, name);
        auto* darkener = root->AddComponent<UI::Toolkit::UIWidgetsDarkener>();
        slot.face = Child(root, "Face")->AddComponent<Engine::Widgets::Sprite>();
        darkener->AddWidgets({slot.face});
        slot.avatar = root->AddComponent<BracketTournamentAvatarInBracket>();
        BracketTournamentAvatar::Services services;
        // Must match the player that Context puts into the progress, or no slot would be
        // recognised as the local player's.
        services.LocalPlayerId = [] { return std::string("p10"); };
        services.LocalSocialId = [] { return std::string(); };
        services.AvatarIdForPlayer = [](const std::string&) { return 0; };
        services.ShowProfile = [](const std::string&, Engine::Transform*) { return nullptr; };
        slot.avatar->SetServices(services);
        slot.avatar->m_nameLabel = Child(root, "Name")->AddComponent<Engine::Widgets::Label>();
        slot.avatar->m_scoreLabel = Child(root, "Score")->AddComponent<Engine::Widgets::Label>();
        slot.unknown = Child(root, "Unknown");
        slot.cross = Child(root, "Cross");
        slot.shine = Child(root, "Shine");
        slot.glow = Child(root, "Glow");
        slot.avatar->m_unknownAvatar = slot.unknown;
        slot.avatar->m_defeatCross = slot.cross;
        slot.avatar->m_shineEffect = slot.shine;
        slot.avatar->m_glowEffect = slot.glow;
        return slot;
    }

    // The tab with a 30-slot tree, the champion's slot, the reward bar and the trail animator, and
    // the popup's overlay over recording contents; all built inactive, as a loaded template is.
    void Build() {
        Engine::GameObject* root = Make("Tab");
        root->SetActive(false);
        tab = root->AddComponent<BracketTabTestsTab>();
        Engine::GameObject* treeObject = Child(root, "Tree");
        tree = treeObject->AddComponent<GUIBracketTree>();
        GUIBracketTree::Services treeServices;
        // The prefix makes it visible that a score went through this service: 126 has to appear as
        // "#126". The reward bar's own formatter below adds none, which gives "60/150".
        treeServices.Number = [](int32_t value) { return "#" + std::to_string(value); };
        tree->SetServices(treeServices);
        // One slot per player and round: 16 in round 1, 8 in round 2, 4 in round 3 and 2 in the
        // final make 30. The champion's slot is separate and not part of this list.
        for (int32_t k = 0; k < 30; ++k) {
            slots.push_back(MakeSlot(treeObject, "Slot" + std::to_string(k)));
            tree->m_playersSortedByMatch.emplace_back(slots.back().avatar);
        }
        champion = MakeSlot(treeObject, "Champion");
        tree->m_winnerAvatar = champion.avatar;
        tab->m_bracketTree = tree;

        Engine::GameObject* barObject = Child(root, "RewardBar");
        bar = barObject->AddComponent<GUIBracketRewardProgressBar>();
        BracketOverlayServices barServices;
        barServices.Number = [](int32_t value) { return std::to_string(value); };
        barServices.RewardFactory = Testing::PlainRewardFactory();
        // The icon is parented where the bar asks for it, so a test can count the anchor's
        // children and notice an icon left over from an earlier build.
        barServices.CreateRewardIcon = [this](const Rewards::RewardPtr&, Engine::Transform* parent) {
            Engine::GameObject* icon = Make("Icon");
            icon->Transform()->SetParent(parent, false);
            return icon;
        };
        bar->SetServices(barServices);
        bar->m_amount = Child(barObject, "Amount")->AddComponent<Engine::Widgets::Label>();
        Engine::GameObject* fill = Child(barObject, "Fill");
        barWidget = fill->AddComponent<Engine::Widgets::ProgressBar>();
        auto* animated = fill->AddComponent<UI::Components::AnimatedProgressBar>();
        animated->SetProgressBar(barWidget);
        bar->m_progressBar = animated;
        iconAnchor = Child(barObject, "Icon");
        bar->m_rewardIcon = iconAnchor;
        tab->m_rewardProgress = bar;

        animator = Child(root, "Trails")->AddComponent<Engine::Animator>();
        animator->SetController(Engine::RuntimeAnimatorController::Parse(kTrailController, "trails"));
        tab->m_animator = animator;

        BracketTabTestsTab::Services services;
        services.Coordinator = coordinator;
        services.ConnectingPopups = connecting;
        // The lambda only forwards to a member coroutine and is no coroutine itself, so the
        // routine does not depend on the lambda's captures staying alive.
        services.ShowError = [this](Online::DetailedErrorResponse error) { return ShowError(std::move(error)); };
        services.PostSound = [this](const std::string& name) { sounds.push_back(name); };
        tab->SetServices(services);
        tab->SetTabStartUpEndedAction([this] {
            ++startUpEnded;
            // The lock is sampled inside the callback, because a check made after the flow could
            // not tell whether the lock was released before or after the callback ran.
            lockedAtStartUpEnd = coordinator->IsInteractionLocked();
        });

        // The overlay gets a root of its own, not one under the tab, so hiding or destroying the
        // tab does not take the overlay's objects with it.
        Engine::GameObject* overlayObject = Make("Overlay");
        overlayObject->SetActive(false);
        overlay = overlayObject->AddComponent<GUIBracketTournamentOverlay>();
        for (BracketOverlayType type : {BracketOverlayType::EndRoundResult, BracketOverlayType::RewardBarProgression,
                                        BracketOverlayType::RewardFlow}) {
            auto* content = Child(overlayObject, ToString(type))->AddComponent<RecordingOverlayContent>();
            content->shown = &shown;
            content->lockedWhileShown = &lockedWhileShown;
            content->coordinator = coordinator.get();
            overlay->m_bracketOverlay.push_back({type, content});
        }
        // Activated only after its list of contents is complete, so nothing that runs on
        // activation sees a half-filled overlay.
        overlayObject->SetActive(true);
    }

    // The error is taken by value so that the coroutine's frame owns a copy, which stays valid
    // when the routine is resumed after the caller's argument is gone.
    Engine::Routine ShowError(Online::DetailedErrorResponse error) {
        errors.push_back(error.message);
        co_yield nullptr;
    }

    // p10 is the local player; it wins its first `localWins` rounds.
    std::shared_ptr<BracketTournamentTabsContext> Context(BracketTournamentState state, int32_t localWins,
                                                          std::optional<BracketTournamentState> lastSeen) {
        rig.eventData->LastSeenTournamentState() = lastSeen;
        // `localWins` may exceed the rounds played so far: with Round3 and 4 wins, only rounds 1
        // and 2 are finished and show results. The model is also kept in the fixture, so a test
        // can still change it after the context has been made.
        model = rig.Make(Testing::MakeProgress(state, 10, localWins));
        auto context = std::make_shared<BracketTournamentTabsContext>();
        context->viewModel = model;
        context->interactionLayer = std::make_shared<UI::UIInteractionLayer>("BracketTabs");
        context->overlay = overlay;
        return context;
    }

    // Reduces the recorded contexts to their types, so a test can compare the whole sequence at
    // once and an extra or missing overlay fails it.
    std::vector<BracketOverlayType> ShownTypes() const {
        std::vector<BracketOverlayType> types;
        for (const auto& context : shown) types.push_back(context->OverlayType());
        return types;
    }

    bool Playing(const char* state) const {
        // The test controller has no transitions, so a trail's state stays current after its clip
        // has ended. That is why tests may also ask for the trail once the flow is over.
        return animator->GetCurrentAnimatorStateInfo(0).shortNameHash == Engine::Animator::StringToHash(state);
    }

    // Runs frames until `done` holds, at most five seconds of them.
    template <class Done>
    bool RunUntil(Done done) {
        // The condition is checked before each frame, so no frame is run if it already holds, and
        // once more after the loop, so a condition met in the last frame still counts. It is
        // evaluated repeatedly and must have no side effects.
        for (int32_t i = 0; i < 250 && !done(); ++i) loop.RunFrames(1, kFrame);
        return done();
    }
    void RunFlowOut() {
        // A failed ASSERT returns from this helper only, so the calling test goes on with its own
        // checks. Call it after Show: with no flow running it returns at once without running a
        // frame.
        ASSERT_TRUE(RunUntil([this] { return !tab->IsOverlayFlowRunning(); }));
    }

    Testing::ViewModelRig rig;
    std::shared_ptr<BracketTournamentEventViewModel> model;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<Testing::RecordingConnectingPopups> connecting =
        std::make_shared<Testing::RecordingConnectingPopups>();
    BracketTabTestsTab* tab = nullptr;
    GUIBracketTree* tree = nullptr;
    // Indexed like the tree's own list, by round and then by match. MakeSlot's results are
    // appended, so the vector has to be emptied before Build runs a second time.
    std::vector<Slot> slots;
    Slot champion;
    GUIBracketRewardProgressBar* bar = nullptr;
    Engine::Widgets::ProgressBar* barWidget = nullptr;
    Engine::GameObject* iconAnchor = nullptr;
    Engine::Animator* animator = nullptr;
    GUIBracketTournamentOverlay* overlay = nullptr;
    std::vector<std::shared_ptr<OverlayContext>> shown;
    std::vector<bool> lockedWhileShown;
    std::vector<std::string> errors;
    std::vector<std::string> sounds;
    // A counter and not a flag, so that a start-up reported twice is noticed as well as one never
    // reported.
    int32_t startUpEnded = 0;
    // Starts as true so that a test expecting false also proves that the callback ran.
    bool lockedAtStartUpEnd = true;
};

// Slots of the player-centric tree: the local player is side A of the first match of each reached
// round (slots 0, 16 and 24), with the opponent beside it.
constexpr size_t kLocalRound1 = 0;
// Round 1 takes slots 0 to 15, round 2 slots 16 to 23 and round 3 slots 24 to 27, which leaves 28
// and 29 for the final. The tests use 28 directly as the local player's place there.
constexpr size_t kLocalRound2 = 16;
constexpr size_t kOpponentRound2 = 17;
constexpr size_t kLocalRound3 = 24;
constexpr size_t kOpponentRound3 = 25;

TEST_F(BracketTabTest, WithNothingUnseenTheTreeIsCompleteAtOnceAndTheUiIsUnlocked) {
    // The last seen state equals the current one, so nothing is left to reveal although the player
    // has already won two rounds.
    auto context = Context(BracketTournamentState::Round3, 4, BracketTournamentState::Round3);
    tab->Show(context);
    loop.RunFrames(2, kFrame);

    EXPECT_TRUE(tab->GameObject()->ActiveSelf());
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(coordinator->IsInteractionLocked());
    EXPECT_EQ(startUpEnded, 1);
    EXPECT_EQ(bar->m_amount->Text(), "60/150");
    // The fill does not follow the label, whose 60 of 150 would be 0.4. The expected 0.6 equals 3
    // of 5, the next step and the step total that the reward bar overlay reports for the same
    // standing in the unseen win test.
    EXPECT_NEAR(barWidget->Value(), 0.6F, 1e-5F);
    EXPECT_EQ(rig.saves, 1) << "the state is marked as seen";

    // Finished rounds are darkened and their losers crossed out; the running round is not.
    EXPECT_TRUE(slots[kLocalRound1].Darkened());
    EXPECT_FALSE(slots[kLocalRound1].cross->ActiveSelf());
    EXPECT_TRUE(slots[1].cross->ActiveSelf());
    EXPECT_TRUE(slots[kLocalRound2].Darkened());
    EXPECT_TRUE(slots[kOpponentRound2].cross->ActiveSelf());
    EXPECT_FALSE(slots[kLocalRound3].Darkened());
    EXPECT_FALSE(slots[kOpponentRound3].cross->ActiveSelf());
    EXPECT_EQ(slots[kLocalRound3].Name(), "Name p10");
    EXPECT_EQ(slots[kLocalRound3].avatar->m_scoreLabel->Text(), "#126");
    // Only the local player's latest slot shines; the rounds not reached keep the unknown face.
    EXPECT_TRUE(slots[kLocalRound3].shine->ActiveSelf() && slots[kLocalRound3].glow->ActiveSelf());
    EXPECT_FALSE(slots[kLocalRound2].shine->ActiveSelf());
    EXPECT_FALSE(slots[28].ShowsPlayer());
    EXPECT_FALSE(champion.ShowsPlayer()) << "no champion before the grace period";
    // The champion's slot glows even while it shows the unknown face, so glow alone does not mark
    // the local player; the shine has to be checked too.
    EXPECT_TRUE(champion.glow->ActiveSelf());

    // A second Show without Refresh changes nothing; Hide always posts the fuse stop.
    slots[kLocalRound3].avatar->SetAsUnknown();
    tab->Show(context);
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(startUpEnded, 1);
    EXPECT_EQ(rig.saves, 1);
    // A rebuild would have put the player back into this slot. The unknown face set by hand is
    // still there, so the second Show left the tree alone.
    EXPECT_FALSE(slots[kLocalRound3].ShowsPlayer());
    tab->Hide(false);
    EXPECT_FALSE(tab->GameObject()->ActiveSelf());
    // The whole list is compared, so this also shows that neither Show posted a sound of its own.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Interface/Popup/BracketTournament/Fuse/Stop"}));

    // After a Refresh the next Show builds it again, with a single reward icon.
    tab->Refresh();
    tab->Show(context);
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(startUpEnded, 2);
    EXPECT_TRUE(slots[kLocalRound3].ShowsPlayer());
    // The first build already placed an icon here, so a rebuild that only added its own would
    // leave two.
    EXPECT_EQ(iconAnchor->Transform()->ChildCount(), 1);
    EXPECT_FALSE(coordinator->IsInteractionLocked());
}

TEST_F(BracketTabTest, AnUnseenWinHoldsThePlayersPathBackUntilTheOverlaysHavePlayed) {
    // Round 2 won while round 3 runs; the player last saw round 2.
    tab->Show(Context(BracketTournamentState::Round3, 4, BracketTournamentState::Round2));
    // One frame is enough to start the first overlay but not to finish its ten frames, so the
    // checks that follow see the tree while results are still held back.
    loop.RunFrames(1, kFrame);

    EXPECT_TRUE(coordinator->IsInteractionLocked());
    EXPECT_EQ(startUpEnded, 0);
    // The round-2 slot shows the player but not the result; the opponent beside it is complete; the
    // round-3 slot stays unknown.
    EXPECT_EQ(slots[kLocalRound2].Name(), "Name p10");
    EXPECT_FALSE(slots[kLocalRound2].Darkened());
    EXPECT_TRUE(slots[kOpponentRound2].Darkened());
    EXPECT_TRUE(slots[kOpponentRound2].cross->ActiveSelf());
    EXPECT_FALSE(slots[kLocalRound3].ShowsPlayer());
    // Only the local player's path is held back. The other side of the round 3 match comes from a
    // match the player had no part in, so it is filled from the start.
    EXPECT_TRUE(slots[kOpponentRound3].ShowsPlayer());
    EXPECT_FALSE(slots[kLocalRound2].shine->ActiveSelf());

    ASSERT_EQ(ShownTypes(), (std::vector<BracketOverlayType>{BracketOverlayType::EndRoundResult}));
    auto endRound = std::dynamic_pointer_cast<GUIEndRoundResultOverlayContent::EndRoundResultOverlayContext>(shown[0]);
    // The list holds base pointers and the cast gives null for another kind of context, so the
    // test has to stop here before reading the members.
    ASSERT_TRUE(endRound);
    EXPECT_EQ(endRound->LocalPlayer.PublicPlayer().PlayerId, "p10");
    // Compared with the player found in the tree and not with a fixed id, so overlay and tree have
    // to agree on the opponent.
    EXPECT_EQ(endRound->RemotePlayer.PublicPlayer().PlayerId, slots[kOpponentRound2].avatar->Player()->PlayerId);
    EXPECT_EQ(endRound->RoundName, "2");

    // Waits for the second overlay itself and not for a set number of frames, so the test does not
    // depend on pauses between overlays.
    ASSERT_TRUE(RunUntil([this] { return shown.size() == 2; }));
    ASSERT_EQ(ShownTypes(), (std::vector<BracketOverlayType>{BracketOverlayType::EndRoundResult,
                                                             BracketOverlayType::RewardBarProgression}));
    auto progression =
        std::dynamic_pointer_cast<GUIRewardBarProgressionOverlayContent::RewardBarProgressionOverlayContext>(shown[1]);
    ASSERT_TRUE(progression);
    // The numbers belong together: each step is worth 30, so 2 steps earned make 60 and all 5 make
    // 150. The reward model carries only the step just won, 30, and not the sum.
    EXPECT_EQ(progression->CurrentEarned, 60);
    EXPECT_EQ(progression->MaxTotalReward, 150);
    EXPECT_EQ(progression->LatestEarnedStep, 2);
    EXPECT_EQ(progression->NextEarnedStep, 3);
    EXPECT_EQ(progression->TotalSteps, 5);
    EXPECT_EQ(progression->RewardModel.Quantity, 30);
    EXPECT_FALSE(progression->TournamentChampion);
    EXPECT_FALSE(slots[kLocalRound3].ShowsPlayer()) << "still held back during the reward bar";

    // The trail's number is that of the round just completed, here 2, and not of the round now
    // running. The checks that follow show that the results are already revealed when the trail
    // starts.
    ASSERT_TRUE(RunUntil([this] { return Playing("BracketsProgressVFX_02"); }));
    EXPECT_TRUE(slots[kLocalRound2].Darkened());
    EXPECT_EQ(slots[kLocalRound3].Name(), "Name p10");
    EXPECT_FALSE(slots[kLocalRound3].Darkened());
    // The shine has moved on from the round 2 slot, because this is now the furthest slot the
    // player has reached.
    EXPECT_TRUE(slots[kLocalRound3].shine->ActiveSelf());
    EXPECT_TRUE(coordinator->IsInteractionLocked()) << "the trail is waited for";
    EXPECT_EQ(startUpEnded, 0);

    RunFlowOut();
    EXPECT_FALSE(coordinator->IsInteractionLocked());
    EXPECT_EQ(startUpEnded, 1);
    // Checks the order: the lock has to be released before the start-up callback runs, not merely
    // by the time the flow has ended.
    EXPECT_FALSE(lockedAtStartUpEnd);
    EXPECT_EQ(connecting->shows, 0) << "nothing to claim outside the grace period";
}

TEST_F(BracketTabTest, AnUnseenLossShowsNoRewardBarAndPlaysTheDefeatTrail) {
    // Round 1 won, round 2 lost; round 3 runs without the player.
    tab->Show(Context(BracketTournamentState::Round3, 1, BracketTournamentState::Round2));
    // Stops while the first overlay is still up, as in the test of the unseen win, to look at what
    // is held back.
    loop.RunFrames(1, kFrame);
    EXPECT_FALSE(slots[kLocalRound2].cross->ActiveSelf()) << "the loss waits for the overlay";
    EXPECT_FALSE(slots[kLocalRound3].ShowsPlayer()) << "the winner's slot on the player's path waits too";

    RunFlowOut();
    // The exact list proves that no reward bar followed: the lost round earned no new step to
    // show.
    EXPECT_EQ(ShownTypes(), (std::vector<BracketOverlayType>{BracketOverlayType::EndRoundResult}));
    EXPECT_TRUE(slots[kLocalRound2].cross->ActiveSelf());
    EXPECT_TRUE(slots[kLocalRound2].Darkened());
    // The slot now holds the opponent who won the match, so the test checks only that it is
    // filled, and the shine stays with the player's own slot in round 2.
    EXPECT_TRUE(slots[kLocalRound3].ShowsPlayer());
    EXPECT_TRUE(slots[kLocalRound2].shine->ActiveSelf()) << "the player's last slot";
    EXPECT_TRUE(Playing("BracketsProgressDefeat_02"));
    EXPECT_FALSE(coordinator->IsInteractionLocked());
    EXPECT_EQ(startUpEnded, 1);
}

TEST_F(BracketTabTest, TheGracePeriodClaimsBehindAConnectingPopupAndShowsTheRewardOrTheError) {
    struct Case {
        const char* name;
        bool fails;
    };
    // Both cases run on the same tab and fixture, so the records are reset in each pass and the
    // second pass needs the Refresh, without which Show would leave the tab as built.
    for (const Case& c : {Case{"reward", false}, Case{"error", true}}) {
        SCOPED_TRACE(c.name);
        // The grace period has already been seen, so no round result is played first and the claim
        // is all the flow has to do.
        auto context = Context(BracketTournamentState::GracePeriod, 4, BracketTournamentState::GracePeriod);
        auto claimedProgress = Testing::MakeProgress(BracketTournamentState::GracePeriod, 10, 4);
        claimedProgress.HasClaimedRewards = true;
        rig.controller->nextProgress = claimedProgress;
        if (c.fails) {
            Online::DetailedErrorResponse error;
            error.message = "claim refused";
            // The result is a pair of reward and error, in that order, and each case fills one
            // side only. The test of the won final leaves both empty.
            rig.controller->claimResult = {std::nullopt, error};
        } else {
            rig.controller->claimResult = {Testing::Feathers(150), std::nullopt};
        }
        // The popup counters are not reset between the cases, so the count before this pass is
        // kept and exactly one more is expected.
        const int32_t connectingShown = connecting->shows;
        shown.clear();
        lockedWhileShown.clear();
        errors.clear();
        startUpEnded = 0;

        tab->Refresh();
        tab->Show(context);
        RunFlowOut();

        EXPECT_EQ(connecting->shows, connectingShown + 1);
        EXPECT_EQ(connecting->closes, connecting->shows) << "the connecting popup is closed on every path";
        EXPECT_EQ(connecting->type, UI::ConnectionType::InternetConnection);
        if (c.fails) {
            EXPECT_EQ(errors, (std::vector<std::string>{"claim refused"}));
            EXPECT_TRUE(shown.empty()) << "no reward overlay after an error";
        } else {
            EXPECT_TRUE(errors.empty());
            ASSERT_EQ(ShownTypes(), (std::vector<BracketOverlayType>{BracketOverlayType::RewardFlow}));
            auto flow = std::dynamic_pointer_cast<GUIRewardFlowOverlayContent::RewardFlowOverlayContext>(shown[0]);
            ASSERT_TRUE(flow);
            // The claim hands out the full 150 at once, unlike the reward bar overlay, which
            // carries the 30 of a single step.
            EXPECT_EQ(flow->RewardModel.Quantity, 150);
            // Exactly one entry, and it is false: the lock is lifted before this overlay starts,
            // because the player has to operate it.
            EXPECT_EQ(lockedWhileShown, (std::vector<bool>{false})) << "the hand-out takes input";
        }
        // The local player won: the champion's slot shows the player with the player's marks.
        EXPECT_EQ(champion.Name(), "Name p10");
        EXPECT_TRUE(champion.shine->ActiveSelf() && champion.glow->ActiveSelf());
        // Winning the final moves the shine from the final's slot to the champion's, as the marks
        // belong to the last slot reached.
        EXPECT_FALSE(slots[28].shine->ActiveSelf());
        EXPECT_FALSE(coordinator->IsInteractionLocked());
        EXPECT_EQ(startUpEnded, 1);
    }
}

TEST_F(BracketTabTest, AnUnseenWonFinalEndsWithTheChampionsSlotMarkedAsThePlayer) {
    // The player won the final and comes back in the grace period, having last seen round 4.
    auto context = Context(BracketTournamentState::GracePeriod, 4, BracketTournamentState::Round4);
    // Neither a reward nor an error comes back, so the claim adds no overlay of its own and the
    // sequence below consists of the final's two overlays only.
    rig.controller->claimResult = {std::nullopt, std::nullopt};
    tab->Show(context);
    loop.RunFrames(1, kFrame);
    EXPECT_FALSE(champion.ShowsPlayer()) << "the champion waits for the reveal";

    RunFlowOut();
    EXPECT_EQ(ShownTypes(), (std::vector<BracketOverlayType>{BracketOverlayType::EndRoundResult,
                                                             BracketOverlayType::RewardBarProgression}));
    EXPECT_TRUE(Playing("BracketsProgressVFX_04"));
    EXPECT_EQ(champion.Name(), "Name p10");
    // The champion's slot lies outside the 30 match slots, so this checks that the tree also
    // accepts it as the local player's place.
    EXPECT_EQ(tree->LocalPlayerAvatar(), champion.avatar);
    EXPECT_TRUE(champion.shine->ActiveSelf() && champion.glow->ActiveSelf());
    EXPECT_FALSE(slots[28].shine->ActiveSelf()) << "the final's slot is not the player's latest";
}

TEST_F(BracketTabTest, EveryWayOutOfTheFlowUnlocksTheUiAndEndsTheStartUp) {
    enum class Exit { NoLocalMatch, Hidden, Destroyed, MissingTrail };
    // NoLocalMatch has to come first, since it uses the tab built by the constructor. Each later
    // case builds its own, because the one before may have destroyed its tab or replaced its
    // controller.
    for (Exit exit : {Exit::NoLocalMatch, Exit::Hidden, Exit::Destroyed, Exit::MissingTrail}) {
        SCOPED_TRACE(static_cast<int32_t>(exit));
        if (exit != Exit::NoLocalMatch) {
            // A fresh tab, the one before being gone.
            slots.clear();
            // Build overwrites the single pointers but appends to the slots, so without the
            // clearing before it index 0 would still mean a slot of the earlier tab.
            Build();
        }
        startUpEnded = 0;
        shown.clear();
        // With NoLocalMatch the player lost round 1 yet has an unseen round 2: the flow finds no
        // match to play out, while the tree holds the player's path back.
        auto context =
            Context(BracketTournamentState::Round3, exit == Exit::NoLocalMatch ? 0 : 4, BracketTournamentState::Round2);
        // Held in an optional so that it exists only in the cases that set it. It is declared
        // inside the loop, so it ends with the pass and does not carry over into the next one.
        std::optional<TestSupport::ExpectLoggedErrors> expected;
        switch (exit) {
            case Exit::NoLocalMatch:
                // The round is 2 but the match is an empty one, so the local player cannot be
                // found in it.
                model->LatestUnseenPlayerCompletedMatch.emplace(2, BracketMatch{});
                expected.emplace("not in the bracket");
                break;
            case Exit::MissingTrail:
                // Replaced before Show by a controller that knows only Idle, so the flow finds no
                // state for the trail it wants to play and has to end all the same.
                animator->SetController(Engine::RuntimeAnimatorController::Parse(
                    R"({"layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})", "none"));
                expected.emplace("");
                break;
            default:
                break;
        }
        tab->Show(context);
        loop.RunFrames(1, kFrame);
        // After one frame the first overlay is still playing, so the tab is hidden or destroyed in
        // the middle of the flow and not after it.
        if (exit == Exit::Hidden) tab->Hide(false);
        if (exit == Exit::Destroyed) Engine::Object::Destroy(tab->GameObject());
        // Waits on the fixture's counter and not on the tab, which must no longer be touched in
        // the Destroyed case. The limit of 100 frames keeps a flow that never ends from hanging
        // the test.
        for (int32_t i = 0; i < 100 && startUpEnded == 0; ++i) loop.RunFrames(1, kFrame);

        EXPECT_FALSE(coordinator->IsInteractionLocked());
        // Exactly once: when Hide or the destruction cuts the flow short, the stop and the flow's
        // own end must not both report.
        EXPECT_EQ(startUpEnded, 1);
        if (exit == Exit::NoLocalMatch) {
            EXPECT_TRUE(shown.empty());
            EXPECT_FALSE(tree->HasPendingMatches()) << "the held-back results are shown";
            EXPECT_TRUE(slots[kLocalRound3].ShowsPlayer());
        }
        if (exit == Exit::Hidden) {
            // Shown again without a rebuild: the stopped flow left nothing of the player's path hidden.
            tab->Show(context);
            // Hiding stopped the flow before its reveal, so the player's path has to be completed
            // without it. The counter below stays at 1, since this Show starts no new flow.
            EXPECT_FALSE(tree->HasPendingMatches());
            EXPECT_EQ(slots[kLocalRound3].Name(), "Name p10");
            EXPECT_TRUE(slots[kLocalRound2].Darkened());
            EXPECT_TRUE(slots[kLocalRound3].shine->ActiveSelf());
            EXPECT_EQ(startUpEnded, 1);
        }
        if (expected) {
            EXPECT_GE(expected->Count(), 1U);
        }
    }
}

TEST_F(BracketTabTest, AShowWithoutAViewModelIsRefusedAndLocksNothing) {
    auto context = std::make_shared<BracketTournamentTabsContext>();
    // The exception has to leave Show itself, so the check must be made in the call and not in a
    // later frame of the flow, and before the UI is locked or the tab counts as initialised.
    EXPECT_THROW(tab->Show(context), Runtime::ArgumentNullException);
    EXPECT_FALSE(coordinator->IsInteractionLocked());
    EXPECT_FALSE(tab->IsInitialized());
}

}  // namespace
}  // namespace Brask::Tezra::Competitive::Bracket
