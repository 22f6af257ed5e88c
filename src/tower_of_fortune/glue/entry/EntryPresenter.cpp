/*
 * Settles the end of a tower climb and answers the tower badge's question. Attach hooks a
 * presenter into the view's two handler lists, and the view then drives it: collecting loops over
 * the batches the model gives and passes each to the reward system, whose callback comes back into
 * OnVisualizeReward for the reward shown. That callback reports shards, takes the reward off the
 * view and marks the model complete. Services are optional functions apart from the reward system,
 * so steps test them before the call. The badge resolver is separate and shares no state with the
 * presenter.
 */
#include "tower_of_fortune/glue/entry/EntryPresenter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "ui/core/BadgeResolverFactories.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/jackpot/IJackpotEggController.h"
#include "rewards/ports/tower_of_fortune/TowerOfFortuneRewardFactories.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"
#include "tower_of_fortune/live_events/ITowerManiaFacade.h"
#include "tower_of_fortune/live_events/LiveEventRunner.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEvent.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"

namespace Brask::Tezra::RezidEdUrereru::UI {

namespace Models = GameServer::Common::Models;
using Models::Rewards::RewardSource;
using Models::Rewards::RewardType;

// Ids count up from 1, so the 0 that a HandlerId field starts with never names a handler, and an
// id is not handed out again after Remove.
AsyncHandlerList::HandlerId AsyncHandlerList::Add(Handler handler) {
    m_handlers.emplace_back(++m_next, std::move(handler));
    return m_next;
}

// An unknown or already removed id matches nothing and leaves the list as it is.
void AsyncHandlerList::Remove(HandlerId id) {
    std::erase_if(m_handlers, [id](const auto& entry) { return entry.first == id; });
}

Runtime::Task<void> AsyncHandlerList::InvokeAsync() const {
    // A copy: a handler may remove itself or another while the list runs.
    const std::vector<std::pair<HandlerId, Handler>> handlers = m_handlers;
    // The next handler starts only when the task before it has finished. The loop walks the copy,
    // so a handler removed during the run is still called in this round, and one added during it
    // waits for the next InvokeAsync.
    for (const auto& entry : handlers) {
        if (!entry.second) continue;
        Runtime::Task<void> running = entry.second();
        if (running.IsValid()) co_await running;
    }
}

// Each lambda captures its service's shared pointer by value, so the services live at least as
// long as this struct or a copy of it. A service the locator lacks leaves its function empty,
// which is what the presenter tests for.
EntryPresenter::Services EntryPresenter::Services::FromServiceLocator() {
    Services services;
    services.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    services.EventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    // The floor configuration is copied here, so a configuration the provider hands out later does
    // not reach a presenter built from these services. Without one the default-constructed values
    // stay.
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service())
        if (std::shared_ptr<ToFFloorConfiguration> floors = gameData->ToFFloorConfiguration())
            services.FloorConfig = *floors;
    if (auto tutorial = ::ServiceLocator<RezidEdUrereruTutorialController>::Service()) {
        services.IsTutorialActive = [tutorial] { return tutorial->IsTutorialActive(); };
        services.SetTutorialSeen = [tutorial](bool seen) { tutorial->SetTutorialSeen(seen); };
        services.GetTutorialRewards = [tutorial] { return tutorial->GetTutorialRewards(); };
    }
    if (auto runner = ::ServiceLocator<LiveEvents::LiveEventRunner>::Service())
        services.GetRewardsOnExit = [runner](int32_t floors) { return runner->GetRewardsOnExit(floors); };
    if (auto handler = ::ServiceLocator<SaveState::TofSaveStateHandler>::Service())
        services.ConsumeSaveState = [handler] { handler->ConsumeSaveState(); };
    if (auto storage = ::ServiceLocator<Player::IPlayerDataStorageController>::Service())
        services.SaveToLocalStorage = [storage] { storage->SaveToLocalStorage(); };
    if (auto eggs = ::ServiceLocator<Rewards::JackpotEgg::IJackpotEggController>::Service())
        services.GetJackpotEggIndex = [eggs] { return eggs->GetJackpotEggIndex(); };
    if (auto shards =
            ::ServiceLocator<LiveEvents::JackpotEggShards::JackpotEggShardsConfigurationProvider>::Service()) {
        // The event is asked again on each call, so the answer follows a shards event that starts
        // or ends while the presenter lives.
        services.RunningShardsEggId = [shards]() -> std::optional<std::string> {
            if (!shards->IsRunning()) return std::nullopt;
            return shards->GetConfig()->EggId;
        };
    }
    return services;
}

// The initialisers read through view before the body runs, which is why Attach rejects a null view
// first. The facade, helper and model are fetched once here; a helper the view gets later is not
// seen.
EntryPresenter::EntryPresenter(std::shared_ptr<IEntryView> view, Services services)
    : m_view(view),
      m_towerManiaFacade(view->TowerManiaFacade()),
      m_jackpotFloorHelper(view->JackpotFloorHelper()),
      m_model(view->GameModel()),
      m_services(std::move(services)) {
    if (!m_model) throw Runtime::ArgumentNullException("model");
    if (!m_services.RewardSystem) throw Runtime::ArgumentNullException("rewardSystem");
}

