/*
 * Turns a list of stashed rewards into a popup that shows them and into one hand-out through the
 * reward system. The factory resolves the services, has the popup stack create the view and wraps
 * it in an adapter; the presenter then maps the stash and ties the view's close callback to a task
 * completion source. The task from the presenter's ShowAsync therefore ends with the closing of
 * the popup, while queueing and giving are separate calls whose moment the caller picks. Those two
 * calls share the mapped list and a flag, which keeps the rewards from being queued twice.
 */
#include "events/tower_climb/startup/PowerGrindEventClaimRewards.h"

#include <exception>
#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"
#include "events/tower_climb/views/level_list/PowerGrindRewardArt.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::PowerGrind::Startup {

namespace {

// Mapping, queueing and giving all take the source from here, so the three steps cannot name
// different ones.
constexpr auto kSource = GameServer::Common::Models::Rewards::RewardSource::PowerGrind;
// The reward system's own default.
constexpr int32_t kDefaultRenderQueue = -1;

}  // namespace

PowerGrindEventClaimRewardsPresenter::PowerGrindEventClaimRewardsPresenter(
    std::shared_ptr<IPowerGrindEventClaimRewardsView> view, std::shared_ptr<Rewards::IRewardSystem> rewardSystem,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
    const std::vector<Events::PersistentRewardQuantity>& rewards)
    : m_view(std::move(view)),
      m_rewardSystem(std::move(rewardSystem)),
      m_rewardMapper(std::move(rewardMapper)),
      m_taskCompletionSource(std::make_shared<Runtime::TaskCompletionSource<bool>>()) {
    // The parameters have been moved from by now, so the checks must look at the members.
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_rewardSystem) throw Runtime::ArgumentNullException("rewardSystem");
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
    for (const Events::PersistentRewardQuantity& entry : rewards) {
        Rewards::RewardPtr reward =
            m_rewardMapper->Map(PersistentRewardQuantityExtensions::ToRewardQuantity(entry), kSource);
        // An unknown id costs only its own entry: of three entries with the second unknown, the
        // first and third are kept in that order.
        if (!reward) {
            Engine::Debug::LogError("The tower climb's leftover stash holds the unknown reward " + entry.Id.ToString() +
                                    "; it cannot be handed out.");
            continue;
        }
        m_rewards.push_back(std::move(reward));
    }
    // The callback holds the completion source and not the presenter, so a close that comes after
    // the presenter is gone still completes the task. TrySetResult lets a repeated close pass
    // without an exception.
    m_view->SetOnClose([completion = m_taskCompletionSource] { completion->TrySetResult(true); });
}

Runtime::Task<bool> PowerGrindEventClaimRewardsPresenter::ShowAsync() {
    // The visuals are made here and not in the constructor, so a second call would add a second
    // set of them.
    for (const Rewards::RewardPtr& reward : m_rewards) m_view->CreateRewardVisual(reward);
    // The view's own show task runs on unobserved; what the caller waits for is the completion
    // source, which the close callback completes.
    Runtime::Forget(m_view->ShowAsync());
    return m_taskCompletionSource->Task();
}

void PowerGrindEventClaimRewardsPresenter::RegisterRewards() {
    if (m_registered) return;
    m_rewardSystem->RegisterRewards(m_rewards, std::make_shared<Rewards::DefaultRewardSource>(kSource));
    // Set after the call: if the reward system throws, the flag stays false and GiveOutRewards
    // will still ask for the queueing.
    m_registered = true;
}

Runtime::Task<void> PowerGrindEventClaimRewardsPresenter::GiveOutRewards() {
    // The old value has to be read before the flag is set, as it decides the last argument below:
    // true when RegisterRewards never ran, false when it did.
    const bool registerNow = !m_registered;
    m_registered = true;
    return m_rewardSystem->GiveRewardsAsync(m_rewards, kSource, Rewards::RewardCallbackData{}, kDefaultRenderQueue,
                                            nullptr, registerNow);
}

void PowerGrindEventClaimRewardsView::Initialize(Tezra::UI::IPopupView& popupView) {
    KeepPopup(popupView);
    // A template without a close button still initialises; it merely gets no click binding.
    if (Tezra::UI::GUI::Button* button = close.Get())
        BindClick(*button, popupView, &PowerGrindEventClaimRewardsView::Close);
}

Runtime::Task<bool> PowerGrindEventClaimRewardsView::ShowAsync() {
    return ShowPopupAsync("The tower climb's leftover rewards popup was not initialised.");
}

