// The bracket tournament's tabs popup from its shipped template on a real UI core: opening it wires
// its widgets, overlay host and both tabs, the duel tab's opening flow starts once the opening tween
// has ended, switching tabs shows the tree, and the opening routine ends when it closes.
#include <gtest/gtest.h>

#include <memory>

#include "client/tests/PopupTemplateFixture.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bracket/BracketTournamentBracketTab.h"
#include "competitive/bracket/BracketTournamentDuelTab.h"
#include "competitive/bracket/BracketTournamentPopups.h"
#include "competitive/bracket/GUIBracketTournamentTabsEventPopup.h"
#include "competitive/bracket/tests/BracketTestSupport.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using Competitive::Bracket::BracketTournamentBracketTab;
using Competitive::Bracket::BracketTournamentDuelTab;
using Competitive::Bracket::GUIBracketTournamentTabsEventPopup;

// The duel tab builds its next-round prize through the process's reward factory.
class BracketTabsPopupTemplateTest : public ClientTests::PopupTemplateTest {
protected:
    // Default member initialisers run before the constructor body, so rewards already holds the
    // recording factory when it is registered here.
    BracketTabsPopupTemplateTest() { ::ServiceLocator<Rewards::IRewardFactory>::SetService(rewards); }
    // The locator is process-wide, so it is cleared for the tests that follow. This body runs
    // before rewards and the base fixture are destroyed, so both still exist at this point.
    ~BracketTabsPopupTemplateTest() override { ::ServiceLocator<Rewards::IRewardFactory>::SetService(nullptr); }

    // Reads whatever the log holds at the moment of the call, so it belongs after the frames it is
    // meant to cover. A later call covers the steps run since.
    void ExpectNoErrors() {
        // The fixture's log capture keeps errors to itself: any logged error fails here.
        for (const auto& entry : log.Entries()) {
            // ADD_FAILURE records a failure without returning, so one pass lists every logged
            // error instead of stopping at the first.
            if (entry.type == Engine::LogType::Error) ADD_FAILURE() << entry.message;
        }
    }

    // Kept as the concrete fake, not as IRewardFactory, so a test can read its recorded calls.
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> rewards =
        Events::Currency::ScreenTesting::RecordingRewardFactory();
};