std::shared_ptr<EntryPresenter> EntryPresenter::Attach(std::shared_ptr<IEntryView> view, Services services) {
    if (!view) throw Runtime::ArgumentNullException("view");
    // The constructor is private, so make_shared cannot be used. The shared pointer must exist
    // before any handler runs, because both handlers call shared_from_this.
    std::shared_ptr<EntryPresenter> presenter(new EntryPresenter(view, std::move(services)));
    // The view's handler lists hold the presenter; nothing else does.
    presenter->m_collecting =
        view->RewardsCollectingAsync().Add([presenter] { return presenter->OnRewardsCollectingAsync(); });
    // Ownership runs one way: the view's lists hold the presenter strongly through these lambdas,
    // and the presenter holds the view weakly. A strong pointer back would form a cycle that keeps
    // both alive.
    presenter->m_forfeiting = view->ForfeitingAsync().Add([presenter] { return presenter->OnForfeitAsync(); });
    return presenter;
}

EntryPresenter::~EntryPresenter() = default;

Runtime::Task<void> EntryPresenter::OnRewardsCollectingAsync() {
    // The local shared pointer lives in the coroutine frame, so the presenter outlasts the waits
    // below even if the view drops its handlers meanwhile. The view is held the same way.
    std::shared_ptr<EntryPresenter> self = shared_from_this();
    std::shared_ptr<IEntryView> view = self->m_view.lock();
    if (!view) co_return;
    // Auto play is switched off before the first wait, so it is already off while the cards
    // disappear and the loot is handed out.
    view->SetCanAutoPlay(false);
    view->SetAutoPlayActive(false);
    // The screen's request and the configuration must both agree. The egg moves up before
    // CollectRewards is called below.
    if (view->ShouldRatchetUpJackpotEgg() && self->m_services.FloorConfig.AllowJackpotEggRatcheting) {
        if (self->m_jackpotFloorHelper) self->m_jackpotFloorHelper->Ratchet(true);
        else Engine::Debug::LogWarning("[EntryPresenter] No jackpot floor helper: the egg is not moved up.");
    }
    if (self->m_towerManiaFacade) self->m_towerManiaFacade->ClaimRewardsFound();
    co_await view->MakeAllCardsDisappearAsync();
    // Read once and kept, because marking the tutorial as seen may change the answer, and the
    // tutorial rewards at the end depend on the state before that.
    const bool tutorial = self->m_services.IsTutorialActive && self->m_services.IsTutorialActive();
    if (tutorial && self->m_services.SetTutorialSeen) self->m_services.SetTutorialSeen(true);

    bool claimed = false;
    // Runs its body once however often it is called: with two batches it is called three times,
    // and only the first call consumes and stores. The save comes second so that it is written
    // after the run has been consumed.
    auto claim = [&self, &claimed] {
        if (claimed) return;
        claimed = true;
        if (self->m_services.ConsumeSaveState) self->m_services.ConsumeSaveState();
        else Engine::Debug::LogError("[EntryPresenter] No saved-run handler: the saved run stays.");
        if (self->m_services.SaveToLocalStorage) self->m_services.SaveToLocalStorage();
        else Engine::Debug::LogError("[EntryPresenter] No player storage: the claim is not stored.");
    };
    std::weak_ptr<EntryPresenter> weak = self;
    // CollectRewards is asked again only after the previous batch's hand-out has finished; an
    // empty optional ends the loop.
    for (std::optional<Rewards::RewardList> loot = self->m_model->CollectRewards(); loot;
         loot = self->m_model->CollectRewards()) {
        Rewards::RewardList rewards = std::move(*loot);
        // Looks at the loot before the exit rewards are appended, so a jackpot among those sends
        // no report here. A batch with several jackpots still sends one report, and null entries
        // are passed over.
        if (std::any_of(rewards.begin(), rewards.end(),
                        [](const Rewards::RewardPtr& r) { return r && r->RewardType() == RewardType::Jackpot; }))
            self->SendJackpotEggAnalyticsEvent();
        if (self->m_services.GetRewardsOnExit) {
            // The current floor is not counted as climbed: on floor 8 the runner is asked for 7
            // floors. Its rewards go behind the loot in the same hand-out.
            Rewards::RewardList exit = self->m_services.GetRewardsOnExit(self->m_model->FloorNumber() - 1);
            rewards.insert(rewards.end(), exit.begin(), exit.end());
        }
        Rewards::RewardCallbackData callbacks;
        // Holds the presenter weakly, so a callback kept by the reward system does not prolong its
        // life; once the presenter is gone the call does nothing.
        callbacks.OnVisualizeReward = [weak](Rewards::RewardPtr reward) {
            if (auto presenter = weak.lock()) presenter->OnVisualizeReward(reward);
        };
        // The hand-out registers the rewards before its first wait: from here they are in the
        // document, so the saved run may go.
        Runtime::Task<void> handout = self->m_services.RewardSystem->GiveRewardsAsync(
            std::move(rewards), RewardSource::RezidEdUrereru, std::move(callbacks), -1, nullptr, true);
        // Must stay between starting the hand-out and waiting for it. Before the start, an
        // interruption could lose the loot; after the wait, one during the reward display could
        // leave the saved run beside rewards already registered.
        claim();
        co_await handout;
    }
    // Does the work only when the loop had no batch; otherwise the flag is already set.
    claim();
    // The tutorial's rewards are a hand-out of their own, started after the last batch is done. No
    // callbacks are passed, so they do not reach OnVisualizeReward.
    if (tutorial && self->m_services.GetTutorialRewards) {
        co_await self->m_services.RewardSystem->GiveRewardsAsync(self->m_services.GetTutorialRewards(),
                                                                 RewardSource::RezidEdUrereru, {}, -1, nullptr, true);
    }
}

