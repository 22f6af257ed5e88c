/*
 * Puts the pig fight's progress bar on the map and runs its entry, quest display and countdown.
 * The factory makes or takes a view, binds it to a presenter with services from the service
 * locator, and hands that presenter to the event presenter. Show blocks the layer and starts the
 * view's timed entry; when the time is up, the view's callback leads back to the presenter, which
 * runs the entry's end through the shared MapEventBarEntry and starts the countdown again.
 * Callbacks given to the view, the label and the button hold the presenter weakly, so they do
 * nothing once it is gone.
 */
#include "saga/map_events/pig_fight/PigFightProgressBar.h"

#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "saga/map_events/MapEventBarEntry.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"
#include "saga/map_events/pig_fight/PigFightEventPresenter.h"
#include "saga/map_events/pig_fight/PigFightQuests.h"
#include "saga/quests/PigFightQuestAssets.h"
#include "saga/quests/PigFightQuestProgressWidget.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Saga::PigFight {

// The trigger name is hashed once here, so StartQuest can fire it by number.
PigFightProgressBarView::PigFightProgressBarView()
    : UnlockRewardTrigger(Engine::Animator::StringToHash(UnlockRewardTriggerName)) {}

UI::ITimeLabelView* PigFightProgressBarView::TimeLabelView() { return m_timeLabelView.Get(); }

void PigFightProgressBarView::SetInfoButtonCallback(std::function<Runtime::Task<void>()> onInfoButtonClicked,
                                                    std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (UI::GUI::Button* button = m_infoButton.Get()) {
        button->SetClickAsyncDelegate(std::move(layer), std::move(onInfoButtonClicked));
    }
}

void PigFightProgressBarView::SetQuest(const Quest& quest, const std::optional<std::string>& icon,
                                       const Rewards::RewardPtr& reward) {
    Engine::GameObject* widgetObject = m_questProgressWidgetObject.Get();
    // Looked up again on each call, and a failed lookup overwrites the earlier widget with null.
    // The other quest methods use this pointer, so until SetQuest has found a widget they do
    // nothing, report a length of 0 or complete at once.
    m_questProgressWidget =
        widgetObject != nullptr ? widgetObject->GetComponent<PigFightQuestProgressWidget>() : nullptr;
    if (m_questProgressWidget == nullptr) return;
    // The audio adapter goes in first, so the widget already has it when the quest and the reward
    // arrive.
    m_questProgressWidget->SetAudioAdapter(m_audioAdapter);
    m_questProgressWidget->SetQuest(quest, icon);
    m_questProgressWidget->SetReward(reward);
}

void PigFightProgressBarView::StartQuest(const Quest& quest, const std::optional<std::string>& icon,
                                         const Rewards::RewardPtr& reward) {
    SetQuest(quest, icon, reward);
    // Fired after the new quest and reward are in the widget, so the unlock animation plays over
    // the new content. It fires even when no widget was found.
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(UnlockRewardTrigger);
}

void PigFightProgressBarView::CompleteQuest() {
    if (m_questProgressWidget != nullptr) m_questProgressWidget->RemoveReward();
}

float PigFightProgressBarView::AnimateQuestProgress(bool isCompleted) {
    return m_questProgressWidget != nullptr ? m_questProgressWidget->AnimateQuestProgress(isCompleted) : 0.0f;
}

Runtime::Task<void> PigFightProgressBarView::SendResourceParticles(int32_t particleCount, Engine::Vector3 sourcePos,
                                                                   float delay) {
    if (m_questProgressWidget == nullptr) return Runtime::CompletedTask();
    return m_questProgressWidget->SendResourceParticles(particleCount, sourcePos, delay);
}

void PigFightProgressBarView::Show() {
    GameObject()->SetActive(true);
    // Ends the wait of an earlier Show, so only the latest one reports. With a length of 1 second,
    // Shows at 0 s and 0.6 s give one callback, at 1.6 s. On the first Show and after Hide the
    // handle is empty.
    StopCoroutine(m_entryRoutine);
    m_entryRoutine = StartCoroutine(EntryAnimation());
}

void PigFightProgressBarView::Hide() {
    // Stopping the routine keeps the entry callback from running for a bar that is no longer
    // shown.
    StopCoroutine(m_entryRoutine);
    m_entryRoutine = {};
    GameObject()->SetActive(false);
}

Engine::Routine PigFightProgressBarView::EntryAnimation() {
    // The end of the entry is judged by time alone; the animator is not asked. The scene's length
    // must therefore match the animation, or the layer is released too early or too late.
    co_yield Engine::WaitForSeconds(m_entryAnimationLength);
    if (m_onEntryAnimationComplete) m_onEntryAnimationComplete();
}

