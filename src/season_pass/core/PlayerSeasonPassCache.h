#pragma once
// The player's state in the current season as the game server last reported it: the pass
// (claimed tier rewards, end-chest claims) and the quest records. Screens, badges and controllers
// read this copy; quest progress and claims write their answers back into it. Nothing is saved:
// it is rebuilt from the server after every start.
//
// A refresh replaces both whole with the server's answer and hands the quests to the server-side
// quest processor. Offline, or at a first refresh that fails, the empty pass of the season is
// taken; a refresh that fails once a copy of the same season is held keeps that copy (and logs),
// so claimed rewards never read as unclaimed and quests do not vanish. A copy of an earlier season
// gives way to the empty pass of the running one. A cancelled refresh changes nothing.
//
// The quest records are shared objects: SetQuests and SetClaimedQuests change them in place, so
// every holder sees the change; a new record goes into a new list, so a list taken earlier does
// not see it. Player records link to their quest blueprint by QuestId.
//
// Main thread only; overlapping writers are not guarded (the last one wins).

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/core/SeasonPassStartScreen.h"

namespace Brask::Tezra::SeasonPass::ApiGateway {
class IPlayerSeasonPassClient;
class IPlayerSeasonPassReader;
}  // namespace Brask::Tezra::SeasonPass::ApiGateway
namespace Brask::Tezra::SeasonPass::Quests {
class ServerSideQuestProcessor;
}

namespace Brask::Tezra::SeasonPass::Players {

using QuestListPtr = std::shared_ptr<const Blueprints::QuestRecordList>;

class PlayerSeasonPassCacheController {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<ApiGateway::IPlayerSeasonPassClient>,
                   std::shared_ptr<ApiGateway::IPlayerSeasonPassReader>,
                   std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                   std::shared_ptr<Quests::ServerSideQuestProcessor>, std::shared_ptr<Commons::Logging::IDebugLogger>>;

    PlayerSeasonPassCacheController(std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> seasonPassClient,
                                    std::shared_ptr<ApiGateway::IPlayerSeasonPassReader> seasonPassReader,
                                    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                                    std::shared_ptr<Quests::ServerSideQuestProcessor> serverSideQuestProcessor,
                                    std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    virtual ~PlayerSeasonPassCacheController() = default;

    // Invoked after each refresh that filled the cache.
    std::function<void()> Refreshed;

    virtual Runtime::Task<void> RefreshAsync(Runtime::CancellationToken cancellationToken);
    // InvalidOperationException "Player season pass is null" before the first refresh.
    virtual std::shared_ptr<PlayerSeasonPass> GetPlayerSeasonPass() const;
    virtual bool TryGetPlayerSeasonPass(std::shared_ptr<PlayerSeasonPass>& pass) const;
    // The pass of the season in its grace period (the empty id when none); not cached.
    virtual Runtime::Task<PlayerSeasonPass> GetPreviousPlayerSeasonPassAsync();
    // The server's pass of the season in its grace period; none offline or when the read failed
    // (so that a failure never reads as "nothing claimed"). Not cached.
    virtual Runtime::Task<std::optional<PlayerSeasonPass>> TryGetPreviousPlayerSeasonPassAsync();
    // The server's pass of that season; the cache is not changed.
    virtual Runtime::Task<PlayerSeasonPass> GetPlayerSeasonPassAsync(const Blueprints::SeasonPassBlueprint& season);
    // InvalidOperationException "GetQuests: Player season pass quests are null" before the first
    // refresh.
    virtual QuestListPtr GetQuests() const;
    bool TryGetQuests(QuestListPtr& quests) const;
    // The first record whose QuestId is the blueprint's Id; InvalidOperationException
    // "TryGetPlayerQuest: Player season pass quests are null" before the first refresh.
    virtual bool TryGetPlayerQuest(const Blueprints::SeasonPassQuestBlueprint& quest,
                                   Blueprints::QuestRecordPtr& playerQuest) const;
    // A record with a cached Id takes the incoming Claimed and CounterValue; any other is appended
    // to a new list.
    void SetQuests(const std::vector<Quests::PlayerSeasonPassQuest>& playerQuests);
    // Marks the first record of each QuestId claimed; InvalidOperationException for an id no
    // record carries (the ids before it stay marked) or before the first refresh.
    void SetClaimedQuests(const std::vector<Runtime::Guid>& claimedQuestIds);

private:
    std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> m_seasonPassClient;
    std::shared_ptr<ApiGateway::IPlayerSeasonPassReader> m_seasonPassReader;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_blueprintProvider;
    std::shared_ptr<Quests::ServerSideQuestProcessor> m_actionProcessorProvider;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<PlayerSeasonPass> m_playerSeasonPass;
    QuestListPtr m_quests;
};

// The cache as the start screen and the events read it.
class PlayerSeasonPassCachePort final : public IPlayerSeasonPassCacheController {
public:
    using Interfaces = std::tuple<IPlayerSeasonPassCacheController>;
    using Dependencies = std::tuple<std::shared_ptr<PlayerSeasonPassCacheController>>;

    explicit PlayerSeasonPassCachePort(std::shared_ptr<PlayerSeasonPassCacheController> cache);

    bool TryGetQuests() override;
    std::vector<PlayerSeasonPassQuest> GetQuests() override;
    Runtime::Task<void> RefreshAsync(Runtime::CancellationToken cancellationToken) override;

private:
    std::shared_ptr<PlayerSeasonPassCacheController> m_cache;
};

}  // namespace Brask::Tezra::SeasonPass::Players
