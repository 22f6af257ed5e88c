#pragma once
// Saga quests: a task that stands in front of the first level of a chapter (collect parts of a hat
// set, or win arena matches). While a chapter's quest is open its first level cannot be started;
// the quest popup's unlock button completes it and hands out the chapter's reward.
//
// Server data is checked where it is read: an unknown quest type counts as unavailable (logged
// once per type), duplicate chapter entries, records, factories or providers keep the first, and a
// record whose quest the chapter no longer configures gives no quest. Completing a quest builds
// its reward first: a reward that cannot be built leaves the quest open (logged); the
// quest-completed popup is hidden however the hand-out ends.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/document/FeatureUnlock.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/SagaQuestsConfiguration.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class ISessionAnalytics;
class IPlayerStateAnalytics;
class IPopupAnalytics;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Player {
class IPlayerDataStorageController;
class PlayerProgress;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Costumes {
class PersistentCostumeData;
}
namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Saga::Quests {

using Configuration::SagaQuestConfiguration;
using Persistence::SagaQuestPersistentData;

struct SagaQuestType {
    std::string Value;
    bool operator==(const SagaQuestType&) const = default;
};

inline constexpr const char* kCollectHatsType = "CollectHats";
inline constexpr const char* kWinArenaType = "WinArena";

// The persisted record a quest reads and writes, saved locally after each change.
struct SagaQuestRecord {
    std::shared_ptr<SagaQuestsPersistentData> Section;
    int32_t ChapterId = 0;
    std::function<void()> Save;

    SagaQuestPersistentData& Data() const;
};

class ISagaQuest {
public:
    virtual ~ISagaQuest() = default;
    virtual SagaQuestType QuestType() const = 0;
    // Localised.
    virtual std::string Description() const = 0;
    virtual int32_t QuestId() const = 0;
    virtual int32_t ChapterId() const = 0;
    virtual int32_t CurrentValue() const = 0;
    virtual int32_t TargetValue() const = 0;
    virtual bool IsCompleted() const = 0;
    // On a first run the counted amount becomes the record's InitialAmount (saved).
    virtual void Initialize(int32_t questId, SagaQuestConfiguration configuration, SagaQuestRecord record,
                            bool isFirstRun) = 0;
    // Marks the record completed (saved).
    virtual void Complete() = 0;
    virtual Runtime::Task<void> GoToTarget() = 0;
};

class ISagaQuestFactory {
public:
    virtual ~ISagaQuestFactory() = default;
    virtual bool CanCreate(const std::string& type) const = 0;
    virtual std::shared_ptr<ISagaQuest> Create() = 0;
};

class ISagaQuestAvailabilityProvider {
public:
    virtual ~ISagaQuestAvailabilityProvider() = default;
    virtual bool CanProvideAvailability(const std::string& type) const = 0;
    virtual bool IsAvailable() = 0;
};

class ISagaQuestCompletionHandler {
public:
    virtual ~ISagaQuestCompletionHandler() = default;
    virtual void HandleSagaQuestCompletion(const std::shared_ptr<ISagaQuest>& quest) = 0;
};

// What the win-arena quest reads of the feature-unlock tutorials (the saga catalogue's feature
// unlocks by level, which implement it); the gates themselves are the player state's
// IFeatureGateLocator.
class IFeatureUnlockTutorialQueue {
public:
    virtual ~IFeatureUnlockTutorialQueue() = default;
    // A feature-unlock tutorial for the feature waits in the queue.
    virtual bool IsTutorialQueued(FeatureUnlock::FeatureUnlock feature) = 0;
};

// The popup that stays on screen while a quest's reward is handed out.
class ISagaQuestCompletedPopup {
public:
    virtual ~ISagaQuestCompletedPopup() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class ISagaQuestCompletedPopupFactory {
public:
    virtual ~ISagaQuestCompletedPopupFactory() = default;
    virtual std::shared_ptr<ISagaQuestCompletedPopup> Create() = 0;
};

// The quest popup's "popup_shown" and "popup_closed", through the shared popup analytics (no
// entry-point provider: the entry point is always "Saga"). Nothing is reported unless the logger,
// the player-state and the session analytics are all given.
class SagaQuestsPopupAnalytics {
public:
    SagaQuestsPopupAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                             std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
                             std::shared_ptr<Analytics::ISessionAnalytics> session);

    // Context "SagaQuestComplete" when the quest has reached its target, else "SagaQuestActive".
    void LogPopupShown(bool isCompleted, int32_t chapterId, int32_t questId);
    // Status "success" when the go-to-target button closed the popup, else "closed".
    void LogPopupClosed(bool isCompleted, bool isTransitionPerformed, int32_t chapterId, int32_t questId);

    static std::string GetContext(bool isCompleted);
    static std::string GetStatus(bool isTransitionPerformed);

private:
    std::shared_ptr<Analytics::IPopupAnalytics> m_popupAnalytics;
};

// "saga_quest_started" and "saga_quest_completed" (nothing without a logger), and the quest
// popup's events, forwarded to the popup analytics it owns.
class SagaQuestsAnalytics {
public:
    SagaQuestsAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                        std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
                        std::shared_ptr<Analytics::ISessionAnalytics> session);

    void LogQuestStarted(const SagaQuestType& type, int32_t chapterId, int32_t questId);
    void LogQuestCompleted(const SagaQuestType& type, int32_t chapterId, int32_t questId);
    void LogPopupShown(bool isCompleted, int32_t chapterId, int32_t questId);
    void LogPopupClosed(bool isCompleted, bool isTransitionPerformed, int32_t chapterId, int32_t questId);

private:
    void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& data);