// Construction takes two steps because a weak pointer to the presenter exists only once a
// shared_ptr owns it; the constructor could not set up these callbacks itself. The required
// services are checked before anything is made or attached to the view.
std::shared_ptr<PigFightProgressBarPresenter> PigFightProgressBarPresenter::Create(
    PigFightProgressBarView& view, PigFightProgressBarServices services,
    std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (services.Controller == nullptr) throw Runtime::ArgumentNullException("controller");
    if (services.EventTimer == nullptr) throw Runtime::ArgumentNullException("eventTimer");
    if (services.QuestController == nullptr) throw Runtime::ArgumentNullException("questController");
    std::shared_ptr<PigFightProgressBarPresenter> presenter(
        new PigFightProgressBarPresenter(view, std::move(services), std::move(layer)));
    std::weak_ptr<PigFightProgressBarPresenter> weak = presenter;
    view.SetEntryAnimationCompleteCallback([weak] {
        Utility::Async::AsyncHelper::ExecuteAsync([weak]() -> Runtime::Task<void> {
            // The lock becomes a local of the coroutine, so the presenter stays alive until the
            // entry has been handled, even if its owner drops it meanwhile.
            std::shared_ptr<PigFightProgressBarPresenter> self = weak.lock();
            if (self == nullptr) co_return;
            co_await self->OnEntryAnimationCompleteAsync();
        });
    });
    view.SetAudioAdapter(presenter->m_services.AudioAdapter);
    // A bar that goes with its player info bar while it enters no longer holds the layer, nor
    // keeps waiting whoever waits for its entry.
    presenter->m_viewDestroyed = view.DestroyCancellationToken().Register([weak] {
        if (std::shared_ptr<PigFightProgressBarPresenter> self = weak.lock()) self->m_entry->Release(false);
    });
    return presenter;
}

// The entry is built from the members and not from the parameters, which have been moved from by
// then. This relies on m_services and m_layer being declared before m_entry. A view without a time
// label leaves the label presenter null, and its users check for that.
PigFightProgressBarPresenter::PigFightProgressBarPresenter(PigFightProgressBarView& view,
                                                           PigFightProgressBarServices services,
                                                           std::shared_ptr<UI::UIInteractionLayer> layer)
    : m_view(&view),
      m_services(std::move(services)),
      m_layer(std::move(layer)),
      m_entry(std::make_shared<MapEventBarEntry>(m_services.Coordinator, m_layer)) {
    if (UI::ITimeLabelView* label = view.TimeLabelView()) {
        m_timeLabelPresenter = std::make_shared<UI::Components::TimeLabelPresenter>(m_services.Localization,
                                                                                    m_services.ServerTime, *label);
    }
}

PigFightProgressBarPresenter::~PigFightProgressBarPresenter() {
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    // The view may live on after the presenter, so its callback is taken away; a view that is
    // already destroyed gives null here.
    if (PigFightProgressBarView* view = m_view.Get()) view->SetEntryAnimationCompleteCallback({});
}

void PigFightProgressBarPresenter::SetEnabled(bool enable) {
    // Enabling the bar when the event is not active hides it, so a caller may pass true without
    // checking the event first.
    if (enable && m_services.Controller->IsEventActive()) {
        Show();
    } else {
        Hide();
    }
}

void PigFightProgressBarPresenter::Show() {
    PigFightProgressBarView* view = m_view.Get();
    if (view == nullptr) return;
    // Blocked before the view starts its entry, so there is no input on the layer between the two.
    // A missing view returns above this line, which leaves the layer unblocked and the entry count
    // unchanged.
    m_entry->Block();
    ++m_entriesBegun;
    std::weak_ptr<PigFightProgressBarPresenter> weak = weak_from_this();
    view->SetInfoButtonCallback(
        [weak]() -> Runtime::Task<void> {
            std::shared_ptr<PigFightProgressBarPresenter> self = weak.lock();
            if (self == nullptr) co_return;
            co_await self->OnInfoButtonClicked();
        },
        m_layer);
    // Read before the flag changes below: on the first Show this becomes true and the quest is
    // set, on the second it is false and the quest is left alone. OnEntryAnimationCompleteAsync
    // uses it to choose whether the controller's entry callback runs.
    m_isShowingFirstTime = !m_hasUpdatedQuest;
    if (!m_hasUpdatedQuest) {
        // False sets the quest without the unlock trigger, since the bar only shows a quest that
        // is already running.
        SetQuestOn(false);
        m_hasUpdatedQuest = true;
    }
    view->Show();
    // Started already here so the time is right while the bar enters; it is started once more
    // after the entry.
    StartCountdown();
}

