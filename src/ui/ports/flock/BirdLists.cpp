/*
 * Answers which birds exist by building a fresh id list on every call, so a repository registered
 * or changed later is seen at once. The core and guest classes differ only in the type they pass
 * to the shared helper, and the combined class builds on those two.
 */
#include "ui/ports/flock/BirdLists.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "server/model/common/CommonsConfig.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Flock {

namespace {

using GameServer::Common::CommonsConfig;
using GameServer::Common::Models::Costumes::BirdType;
using GameServer::Common::Models::Costumes::IBirdIdRepository;

// A registered repository has the last word: if it returns no birds the result is empty, and the
// built-in lists are not consulted.
std::vector<std::string> IdsOf(BirdType type) {
    std::vector<std::string> ids;
    if (auto repository = ::ServiceLocator<IBirdIdRepository>::Service()) {
        for (auto& bird : repository->Get(type)) ids.push_back(std::move(bird.Id));
        return ids;
    }
    if (type == BirdType::Core) {
        for (std::string id : CommonsConfig::BirdIdentifiers::All()) ids.push_back(std::move(id));
    } else {
        for (std::string id : CommonsConfig::GuestBirdIdentifiers::All()) ids.push_back(std::move(id));
    }
    return ids;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

std::vector<std::string> CoreBirds::All() { return IdsOf(BirdType::Core); }
// Builds the whole list and scans it linearly, so keep the result when checking many ids in a
// loop.
bool CoreBirds::IsValidId(const std::string& birdId) { return Contains(All(), birdId); }

std::vector<std::string> GuestBirds::All() { return IdsOf(BirdType::Guest); }
bool GuestBirds::IsValidId(const std::string& birdId) { return Contains(All(), birdId); }

// Ids are appended without removing duplicates.
std::vector<std::string> AllBirds::All() {
    std::vector<std::string> ids = CoreBirds::All();
    for (auto& id : GuestBirds::All()) ids.push_back(std::move(id));
    return ids;
}
// The guest list is built only when the core list lacks the id.
bool AllBirds::IsValidId(const std::string& birdId) {
    return CoreBirds::IsValidId(birdId) || GuestBirds::IsValidId(birdId);
}

}  // namespace Brask::Tezra::Flock
