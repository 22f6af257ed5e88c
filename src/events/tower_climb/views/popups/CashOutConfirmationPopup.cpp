/*
 * Asks the player to confirm a cash-out and turns the pressed button into a bool. The factory
 * collects the services, creates the popup and hands the presenter an adapter around it; the
 * presenter then logs, shows, fills the reward list, waits, closes and logs again, in that order.
 * The answer travels through one completion source owned by the view: the button delegates hold
 * copies of it, the adapter holds its task, and destroying the view cancels it if it is still
 * open.
 */
#include "events/tower_climb/views/popups/CashOutConfirmationPopup.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/rewards/RewardsProvider.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardArt.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::PowerGrind::UI {

namespace Models = GameServer::Common::Models;

CashOutConfirmationPresenter::CashOutConfirmationPresenter(
    std::shared_ptr<ICashOutConfirmationView> view,
    std::shared_ptr<IPowerGrindProgressionController> progressionController,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
    std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics, std::shared_ptr<IRewardsProvider> rewardsProvider)
    : m_view(std::move(view)),
      m_progressionController(std::move(progressionController)),
      m_rewardMapper(std::move(rewardMapper)),
      m_popupAnalytics(std::move(popupAnalytics)),
      m_rewardsProvider(std::move(rewardsProvider)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_progressionController) throw Runtime::ArgumentNullException("progressionController");
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
    if (!m_popupAnalytics) throw Runtime::ArgumentNullException("popupAnalytics");
    if (!m_rewardsProvider) throw Runtime::ArgumentNullException("rewardsProvider");
}

Runtime::Task<bool> CashOutConfirmationPresenter::WaitForResult() {
    // Alive until the popup has closed.
    std::shared_ptr<CashOutConfirmationPresenter> self = shared_from_this();
    Analytics::PopupShownContext shown;
    shown.Context = POPUP_CONTEXT;
    shown.EntryPoint = POPUP_ENTRY_POINT;
    shown.Metadata = Analytics::PopupMetadata{{"status", "manual"}};
    m_popupAnalytics->LogPopupShown(shown);

    // The showing is started first but awaited only after the rewards are in, so the list does not
    // wait for the popup to finish appearing.
    Runtime::Task<void> showing = m_view->ShowAsync();
    m_view->ShowMissingRewards(MissingRewards());
    co_await showing;
    // From the first suspension on, members are reached through self, which the coroutine keeps;
    // the caller may have dropped its own pointer to the presenter by then.
    Runtime::Task<bool> answered = self->m_view->WaitForResult();
    // The closing tween and the closed event below belong to a real answer. A popup destroyed
    // while waiting cancels this task, and neither of them is reached.
    const bool confirmed = co_await answered;
    co_await self->m_view->CloseAsync();

    Analytics::PopupClosedContext closed;
    closed.Context = POPUP_CONTEXT;
    closed.EntryPoint = POPUP_ENTRY_POINT;
    closed.Metadata = Analytics::PopupMetadata{{"status", confirmed ? "Consumed" : "Close"}};
    self->m_popupAnalytics->LogPopupClosed(closed);
    co_return confirmed;
}

Rewards::RewardList CashOutConfirmationPresenter::MissingRewards() {
    std::optional<Models::Events::BirdChapter> chapter = m_progressionController->GetSelectedBirdChapter();
    std::shared_ptr<Events::PowerGrindEventData> data = m_progressionController->GetCurrentProgression();
    // Without progression data the level falls back to 0. The chapter is passed on as an optional,
    // so a missing one is left to the rewards provider to handle.
    const int32_t level = data ? PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data).Level : 0;
    Rewards::RewardList rewards;
    for (const Models::Rewards::RewardQuantity& quantity :
         m_rewardsProvider->GetRemainingChapterRewards(chapter, level)) {
        // The try sits inside the loop so that one failure costs one entry: if the second of three
        // quantities throws, the first and third are still listed. A null from the mapper is
        // dropped too, but without a log line.
        try {
            if (Rewards::RewardPtr reward = m_rewardMapper->Map(quantity, Models::Rewards::RewardSource::PowerGrind))
                rewards.push_back(std::move(reward));
        } catch (const std::exception& error) {
            Engine::Debug::LogError("[CashOutConfirmationPresenter] A remaining reward cannot be shown: " +
                                    std::string(error.what()));
        }
    }
    return rewards;
}

CashOutConfirmationView::CashOutConfirmationView() = default;

