#pragma once
// What runs when a climb of the tower ends: the loot handed out when the player leaves with it,
// the live-event exit rewards on a forfeit, and the jackpot-egg reports. The tower screen
// (IEntryView) owns the presenter through the two handlers the presenter adds to it.
//
// Collecting consumes the saved run only once the first batch of loot is registered with the
// reward system (the hand-out registers before its first wait), and then stores the player
// document locally, so the claim and the unclaimed rewards become durable together; an empty pile
// consumes and stores at the end. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "player/sections/tower_of_fortune/config/ToFFloorConfiguration.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::RezidEdUrereru {
class IRezidEdUrereruGameModel;
class IRezidEdUrereruController;
class JackpotFloorHelper;
class JackpotEggShardsReward;
}  // namespace Brask::Tezra::RezidEdUrereru
namespace Brask::Tezra::Events::TowerMania {
class ITowerManiaFacade;
}

namespace Brask::Tezra::RezidEdUrereru::UI {

// A list of asynchronous handlers the screen awaits one after the other, in the order added; an
// empty list is done at once.
class AsyncHandlerList {
public:
    using Handler = std::function<Runtime::Task<void>()>;
    using HandlerId = uint64_t;

    HandlerId Add(Handler handler);
    void Remove(HandlerId id);
    bool Empty() const { return m_handlers.empty(); }
    // An empty handler, or one that gives no task, counts as done.
    Runtime::Task<void> InvokeAsync() const;

private:
    HandlerId m_next = 0;
    std::vector<std::pair<HandlerId, Handler>> m_handlers;
};

// The tower screen as the presenter sees it.
class IEntryView {
public:
    virtual ~IEntryView() = default;
    virtual bool CanAutoPlay() const = 0;
    virtual void SetCanAutoPlay(bool value) = 0;
    virtual bool ShouldRatchetUpJackpotEgg() const = 0;
    // Null while the screen has none.
    virtual std::shared_ptr<RezidEdUrereru::JackpotFloorHelper> JackpotFloorHelper() const = 0;
    virtual std::shared_ptr<Events::TowerMania::ITowerManiaFacade> TowerManiaFacade() const = 0;
    virtual std::shared_ptr<IRezidEdUrereruGameModel> GameModel() const = 0;
    virtual AsyncHandlerList& ForfeitingAsync() = 0;
    virtual AsyncHandlerList& RewardsCollectingAsync() = 0;
    virtual Runtime::Task<void> MakeAllCardsDisappearAsync() = 0;
    virtual void SetAutoPlayActive(bool active) = 0;
    virtual void RemoveReward(const Rewards::RewardPtr& reward) = 0;
};

class EntryPresenter final : public std::enable_shared_from_this<EntryPresenter> {
public:
    // The services the presenter reaches; an empty member is a service that is not there (its step
    // is skipped, logged where it loses something).
    struct Services {
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        ToFFloorConfiguration FloorConfig;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        std::function<bool()> IsTutorialActive;
        std::function<void(bool)> SetTutorialSeen;
        std::function<Rewards::RewardList()> GetTutorialRewards;
        // The live-event runner's exit rewards for a number of floors climbed.
        std::function<Rewards::RewardList(int32_t)> GetRewardsOnExit;
        // The saved run marked claimed and deleted.
        std::function<void()> ConsumeSaveState;
        // The player document written to the device.
        std::function<void()> SaveToLocalStorage;
        std::function<int32_t()> GetJackpotEggIndex;
        // The running shards event's egg; none without a running one.
        std::function<std::optional<std::string>()> RunningShardsEggId;

        // Over the service locator's tower services.
        static Services FromServiceLocator();
    };

    // Adds its two handlers to the view, which then keeps it. ArgumentNullException for no view,
    // no model on it or no reward system.
    static std::shared_ptr<EntryPresenter> Attach(std::shared_ptr<IEntryView> view, Services services);
    ~EntryPresenter();

    Runtime::Task<void> OnRewardsCollectingAsync();
    Runtime::Task<void> OnForfeitAsync();
    void OnVisualizeReward(const Rewards::RewardPtr& reward);
    void SendJackpotEggShardsAnalyticsEvent(const JackpotEggShardsReward& shardReward);
    void SendJackpotEggAnalyticsEvent();

private:
    EntryPresenter(std::shared_ptr<IEntryView> view, Services services);

    std::weak_ptr<IEntryView> m_view;
    std::shared_ptr<Events::TowerMania::ITowerManiaFacade> m_towerManiaFacade;
    std::shared_ptr<RezidEdUrereru::JackpotFloorHelper> m_jackpotFloorHelper;
    std::shared_ptr<IRezidEdUrereruGameModel> m_model;
    Services m_services;
    AsyncHandlerList::HandlerId m_collecting = 0;
    AsyncHandlerList::HandlerId m_forfeiting = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru::UI

namespace Brask::Tezra::TowerOfFortune::NotificationBadge {

// Whether the tower's notification badges show: playable, then (only then asked) a free entry.
class RezidEdUrereruBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    // ArgumentNullException for no controller.
    explicit RezidEdUrereruBadgeResolver(std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> controller);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> m_rezidEdUrereruController;
};

// For both tower badges; the controller from the service locator (without one the badge is off).
class RezidEdUrereruBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

}  // namespace Brask::Tezra::TowerOfFortune::NotificationBadge
