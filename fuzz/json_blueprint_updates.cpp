// The game server's answer to a blueprint update request (wire settings),
// merged twice into the records held, as a caching repository does; the
// first byte picks the blueprint kind (text ids, GUID ids, the sparkles'
// records with their text lists and kept members, or the season blueprints
// with their nested tiers, quests and chests).

#include <memory>
#include <vector>

#include "FuzzInput.h"
#include "QuietLog.h"
#include "commons/blueprints/BlueprintMerge.h"
#include "commons/blueprints/BlueprintUpdates.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/clans/ClanLeague.h"
#include "server/model/common/EventConfig.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/ports/rewards/SparkleBlueprint.h"
#include "server/ports/season_pass/SeasonPassBlueprint.h"

namespace Updates = Brask::Commons::Blueprints::Updates;
namespace Models = Brask::Tezra::GameServer::Common::Models;
using Brask::Tezra::GameServer::Common::WireJsonSettings;

namespace {

template <class TItem, class TId>
void ReadAndMerge(std::string_view text) {
    Updates::BlueprintUpdates<TItem, TId> answer;
    try {
        answer = Runtime::Json::Deserialize<Updates::BlueprintUpdates<TItem, TId>>(text, WireJsonSettings);
    } catch (const Runtime::Exception&) {
        return;
    }
    auto held = std::make_shared<std::vector<std::shared_ptr<TItem>>>();
    for (int round = 0; round < 2; ++round) {
        bool recordsCame = false;
        held = Updates::MergeUpdates(held, answer.UpdatedItems ? &*answer.UpdatedItems : nullptr, answer.AllItemInfos,
                                     "fuzz", recordsCame);
    }
    Runtime::Json::Serialize(*held, WireJsonSettings);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t kind = input.TakeByte();
    if (kind == 2) {
        ReadAndMerge<Brask::Tezra::Sparkles::SparkleBlueprint, std::string>(input.Rest());
    } else if (kind == 4) {
        ReadAndMerge<Brask::Tezra::SeasonPass::Blueprints::SeasonPassBlueprint, Runtime::Guid>(input.Rest());
    } else if (kind % 2 == 0) {
        ReadAndMerge<Models::Configs::EventConfig, std::string>(input.Rest());
    } else {
        ReadAndMerge<Models::Clans::ClanLeague, Runtime::Guid>(input.Rest());
    }
    return 0;
}