// Covers a view that goes away without OnDestroy having run. When the answer is already set or
// cancelled, the Try form changes nothing.
CashOutConfirmationView::~CashOutConfirmationView() { m_resultSource.TrySetCanceled(); }

void CashOutConfirmationView::Initialize(Tezra::UI::IPopupView& popupView) {
    KeepPopup(popupView);
    // The answer, not the view, is held: a press lands in the same source as long as it exists.
    Runtime::TaskCompletionSource<bool> result = m_resultSource;
    // Makes the click handler for one button, with the answer fixed when it is bound. The inner
    // lambda is mutable because it completes its own captured copy of the source. It returns an
    // already finished operation, so the click itself has nothing to wait for.
    auto answer = [result](bool confirmed) -> Tezra::UI::ClickDelegate {
        return [result, confirmed]() mutable -> std::shared_ptr<Tezra::UI::UIOperation> {
            // Both buttons complete the same source, so only the first press counts: confirm
            // followed by close still answers true.
            result.TrySetResult(confirmed);
            return std::make_shared<Tezra::UI::FinishedOperation>();
        };
    };
    // Each button is bound on its own, so a popup with just one of them can still be answered
    // through that one; the error below is logged in addition.
    if (Tezra::UI::GUI::AnimatedButton* button = ok.Get())
        button->SetClickDelegate(popupView.GetInteractionLayer(), answer(true), popupView.GetUICoordinator());
    if (Tezra::UI::GUI::AnimatedButton* button = close.Get())
        button->SetClickDelegate(popupView.GetInteractionLayer(), answer(false), popupView.GetUICoordinator());
    if (!ok || !close) Engine::Debug::LogError("[CashOutConfirmationView] The popup lacks one of its two buttons.");
}

// Each call returns the task of the same source, so a press made before anyone waits is kept and
// several waiters get the same answer.
Runtime::Task<bool> CashOutConfirmationView::WaitForResult() { return m_resultSource.Task(); }

Runtime::Task<void> CashOutConfirmationView::ShowAsync() { return ShowKeptPopupAsync(); }

Runtime::Task<void> CashOutConfirmationView::CloseAsync() { return CloseTweenAsync(); }

void CashOutConfirmationView::ShowMissingRewards(const Rewards::RewardList& rewards) {
    ShowRewards(rewards, totalRewardsParent.Get());
}

void CashOutConfirmationView::ShowEarnedRewards(const Rewards::RewardList& rewards) {
    ShowRewards(rewards, stashParent.Get());
}

// Common to both lists, which differ only in the parent. Containers are appended and earlier ones
// are not removed, so a second call for the same parent adds to what is there.
void CashOutConfirmationView::ShowRewards(const Rewards::RewardList& rewards, Engine::Transform* parent) {
    std::shared_ptr<Rewards::Screens::IRewardArt> art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    // An empty list with no art or parent is a normal case and stays silent; the error is logged
    // only when there was something to show.
    if (!art || parent == nullptr) {
        if (!rewards.empty())
            Engine::Debug::LogError("[CashOutConfirmationView] The rewards cannot be shown: no reward art or parent.");
        return;
    }
    for (const Rewards::RewardPtr& reward : rewards) {
        Engine::GameObject* container = art->CreateContainerWithAmountLabel(
            reward, rewardSize, containerType, false, renderQueue, "",
            Rewards::Screens::RewardArt::DefaultDisplayContext(), "", std::nullopt, "");
        // Passing false keeps the container's local position and scale instead of its world
        // placement, so it takes on the parent's layout.
        if (container != nullptr) container->Transform()->SetParent(parent, false);
    }
    // Runs once after the loop, when all the containers are children, so that the grid lays out
    // the complete set. A parent without a grid is left as it is.
    if (Engine::Widgets::Grid* grid = parent->GetComponent<Engine::Widgets::Grid>()) grid->Reposition();
}

void CashOutConfirmationView::OnDestroy() {
    // The handlers go before the source is cancelled, so no press can come in through buttons of a
    // popup that is being torn down.
    if (Tezra::UI::GUI::AnimatedButton* button = ok.Get()) button->ClearClickDelegates();
    if (Tezra::UI::GUI::AnimatedButton* button = close.Get()) button->ClearClickDelegates();
    ForgetPopup();
    // Gone unanswered (a scene change): the asking ends cancelled instead of waiting on.
    m_resultSource.TrySetCanceled();
}

