#pragma once
// The quests only the game server counts (arena, clan, bootcamp and collection actions): the
// client learns of their progress only from the quest records it receives. The processor looks
// at every such list and announces the current season's server-counted quests that have become
// claimable since it last found one. The saved stamp (LastServerQuestUpdateTimeStamp, in ticks)
// is the latest creation-or-modification time of the records looked at; it moves only when a
// completion is found, so a completion is announced again only after its record changes.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/Guid.h"
#include "season_pass/core/SeasonalBlueprints.h"

namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::SeasonPass {
class SeasonPassData;
}

namespace Brask::Tezra::SeasonPass::Quests {

struct ServerSideQuestsIds {
    // In this order.
    static const std::vector<std::string>& All();
};

class ServerSideQuestProcessor {
public:
    using Completed = std::function<void(const std::vector<Runtime::Guid>& questIds)>;
    using DataProvider = Commons::Persistence::IPersistentDataProvider<SeasonPassData>;
    using Dependencies =
        std::tuple<std::shared_ptr<Commons::ServerTime::IServerTime>,
                   std::shared_ptr<Blueprints::SeasonalBlueprintProvider>, std::shared_ptr<DataProvider>>;

    ServerSideQuestProcessor(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                             std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                             std::shared_ptr<DataProvider> seasonPassDataProvider);
    virtual ~ServerSideQuestProcessor() = default;

    virtual const Completed& ServerQuestCompleted() const { return m_serverQuestCompleted; }
    virtual void SetServerQuestCompleted(Completed handler) { m_serverQuestCompleted = std::move(handler); }
    virtual void ProcessServerSideQuests(const Blueprints::QuestRecordList& playerQuests);

private:
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_blueprintProvider;
    std::shared_ptr<DataProvider> m_seasonPassDataProvider;
    Completed m_serverQuestCompleted;
};

}  // namespace Brask::Tezra::SeasonPass::Quests