TEST_F(BracketTabsPopupTemplateTest, TheShippedPopupOpensWiredUnlocksAfterItsOpeningAndTheRoutineEndsWhenItCloses) {
    Competitive::Bracket::Testing::ViewModelRig rig;
    rig.now = Competitive::Bracket::Testing::kStart + Runtime::TimeSpan::FromMinutes(61);
    // Player 10 is the local one: the avatars below are expected to show "p10" against "p11", its
    // neighbour in the first round.
    auto model = rig.Make(
        Competitive::Bracket::Testing::MakeProgress(Competitive::Bracket::BracketTournamentState::Round1, 10, 0));
    ASSERT_FALSE(model->HasUnseenCompletedMatch());
    // Nothing is marked as seen beforehand, so a value found after the opening can only have been
    // written by the popup's flow.
    ASSERT_FALSE(rig.eventData->LastSeenMatchState().has_value());

    auto* host = MakeHost();
    bool ended = false;
    // The model and the flag come in as parameters, not captures: a coroutine keeps its parameters
    // in its own frame, while captures would stay behind in the lambda object. The raw pointer
    // still needs the test's flag to outlive the routine.
    auto run = [](std::shared_ptr<Competitive::Bracket::BracketTournamentEventViewModel> shown,
                  bool* done) -> Engine::Routine {
        // The next line runs only when the yielded popup routine has finished, so the flag tells
        // an open popup from a closed one.
        co_yield Competitive::Bracket::ShowBracketTabsPopup(std::move(shown));
        *done = true;
    };
    host->StartCoroutine(run(model, &ended));

    // The shipped popup has no container, so it opens without an animation and its opening ends at once.
    GUIBracketTournamentTabsEventPopup* popup = nullptr;
    // Looks after each frame and stops at the first hit. Running out of the 10 frames leaves popup
    // null, which the assertion below reports along with whether the routine had already ended.
    for (int i = 0; i < 10 && !popup; ++i) {
        Frame();
        popup = core->PopupStack()->Find<GUIBracketTournamentTabsEventPopup>();
    }
    ASSERT_NE(popup, nullptr) << (ended ? "the opening ended without a popup" : "still opening");
    ASSERT_NE(popup->m_duelTab.Get(), nullptr);
    ASSERT_NE(popup->m_bracketTab.Get(), nullptr);
    // The cast gives null for an empty holder and for a tab of another type, so the checks below
    // cover both.
    auto* duel = dynamic_cast<BracketTournamentDuelTab*>(popup->DuelTab());
    auto* bracket = dynamic_cast<BracketTournamentBracketTab*>(popup->BracketTab());
    ASSERT_NE(duel, nullptr) << "the duel tab sits in its holder";
    ASSERT_NE(bracket, nullptr) << "the bracket tab sits in its holder";
    EXPECT_EQ(popup->CurrentTab(), GUIBracketTournamentTabsEventPopup::Tab::DuelTab);
    EXPECT_TRUE(duel->IsInitialized());
    ASSERT_NE(duel->m_duelTabRoot.Get(), nullptr);
    EXPECT_TRUE(duel->m_duelTabRoot->ActiveInHierarchy());
    ASSERT_TRUE(duel->m_playerAvatar->Player().has_value());
    EXPECT_EQ(duel->m_playerAvatar->Player()->PlayerId, "p10");
    EXPECT_EQ(duel->m_opponentAvatar->Player()->PlayerId, "p11");
    EXPECT_FALSE(rewards->calls.empty()) << "the next round's prize is built";

    // The frame limit only keeps a stuck lock from hanging the test; the lock expectation further
    // down is what fails then. The three extra frames would also show a lock taken again right
    // after the release.
    for (int i = 0; i < 60 && core->Coordinator()->IsInteractionLocked(); ++i) Frame();
    Frames(3);
    ExpectNoErrors();
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(core->Coordinator()->IsInteractionLocked()) << "the opening tween and the duel flow have ended";
    EXPECT_TRUE(rig.eventData->LastSeenMatchState().has_value()) << "the opening flow marked the match as seen";
    ASSERT_NE(popup->m_duelTabButton.Get(), nullptr);
    ASSERT_NE(popup->m_bracketTabButton.Get(), nullptr);
    // The shown tab's button is the disabled one, so after the switch to the bracket tab the two
    // states are expected to swap.
    EXPECT_FALSE(popup->m_duelTabButton->IsEnabled()) << "the duel tab is shown first";
    EXPECT_TRUE(popup->m_bracketTabButton->IsEnabled());
    ASSERT_NE(popup->m_duelTabLabel.Get(), nullptr);
    EXPECT_EQ(popup->m_duelTabLabel->Text(), "Brackets-Duel-Header - Brackets-First Brackets-Round");
    ASSERT_NE(popup->m_eventEndsInLabel.Get(), nullptr);
    EXPECT_NE(popup->m_eventEndsInLabel->Text(), "");
    EXPECT_NE(popup->m_duelTabNotificationBadge.Get(), nullptr);
    EXPECT_NE(popup->m_infoButton.Get(), nullptr);
    EXPECT_NE(popup->m_decorationsAnimator.Get(), nullptr);
    ASSERT_NE(popup->m_auxButtonsPlayTween.Get(), nullptr);
    EXPECT_TRUE(popup->m_auxButtonsPlayTween->Enabled()) << "the duel tab's start-up end shows the aux buttons";
    ASSERT_NE(popup->m_bracketOverlay.Get(), nullptr);
    // Fatal on a wrong count, since entry 0 is indexed below.
    ASSERT_EQ(popup->m_bracketOverlay->m_bracketOverlay.size(), 4U);
    for (const auto& entry : popup->m_bracketOverlay->m_bracketOverlay) {
        ASSERT_NE(entry.Content.Get(), nullptr);
        // Checks the object's own flag; an inactive parent would otherwise hide an overlay that
        // was left switched on.
        EXPECT_FALSE(entry.Content->GameObject()->ActiveSelf()) << "overlays start hidden";
    }
    // The message overlay lights the win or the lose effect.
    using Message = Competitive::Bracket::GUIMessageBracketOverlayContent;
    auto* message = dynamic_cast<Message*>(popup->m_bracketOverlay->m_bracketOverlay[0].Content.Get());
    ASSERT_NE(message, nullptr);
    ASSERT_EQ(message->m_effectList.size(), 2U);
    // The order of the list counts here: winning first, losing second.
    EXPECT_EQ(message->m_effectList[0].effectType, Message::EffectType::Winning);
    EXPECT_EQ(message->m_effectList[1].effectType, Message::EffectType::Losing);
    for (const auto& effect : message->m_effectList) {
        ASSERT_NE(effect.effectRoot.Get(), nullptr);
        EXPECT_FALSE(effect.effectRoot->ActiveSelf()) << "effects start hidden";
    }
    // The routine must still be waiting while the popup is open; otherwise the wait for its end
    // after closing would prove nothing.
    EXPECT_FALSE(ended);

    // The bracket tab draws the tree with the local player in the first round and hides the duel.
    popup->OnTabSelected(GUIBracketTournamentTabsEventPopup::Tab::BracketTab, true);
    for (int i = 0; i < 100 && core->Coordinator()->IsInteractionLocked(); ++i) Frame();
    ExpectNoErrors();
    EXPECT_FALSE(duel->m_duelTabRoot->ActiveInHierarchy());
    EXPECT_FALSE(popup->m_bracketTabButton->IsEnabled());
    EXPECT_TRUE(popup->m_duelTabButton->IsEnabled());
    auto* tree = bracket->m_bracketTree.Get();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->GameObject()->ActiveInHierarchy());
    ASSERT_NE(tree->LocalPlayerAvatar(), nullptr);
    EXPECT_EQ(tree->LocalPlayerAvatar()->Player()->PlayerId, "p10");

    popup->BackAfterTween();
    // Waits on the routine's own flag, so closing counts as done only once the yielded popup
    // routine has returned.
    for (int i = 0; i < 50 && !ended; ++i) Frame();
    EXPECT_TRUE(ended);
    EXPECT_EQ(rig.controller->badgeUpdates, 1) << "closing reschedules the event's badges";
}