// The view goes first, which stops its entry routine, and then the pending entry is ended with
// false so that its waiters go on. The countdown and the entry are ended even when the view no
// longer exists.
void PigFightProgressBarPresenter::Hide() {
    if (PigFightProgressBarView* view = m_view.Get()) view->Hide();
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    m_entry->Release(false);
}

void PigFightProgressBarPresenter::SetQuestOn(bool start) {
    PigFightProgressBarView* view = m_view.Get();
    if (view == nullptr) return;
    std::optional<Quest> quest = m_services.QuestController->GetActiveQuest();
    // Without an active quest the bar keeps what it shows.
    if (!quest.has_value()) return;
    std::optional<std::string> icon;
    if (m_services.QuestAssets) icon = m_services.QuestAssets->GetIcon(quest->ConfigModel());
    Rewards::RewardPtr reward = m_services.QuestController->GetRewardForActiveQuest();
    if (start) {
        view->StartQuest(*quest, icon, reward);
    } else {
        view->SetQuest(*quest, icon, reward);
    }
}

void PigFightProgressBarPresenter::StartQuest() { SetQuestOn(true); }

void PigFightProgressBarPresenter::CompleteQuest() {
    if (PigFightProgressBarView* view = m_view.Get()) view->CompleteQuest();
}

float PigFightProgressBarPresenter::UpdateQuestProgress(Runtime::TaskCompletionSource<bool> tcs, bool isCompleted) {
    if (m_services.Coordinator && m_layer) {
        // Wraps the bool task as a task without a result, for the coordinator to track. The task
        // is passed by value, so it lives in the coroutine after this method has returned.
        auto ended = [](Runtime::Task<bool> task) -> Runtime::Task<void> { co_await task; };
        // Tracking begins before the animation and does not depend on it: the caller must complete
        // `tcs` even when the returned length is 0, or the operation on the layer never ends.
        Utility::Async::AsyncHelper::Forget(m_services.Coordinator->TrackOperationAsync(m_layer, ended(tcs.Task())));
    }
    PigFightProgressBarView* view = m_view.Get();
    return view != nullptr ? view->AnimateQuestProgress(isCompleted) : 0.0f;
}

Runtime::Task<void> PigFightProgressBarPresenter::SendResourceParticles(int32_t particleCount,
                                                                        Engine::Vector3 sourcePos, float delay) {
    PigFightProgressBarView* view = m_view.Get();
    if (view == nullptr) return Runtime::CompletedTask();
    return view->SendResourceParticles(particleCount, sourcePos, delay);
}

Runtime::Task<void> PigFightProgressBarPresenter::WaitForEntryCompleted() { return m_entry->WaitForEntryCompleted(); }

void PigFightProgressBarPresenter::SetSagaDependencies(ISagaMapActionsHandler* startLevelAction,
                                                       ISagaMapPointProvider* sagaMapPointProvider) {
    m_startLevelAction = startLevelAction;
    m_sagaMapPointProvider = sagaMapPointProvider;
}

Runtime::Task<void> PigFightProgressBarPresenter::OnEntryAnimationCompleteAsync() {
    std::shared_ptr<PigFightProgressBarPresenter> self = shared_from_this();
    // An empty callback on later Shows: the entry still runs to its end, but the controller is not
    // called again.
    AsyncCallback onEntry = m_isShowingFirstTime ? m_onProgressBarEntryComplete : AsyncCallback();
    co_await m_entry->RunEntryAsync(std::move(onEntry));
    // Asks for the event's state and end time again, as both may have changed while the entry was
    // awaited.
    StartCountdown();
}

// Stops the running update first, so repeated calls leave one countdown and not several. If the
// event is over, the label stays stopped.
void PigFightProgressBarPresenter::StartCountdown() {
    if (!m_timeLabelPresenter) return;
    m_timeLabelPresenter->StopUpdate();
    if (!m_services.Controller->IsEventActive()) return;
    std::weak_ptr<PigFightProgressBarPresenter> weak = weak_from_this();
    m_timeLabelPresenter->StartUpdate(m_services.EventTimer->EventEndTime(), [weak] {
        std::shared_ptr<PigFightProgressBarPresenter> self = weak.lock();
        if (self == nullptr) return;
        // The expiry callback is read when the time runs out and not when the countdown starts, so
        // one set or replaced after Show is the one used.
        Utility::Async::AsyncHelper::Forget(self->m_entry->CheckEventTimeoutAsync(self->m_onEventTimerExpired));
    });
}

