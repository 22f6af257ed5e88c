#pragma once
// The pig thief's progress bar on the saga map, under the player's info bar: a row of pods from
// the player's side (pod 0) to the escape point (the escape distance), a pig on the pod of the
// thief's distance, the time left and an information button. The player info bar makes it through
// the factory while the event is enabled and switches it with SetEnabled.
//
// Showing the bar while a change of the event waits to be shown (or once its time is up) blocks
// the bar's layer through the map event bar entry until the bar's entry animation has ended and
// the controller has shown the change; hiding it releases the layer. The countdown's expiry waits
// until the layer takes input before the controller is told.
//
// Main thread only. The pig's moves end quietly when the view is destroyed.

#include <cstdint>
#include <functional>
#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "runtime/tasks/Task.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Saga {

class MapEventBarEntry;
class PigThiefAnalytics;
class PigThiefController;
class PigThiefEventPresenter;
class PigThiefInfoPopupPresenter;

class PigThiefProgressBarView : public KXBehaviour {
public:
    static constexpr const char* JumpTrigger = "Jump";
    static constexpr const char* LookBackTrigger = "LookBack";
    static constexpr const char* MoveBackTrigger = "MoveBack";
    static constexpr const char* PodName = "Pod";

    UI::ITimeLabelView* TimeLabelView() const { return m_timeLabelView.Get(); }
    Engine::Widgets::Grid* PodGrid() const { return m_podGrid.Get(); }
    void SetInfoButtonCallback(std::function<Runtime::Task<void>()> onClick,
                               std::shared_ptr<UI::UIInteractionLayer> layer,
                               std::shared_ptr<UI::UICoordinator> coordinator);
    // Activates the bar with that many pods and the pig on the distance's pod; the entry-complete
    // action runs `m_entryAnimationLength` seconds later unless the bar is hidden first.
    void Show(int32_t thiefDistance, int32_t thiefEscapeDistance);
    void Hide();
    // The grid gets `thiefEscapeDistance` pods (the first removed or copied); a grid of one pod or
    // none is left as it is.
    void SetPodLayout(int32_t thiefEscapeDistance);
    void SetPigPosition(int32_t pod);
    Engine::Vector3 GetPigPosition(int32_t pod) const;
    void RemovePod(int32_t index);
    Runtime::Task<void> MovePigForwardAsync(int32_t startPod);
    Runtime::Task<void> MovePigBackAsync(int32_t startPod);
    void SetEntryAnimationCompleteCallback(std::function<void()> action) {
        m_onEntryAnimationComplete = std::move(action);
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_infoButton", s.m_infoButton);
        v("m_pig", s.m_pig);
        v("m_pigAnimator", s.m_pigAnimator);
        v("m_timeLabelView", s.m_timeLabelView);
        v("m_entryAnimationLength", s.m_entryAnimationLength);
        v("m_jumpAnimationDelay", s.m_jumpAnimationDelay);
        v("m_jumpAnimationLength", s.m_jumpAnimationLength);
        v("m_moveBackAnimationLength", s.m_moveBackAnimationLength);
        v("m_podGrid", s.m_podGrid);
        v("m_startPod", s.m_startPod);
        v("m_endPod", s.m_endPod);
        v("m_podAnimator", s.m_podAnimator);
    }

    Engine::Ref<UI::GUI::Button> m_infoButton;
    Engine::Ref<Engine::GameObject> m_pig;
    Engine::Ref<Engine::Animator> m_pigAnimator;
    Engine::Ref<UI::Components::TimeLabelView> m_timeLabelView;
    float m_entryAnimationLength = 1.0f;
    float m_jumpAnimationDelay = 0.15f;
    float m_jumpAnimationLength = 0.7f;
    float m_moveBackAnimationLength = 1.0f;
    Engine::Ref<Engine::Widgets::Grid> m_podGrid;
    Engine::Ref<Engine::Transform> m_startPod;
    Engine::Ref<Engine::Transform> m_endPod;
    Engine::Ref<Engine::Animator> m_podAnimator;

private:
    Engine::Routine EntryAnimation();
    static void Fire(Engine::Animator* animator, const char* trigger);

