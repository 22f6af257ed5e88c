// The bootcamp room reward popup and the coin rush announcement from their shipped templates on a
// real UI core: the post-run screens now answer the room reward popup, and the announcement's OK
// closes it and ends its wait.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/aqb_coin_rush/AQBCoinRushEventPopup.h"
#include "events/content/aqb_coin_rush/AQBCoinRushEventPopupView.h"
#include "events/content/bootcamp/GUIBootcampRoomRewardPopup.h"
#include "events/content/gameplay/GUIGameplayEventResultScreen.h"
#include "game/orchestration/events/EventManager.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventType.h"
#include "ui/core/Button.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

// Opens two popups on a live UI core and steps the frame loop by hand. The fixture publishes its
// event bus, coordinator, fake clock and core through the service locator, and empties those slots
// again when it is destroyed. A test opens its popup through the production entry point, runs
// Settle, looks the built component up in the scene, then clicks or backs out. Settle runs again
// before the closing checks, because opening and closing are spread over frames.
class BootcampCoinRushTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    BootcampCoinRushTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock);
        // The bus, the coordinator and the clock are located before the core initializes, and the
        // core itself is published only after that, so nobody can locate a core that is not
        // initialized yet.
        core->Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    // Empties the slots in the reverse of the order they were filled. The fixture's members are
    // destroyed after this body, so they are still alive while the slots are cleared.
    ~BootcampCoinRushTemplateTest() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }
    // Steps a fixed thirty frames instead of waiting on a condition, so an opening or closing that
    // took longer would fail the checks that follow.
    void Settle() {
        for (int i = 0; i < 30; ++i) Frame();
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    // The clock stands at 1 January 2027 and the events below end on 2 January, which leaves them
    // one day to run.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2027, 1, 1));
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(BootcampCoinRushTemplateTest, ThePostRunScreensShowTheRoomRewardPopupAndItsBackClosesIt) {
    Events::Gameplay::GameplayEventResultScreens screens;
    auto popup = screens.ShowBootcampRoomRewardPopup(3, 120, 2);
    ASSERT_NE(popup, nullptr);
    Settle();
    auto* shown = Engine::Object::FindObjectOfType<Events::Bootcamp::GUIBootcampRoomRewardPopup>(true);
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(popup->IdleTime(), 2.0f);
    EXPECT_TRUE(shown->m_coinRushContent->ActiveSelf());
    EXPECT_FALSE(shown->m_roomsLabel->Text().empty());
    popup->Back();
    Settle();
    // Searches the scene again rather than reading shown, which may point at a destroyed component
    // by now.
    EXPECT_EQ(Engine::Object::FindObjectOfType<Events::Bootcamp::GUIBootcampRoomRewardPopup>(true), nullptr);
    popup->Back();  // once gone, the handle does nothing
}

std::shared_ptr<GameServer::Common::Models::Events::Event> BootcampTemplateTestsCoinRush() {
    auto event = std::make_shared<GameServer::Common::Models::Events::Event>();
    event->Type = GameServer::Common::Models::Events::EventType::AQBCoinRushEvent;
    event->EndDate = Runtime::DateTime(2027, 1, 2);
    return event;
}

TEST_F(BootcampCoinRushTemplateTest, TheAnnouncementsGoToRunsOnceThePopupHasGone) {
    Events::AQBCoinRush::AQBCoinRushEventContext context;
    context.Event = BootcampTemplateTestsCoinRush();
    context.IsGoToEnabled = true;
    // Starts false and is written only inside the go-to action, so the last expectation fails both
    // when the action never runs and when it runs with the view still open.
    bool viewGoneAtGoTo = false;
    context.GoToAction = [&viewGoneAtGoTo] {
        auto* view = Engine::Object::FindObjectOfType<Events::AQBCoinRush::AQBCoinRushEventPopupView>(true);
        // Closing may leave the view in the scene for a while, so a view that is found but no
        // longer open counts as gone too.
        viewGoneAtGoTo = view == nullptr || !view->IsOpen();
    };
    auto presenter =
        Events::AQBCoinRush::AQBCoinRushEventPopupFactory::CreatePresenter(context.Event->EndDate, context);
    ASSERT_NE(presenter, nullptr);
    // The task stands for the whole announcement: it is kept here and has to be completed by the
    // time the click has been dealt with.
    Runtime::Task<void> shown = presenter->Show(3);
    Settle();
    auto* view = Engine::Object::FindObjectOfType<Events::AQBCoinRush::AQBCoinRushEventPopupView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->m_goToButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->m_okButton->GameObject()->ActiveSelf());
    view->m_goToButton->PerformClick();
    Settle();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(viewGoneAtGoTo);
}

TEST_F(BootcampCoinRushTemplateTest, TheAnnouncementsOkClosesItWithoutTheGoTo) {
    auto event = std::make_shared<GameServer::Common::Models::Events::Event>();
    event->Type = GameServer::Common::Models::Events::EventType::AQBCoinRushEvent;
    event->EndDate = Runtime::DateTime(2027, 1, 2);
    Events::AQBCoinRush::AQBCoinRushEventContext context;
    context.Event = event;
    // With the go-to disabled the popup offers the OK button in its place, the reverse of the test
    // above.
    context.IsGoToEnabled = false;
    int goTos = 0;
    // The action is set even though its button is off, so a count of zero shows that OK does not
    // run it, not that there was nothing to run.
    context.GoToAction = [&goTos] { ++goTos; };
    auto presenter = Events::AQBCoinRush::AQBCoinRushEventPopupFactory::CreatePresenter(event->EndDate, context);
    ASSERT_NE(presenter, nullptr);
    Runtime::Task<void> shown = presenter->Show(2);
    Settle();
    auto* view = Engine::Object::FindObjectOfType<Events::AQBCoinRush::AQBCoinRushEventPopupView>(true);
    ASSERT_NE(view, nullptr);
    // The number given to Show is the multiplier on the label: Show(2) reads "x2".
    EXPECT_EQ(view->m_multiplierLabel->Text(), "x2");
    EXPECT_FALSE(view->m_goToButton->GameObject()->ActiveSelf());
    ASSERT_TRUE(view->m_okButton->GameObject()->ActiveSelf());
    // The wait must still be pending here, otherwise its completion after the click would prove
    // nothing.
    EXPECT_FALSE(shown.IsCompleted());
    view->m_okButton->PerformClick();
    Settle();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(goTos, 0);
    EXPECT_EQ(Engine::Object::FindObjectOfType<Events::AQBCoinRush::AQBCoinRushEventPopupView>(true), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra
