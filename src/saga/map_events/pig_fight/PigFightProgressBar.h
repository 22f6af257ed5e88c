#pragma once
// The pig fight's progress bar on the saga map, under the player's resource bars: the current
// quest with its reward, a countdown to the event's end and an info button. The player info bar
// makes it through the factory when the event is enabled and switches it with SetEnabled (shown on
// the map while no full-screen popup is open). Each Show blocks the bar's layer until the bar's
// entry animation has ended (MapEventBarEntry); the quest is set on the first Show, and the
// controller brings the quest progress up to date once per bar, after its first entry.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/map_events/SagaMapEvent.h"
#include "saga/quests/PigFightEventPopup.h"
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
class ITimeLabelView;
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Saga {

class IPigFightController;
class IPigFightEventTimer;
class MapEventBarEntry;

namespace PigFight {

class IPigFightAudioAdapter;
class IPigFightQuestAssets;
class IPigFightQuestProgressWidget;
class IQuestController;
class PigFightEventPresenter;
class Quest;

class PigFightProgressBarView : public KXBehaviour {
public:
    static constexpr const char* UnlockRewardTriggerName = "UnlockReward";

    PigFightProgressBarView();

    UI::ITimeLabelView* TimeLabelView();
    void SetInfoButtonCallback(std::function<Runtime::Task<void>()> onInfoButtonClicked,
                               std::shared_ptr<UI::UIInteractionLayer> layer);
    // Takes the widget from the widget object and gives it the audio adapter, the quest and the reward.
    void SetQuest(const Quest& quest, const std::optional<std::string>& icon, const Rewards::RewardPtr& reward);
    // As SetQuest, then fires "UnlockReward".
    void StartQuest(const Quest& quest, const std::optional<std::string>& icon, const Rewards::RewardPtr& reward);
    // The widget removes the shown reward.
    void CompleteQuest();
    // The animation's length in seconds; 0 without a widget or when nothing moves.
    float AnimateQuestProgress(bool isCompleted);
    Runtime::Task<void> SendResourceParticles(int32_t particleCount, Engine::Vector3 sourcePos, float delay);
    // Activates the bar; the entry-complete callback runs `m_entryAnimationLength` seconds later
    // unless the bar is hidden or destroyed first.
    void Show();
    void Hide();
    void SetAudioAdapter(std::shared_ptr<IPigFightAudioAdapter> audioAdapter) {
        m_audioAdapter = std::move(audioAdapter);
    }
    void SetEntryAnimationCompleteCallback(std::function<void()> callback) {
        m_onEntryAnimationComplete = std::move(callback);
    }
    IPigFightQuestProgressWidget* QuestProgressWidget() const { return m_questProgressWidget; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_infoButton", s.m_infoButton);
        v("m_timeLabelView", s.m_timeLabelView);
        v("m_questProgressWidgetObject", s.m_questProgressWidgetObject);
        v("m_entryAnimationLength", s.m_entryAnimationLength);
        v("m_animator", s.m_animator);
    }

    Engine::Ref<UI::GUI::Button> m_infoButton;
    Engine::Ref<UI::Components::TimeLabelView> m_timeLabelView;
    Engine::Ref<Engine::GameObject> m_questProgressWidgetObject;
    float m_entryAnimationLength = 1.0f;
    Engine::Ref<Engine::Animator> m_animator;
    const int32_t UnlockRewardTrigger;

private:
    Engine::Routine EntryAnimation();

    Engine::Coroutine m_entryRoutine;
    IPigFightQuestProgressWidget* m_questProgressWidget = nullptr;
    std::function<void()> m_onEntryAnimationComplete;
    std::shared_ptr<IPigFightAudioAdapter> m_audioAdapter;
};

// What the bar presenter reads; the factory fills it from the service locator.
struct PigFightProgressBarServices {
    std::shared_ptr<ISagaMapEvent> Controller;
    std::shared_ptr<IPigFightEventTimer> EventTimer;
    std::shared_ptr<IQuestController> QuestController;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<UI::UICoordinator> Coordinator;
    std::shared_ptr<IPigFightQuestAssets> QuestAssets;
    std::shared_ptr<IEventPopupPresenterFactory> EventPopupPresenterFactory;
    std::shared_ptr<IPigFightAudioAdapter> AudioAdapter;
};

class PigFightProgressBarPresenter final : public std::enable_shared_from_this<PigFightProgressBarPresenter> {
public:
    using AsyncCallback = std::function<Runtime::Task<void>()>;

    // The view must outlive the presenter or be destroyed first; its destruction ends a pending
    // entry with false. The controller, the event timer and the quest controller are required
    // (ArgumentNullException).
    static std::shared_ptr<PigFightProgressBarPresenter> Create(PigFightProgressBarView& view,
                                                                PigFightProgressBarServices services,
                                                                std::shared_ptr<UI::UIInteractionLayer> layer);
    ~PigFightProgressBarPresenter();

    void SetEnabled(bool enable);
    void Show();
    void Hide();
    void StartQuest();
    void CompleteQuest();
    // Blocks the layer until `tcs` completes; the progress animation's length in seconds.
    float UpdateQuestProgress(Runtime::TaskCompletionSource<bool> tcs, bool isCompleted);
    Runtime::Task<void> SendResourceParticles(int32_t particleCount, Engine::Vector3 sourcePos, float delay);
    Runtime::Task<void> WaitForEntryCompleted();
    // How many Shows have begun an entry.
    int32_t EntriesBegun() const noexcept { return m_entriesBegun; }
    void SetEventTimerExpiredCallback(AsyncCallback callback) { m_onEventTimerExpired = std::move(callback); }
    void SetProgressBarEntryCallback(AsyncCallback callback) { m_onProgressBarEntryComplete = std::move(callback); }
    void SetSagaDependencies(ISagaMapActionsHandler* startLevelAction, ISagaMapPointProvider* sagaMapPointProvider);

private:
    PigFightProgressBarPresenter(PigFightProgressBarView& view, PigFightProgressBarServices services,
                                 std::shared_ptr<UI::UIInteractionLayer> layer);
    Runtime::Task<void> OnEntryAnimationCompleteAsync();
    Runtime::Task<void> OnInfoButtonClicked();
    void StartCountdown();
    void SetQuestOn(bool start);

    Engine::Ref<PigFightProgressBarView> m_view;
    PigFightProgressBarServices m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<MapEventBarEntry> m_entry;
    Runtime::CancellationTokenRegistration m_viewDestroyed;
    std::shared_ptr<UI::Components::TimeLabelPresenter> m_timeLabelPresenter;
    AsyncCallback m_onEventTimerExpired;
    AsyncCallback m_onProgressBarEntryComplete;
    ISagaMapActionsHandler* m_startLevelAction = nullptr;
    ISagaMapPointProvider* m_sagaMapPointProvider = nullptr;
    bool m_hasUpdatedQuest = false;
    bool m_isShowingFirstTime = false;
    int32_t m_entriesBegun = 0;
};

class PigFightProgressBarFactory {
public:
    // The event presenter that gets the bar; the service locator's when null.
    explicit PigFightProgressBarFactory(std::shared_ptr<PigFightEventPresenter> eventPresenter = nullptr);
    // Builds the view template under the parent; null (logged) when the template has no bar view.
    std::shared_ptr<PigFightProgressBarPresenter> Create(Engine::GameObject* viewTemplate, Engine::Transform* parent,
                                                         std::shared_ptr<UI::UIInteractionLayer> layer);
    // The same from the bar's registered template; null (logged) when it cannot be made or the pig
    // fight controller or quest controller is missing.
    std::shared_ptr<PigFightProgressBarPresenter> Create(Engine::Transform* parent,
                                                         std::shared_ptr<UI::UIInteractionLayer> layer);

private:
    // Binds a made view (destroyed again when it is no bar view).
    std::shared_ptr<PigFightProgressBarPresenter> Bind(Engine::GameObject* made,
                                                       std::shared_ptr<UI::UIInteractionLayer> layer);

    std::shared_ptr<PigFightEventPresenter> m_eventPresenter;
};

}  // namespace PigFight
}  // namespace Brask::Tezra::Saga