// Instantiates the popup directly and calls Setup by hand instead of going through
// ShowBracketTabsPopup, so the test decides when the opening tween runs.
TEST_F(BracketTabsPopupTemplateTest, TheDuelTabsOpeningFlowStartsWhenTheOpeningTweenEnds) {
    auto* popup = Engine::Templates::InstantiateComponent<GUIBracketTournamentTabsEventPopup>(
        Competitive::Bracket::kTabsPopupTemplate);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->OpenTweenComponent(), nullptr);
    // Assigned before Setup so that the popup has an opening tween to wait for. Nothing plays it
    // until the explicit Play further down, which holds the popup in its opening state.
    popup->m_openContentTween = popup->OpenTweenComponent();

    Competitive::Bracket::Testing::ViewModelRig rig;
    rig.now = Competitive::Bracket::Testing::kStart + Runtime::TimeSpan::FromMinutes(61);
    auto context = std::make_shared<GUIBracketTournamentTabsEventPopup::InitContext>();
    context->viewModel = rig.Make(
        Competitive::Bracket::Testing::MakeProgress(Competitive::Bracket::BracketTournamentState::Round1, 10, 0));
    auto layer = std::make_shared<UI::UIInteractionLayer>("BracketTabs");
    popup->Setup(context, layer, core->Coordinator());

    auto* duel = dynamic_cast<BracketTournamentDuelTab*>(popup->DuelTab());
    ASSERT_NE(duel, nullptr);
    EXPECT_TRUE(duel->IsInitialized()) << "the duel tab is shown at once";
    // The context was handed over with only its view model set; Setup fills in the layer and the
    // overlay host on the same shared object.
    EXPECT_EQ(context->interactionLayer, layer);
    EXPECT_EQ(context->overlay.Get(), popup->m_bracketOverlay.Get());
    EXPECT_TRUE(context->isPopupOpening);
    // Three frames pass with the tween unplayed, which shows that time alone neither releases the
    // lock nor starts the flow.
    Frames(3);
    EXPECT_TRUE(core->Coordinator()->IsInteractionLocked()) << "locked until the opening tween ends";
    EXPECT_FALSE(rig.eventData->LastSeenMatchState().has_value()) << "the opening flow waits for the tween";
    EXPECT_FALSE(duel->IsOpeningFlowRunning());

    popup->m_openContentTween->Play(true);
    for (int i = 0; i < 60 && core->Coordinator()->IsInteractionLocked(); ++i) Frame();
    ExpectNoErrors();
    // The test and the popup share this context, so the flag that was true after Setup can be seen
    // here to have been cleared.
    EXPECT_FALSE(context->isPopupOpening);
    EXPECT_TRUE(rig.eventData->LastSeenMatchState().has_value()) << "the opening flow marked the match as seen";
    EXPECT_FALSE(core->Coordinator()->IsInteractionLocked());
    EXPECT_TRUE(popup->m_auxButtonsPlayTween->Enabled()) << "the duel tab's start-up end shows the aux buttons";
}

}  // namespace
}  // namespace Brask::Tezra