    int32_t m_thiefEscapeDistance = 1;
    Engine::Coroutine m_entryRoutine;
    std::function<void()> m_onEntryAnimationComplete;
};

// What the bar presenter reads; the factory fills it from the service locator.
struct PigThiefProgressBarServices {
    std::shared_ptr<PigThiefController> Controller;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<UI::UICoordinator> Coordinator;
    std::shared_ptr<PigThiefAnalytics> Analytics;
    // Makes the information popup; none: the button opens nothing.
    std::function<std::shared_ptr<PigThiefInfoPopupPresenter>()> InfoPopupFactory;
};

class PigThiefProgressBarPresenter final : public std::enable_shared_from_this<PigThiefProgressBarPresenter> {
public:
    using AsyncCallback = std::function<Runtime::Task<void>()>;

    // The view must outlive the presenter or be destroyed first; the controller is required
    // (ArgumentNullException).
    static std::shared_ptr<PigThiefProgressBarPresenter> Create(PigThiefProgressBarView& view,
                                                                PigThiefProgressBarServices services,
                                                                std::shared_ptr<UI::UIInteractionLayer> layer);
    ~PigThiefProgressBarPresenter();

    void SetEntryAnimationCompleteCallback(AsyncCallback callback) { m_onEntryAnimationComplete = std::move(callback); }
    void SetEventTimerExpiredCallback(AsyncCallback callback) { m_onEventTimerExpired = std::move(callback); }
    // Shown while enabled and the event is active; hidden otherwise.
    void SetEnabled(bool enable);
    void Show();
    void Hide();
    Runtime::Task<void> MovePigBackAsync(int32_t thiefDistance);
    Runtime::Task<void> MovePigForwardAsync(int32_t thiefDistance);
    // Opens the information popup and, once it has closed, logs it as closed.
    Runtime::Task<void> OnInfoButtonClicked();
    // Ends when the entry pending now has ended; at once when none is pending.
    Runtime::Task<void> WaitForEntryCompleted();

private:
    PigThiefProgressBarPresenter(PigThiefProgressBarView& view, PigThiefProgressBarServices services,
                                 std::shared_ptr<UI::UIInteractionLayer> layer);
    void BlockIfNeeded();
    Runtime::Task<void> OnEntryAnimationCompleteAsync();
    void StartCountdown(bool withExpiry);

    Engine::Ref<PigThiefProgressBarView> m_view;
    PigThiefProgressBarServices m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<MapEventBarEntry> m_entry;
    std::shared_ptr<UI::Components::TimeLabelPresenter> m_timeLabelPresenter;
    AsyncCallback m_onEntryAnimationComplete;
    AsyncCallback m_onEventTimerExpired;
};

class PigThiefProgressBarFactory {
public:
    // The event presenter that gets the bar; the service locator's when null.
    explicit PigThiefProgressBarFactory(std::shared_ptr<PigThiefEventPresenter> eventPresenter = nullptr);
    // Builds the view template under the parent; null (logged) when it has no bar view or there is
    // no pig thief controller. The caller keeps the bar: the event presenter only refers to it.
    std::shared_ptr<PigThiefProgressBarPresenter> Create(Engine::GameObject* viewTemplate, Engine::Transform* parent,
                                                         std::shared_ptr<UI::UIInteractionLayer> layer);
    // The same from the bar's registered template; null (logged) when it cannot be made.
    std::shared_ptr<PigThiefProgressBarPresenter> Create(Engine::Transform* parent,
                                                         std::shared_ptr<UI::UIInteractionLayer> layer);

private:
    // Binds a made view (destroyed again when it is no bar view or there is no controller).
    std::shared_ptr<PigThiefProgressBarPresenter> Bind(Engine::GameObject* made,
                                                       std::shared_ptr<UI::UIInteractionLayer> layer);

    std::shared_ptr<PigThiefEventPresenter> m_eventPresenter;
};

}  // namespace Brask::Tezra::Saga
