// The bracket tournament's sign-up popup from its shipped template on a real UI core: opening it
// shows the join screen with its widgets wired, and the opening routine ends when it closes.
#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bracket/BracketTournamentPopups.h"
#include "competitive/bracket/GUIBracketTournamentSignUpEventPopup.h"
#include "competitive/bracket/tests/BracketTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/orchestration/events/EventManager.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using Competitive::Bracket::GUIBracketTournamentSignUpEventPopup;

// Runs the sign-up popup's opening routine inside a host coroutine and checks both ends of its
// life. The routine waits for as long as the popup is open, so the test steps frames, finds the
// popup on the core's stack, inspects it, closes it and steps frames until the routine sets its
// flag. The fixture publishes the bus and coordinator before it initializes the core, and clears
// the slots in reverse order.
class BracketSignUpPopupTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    BracketSignUpPopupTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
    }
    ~BracketSignUpPopupTemplateTest() override {
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(BracketSignUpPopupTemplateTest, TheShippedPopupOpensOnTheJoinScreenAndTheRoutineEndsWhenItCloses) {
    Competitive::Bracket::Testing::ViewModelRig rig;
    auto progress =
        Competitive::Bracket::Testing::MakeProgress(Competitive::Bracket::BracketTournamentState::SignUp, 10, 0);
    // Signing up is open but this player has not joined, the combination that leads to the join
    // button and the PlayerNotSignedUp state.
    progress.HasSignedUp = false;
    auto model = rig.Make(progress);

    auto* host = MakeHost();
    bool ended = false;
    // The model and the flag come in as parameters, not captures: parameters are copied into the
    // coroutine's frame and last as long as it does, while captures last only as long as the
    // lambda object.
    auto run = [](std::shared_ptr<Competitive::Bracket::BracketTournamentEventViewModel> shown,
                  bool* done) -> Engine::Routine {
        co_yield Competitive::Bracket::ShowBracketSignUpPopup(std::move(shown));
        *done = true;
    };
    host->StartCoroutine(run(model, &ended));
    Frames(10);

    auto* popup = core->PopupStack()->Find<GUIBracketTournamentSignUpEventPopup>();
    // The message separates the two ways to get no popup: a routine that already ended and one
    // that is still waiting.
    ASSERT_NE(popup, nullptr) << (ended ? "the opening ended without a popup" : "still opening");
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->CurrentScreenState(), GUIBracketTournamentSignUpEventPopup::ScreenState::PlayerNotSignedUp);
    ASSERT_NE(popup->m_joinButton.Get(), nullptr);
    EXPECT_TRUE(popup->m_joinButton->GameObject()->ActiveSelf());
    ASSERT_NE(popup->m_requiredPowerMessage.Get(), nullptr);
    EXPECT_FALSE(popup->m_requiredPowerMessage->ActiveSelf());
    ASSERT_NE(popup->m_playerSignedUpMessage.Get(), nullptr);
    ASSERT_NE(popup->m_requiredPowerText.Get(), nullptr);
    ASSERT_NE(popup->m_infoButton.Get(), nullptr);
    ASSERT_NE(popup->m_topMessage.Get(), nullptr);
    // The label shows the text key itself, so the check does not depend on any translation.
    EXPECT_EQ(popup->m_topMessage->Text(), "Brackets-SignUp-Brief");
    ASSERT_NE(popup->m_bottomMessage.Get(), nullptr);
    EXPECT_NE(popup->m_bottomMessage->Text(), "");
    EXPECT_EQ(popup->AnalyticsPopupId(), "BTE_signup");
    // The routine must still be waiting while the popup is open, which ties its end to the closing
    // below.
    EXPECT_FALSE(ended);

    popup->BackAfterTween();
    // Stops at the first frame that ends the routine and gives up after fifty, so a routine that
    // hangs fails the next check instead of blocking the run.
    for (int i = 0; i < 50 && !ended; ++i) Frame();
    EXPECT_TRUE(ended);
    EXPECT_EQ(rig.controller->badgeUpdates, 1) << "closing reschedules the event's badges";
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

}  // namespace
}  // namespace Brask::Tezra
