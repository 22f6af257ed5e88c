// The branded-spell popups from their shipped templates on a real UI core: the info popup holds the
// run until it is closed, and the pay-off tells once, after it has exited, that its banner was not
// clicked; the other run screens go to the screens it wraps.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "events/content/branded/BrandedPopups.h"
#include "events/content/branded/BrandedRunScreens.h"
#include "events/content/small_popups/EventPreRunPopupViews.h"
#include "game/orchestration/events/EventManager.h"
#include "game/screens/UICoreRunScreens.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

// Runs both popups through a fixture that registers the scene components, builds a UI core and
// puts it in the service locator with its coordinator and an event manager. A test starts a show
// call, steps frames until the popup can be found in the scene, clicks its buttons and steps more
// frames before reading the outcome. The outcome is a task for the info popup and a callback for
// the pay-off. The stub below stands for the wrapped screens and counts the popups passed on to
// it.
class BrandedSpellPopupTestsViews final : public GameStates::IPreRunPopupViews {
public:
    Runtime::Task<void> ShowNewThingsAsync(int32_t) override { return Runtime::CompletedTask(); }
    Runtime::Task<void> ShowGameplayModifiersAsync(std::shared_ptr<Run::StartRunInfo>) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<std::optional<Run::SpellSelection>> ChooseSpellsAsync(
        GameStates::SpellSelectPopupInitContext) override {
        return Runtime::FromResult(std::optional<Run::SpellSelection>());
    }
    Runtime::Task<void> ShowPopupAndWaitForClose(GameStates::PreRunPopup) override {
        ++forwarded;
        return Runtime::CompletedTask();
    }
    // Stays 0 when the wrapper shows a popup itself; one more for each popup it hands on.
    int forwarded = 0;
};

class BrandedSpellPopupTest : public ClientCommonsTests::FrameTest {
protected:
    BrandedSpellPopupTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    // The locator's services outlive a fixture, so they are cleared here; otherwise the next test
    // could find this one's core.
    ~BrandedSpellPopupTest() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }
    // Null when no T exists after 20 frames, so callers assert on the result before using it.
    template <class T>
    T* Open() {
        for (int i = 0; i < 20; ++i) Frame();
        return Engine::Object::FindObjectOfType<T>(true);
    }
    // Steps a fixed number of frames instead of waiting for a condition, because it also has to
    // give an unwanted close or answer time to show.
    void Settle() {
        for (int i = 0; i < 50; ++i) Frame();
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(BrandedSpellPopupTest, TheInfoPopupHoldsTheRunUntilItsBackButtonClosesIt) {
    auto inner = std::make_shared<BrandedSpellPopupTestsViews>();
    Events::SmallPopups::EventPreRunPopupViews views(inner);
    Runtime::Task<void> shown = views.ShowPopupAndWaitForClose(GameStates::PreRunPopup::BrandedSpellInfo);
    auto* popup = Open<Events::Branded::GUIBrandedSpellInfoPopup>();
    ASSERT_NE(popup, nullptr);
    // Still pending after the 20 frames of Open, so the task waits for the player and not merely
    // for the popup to appear.
    EXPECT_FALSE(shown.IsCompleted());
    ASSERT_NE(popup->BackButton(), nullptr);
    popup->BackButton()->PerformClick();
    Settle();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_EQ(inner->forwarded, 0);
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

TEST_F(BrandedSpellPopupTest, ThePayOffAnswersOnceAfterItHasExitedAndItsGraphicChangesNothing) {
    Events::Branded::BrandedRunScreens screens(std::make_shared<Run::UICoreRunScreens>());
    // A list instead of a flag, so that a second answer would show. The callback holds it by
    // reference, so it must outlive the popup.
    std::vector<bool> answers;
    screens.ShowBrandedSpellPayOff([&answers](bool clicked) { answers.push_back(clicked); });
    auto* popup = Open<Events::Branded::GUIBrandedSpellPayOffPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(answers.empty());
    auto* gfx = popup->Transform()->Find("Gfx");
    ASSERT_NE(gfx, nullptr);
    gfx->GameObject()->GetComponent<UI::GUI::Button>()->PerformClick();
    Settle();
    EXPECT_TRUE(answers.empty());  // the graphic does not close it
    popup->BackButton()->PerformClick();
    Settle();
    // Exactly one entry, false: no answer, a repeated one ({false, false}) or a true one all fail
    // here.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Engine::Object::FindObjectOfType<Events::Branded::GUIBrandedSpellPayOffPopup>(true), nullptr);
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

}  // namespace
}  // namespace Brask::Tezra
