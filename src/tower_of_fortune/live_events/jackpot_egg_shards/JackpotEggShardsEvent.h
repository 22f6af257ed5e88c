#pragma once
// The jackpot egg shards live event on the Tower of Fortune: shards written into the floor loot
// table (the same pairs at every opening of one event), the drop-chance roll and the paid repick
// on a floor whose hand holds shards, the shards inventory that turns every full set into a
// jackpot egg handed out right after the shards, and the check for the event-over popup.
//
// Only meaningful while exactly one shards event runs (grace period included): the configuration
// is read from it and anything else raises InvalidOperationException. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "rewards/core/IReward.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/tower_of_fortune/TowerOfFortuneRewardFactories.h"
#include "runtime/tasks/Fwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/EventConfigurations.h"
#include "tower_of_fortune/live_events/LiveEvents.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEventData.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEventOver.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::System {
class IRandom;
}
namespace Brask::Tezra::Analytics {
class CurrencyChangeEvent;
}
namespace Brask::Tezra::Rewards {
class IRewardFactoryProvider;
class IRewardSystemProvider;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::RezidEdUrereru::Repick {
class RezidEdUrereruRepicker;
}
namespace Brask::Tezra::RezidEdUrereru::LiveEvents::CardSwap {
class CardRewardSwapper;
}
namespace Runtime::DI {
class IContainerBuilder;
}
namespace Brask::Tezra::UI {
class IPopupStack;
}

namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards {

using GameServer::Common::Models::Events::JackpotEggShardsDropInfo;
using GameServer::Common::Models::Events::JackpotEggShardsEventConfiguration;

// The event fetcher as the shards classes reach it: asked at every use (null: none yet).
using EventFetcherAccess = std::function<std::shared_ptr<Tezra::Events::IEventFetcher>()>;

class JackpotEggShardsConfigurationProvider {
public:
    // ArgumentNullException for a missing access or clock.
    JackpotEggShardsConfigurationProvider(EventFetcherAccess eventFetcher,
                                          std::shared_ptr<Commons::ServerTime::IServerTime> time);
    virtual ~JackpotEggShardsConfigurationProvider() = default;

    // InvalidOperationException unless exactly one shards event runs (grace period included).
    virtual Tezra::Events::LiveEventPtr GetEvent();
    virtual std::shared_ptr<const JackpotEggShardsEventConfiguration> GetConfig();
    virtual Runtime::DateTime GetEventEndDate();
    virtual std::string GetDataDrivenToFConfigId();
    virtual bool IsRunningNotInGrace();
    virtual bool IsRunning();
    // The one running shards event is in its grace period; false for none.
    virtual bool IsInGrace();

private:
    std::vector<Tezra::Events::LiveEventPtr> Running(bool includeGrace);

    EventFetcherAccess m_eventFetcher;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_time;
};

class JackpotEggShardsPersistentDataController {
public:
    // ArgumentNullException for no configuration provider.
    explicit JackpotEggShardsPersistentDataController(
        std::shared_ptr<JackpotEggShardsConfigurationProvider> configurationProvider);
    virtual ~JackpotEggShardsPersistentDataController() = default;

    virtual int32_t GetCollectedShards();
    virtual bool HasSeenEventOverPopup();
    virtual void SetSeenEventOverPopup();
    virtual void SetCollectedShards(int32_t shards);

private:
    // InvalidOperationException when the running event's data cannot be found.
    std::shared_ptr<IJackpotEggShardsEventData> Data();

    std::shared_ptr<JackpotEggShardsConfigurationProvider> m_configurationProvider;
};

class JackpotEggShardsLootTableModifier {
public:
    // `random` is this modifier's own seedable source. ArgumentNullException for a missing one.
    JackpotEggShardsLootTableModifier(std::shared_ptr<Commons::System::IRandom> random,
                                      std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactoryProvider);

    // Re-seeds from the end date, then gives each drop floor's entry one pair of shards (a floor
    // without an entry or without pairs is skipped).
    void ModifyLootTable(Runtime::DateTime endDate, const std::vector<JackpotEggShardsDropInfo>& dropInfo,
                         std::vector<FloorRewardInfo>& lootTableEntries);
    // The low 32 bits of the ticks XOR the high 32 bits, as a signed value.
    static int32_t SeedOf(Runtime::DateTime endDate);

private:
    std::shared_ptr<Commons::System::IRandom> m_random;
    std::shared_ptr<Rewards::IRewardFactoryProvider> m_rewardFactoryProvider;
};

namespace Analytics {

class JackpotEggShardsAnalytics {
public:
    static constexpr const char* CURRENCY_CATEGORY = "JackpotEggShards";
    // Null: no report is sent.
    explicit JackpotEggShardsAnalytics(std::shared_ptr<Tezra::Analytics::CurrencyChangeEvent> currencyChangeEvent);
    virtual ~JackpotEggShardsAnalytics() = default;
    virtual void SendCurrencyChangedEvent(int32_t addedAmount);

private:
    std::shared_ptr<Tezra::Analytics::CurrencyChangeEvent> m_currencyChangeEvent;
};

}  // namespace Analytics

class JackpotEggShardsInventoryHandler final : public IJackpotEggShardsInventoryHandler {
public:
    using Interfaces = std::tuple<IJackpotEggShardsInventoryHandler>;

    // ArgumentNullException for a missing service.
    JackpotEggShardsInventoryHandler(std::shared_ptr<Rewards::IRewardSystemProvider> rewardSystem,
                                     std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactory,
                                     std::shared_ptr<JackpotEggShardsConfigurationProvider> configurationProvider,
                                     std::shared_ptr<JackpotEggShardsPersistentDataController> persistentDataController,
                                     std::shared_ptr<Analytics::JackpotEggShardsAnalytics> analytics);

    bool IsEventRunning() override;
    int32_t GetShardsThreshold() override;
    int32_t GetCurrentShards() override;
    // eggs = total / threshold (none for a threshold of 0 or less); each a Jackpot reward for the
    // configured egg, registered first in the queue.
    int32_t ConsumeShards(int32_t amount, Rewards::RewardSourceInfoPtr rewardSourceInfo) override;

private:
    std::shared_ptr<Rewards::IRewardSystemProvider> m_rewardSystem;
    std::shared_ptr<Rewards::IRewardFactoryProvider> m_rewardFactory;
    std::shared_ptr<JackpotEggShardsConfigurationProvider> m_configurationProvider;
    std::shared_ptr<JackpotEggShardsPersistentDataController> m_persistentDataController;
    std::shared_ptr<Analytics::JackpotEggShardsAnalytics> m_analytics;
};

// Fills the tower's intro with the egg and the shards progress; built with the shards widgets.
class IJackpotEggShardsIntroWidget {
public:
    virtual ~IJackpotEggShardsIntroWidget() = default;
    virtual void Initialize(Engine::GameObject& introPopup, const std::string& eggId) = 0;
};

class JackpotEggShardsEvent final : public ILiveEvent, public ILiveEventCardsModifier {
public:
    using Interfaces = std::tuple<ILiveEvent, ILiveEventCardsModifier>;

    // ArgumentNullException for a missing service; no widget initializer shows no intro content.
    JackpotEggShardsEvent(std::shared_ptr<JackpotEggShardsConfigurationProvider> configurationProvider,
                          std::shared_ptr<CardSwap::CardRewardSwapper> cardRewardSwapper,
                          std::shared_ptr<IJackpotEggShardsIntroWidget> widgetInitializer,
                          std::shared_ptr<JackpotEggShardsLootTableModifier> lootTableModifier,
                          std::shared_ptr<Repick::RezidEdUrereruRepicker> repicker);

    std::string GetDataDrivenToFConfig() override;
    bool IsRunningNotInGrace() override;
    bool IsRunning() override;
    void ShowIntroContent(Engine::GameObject& introPopup,
                          std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer) override;

    Runtime::Task<bool> HandleRepickAsync(const Cards::CardList& cards, int32_t continueCost) override;
    bool CanRepick(CardSelectionContext& cardSelectionContext, int32_t floorNumber) override;
    // A floor without drop info rolls nothing.
    void ModifyCardSelection(int32_t floor, CardSelectionContext& cardSelection) override;
    void ModifyLootTable(std::vector<FloorRewardInfo>& lootTableEntries) override;

    // The first reward card of shards, or -1.
    static int32_t GetShardsIndex(const CardSelectionContext& cardSelection);

private:
    std::shared_ptr<JackpotEggShardsConfigurationProvider> m_configurationProvider;
    std::shared_ptr<CardSwap::CardRewardSwapper> m_cardRewardSwapper;
    std::shared_ptr<IJackpotEggShardsIntroWidget> m_widgetInitializer;
    std::shared_ptr<JackpotEggShardsLootTableModifier> m_lootTableModifier;
    std::shared_ptr<Repick::RezidEdUrereruRepicker> m_repicker;
};

namespace Event {

// Whether the start screen shows the event-over popup (the event in its grace period and the
// popup not seen yet), and the showing of `JackpotEggShardsEventOverPopup` from its template.
class JackpotEggShardsEventOverPopupChecker final : public IJackpotEggShardsEventOverPopup {
public:
    // Null stack: the UI core's at each showing.
    JackpotEggShardsEventOverPopupChecker(
        std::shared_ptr<JackpotEggShardsConfigurationProvider> configurationProvider,
        std::shared_ptr<JackpotEggShardsPersistentDataController> persistentDataController,
        std::shared_ptr<Tezra::UI::IPopupStack> popupStack = nullptr);
    bool ShouldShow() override;
    void SetSeen() override;
    // A popup that cannot be made gives a faulted task (nothing is left on the stack to close).
    Runtime::Task<void> ShowAndWaitUntilClosedAsync() override;

private:
    std::shared_ptr<JackpotEggShardsConfigurationProvider> m_configurationProvider;
    std::shared_ptr<JackpotEggShardsPersistentDataController> m_persistentDataController;
    std::shared_ptr<Tezra::UI::IPopupStack> m_popupStack;
};

}  // namespace Event

namespace Wirework {

// Registers the event (under the live-event interfaces) and its services as singletons, and puts
// the shards inventory and the event-over check on the service locator while the container lives.
class JackpotEggShardsInstaller {
public:
    static void Install(Runtime::DI::IContainerBuilder& builder);
};

}  // namespace Wirework

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards
