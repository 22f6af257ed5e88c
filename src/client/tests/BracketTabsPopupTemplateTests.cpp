// The bracket tournament's tabs popup from its shipped template on a real UI core: opening it wires
// its widgets and overlay host, the interaction comes back when the opening tween ends, and the
// opening routine ends when it closes.
#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bracket/BracketTournamentPopups.h"
#include "competitive/bracket/GUIBracketTournamentTabsEventPopup.h"
#include "competitive/bracket/tests/BracketTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/orchestration/events/EventManager.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using Competitive::Bracket::GUIBracketTournamentTabsEventPopup;

class BracketTabsPopupTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    BracketTabsPopupTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
    }
    ~BracketTabsPopupTemplateTest() override {
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(BracketTabsPopupTemplateTest, TheShippedPopupOpensWiredUnlocksAfterItsOpeningAndTheRoutineEndsWhenItCloses) {
    // Tab holders the shipped template leaves for the tabs' own components are reported.
    TestSupport::ExpectLoggedErrors missingTab("The popup has no");
    Competitive::Bracket::Testing::ViewModelRig rig;
    rig.now = Competitive::Bracket::Testing::kStart + Runtime::TimeSpan::FromMinutes(61);
    auto model = rig.Make(
        Competitive::Bracket::Testing::MakeProgress(Competitive::Bracket::BracketTournamentState::Round1, 10, 0));

    auto* host = MakeHost();
    bool ended = false;
    auto run = [](std::shared_ptr<Competitive::Bracket::BracketTournamentEventViewModel> shown,
                  bool* done) -> Engine::Routine {
        co_yield Competitive::Bracket::ShowBracketTabsPopup(std::move(shown));
        *done = true;
    };
    host->StartCoroutine(run(model, &ended));
    Frames(10);

    auto* popup = core->PopupStack()->Find<GUIBracketTournamentTabsEventPopup>();
    // The fixture's log capture keeps errors to itself: any but the missing tabs' fails here.
    for (const auto& entry : log.Entries()) {
        if (entry.type == Engine::LogType::Error && entry.message.find("The popup has no") == std::string::npos)
            ADD_FAILURE() << entry.message;
    }
    ASSERT_NE(popup, nullptr) << (ended ? "the opening ended without a popup" : "still opening");
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(core->Coordinator()->IsInteractionLocked()) << "the opening tween has ended";
    ASSERT_NE(popup->m_duelTab.Get(), nullptr);
    ASSERT_NE(popup->m_bracketTab.Get(), nullptr);
    ASSERT_NE(popup->m_duelTabButton.Get(), nullptr);
    ASSERT_NE(popup->m_bracketTabButton.Get(), nullptr);
    EXPECT_FALSE(popup->m_duelTabButton->IsEnabled()) << "the duel tab is shown first";
    EXPECT_TRUE(popup->m_bracketTabButton->IsEnabled());
    ASSERT_NE(popup->m_duelTabLabel.Get(), nullptr);
    EXPECT_EQ(popup->m_duelTabLabel->Text(), "Brackets-Duel-Header - Brackets-First Brackets-Round");
    ASSERT_NE(popup->m_eventEndsInLabel.Get(), nullptr);
    EXPECT_NE(popup->m_eventEndsInLabel->Text(), "");
    EXPECT_NE(popup->m_duelTabNotificationBadge.Get(), nullptr);
    EXPECT_NE(popup->m_infoButton.Get(), nullptr);
    EXPECT_NE(popup->m_decorationsAnimator.Get(), nullptr);
    EXPECT_NE(popup->m_auxButtonsPlayTween.Get(), nullptr);
    ASSERT_NE(popup->m_bracketOverlay.Get(), nullptr);
    ASSERT_EQ(popup->m_bracketOverlay->m_bracketOverlay.size(), 4U);
    for (const auto& entry : popup->m_bracketOverlay->m_bracketOverlay) {
        ASSERT_NE(entry.Content.Get(), nullptr);
        EXPECT_FALSE(entry.Content->GameObject()->ActiveSelf()) << "overlays start hidden";
    }
    EXPECT_FALSE(ended);

    popup->BackAfterTween();
    for (int i = 0; i < 50 && !ended; ++i) Frame();
    EXPECT_TRUE(ended);
    EXPECT_EQ(rig.controller->badgeUpdates, 1) << "closing reschedules the event's badges";
}

}  // namespace
}  // namespace Brask::Tezra
