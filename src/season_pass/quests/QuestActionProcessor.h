#pragma once
// Game actions reported to the season pass become quest increments on the game server.
//
// QuestActionProcessor counts each action against the running season's active quests through the
// evaluator registered for its action id, sends the summed increments in one request, stores the
// answer in the cache, announces the client-counted quests it returned (QuestUpdated) and hands
// the others to the server-side quest processor. A request that gets no answer is tried once
// more after the seasons are fetched anew; once an answer came, a failure of what follows is
// logged and the request is not sent again (the server has counted it). An evaluator that raises
// counts as "does not advance this quest" and is logged with the quest's id.
//
// OfflineQuestActionProcessor is what reporters reach: with offline play switched on it queues
// the action in the offline quest store and starts the sender without waiting; otherwise it lets
// the sender flush the queue and then reports online.
//
// Arguments arrive as text; their kind comes from a closed table by action id, and the queued
// action carries that kind's fixed name, which the queue's reader maps back.
//
// Main thread only; reports are not serialised against each other.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/ports/season_pass/QuestActions.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "rewards/ports/season_pass/QuestActionEvaluators.h"
#include "runtime/Guid.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"
#include "season_pass/offline/OfflineQuests.h"
#include "server/ports/season_pass/SeasonPassRecords.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::SeasonPass::ApiGateway {
class IPlayerSeasonPassClient;
}
namespace Brask::Tezra::SeasonPass::Blueprints {
class SeasonalBlueprintProvider;
}
namespace Brask::Tezra::SeasonPass::Players {
class PlayerSeasonPassCacheController;
}
namespace Brask::Tezra::SeasonPass::Quests {
class ServerSideQuestProcessor;
}

namespace Brask::Tezra::SeasonPass::Quests {

// The kinds of argument the game reports, each with the fixed name a queued action records.
enum class QuestActionArgumentKind { Integer, Boolean, Text, GachaType, CostumeTierId, RunType, ReachFloor, Object };

struct QuestActionArgumentKinds {
    // "System.Int32", "System.Boolean", "System.String", "GachaType", "CostumeTierId", "RunType",
    // "ReachFloorActionContext", "System.Object".
    static const std::string& TypeName(QuestActionArgumentKind kind);
    // The kind a name stands for; none for a name outside the table.
    static std::optional<QuestActionArgumentKind> FromTypeName(const std::string& typeName);
    // The kind the reporters of an action id send; Object for an id outside the table.
    static QuestActionArgumentKind KindOf(const std::string& actionId);
};

// One reported action: its argument's text (none when it carries none) tagged with its kind.
struct QuestActionData {
    std::string ActionId;
    std::optional<std::string> Arguments;
    QuestActionArgumentKind ArgumentKind = QuestActionArgumentKind::Object;
    int32_t Count = 0;
};

using QuestUpdatedHandler = std::function<void(const std::vector<Runtime::Guid>& questIds)>;

// A processor owned by a shared pointer keeps itself while a request of its is out, so that an
// answer coming after its owners let it go is still taken.
class QuestActionProcessor : public IQuestActionProcessor, public std::enable_shared_from_this<QuestActionProcessor> {
public:
    using Dependencies = std::tuple<
        std::shared_ptr<ApiGateway::IPlayerSeasonPassClient>, std::vector<std::shared_ptr<IQuestActionEvaluator>>,
        std::shared_ptr<Players::PlayerSeasonPassCacheController>, std::shared_ptr<Commons::ServerTime::IServerTime>,
        std::shared_ptr<Blueprints::SeasonalBlueprintProvider>, std::shared_ptr<ServerSideQuestProcessor>,
        std::shared_ptr<Commons::Logging::IDebugLogger>>;

    // InvalidOperationException when two evaluators serve one action id.
    QuestActionProcessor(std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> seasonPassClient,
                         std::vector<std::shared_ptr<IQuestActionEvaluator>> evaluators,
                         std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                         std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                         std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                         std::shared_ptr<ServerSideQuestProcessor> serverSideQuestProcessor,
                         std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    ~QuestActionProcessor() override = default;

    Runtime::Task<void> ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                     Runtime::CancellationToken token) override;
    // The actions are counted together and sent in one request; a second failure reaches the
    // caller.
    virtual Runtime::Task<void> ProcessAsync(std::vector<QuestActionData> actions, Runtime::CancellationToken token);

    // Called with the client-counted quest ids of each answer, also when there are none.
    QuestUpdatedHandler QuestUpdated;

    // The increments the actions add to the running season's active quests, in blueprint order.
    Runtime::OrderedDictionary<Runtime::Guid, int32_t> GetQuestIncrements(const std::vector<QuestActionData>& actions);

private:
    // False when the request got no answer (the error is kept in `failure`).
    Runtime::Task<bool> TryCompleteQuestsAsync(const std::vector<QuestActionData>& actions,
                                               Runtime::CancellationToken token, std::exception_ptr& failure);
    void TakeAnswer(const std::vector<PlayerSeasonPassQuest>& answer);

    std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> m_seasonPassClient;
    std::unordered_map<std::string, std::shared_ptr<IQuestActionEvaluator>> m_evaluatorsById;
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_playerSeasonPassCacheController;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_blueprintProvider;
    std::shared_ptr<ServerSideQuestProcessor> m_serverSideQuestProcessor;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class OfflineQuestActionProcessor final : public IQuestActionProcessor {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<SeasonPassConfiguration>;
    using Interfaces = std::tuple<IQuestActionProcessor>;
    using Dependencies = std::tuple<std::shared_ptr<QuestActionProcessor>, std::shared_ptr<IOfflineQuestStateHandler>,
                                    std::shared_ptr<IOfflineQuestSender>, std::shared_ptr<ConfigurationProvider>>;

    // Without a store (none registered) every report goes online.
    OfflineQuestActionProcessor(std::shared_ptr<QuestActionProcessor> onlineProcessor,
                                std::shared_ptr<IOfflineQuestStateHandler> stateHandler,
                                std::shared_ptr<IOfflineQuestSender> offlineQuestSender,
                                std::shared_ptr<ConfigurationProvider> seasonPassConfiguration);

    Runtime::Task<void> ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                     Runtime::CancellationToken token) override;
    Runtime::Task<void> ProcessAsync(std::vector<QuestActionData> actions, Runtime::CancellationToken token);

    // The online processor's own handler: a subscriber here is called by it.
    const QuestUpdatedHandler& QuestUpdated() const;
    void SetQuestUpdated(QuestUpdatedHandler handler);

private:
    bool IsOfflineEnabled();
    void StartSending();

    std::shared_ptr<QuestActionProcessor> m_onlineProcessor;
    std::shared_ptr<IOfflineQuestStateHandler> m_stateHandler;
    std::shared_ptr<IOfflineQuestSender> m_offlineQuestSender;
    std::shared_ptr<ConfigurationProvider> m_seasonPassConfiguration;
};

}  // namespace Brask::Tezra::SeasonPass::Quests
