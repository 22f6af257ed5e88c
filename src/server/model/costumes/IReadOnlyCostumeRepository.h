#pragma once
// The costume blueprint repository: the blueprint reads of costume
// definitions by set id, plus the definitions that are active.
//
// Threads: as each implementation states.

#include <memory>
#include <string>
#include <vector>

#include "runtime/tasks/Task.h"
#include "server/model/blueprints/BlueprintRepositoryContracts.h"
#include "server/model/costumes/Costume.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {

class IReadOnlyCostumeRepository : public virtual Blueprints::IReadOnlyBlueprintRepositoryAsync<Costume, std::string> {
public:
    virtual std::vector<std::shared_ptr<Costume>> GetActive() = 0;
    virtual Runtime::Task<std::vector<std::shared_ptr<Costume>>> GetActiveAsync() = 0;
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Costumes
