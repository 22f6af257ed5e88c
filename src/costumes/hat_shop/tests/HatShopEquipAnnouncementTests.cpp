/*
 * Follows the hat shop's equip announcement through three stages: the condition that lets it run
 * once, the start-up routine that shows it and waits, and the popup whose task completes when it
 * closes. The first two stages use a presenter whose task the test completes by hand, while the
 * last uses the real view and presenter and runs engine frames. Actions made by one test share the
 * fixture's director, so a flag set through one is seen by the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "costumes/hat_shop/announcement/ActionHatShopEquipAnnouncement.h"
#include "costumes/hat_shop/announcement/HatShopEquipAnnouncementPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/orchestration/directors/Director.h"
#include "player/config/GameMasterData.h"
#include "player/sections/costumes/config/HatShopConfiguration.h"
#include "rewards/tests/FakeGameData.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::HatShop::Announcement {
namespace {

class HatShopEquipAnnouncementTestsPresenter final : public Popup::IHatShopEquipAnnouncementPopupPresenter {
public:
    Runtime::Task<bool> Show() override {
        ++shows;
        return closed.Task();
    }
    Runtime::Task<void> OnButtonClick() override { return Runtime::CompletedTask(); }
    void TearDown() override {}
    // Stays pending until a test sets its result, which is how the popup is held open for as long
    // as a test needs.
    Runtime::TaskCompletionSource<bool> closed;
    int shows = 0;
};

class HatShopEquipAnnouncementTest : public EngineTests::EngineTest {
protected:
    HatShopEquipAnnouncementTest() { gameData->master = std::make_shared<Player::GameMasterData>(); }

    // A new action over the same game data and flags stands for the next start-up, as only the
    // action's own state is lost.
    ActionHatShopEquipAnnouncement MakeAction() {
        ActionHatShopEquipAnnouncement::Services services;
        services.GameData = gameData;
        services.Flags = director;
        // Hands out the fixture's single presenter each time, so its count of shows adds up over
        // all actions. The lambda holds a pointer to the fixture, so an action must not outlive
        // it.
        services.CreatePresenter = [this]() { return presenter; };
        return ActionHatShopEquipAnnouncement(std::move(services));
    }

    // A view built as its template builds it: the popup with its one button.
    Popup::HatShopEquipAnnouncementPopupView* MakeView() {
        auto* view = MakeWith<Popup::HatShopEquipAnnouncementPopupView>("HatShopEquipAnnouncementPopupView");
        Engine::GameObject* button = Make("Button");
        button->Transform()->SetParent(view->Transform(), false);
        // The button reference is filled in by hand, since no template is loaded that would do it.
        view->m_button = button->AddComponent<UI::GUI::Button>();
        view->Init(nullptr, *stack, coordinator);
        return view;
    }

    std::shared_ptr<RewardTesting::FakeGameData> gameData = std::make_shared<RewardTesting::FakeGameData>();
    std::shared_ptr<GameStates::DefaultDirector> director = std::make_shared<GameStates::DefaultDirector>();
    std::shared_ptr<HatShopEquipAnnouncementTestsPresenter> presenter =
        std::make_shared<HatShopEquipAnnouncementTestsPresenter>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // The stack's callback yields a null transform, so popups are shown here without a parent to
    // hang under.
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
};

TEST_F(HatShopEquipAnnouncementTest, TheAnnouncementAppliesOnceWhenSwitchedOnAndTheFlagIsSetBeforeItShows) {
    EXPECT_FALSE(MakeAction().ConditionPassed()) << "off by default";
    // A refused condition leaves the flag unset, so a start-up with the announcement switched off
    // does not use up its one showing.
    EXPECT_FALSE(director->GetValue(ActionHatShopEquipAnnouncement::HasSeenFlag));

    gameData->master->HatShopConfiguration->ShouldShowEquipOnHatShopAnnouncement = true;
    ActionHatShopEquipAnnouncement first = MakeAction();
    // Asking is not free of effects: a condition that passes also sets the seen flag, so a second
    // question gets false. It should be asked once per start-up.
    EXPECT_TRUE(first.ConditionPassed());
    EXPECT_TRUE(director->GetValue(ActionHatShopEquipAnnouncement::HasSeenFlag));
    EXPECT_EQ(presenter->shows, 0) << "the flag is set before the popup shows";
    // The game quits while the popup is open: the next start-up keeps the flag.
    EXPECT_FALSE(MakeAction().ConditionPassed());

    // With no services at all the condition answers false and does not throw.
    ActionHatShopEquipAnnouncement::Services none;
    EXPECT_FALSE(ActionHatShopEquipAnnouncement(none).ConditionPassed()) << "no game data, no flags";
}

TEST_F(HatShopEquipAnnouncementTest, TheRoutineWaitsUntilThePopupHasClosedAndEndsWhenNoneCanBeMade) {
    ActionHatShopEquipAnnouncement action = MakeAction();
    // The condition is not asked here and the announcement is still off by default, yet the popup
    // shows. Execute does not check for itself, so whoever runs it has to ask ConditionPassed
    // first.
    Engine::Routine routine = action.Execute(std::make_shared<StartScreen::StartupActionContext>());
    // The first step shows the popup, the next finds its task pending and keeps waiting, and the
    // step after the result is set ends the routine.
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_EQ(presenter->shows, 1);
    EXPECT_TRUE(routine.MoveNext()) << "still open";
    presenter->closed.SetResult(true);
    EXPECT_FALSE(routine.MoveNext());

    ActionHatShopEquipAnnouncement::Services failing;
    // A factory that throws must not break the start-up: the error is logged and the routine ends
    // on its first step.
    failing.CreatePresenter = []() -> std::shared_ptr<Popup::IHatShopEquipAnnouncementPopupPresenter> {
        throw Runtime::InvalidOperationException("no stack");
    };
    ActionHatShopEquipAnnouncement broken(std::move(failing));
    // Declared before the routine runs, so that it is in place when the error is logged.
    TestSupport::ExpectLoggedErrors expected("no stack");
    Engine::Routine ends = broken.Execute(std::make_shared<StartScreen::StartupActionContext>());
    EXPECT_FALSE(ends.MoveNext());
}

TEST_F(HatShopEquipAnnouncementTest, ThePopupCompletesWithTrueOnItsButtonOrWhenItsViewIsDestroyed) {
    // The button closes the popup, then the task completes.
    {
        auto* view = MakeView();
        auto shown = std::make_shared<Popup::HatShopEquipAnnouncementPopupPresenter>(view);
        // View and presenter refer to each other, so they are joined in two steps, both before
        // Show.
        view->SetPresenter(shown);
        Runtime::Task<bool> closed = shown->Show();
        EXPECT_TRUE(view->IsOpen());
        loop.RunFrames(3, kFrame);
        view->Button()->PerformClick();
        // Closing is given 30 frames to finish. The assertion after it leaves the test if the task
        // is still pending, so Result is read only from a completed task.
        loop.RunFrames(30, kFrame);
        ASSERT_TRUE(closed.IsCompleted());
        EXPECT_TRUE(closed.Result());
        EXPECT_EQ(stack->Count(), 0);
    }
    // A view destroyed without a press still completes the task.
    {
        auto* view = MakeView();
        auto shown = std::make_shared<Popup::HatShopEquipAnnouncementPopupPresenter>(view);
        view->SetPresenter(shown);
        Runtime::Task<bool> closed = shown->Show();
        loop.RunFrames(2, kFrame);
        // Shows that passing frames alone do not complete the task, so the completion seen below
        // is due to the view being destroyed.
        EXPECT_FALSE(closed.IsCompleted());
        Engine::Object::Destroy(view->GameObject());
        loop.RunFrames(2, kFrame);
        ASSERT_TRUE(closed.IsCompleted());
        EXPECT_TRUE(closed.Result());
    }
}

}  // namespace
}  // namespace Brask::Tezra::HatShop::Announcement
