#pragma once
// The pigs' treasure trove's progress bar in the player info bar on the map: one pod per event
// level plus the start pod, the bird on the pod of the levels won so far, the players left out of
// the field and the time left; its info button opens the intro in its close-button layout. The
// player info bar makes it through the factory and switches it with SetEnabled.
//
// Showing the bar blocks its layer only while a step waits to be shown (or the time is up): the
// entry (MapEventBarEntry) then ends once the controller's entry callback has run, on every path;
// hiding the bar ends it with false. The countdown's expiry waits until the layer takes input.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveController.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"

namespace Engine {
class GameObject;
class Transform;
namespace Widgets {
class Label;
class Sprite;
}  // namespace Widgets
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
}

namespace Brask::Tezra::Saga::TreasureTrove {

class IntroPopupPresenterFactory;
class PigsTreasureTroveEventPresenter;

class PigsTreasureTroveProgressBarView : public KXBehaviour {
public:
    static constexpr const char* JumpTrigger = "Jump";

    UI::ITimeLabelView* TimeLabelView();
    // Lays out the pods, puts the bird one pod back while a drop is still to be animated, shows the
    // players before the drop, activates the bar and calls the entry-complete action
    // `m_entryAnimationLength` seconds later (unless hidden or destroyed first).
    void Show(int32_t levelsCompleted, int32_t totalLevelsInEvent, int32_t numberOfPlayersBeforeDrop,
              int32_t numberOfPlayers, int32_t totalPlayers, const std::string& playersLocale);
    void Hide();
    void SetPodLayout(int32_t totalLevelsInEvent);
    void SetBirdPosition(int32_t pod);
    // The start pod's world position moved along x by `pod` pod spacings; the start pod itself
    // while there is a single pod.
    Engine::Vector3 GetBirdPosition(int32_t pod) const;
    void SetRemainingPlayers(int32_t currentPlayers, int32_t totalPlayers, const std::string& playersLocale);
    // Jumps the bird from pod `startPod` − 1 to `startPod` while the count runs from `before` to
    // `after`; ends quietly when the bar is destroyed during it.
    Runtime::Task<void> MoveBirdForward(int32_t startPod, int32_t numberOfPlayersBeforeDrop, int32_t numberOfPlayers,
                                        int32_t totalPlayers, std::string playersLocale);
    void SetInfoButtonCallback(std::function<Runtime::Task<void>()> onInfoButtonClicked,
                               std::shared_ptr<UI::UIInteractionLayer> layer);
    void SetEntryAnimationCompleteCallback(std::function<void()> action) {
        m_onEntryAnimationComplete = std::move(action);
    }
    int32_t PodCount() const noexcept { return m_podCount; }
    const std::vector<Engine::Ref<Engine::GameObject>>& MiddlePods() const noexcept { return m_middlePods; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_infoButton", s.m_infoButton);
        v("m_bird", s.m_bird);
        v("m_birdAnimator", s.m_birdAnimator);
        v("m_timeLabelView", s.m_timeLabelView);
        v("m_entryAnimationLength", s.m_entryAnimationLength);
        v("m_jumpAnimationDelay", s.m_jumpAnimationDelay);
        v("m_jumpAnimationLength", s.m_jumpAnimationLength);
        v("m_remainingPlayersLabel", s.m_remainingPlayersLabel);
        v("m_distanceBetweenPods", s.m_distanceBetweenPods);
        v("m_startPod", s.m_startPod);
        v("m_endPod", s.m_endPod);
        v("m_podPrefab", s.m_podPrefab);
        v("m_podsContainer", s.m_podsContainer);
        v("m_pathLine", s.m_pathLine);
        v("m_glassBox", s.m_glassBox);
    }

    Engine::Ref<UI::GUI::Button> m_infoButton;
    Engine::Ref<Engine::GameObject> m_bird;
    Engine::Ref<Engine::Animator> m_birdAnimator;
    Engine::Ref<UI::Components::TimeLabelView> m_timeLabelView;
    float m_entryAnimationLength = 1.0f;
    float m_jumpAnimationDelay = 0.15f;
    float m_jumpAnimationLength = 0.7f;
    Engine::Ref<Engine::Widgets::Label> m_remainingPlayersLabel;
    int32_t m_distanceBetweenPods = 60;
    Engine::Ref<Engine::Transform> m_startPod;
    Engine::Ref<Engine::Transform> m_endPod;
    Engine::Ref<Engine::Transform> m_podPrefab;
    Engine::Ref<Engine::Transform> m_podsContainer;
    Engine::Ref<Engine::Widgets::Sprite> m_pathLine;
    Engine::Ref<Engine::Widgets::Sprite> m_glassBox;

private:
    Engine::Routine EntryAnimation();

    int32_t m_podCount = 1;
    std::vector<Engine::Ref<Engine::GameObject>> m_middlePods;
    Engine::Coroutine m_entryRoutine;
    std::function<void()> m_onEntryAnimationComplete;
};

class PigsTreasureTroveProgressBarPresenter final
    : public std::enable_shared_from_this<PigsTreasureTroveProgressBarPresenter> {
public:
    using AsyncCallback = std::function<Runtime::Task<void>()>;
    static constexpr const char* PlayersProgressLocal = "PigsTreasureTrove-ProgressionUI-PlayerNumber";

    // The view must outlive the presenter or be destroyed first; the progress is required
    // (ArgumentNullException).
    static std::shared_ptr<PigsTreasureTroveProgressBarPresenter> Create(
        PigsTreasureTroveProgressBarView& view, std::shared_ptr<IPigsTreasureTroveProgress> progress,
        std::shared_ptr<IntroPopupPresenterFactory> introPopupPresenterFactory,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<UI::UIInteractionLayer> layer,
        std::shared_ptr<UI::UICoordinator> coordinator);
    ~PigsTreasureTroveProgressBarPresenter();

    void SetEnabled(bool enable);
    void Show();
    void Hide();
    Runtime::Task<void> MoveBirdForward(int32_t levelsCompleted, int32_t numberOfPlayersBeforeDrop,
                                        int32_t numberOfPlayers, int32_t totalPlayers);
    void SetEntryAnimationCompleteCallback(AsyncCallback callback) { m_onEntryAnimationComplete = std::move(callback); }
    void SetEventTimerExpiredCallback(AsyncCallback callback) { m_onEventTimerExpired = std::move(callback); }
    // Whether the bar's layer is held by a pending entry now.
    bool IsBlocking() const;

private:
    PigsTreasureTroveProgressBarPresenter(PigsTreasureTroveProgressBarView& view,
                                          std::shared_ptr<IPigsTreasureTroveProgress> progress,
                                          std::shared_ptr<IntroPopupPresenterFactory> introPopupPresenterFactory,
                                          std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                          std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                          std::shared_ptr<UI::UIInteractionLayer> layer,
                                          std::shared_ptr<UI::UICoordinator> coordinator);
    void BlockUserInteraction();
    Runtime::Task<void> OnEntryAnimationCompleteAsync();
    Runtime::Task<void> OnInfoButtonClicked();
    std::string PlayersLocale();
    void StartCountdown(bool withExpiry);

    Engine::Ref<PigsTreasureTroveProgressBarView> m_view;
    // Weak: the controller owns the event presenter, which keeps this bar.
    std::weak_ptr<IPigsTreasureTroveProgress> m_progress;
    std::shared_ptr<IntroPopupPresenterFactory> m_introPopupPresenterFactory;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<MapEventBarEntry> m_entry;
    std::shared_ptr<UI::Components::TimeLabelPresenter> m_timeLabelPresenter;
    AsyncCallback m_onEntryAnimationComplete;
    AsyncCallback m_onEventTimerExpired;
};

class PigsTreasureTroveProgressBarFactory {
public:
    // The event presenter that gets the bar; the service locator's when null.
    explicit PigsTreasureTroveProgressBarFactory(
        std::shared_ptr<PigsTreasureTroveEventPresenter> eventPresenter = nullptr);
    // Builds the bar from its registered template under the parent and hands it to the event
    // presenter; null (logged) without a controller or a template.
    std::shared_ptr<PigsTreasureTroveProgressBarPresenter> Create(Engine::Transform* viewParent,
                                                                  std::shared_ptr<UI::UIInteractionLayer> layer);

private:
    std::shared_ptr<PigsTreasureTroveEventPresenter> m_eventPresenter;
};

}  // namespace Brask::Tezra::Saga::TreasureTrove
