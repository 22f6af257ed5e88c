// Instantiates the makers of a blueprint family (see BlueprintFamilies.h).

#include <utility>

#include "runtime/json/JsonRecord.h"  // the records' readers, instantiated with their families
#include "server/client/blueprints/BlueprintFamilies.h"

namespace Brask::Tezra::Online {

// Instantiates the season pass family and defines its client's two readings of the current
// seasons: one blocking, one awaited, both taking the whole list and passing it through the same
// filter.
TEZRA_INSTANTIATE_BLUEPRINT_FAMILY(SeasonPassBlueprintClient)

namespace {

SeasonPass::Blueprints::SeasonPassBlueprintList CurrentAt(SeasonPass::Blueprints::SeasonPassBlueprintList seasons,
                                                          Runtime::DateTime utcNow) {
    SeasonPass::Blueprints::SeasonPassBlueprintList current;
    for (auto& season : seasons) {
        // The list came in by value, so moving an entry out leaves the caller's copy alone. Null
        // entries are dropped and the order is kept.
        if (season && season->IsCurrentAt(utcNow)) current.push_back(std::move(season));
    }
    return current;
}

}  // namespace

SeasonPass::Blueprints::SeasonPassBlueprintList SeasonPassBlueprintClient::GetCurrent(Runtime::DateTime utcNow) {
    return CurrentAt(GetAll(), utcNow);
}

Runtime::Task<SeasonPass::Blueprints::SeasonPassBlueprintList> SeasonPassBlueprintClient::GetCurrentAsync(
    Runtime::DateTime utcNow, Runtime::CancellationToken cancellationToken) {
    // Kept as a named local so the task outlives the await.
    Runtime::Task<SeasonPass::Blueprints::SeasonPassBlueprintList> reading = GetAllAsync(std::move(cancellationToken));
    co_return CurrentAt(co_await reading, utcNow);
}

}  // namespace Brask::Tezra::Online
