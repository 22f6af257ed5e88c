#pragma once
// What the quest screens, badges and analytics read of a quest: its display state, its current
// and target progress, and the claiming of one or several quests.
//
// QuestStateController derives the state from the blueprint and the cached player record, in
// this precedence: claimed, claimable (counter at its target), locked (no openable feature takes
// the quest's action), started (counter at least 1), new. QuestProgressProvider picks the
// calculator registered for a quest's action (ignoring case) or the default one, and never shows
// more than the target. QuestClaimingController claims on the game server and then marks, and
// announces, only the quests the server confirmed that the cache holds; the others are logged.
//
// FeatureNavigator finds the one openable feature that takes an action id.
//
// Main thread only. Player records link to their blueprint by QuestId.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"
#include "season_pass/OpenableFeature.h"
#include "season_pass/QuestProgress.h"
#include "season_pass/core/ClaimedQuests.h"
#include "season_pass/core/SeasonalBlueprints.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::SeasonPass::ApiGateway {
class IPlayerSeasonPassClient;
}
namespace Brask::Tezra::SeasonPass::Players {
class PlayerSeasonPassCacheController;
}

namespace Brask::Tezra::SeasonPass::Quests {

enum class QuestState : int32_t {
    Undefined = 1,
    Locked = 2,
    New = 4,
    NotReached = 8,
    Claimable = 16,
    Claimed = 32,
    Expired = 64,
};

// The actions whose quests offer no way to the feature, in this order.
struct NonRedirectableQuestIds {
    static const std::vector<std::string>& All();
};

class FeatureNavigator {
public:
    using Dependencies = std::tuple<std::vector<std::shared_ptr<IOpenableFeature>>>;
    explicit FeatureNavigator(std::vector<std::shared_ptr<IOpenableFeature>> openableFeatures);
    virtual ~FeatureNavigator() = default;

    // InvalidOperationException when more than one feature takes the id.
    virtual bool CanOpenFeature(const std::string& actionId);
    // InvalidOperationException "No feature found for actionId: " + id when none takes it.
    virtual Runtime::Task<void> OpenFeatureAsync(const std::string& actionId);

private:
    std::shared_ptr<IOpenableFeature> Find(const std::string& actionId);

    std::vector<std::shared_ptr<IOpenableFeature>> m_openableFeatures;
};

class QuestStateController {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                   std::shared_ptr<Players::PlayerSeasonPassCacheController>, std::shared_ptr<FeatureNavigator>,
                   std::shared_ptr<Commons::ServerTime::IServerTime>>;
    QuestStateController(std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                         std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                         std::shared_ptr<FeatureNavigator> featureNavigator,
                         std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);

    // The current season's quest of that id; InvalidOperationException when it has none.
    QuestState GetState(const Runtime::Guid& questId);
    QuestState GetState(const Blueprints::SeasonPassQuestBlueprint& quest, const Blueprints::QuestRecord* playerQuest);
    // Counter at the target, claimed or not; raises when no held season has the quest.
    bool IsQuestCompleted(const Runtime::Guid& questId);
    bool IsQuestClaimed(const Runtime::Guid& questId);
    std::vector<const Blueprints::SeasonPassQuestBlueprint*> GetActiveNonExpiredQuests();
    // The first quest of that id among all held seasons; InvalidOperationException when none.
    const Blueprints::SeasonPassQuestBlueprint& GetBlueprint(const Runtime::Guid& questId);
    // The first cached record of that QuestId; null when none.
    Blueprints::QuestRecordPtr GetPlayerQuest(const Runtime::Guid& questId);

private:
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_blueprintProvider;
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_cacheController;
    std::shared_ptr<FeatureNavigator> m_featureNavigator;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    // Keeps the season whose quests GetActiveNonExpiredQuests pointed into.
    Blueprints::SeasonPtr m_shownSeason;
};

class DefaultQuestProgressCalculator : public IQuestProgressCalculator {
public:
    using Dependencies = std::tuple<std::shared_ptr<Players::PlayerSeasonPassCacheController>,
                                    std::shared_ptr<Blueprints::SeasonalBlueprintProvider>>;
    DefaultQuestProgressCalculator(std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                                   std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider);

    // The cached counter; 0 without a record.
    int32_t GetCurrentProgress(const std::string& questId) override;
    // The quest's QuestCount; InvalidOperationException "Could not find quest blueprint of id {0}".
    int32_t GetTargetProgress(const std::string& questId) override;
    std::string GetTargetGameAction() override { return {}; }

private:
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_playerSeasonPassCacheController;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_seasonalBlueprintProvider;
};

class QuestProgressProvider {
public:
    using Dependencies = std::tuple<std::vector<std::shared_ptr<IQuestProgressCalculator>>,
                                    std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                                    std::shared_ptr<DefaultQuestProgressCalculator>>;
    QuestProgressProvider(std::vector<std::shared_ptr<IQuestProgressCalculator>> progressCalculators,
                          std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                          std::shared_ptr<DefaultQuestProgressCalculator> defaultCalculator);

    // Never above the target. InvalidOperationException "Cannot find a quest of id {0}" for a
    // quest the current season does not have.
    int32_t GetQuestCurrentProgress(const Runtime::Guid& questId);
    int32_t GetQuestTargetProgress(const Runtime::Guid& questId);

private:
    IQuestProgressCalculator& CalculatorFor(const Runtime::Guid& questId);

    std::vector<std::shared_ptr<IQuestProgressCalculator>> m_progressCalculators;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_seasonalBlueprintProvider;
    std::shared_ptr<DefaultQuestProgressCalculator> m_defaultQuestProgressCalculator;
};

class QuestClaimingController {
public:
    using ClaimedQuests = Client::Quests::Claim::ClaimedQuests;
    using Dependencies = std::tuple<std::shared_ptr<ApiGateway::IPlayerSeasonPassClient>,
                                    std::shared_ptr<Players::PlayerSeasonPassCacheController>,
                                    std::shared_ptr<Commons::Logging::IDebugLogger>>;
    QuestClaimingController(std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> seasonPassClient,
                            std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                            std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    // Announced once per successful claim with the confirmed, cached quest ids.
    std::function<void(const ClaimedQuests&)> QuestClaimed;

    // The ids the server confirmed and the cache holds. A failed request raises and changes nothing.
    Runtime::Task<std::vector<Runtime::Guid>> ClaimAsync(Runtime::Guid questId, Runtime::CancellationToken token);
    Runtime::Task<std::vector<Runtime::Guid>> ClaimAsync(std::vector<Runtime::Guid> questIds,
                                                         Runtime::CancellationToken token);

private:
    Runtime::Task<std::vector<Runtime::Guid>> ClaimAsync(std::vector<Runtime::Guid> questIds,
                                                         Client::Quests::Claim::ButtonSource source,
                                                         Runtime::CancellationToken token);

    std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> m_seasonPassClient;
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_playerSeasonPassCacheController;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::SeasonPass::Quests