void PowerGrindEventClaimRewardsView::CreateRewardVisual(Rewards::RewardPtr reward) {
    if (!reward) return;
    // Looked up at the first visual and then reused, so art set through SetRewardArt before that
    // takes precedence over the service locator's.
    if (!m_rewardArt) m_rewardArt = Events::PowerGrind::UI::PowerGrindRewardArt::FromServiceLocator();
    Rewards::Screens::RewardContainer* container =
        m_rewardArt->CreateContainer(std::move(reward), Rewards::Size::Medium,
                                     Rewards::RewardContainerType::WithArtSidewaysAndSideNumber, rewardRenderQueue);
    // Only the picture is lost here; the presenter gives out from its own list, which this does
    // not touch.
    if (container == nullptr) {
        Engine::Debug::LogError("[PowerGrindEventClaimRewardsView] No container was made for a leftover reward.");
        return;
    }
    // Without a grid the container hangs directly under the popup's own transform, and there is
    // nothing to lay out again.
    container->GameObject()->Transform()->SetParent(content ? content->Transform() : Transform(), false);
    if (content) content->SetRepositionNow(true);
}

Runtime::Task<void> PowerGrindEventClaimRewardsView::Close() {
    // Without its popup side there is nothing to close, so the call completes at once and
    // m_onClose is not called.
    if (PopupView() == nullptr) return Runtime::CompletedTask();
    return CloseThen(m_onClose);
}

const std::function<void()>& PowerGrindEventClaimRewardsViewAdapter::OnClose() const {
    // The function returns a reference, so the empty fallback has to outlive the call.
    static const std::function<void()> none;
    if (PowerGrindEventClaimRewardsView* view = m_view.Get()) return view->OnClose();
    return none;
}

void PowerGrindEventClaimRewardsViewAdapter::SetOnClose(std::function<void()> onClose) {
    if (PowerGrindEventClaimRewardsView* view = m_view.Get()) view->SetOnClose(std::move(onClose));
}

Runtime::Task<bool> PowerGrindEventClaimRewardsViewAdapter::ShowAsync() {
    if (PowerGrindEventClaimRewardsView* view = m_view.Get()) return view->ShowAsync();
    return Runtime::FromResult(false);
}

void PowerGrindEventClaimRewardsViewAdapter::CreateRewardVisual(Rewards::RewardPtr reward) {
    if (PowerGrindEventClaimRewardsView* view = m_view.Get()) view->CreateRewardVisual(std::move(reward));
}

// A null stack is replaced here, so Create can use m_popupStack without a check.
PowerGrindEventClaimRewardsPresenterFactory::PowerGrindEventClaimRewardsPresenterFactory(
    std::shared_ptr<Tezra::UI::IPopupStack> popupStack)
    : m_popupStack(popupStack ? std::move(popupStack) : std::make_shared<Tezra::UI::LazyPopupStackAdapter>()) {}

std::shared_ptr<PowerGrindEventClaimRewardsPresenter> PowerGrindEventClaimRewardsPresenterFactory::Create(
    const std::vector<Events::PersistentRewardQuantity>& rewards) {
    std::shared_ptr<Rewards::IRewardSystem> rewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper =
        ::ServiceLocator<Rewards::Mapping::RewardMapper>::Service();
    if (!rewardSystem || !rewardMapper)
        throw Runtime::InvalidOperationException(
            "The tower climb's leftover rewards need the reward system and the reward mapper.");
    // Services first: a refused Create leaves no hidden popup behind.
    PowerGrindEventClaimRewardsView* view = m_popupStack->CreateAndInit<PowerGrindEventClaimRewardsView>();
    if (view == nullptr)
        throw Runtime::InvalidOperationException("The tower climb's leftover rewards popup cannot be created.");
    // The adapter refers to the component through an Engine::Ref and does not own it, so keeping
    // the presenter does not keep the popup alive. The stash is mapped during this call, and the
    // caller may change its list once Create has returned.
    return std::make_shared<PowerGrindEventClaimRewardsPresenter>(
        std::make_shared<PowerGrindEventClaimRewardsViewAdapter>(Engine::Ref<PowerGrindEventClaimRewardsView>(view)),
        std::move(rewardSystem), std::move(rewardMapper), rewards);
}

void RegisterPowerGrindEventClaimRewardsSceneComponents() {
    Engine::ComponentRegistry::Register<PowerGrindEventClaimRewardsView>("PowerGrind.PowerGrindEventClaimRewardsView");
    (void)Tezra::UI::TypeRef::Of<PowerGrindEventClaimRewardsView>();
}

}  // namespace Brask::Tezra::PowerGrind::Startup
