#pragma once
// The toast that announces a completed daily quest of the season pass on the start screen: it
// slides in, stays for the configured time and slides out; a swipe up dismisses it early where
// the configuration allows, and its Go button opens the season pass on its quest tab.
// ToastUIHandler keeps the one toast of the application, made under the UI root at start-up.
//
// Main thread only. The toast lives as long as the application and is hidden between showings;
// its Go flow holds what it needs, so it may end after the toast is gone.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Tweener;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::UI {
class UICoordinator;
namespace GUI {
class Button;
}
namespace Toolkit {
class GUISwipeUpAction;
}
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Online {
class IConnectionChecker;
}
namespace Brask::Tezra::SeasonPass {
class ISeasonPassQuestCompletedEventHandler;
}
namespace Core::GameState {
class IGameStateController;
}

namespace Brask::Tezra::UIWidgets::ABTest {

class GUIDailyQuestToast final : public KXBehaviour {
public:
    static constexpr const char* SHOW_ROUTINE = "ShowDailyQuestToastForSeconds";
    static constexpr const char* HIDE_ROUTINE = "HideDailyQuestToast";

    // What the toast uses; members left empty are taken from the service locator when the toast
    // is made (the connection checker, the coordinator) or shown (the quest tracker). Set before
    // the toast's object is made active or given to the template.
    struct Services {
        std::shared_ptr<Online::IConnectionChecker> ConnectionChecker;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        std::shared_ptr<SeasonPass::ISeasonPassQuestCompletedEventHandler> QuestCompleted;
        std::shared_ptr<::Core::GameState::IGameStateController> GameStateController;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // Shows the toast when enabled and a daily quest was completed since the last showing, on the
    // top interaction layer; without one the completion is consumed and nothing shows.
    void Show(const SeasonPass::SeasonPassConfiguration& seasonPassConfiguration);

    // The Go button's handlers, run in order while the button's layer stays busy.
    std::vector<std::function<Runtime::Task<void>()>> GoButtonClicked;

    // The name of the routine that runs now, or none.
    const char* RunningRoutine() const noexcept { return m_runningRoutine; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("tweener", s.m_tweener);
        v("tweenAlpha", s.m_tweenAlpha);
        v("goButton", s.m_goButton);
        v("swipeUpAction", s.m_swipeUpAction);
    }

    // Played together; the first one's duration is the slide-out time.
    Engine::Ref<Engine::Tweener> m_tweener;
    Engine::Ref<Engine::Tweener> m_tweenAlpha;
    Engine::Ref<UI::GUI::Button> m_goButton;
    Engine::Ref<UI::Toolkit::GUISwipeUpAction> m_swipeUpAction;

protected:
    void Awake() override;

private:
    Engine::Routine ShowDailyQuestToastForSeconds(float stay);
    Engine::Routine HideDailyQuestToast();
    void PlayTweens(bool forward);
    void SetSwipeColliderEnabled(bool enabled);
    void OnToastSwipeUp();
    Runtime::Task<void> OnGoButtonClicked();
    Runtime::Task<void> RunGoButtonClicked();

    Services m_services;
    std::optional<SeasonPass::SeasonPassConfiguration> m_seasonPassConfiguration;
    Engine::Coroutine m_showRoutine;
    const char* m_runningRoutine = nullptr;
};

}  // namespace Brask::Tezra::UIWidgets::ABTest

namespace Brask::Tezra::UIWidgets {

// Keeps the one toast of the application.
class ToastUIHandler {
public:
    // Makes the toast from its template under `root`.
    void Initialize(Engine::Transform* root);
    ABTest::GUIDailyQuestToast* DailyQuestToast() const { return m_dailyQuestToast.Get(); }

private:
    Engine::Ref<ABTest::GUIDailyQuestToast> m_dailyQuestToast;
};

}  // namespace Brask::Tezra::UIWidgets