CashOutConfirmationViewAdapter::CashOutConfirmationViewAdapter(Engine::Ref<CashOutConfirmationView> view)
    : m_view(std::move(view)) {
    if (CashOutConfirmationView* shown = m_view.Get()) {
        // The task is fetched now, while the component exists. It shares the source's state and so
        // can still report the press or the cancellation after the component is gone.
        m_result = shown->WaitForResult();
    } else {
        // A view that is already gone gets a cancelled task of its own, so whoever waits is
        // released instead of waiting for buttons that do not exist.
        Runtime::TaskCompletionSource<bool> gone;
        gone.TrySetCanceled();
        m_result = gone.Task();
    }
}

Runtime::Task<bool> CashOutConfirmationViewAdapter::WaitForResult() { return m_result; }

Runtime::Task<void> CashOutConfirmationViewAdapter::ShowAsync() {
    // With the view gone, a completed task lets the presenter's co_await continue at once.
    // CloseAsync does the same.
    if (CashOutConfirmationView* view = m_view.Get()) return view->ShowAsync();
    return Runtime::CompletedTask();
}

Runtime::Task<void> CashOutConfirmationViewAdapter::CloseAsync() {
    if (CashOutConfirmationView* view = m_view.Get()) return view->CloseAsync();
    return Runtime::CompletedTask();
}

void CashOutConfirmationViewAdapter::ShowMissingRewards(const Rewards::RewardList& rewards) {
    if (CashOutConfirmationView* view = m_view.Get()) view->ShowMissingRewards(rewards);
}

void CashOutConfirmationViewAdapter::ShowEarnedRewards(const Rewards::RewardList& rewards) {
    if (CashOutConfirmationView* view = m_view.Get()) view->ShowEarnedRewards(rewards);
}

CashOutConfirmationPopupFactory::CashOutConfirmationPopupFactory(
    std::shared_ptr<IPowerGrindProgressionController> progressionController)
    : CashOutConfirmationPopupFactory(std::move(progressionController), nullptr) {}

CashOutConfirmationPopupFactory::CashOutConfirmationPopupFactory(
    std::shared_ptr<IPowerGrindProgressionController> progressionController,
    std::shared_ptr<Tezra::UI::IPopupStack> popupStack)
    : m_progressionController(std::move(progressionController)), m_popupStack(std::move(popupStack)) {
    // A null stack is replaced here, so Create can use m_popupStack without a check. The
    // progression controller is not tested until Create.
    if (!m_popupStack) m_popupStack = std::make_shared<Tezra::UI::LazyPopupStackAdapter>();
}

std::shared_ptr<CashOutConfirmationPresenter> CashOutConfirmationPopupFactory::Create() {
    if (!m_progressionController)
        throw Runtime::InvalidOperationException("The cash-out confirmation needs the progression controller.");
    // The services are looked up on each Create and not in the constructor, so a factory may be
    // built before they are registered.
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper =
        ::ServiceLocator<Rewards::Mapping::RewardMapper>::Service();
    std::shared_ptr<PowerGrindRewardMultiplier> multiplier = ::ServiceLocator<PowerGrindRewardMultiplier>::Service();
    if (!rewardMapper || !multiplier)
        throw Runtime::InvalidOperationException(
            "The cash-out confirmation needs the reward mapper and the tower climb's reward multiplier.");
    std::shared_ptr<Analytics::IPopupAnalytics> analytics = Analytics::PopupAnalyticsFactory::Create();
    // Services first: a refused Create leaves no hidden popup behind.
    CashOutConfirmationView* view = m_popupStack->CreateAndInit<CashOutConfirmationView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The cash-out confirmation cannot be created.");
    // The presenter has to be owned by a shared_ptr, because WaitForResult calls shared_from_this.
    // The adapter receives a Ref and not the raw pointer, since the scene can destroy the view
    // while the presenter lives on.
    return std::make_shared<CashOutConfirmationPresenter>(
        std::make_shared<CashOutConfirmationViewAdapter>(Engine::Ref<CashOutConfirmationView>(view)),
        m_progressionController, std::move(rewardMapper), std::move(analytics),
        std::make_shared<RewardsProvider>(std::move(multiplier)));
}

void RegisterCashOutConfirmationSceneComponents() {
    // The component is registered under this string, which is independent of the C++ class name:
    // renaming the class does not change it.
    Engine::ComponentRegistry::Register<CashOutConfirmationView>("PowerGrind.CashOutConfirmationView");
    (void)Tezra::UI::TypeRef::Of<CashOutConfirmationView>();
}

}  // namespace Brask::Tezra::PowerGrind::UI
