#pragma once
// The reward system: queues rewards, mirrors the queue into the player
// document's unclaimed rewards, opens the handout screen, consumes and shows
// each reward in queue order, closes the screen and runs the end-of-handout
// tasks. While a handout runs it also grants the feather bonus of a card
// level-up.
//
// Each queue entry remembers which entry of the persisted list it owns (or
// none), and leaving the queue removes exactly that entry, so a list that
// holds more than the queue (a claim that was stopped) loses and duplicates
// nothing. Only the registered instance (the one the service locator gives
// for IRewardSystem) touches the list.
//
// An error inside a handout (the factory, a reward's Consume, the screen, a
// callback, an end task) ends the flow: it is logged, the reward that failed
// leaves the queue and the list, the screen is hidden, the feather-bonus
// handler removed, the end tasks run and cleared and the in-progress flag
// cleared; then the error reaches the caller (the ...Async task faults).
//
// Main thread only.

#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/screens/GachaServices.h"
#include "rewards/screens/RewardHandoutScreen.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Flock {
struct CardLevelChangedEventArgs;
}

namespace Brask::Tezra::Rewards {

class RewardSystem final : public IRewardSystem {
public:
    using PersistentRewardDataProvider = Commons::Persistence::IPersistentDataProvider<Screens::PersistentRewardData>;
    using Dependencies =
        std::tuple<std::shared_ptr<PersistentRewardDataProvider>, std::shared_ptr<Screens::IFeatherBonusController>,
                   std::shared_ptr<GameStates::IEventManager>, std::shared_ptr<IRewardFactory>,
                   std::shared_ptr<Screens::IRewardHandoutScreenProvider>>;
    using Interfaces = std::tuple<IRewardSystem>;

    RewardSystem(std::shared_ptr<PersistentRewardDataProvider> persistentRewardData,
                 std::shared_ptr<Screens::IFeatherBonusController> featherBonusController,
                 std::shared_ptr<GameStates::IEventManager> eventManager, std::shared_ptr<IRewardFactory> rewardFactory,
                 std::shared_ptr<Screens::IRewardHandoutScreenProvider> screenProvider);
    ~RewardSystem() override;

    // A null reward (an inner factory may build none) is skipped with an
    // error logged.
    void RegisterReward(RewardPtr reward, RewardSourceInfoPtr rewardSourceInfo, bool addFirstInQueue) override;
    void RegisterRewards(const RewardList& rewards, RewardSourceInfoPtr info) override;
    void BeginHandoutFlow(int32_t renderQueue, RewardModels::RewardSource source) override;
    Engine::Routine EndHandoutFlow(RewardModels::RewardSource source) override;
    Engine::Routine HandoutRegisteredRewards(RewardCallbackData callbackData) override;
    Engine::Routine GiveRewards(RewardList rewards, RewardModels::RewardSource source, RewardCallbackData callbackData,
                                int32_t renderQueue, RewardSourceInfoPtr rewardSourceInfo,
                                bool shouldRegisterRewards) override;
    // The dictionary form: every pair queued at the end with its own source.
    Engine::Routine GiveRewards(RewardsWithSources rewardsData, RewardCallbackData callbackData, int32_t renderQueue);
    // Both complete when the routine has ended on the shared routine host:
    // faulted with its error, cancelled when it was stopped before its end.
    Runtime::Task<void> GiveRewardsAsync(RewardList rewards, RewardModels::RewardSource source,
                                         RewardCallbackData callbackData, int32_t renderQueue,
                                         RewardSourceInfoPtr rewardSourceInfo, bool shouldRegisterRewards) override;
    Runtime::Task<void> GiveRewardsAsync(RewardsWithSources rewards, RewardCallbackData callbackData,
                                         int32_t renderQueue) override;
    // Every turn registered first, then one flow per turn, each ending before the next turn's
    // first reward; while a flow runs already, that flow hands them all out.
    Runtime::Task<void> GiveRewardTurnsAsync(std::vector<RewardTurn> turns) override;
    Engine::Routine ClaimUnclaimedRewards() override;
    Engine::Routine HandoutFirstRegisteredRewardInQueue(RewardCallbackData callbackData) override;
    bool IsHandoutFlowInProgress() const override { return m_isHandoutFlowInProgress; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()> task) override;
    // Both wait one second of game time, then hand out one free chest.
    Engine::Routine CreateRepeatableFreeGachaReward() override;
    Engine::Routine CreateFreeGatchaReward() override;
    RewardList GetQueuedRewards(RewardModels::RewardType rewardType) override;

    int32_t NumRegisteredRewards() const { return static_cast<int32_t>(m_rewardQueue.size()); }

    // The source of a persisted entry: its "RewardSource" name (ArenaReward
    // for a text that names none) and, with a "RepickInfo" object, the repick
    // details. KeyNotFoundException without "RewardSource",
    // InvalidCastException when it is not text.
    static RewardSourceInfoPtr ReadPersistedSource(const RewardData& entry);

private:
    struct QueueEntry {
        RewardPtr reward;
        RewardSourceInfoPtr info;
        // The persisted entry this one owns, when it owns one.
        std::optional<uint64_t> persistedEntry;
        Runtime::Connection userConsumeConnection;
    };

    Screens::IRewardHandoutScreen& Screen();
    bool IsRegisteredInstance();
    std::vector<Runtime::Json::JsonValue>* UnclaimedRewards();
    // Gives every list entry an identity once the list and the identities
    // went out of step (a new document, or the first use).
    void SyncPersistedIdentities(std::vector<Runtime::Json::JsonValue>& list);
    std::optional<uint64_t> PersistEntry(const RewardData& entry, bool atFront);
    void RemovePersistedEntry(std::optional<uint64_t> identity);

    void Enqueue(RewardPtr reward, RewardSourceInfoPtr info, bool atFront, std::optional<uint64_t> persistedEntry);
    void UnregisterReward();
    void RemoveQueueEntry(std::list<QueueEntry>::iterator entry);
    // Restores list entry `index` into the queue, owning that entry; false
    // when the factory built nothing (the entry is then dropped).
    bool RestoreEntry(size_t index);
    void TryToGiveFeatherBonusReward(const Flock::CardLevelChangedEventArgs& args);
    Engine::Routine HandoutReward(RewardCallbackData callbackData, bool hasCallbackData);
    // Hands out the queue up to `stopAt` (the whole queue when null or no longer queued).
    Engine::Routine HandoutRegisteredRewardsImpl(RewardCallbackData callbackData, bool hasCallbackData,
                                                 RewardPtr stopAt = nullptr);
    Engine::Routine HandoutFirstImpl(RewardCallbackData callbackData, bool hasCallbackData);
    Engine::Routine ExecuteEndHandoutTasks();
    // Begin, hand out the queue, end; an error inside is handled as the
    // header says and rethrown.
    Engine::Routine RunHandoutFlow(int32_t renderQueue, RewardModels::RewardSource source,
                                   RewardCallbackData callbackData, bool hasCallbackData, RewardPtr stopAt = nullptr);
    Engine::Routine GiveRewardTurns(std::vector<RewardTurn> turns);
    Engine::Routine CreateFreeGachaReward(std::string sourceText);

    std::shared_ptr<PersistentRewardDataProvider> m_persistentRewardData;
    std::shared_ptr<Screens::IFeatherBonusController> m_featherBonusController;
    std::shared_ptr<GameStates::IEventManager> m_eventManagerAdapter;
    std::shared_ptr<IRewardFactory> m_rewardFactory;
    std::vector<std::function<Runtime::Task<void>()>> m_endHandoutTaskDelegates;
    std::list<QueueEntry> m_rewardQueue;
    std::unordered_map<const IReward*, int32_t> m_rewardIndices;
    std::shared_ptr<Screens::IRewardHandoutScreenProvider> m_screenProvider;
    Screens::IRewardHandoutScreen* m_rewardVisualizationScreen = nullptr;
    bool m_isHandoutFlowInProgress = false;

    std::optional<GameStates::EventHandlerKey> m_featherBonusHandler;
    // Parallel to the persisted list: the identity of each entry.
    std::vector<uint64_t> m_persistedIdentities;
    const void* m_persistedListOwner = nullptr;
    uint64_t m_nextPersistedIdentity = 1;
    // The reward whose handout step is running, to drop it after an error.
    RewardPtr m_rewardInHandout;
    // Keeps the flow's routines from outliving the system.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Brask::Tezra::Rewards