    std::shared_ptr<Analytics::IAnalyticsLogger> m_logger;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerState;
    std::shared_ptr<Analytics::ISessionAnalytics> m_session;
    SagaQuestsPopupAnalytics m_popupAnalytics;
};

// Over the service locator's analytics.
class SagaQuestsAnalyticsFactory {
public:
    std::shared_ptr<SagaQuestsAnalytics> Create();
};

class SagaQuestsController {
public:
    struct Services {
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<SagaQuestsConfiguration>> Configuration;
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SagaQuestsPersistentData>> Data;
        // Saves the player document locally.
        std::function<void()> Save;
        std::vector<std::shared_ptr<ISagaQuestFactory>> Factories;
        std::vector<std::shared_ptr<ISagaQuestAvailabilityProvider>> AvailabilityProviders;
        std::shared_ptr<SagaQuestsAnalytics> Analytics;
        // Null ones are taken from the service locator when a quest is completed.
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<ISagaQuestCompletedPopupFactory> CompletedPopups;
    };

    // ArgumentNullException without a configuration or data provider.
    explicit SagaQuestsController(Services services);

    // The chapter's quest for the chapter's first level (`levelNumber` counts within the chapter),
    // a new object over the chapter's record at each call; null when there is none. The first call
    // that finds a quest available creates the record and logs the quest as started.
    std::shared_ptr<ISagaQuest> TryGetQuest(int32_t chapterNumber, int32_t levelNumber);
    Runtime::Task<void> CompleteQuestAsync(std::shared_ptr<ISagaQuest> quest);
    void AddQuestCompletionHandler(ISagaQuestCompletionHandler* handler);
    void RemoveQuestCompletionHandler(ISagaQuestCompletionHandler* handler);

    const std::shared_ptr<SagaQuestsAnalytics>& Analytics() const noexcept { return m_analytics; }

private:
    bool IsQuestAvailable(const std::optional<SagaQuestConfiguration>& questConfiguration);
    std::shared_ptr<ISagaQuest> CreateQuest(const std::string& type);
    void LogUnknownTypeOnce(const std::string& type);

    Services m_services;
    std::shared_ptr<SagaQuestsAnalytics> m_analytics;
    std::vector<ISagaQuestCompletionHandler*> m_completionHandlers;
    std::set<std::string> m_loggedUnknownTypes;
};

// --- the two quest types ---

class SagaQuestBase : public ISagaQuest {
public:
    SagaQuestType QuestType() const override { return m_type; }
    std::string Description() const override { return m_description; }
    int32_t QuestId() const override { return m_questId; }
    int32_t ChapterId() const override { return m_record.ChapterId; }
    int32_t TargetValue() const override { return m_configuration.TargetAmount; }
    bool IsCompleted() const override { return m_record.Data().IsCompleted; }
    void Initialize(int32_t questId, SagaQuestConfiguration configuration, SagaQuestRecord record,
                    bool isFirstRun) override;
    void Complete() override;

protected:
    virtual int32_t GetCurrentAmount() const = 0;
    virtual std::string MakeDescription() const = 0;

    SagaQuestType m_type;
    std::string m_description;
    int32_t m_questId = 0;
    SagaQuestConfiguration m_configuration;
    SagaQuestRecord m_record;
};

class CollectHatsQuest final : public SagaQuestBase {
public:
    // Owned parts are read from the costume section at each count; without one there are none.
    CollectHatsQuest(
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Costumes::PersistentCostumeData>> costumes,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
        std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<GameStates::IEventManager> events);
    int32_t CurrentValue() const override { return GetCurrentAmount(); }
    // The loading screen, then the start screen with the hat shop open.
    Runtime::Task<void> GoToTarget() override;

protected:
    int32_t GetCurrentAmount() const override;
    std::string MakeDescription() const override;

private:
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Costumes::PersistentCostumeData>> m_costumes;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<GameStates::IEventManager> m_events;
};

class WinArenaQuest final : public SagaQuestBase {
public:
    // The arena wins of the progress of the moment.
    WinArenaQuest(std::function<const Player::PlayerProgress*()> progress,
                  std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    int32_t CurrentValue() const override { return GetCurrentAmount() - m_record.Data().InitialAmount; }
    Runtime::Task<void> GoToTarget() override;

protected:
    int32_t GetCurrentAmount() const override;
    std::string MakeDescription() const override;

private:
    std::function<const Player::PlayerProgress*()> m_progress;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

class CollectHatsQuestFactory final : public ISagaQuestFactory {
public:
    using Maker = std::function<std::shared_ptr<ISagaQuest>()>;
    explicit CollectHatsQuestFactory(Maker make) : m_make(std::move(make)) {}
    bool CanCreate(const std::string& type) const override { return type == kCollectHatsType; }
    std::shared_ptr<ISagaQuest> Create() override { return m_make(); }

private:
    Maker m_make;
};

class WinArenaQuestFactory final : public ISagaQuestFactory {
public:
    using Maker = std::function<std::shared_ptr<ISagaQuest>()>;
    explicit WinArenaQuestFactory(Maker make) : m_make(std::move(make)) {}
    bool CanCreate(const std::string& type) const override { return type == kWinArenaType; }
    std::shared_ptr<ISagaQuest> Create() override { return m_make(); }

private:
    Maker m_make;
};

class CollectHatsQuestAvailabilityProvider final : public ISagaQuestAvailabilityProvider {
public:
    bool CanProvideAvailability(const std::string& type) const override { return type == kCollectHatsType; }
    bool IsAvailable() override { return true; }
};

class WinArenaQuestAvailabilityProvider final : public ISagaQuestAvailabilityProvider {
public:
    // Without the gates the arena counts as locked; without the tutorial queue none is queued.
    WinArenaQuestAvailabilityProvider(std::shared_ptr<IFeatureGateLocator> gates,
                                      std::shared_ptr<IFeatureUnlockTutorialQueue> tutorials)
        : m_gates(std::move(gates)), m_tutorials(std::move(tutorials)) {}
    bool CanProvideAvailability(const std::string& type) const override { return type == kWinArenaType; }
    bool IsAvailable() override;

private:
    std::shared_ptr<IFeatureGateLocator> m_gates;
    std::shared_ptr<IFeatureUnlockTutorialQueue> m_tutorials;
};

}  // namespace Brask::Tezra::Saga::Quests