Runtime::Task<void> PigFightProgressBarPresenter::OnInfoButtonClicked() {
    if (!m_services.EventPopupPresenterFactory) co_return;
    std::shared_ptr<IEventPopupPresenter> popup = m_services.EventPopupPresenterFactory->Create();
    if (popup == nullptr) co_return;
    // Taken at the click, so the popup gets the player's current level; without a map it gets a
    // default LevelPointInfo.
    LevelPointInfo level =
        m_sagaMapPointProvider != nullptr ? m_sagaMapPointProvider->GetCurrentLevelPointInfo() : LevelPointInfo{};
    ISagaMapActionsHandler* handler = m_startLevelAction;
    // Captures the handler and not the presenter, so the popup can keep this action after the bar
    // is gone. The handler is not owned, so it must exist for as long as the popup can start a
    // level. Without a handler the action returns null.
    StartLevelAction startLevel = [handler](
                                      const LevelPointInfo& info,
                                      std::function<void()> onActionComplete) -> std::shared_ptr<UI::UIOperation> {
        if (handler == nullptr) return nullptr;
        return handler->StartLevel(info, std::move(onActionComplete));
    };
    co_await popup->ShowAsync(level, std::move(startLevel));
}

PigFightProgressBarFactory::PigFightProgressBarFactory(std::shared_ptr<PigFightEventPresenter> eventPresenter)
    : m_eventPresenter(std::move(eventPresenter)) {}

std::shared_ptr<PigFightProgressBarPresenter> PigFightProgressBarFactory::Create(
    Engine::GameObject* viewTemplate, Engine::Transform* parent, std::shared_ptr<UI::UIInteractionLayer> layer) {
    // A null template goes to Bind as a null object, where it is logged and answered with null
    // like a template that has no bar view.
    return Bind(viewTemplate != nullptr ? Engine::Object::Instantiate(viewTemplate, parent) : nullptr,
                std::move(layer));
}

std::shared_ptr<PigFightProgressBarPresenter> PigFightProgressBarFactory::Create(
    Engine::Transform* parent, std::shared_ptr<UI::UIInteractionLayer> layer) {
    // Checked before the view is made, because the presenter's Create throws without these two and
    // the view would already be under its parent by then.
    if (::ServiceLocator<PigFightController>::Service() == nullptr ||
        ::ServiceLocator<IQuestController>::Service() == nullptr) {
        Engine::Debug::LogError("The pig fight's progress bar has no pig fight or quest controller");
        return nullptr;
    }
    PigFightProgressBarView* made = nullptr;
    try {
        made = UI::UI::Create<PigFightProgressBarView>(parent);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The pig fight's progress bar cannot be made: " + error.Message());
    }
    // A failed make also goes through Bind, so it is logged twice: with the reason above and with
    // Bind's own message.
    return Bind(made != nullptr ? made->GameObject() : nullptr, std::move(layer));
}

std::shared_ptr<PigFightProgressBarPresenter> PigFightProgressBarFactory::Bind(
    Engine::GameObject* made, std::shared_ptr<UI::UIInteractionLayer> layer) {
    auto* view = made != nullptr ? made->GetComponent<PigFightProgressBarView>() : nullptr;
    if (view == nullptr) {
        Engine::Debug::LogError("The pig fight's progress bar template has no PigFightProgressBarView");
        if (made != nullptr) Engine::Object::Destroy(made);
        return nullptr;
    }
    PigFightProgressBarServices services;
    auto controller = ::ServiceLocator<PigFightController>::Service();
    // One controller object fills both roles: the event's state and the event's end time.
    services.Controller = controller;
    services.EventTimer = controller;
    services.QuestController = ::ServiceLocator<IQuestController>::Service();
    services.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    services.Coordinator = ::ServiceLocator<UI::UICoordinator>::Service();
    services.QuestAssets = ::ServiceLocator<IPigFightQuestAssets>::Service();
    services.EventPopupPresenterFactory = ::ServiceLocator<IEventPopupPresenterFactory>::Service();
    services.AudioAdapter = ::ServiceLocator<IPigFightAudioAdapter>::Service();
    services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    std::shared_ptr<PigFightProgressBarPresenter> presenter =
        PigFightProgressBarPresenter::Create(*view, std::move(services), std::move(layer));
    std::shared_ptr<PigFightEventPresenter> eventPresenter =
        m_eventPresenter ? m_eventPresenter : ::ServiceLocator<PigFightEventPresenter>::Service();
    // The last step, once the presenter is complete, since the event presenter passes its
    // callbacks and map dependencies on at this point. It keeps only a weak pointer, as do the
    // view's callbacks, so the caller must hold the returned pointer or the bar loses its
    // presenter.
    if (eventPresenter) eventPresenter->SetProgressBar(presenter);
    return presenter;
}

}  // namespace Brask::Tezra::Saga::PigFight