// Hands out the exit rewards alone: the model's loot is not collected, and the saved run is not
// touched here. Without the live-event function there is nothing to give and the task ends at
// once.
Runtime::Task<void> EntryPresenter::OnForfeitAsync() {
    std::shared_ptr<EntryPresenter> self = shared_from_this();
    if (!self->m_services.GetRewardsOnExit) co_return;
    co_await self->m_services.RewardSystem->GiveRewardsAsync(
        self->m_services.GetRewardsOnExit(self->m_model->FloorNumber()), RewardSource::RezidEdUrereru, {}, -1, nullptr,
        true);
}

// A null reward makes the cast give null, so no shards are reported. The model is marked complete
// even when the view is gone.
void EntryPresenter::OnVisualizeReward(const Rewards::RewardPtr& reward) {
    if (const auto* shards = dynamic_cast<const JackpotEggShardsReward*>(reward.get()))
        SendJackpotEggShardsAnalyticsEvent(*shards);
    if (std::shared_ptr<IEntryView> view = m_view.lock()) view->RemoveReward(reward);
    m_model->MarkComplete();
}

void EntryPresenter::SendJackpotEggShardsAnalyticsEvent(const JackpotEggShardsReward& shardReward) {
    if (!m_services.EventManager || !m_services.RunningShardsEggId) return;
    std::optional<std::string> eggId = m_services.RunningShardsEggId();
    if (!eggId) return;
    // One event for each egg rather than one with a count: ReceivedEggs of 3 sends three equal
    // events, and 0 sends none. On floor 8 each carries floor 7.
    for (int32_t i = 0; i < shardReward.ReceivedEggs; ++i)
        m_services.EventManager->Send(Rewards::JackpotEggCollectedEventArgs(
            *eggId, m_model->FloorNumber() - 1, std::string(ToString(shardReward.RewardType()))));
}

void EntryPresenter::SendJackpotEggAnalyticsEvent() {
    if (!m_services.EventManager || !m_services.GetJackpotEggIndex) {
        Engine::Debug::LogWarning("[EntryPresenter] The jackpot egg is not reported: no event manager or egg.");
        return;
    }
    // The egg is named by its index as text, and the last argument is empty where the shards
    // report puts the reward type.
    m_services.EventManager->Send(Rewards::JackpotEggCollectedEventArgs(std::to_string(m_services.GetJackpotEggIndex()),
                                                                        m_model->FloorNumber() - 1, std::string()));
}

}  // namespace Brask::Tezra::RezidEdUrereru::UI

namespace Brask::Tezra::TowerOfFortune::NotificationBadge {

RezidEdUrereruBadgeResolver::RezidEdUrereruBadgeResolver(
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> controller)
    : m_rezidEdUrereruController(std::move(controller)) {
    // Tests the member, since the parameter was emptied by the move.
    if (!m_rezidEdUrereruController) throw Runtime::ArgumentNullException("controller");
}

// Both questions are answered at once, so the task is already complete when it is returned.
Runtime::Task<bool> RezidEdUrereruBadgeResolver::GetNotificationState() {
    return Runtime::FromResult(m_rezidEdUrereruController->IsFeaturePlayable() &&
                               m_rezidEdUrereruController->HasFreeEntryAvailable());
}

std::shared_ptr<UI::INotificationBadgeResolver> RezidEdUrereruBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider& provider) {
    auto controller = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruController>::Service();
    if (!controller) {
        Engine::Debug::LogWarning("[RezidEdUrereruBadgeResolverFactory] No tower controller: the badge is off.");
        // The caller still gets a resolver, one that reports false, instead of a null pointer it
        // would have to handle.
        return UI::StaticStateBadgeResolverFactory(false).Create(provider);
    }
    return std::make_shared<RezidEdUrereruBadgeResolver>(std::move(controller));
}

}  // namespace Brask::Tezra::TowerOfFortune::NotificationBadge
