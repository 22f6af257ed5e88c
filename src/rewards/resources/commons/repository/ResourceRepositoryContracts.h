#pragma once
// The read-only contracts of resource catalogues in both forms: the
// blueprint contracts with the record comparer (IResourceRepositoryAsync,
// which the built-in catalogues offer), and the catalogue read contract with
// its task forms (IReadOnlyResourceRepositoryAsync, which the composite of
// several catalogues offers).

#include <string>

#include "rewards/resources/IResourceRepository.h"
#include "server/model/blueprints/BlueprintRepositoryContracts.h"

namespace Brask::Tezra::Resources::Commons::Repository {

using Resource = ::Brask::Game::Commons::Resources::Resource;

class IResourceRepositoryAsync
    : public virtual ::Brask::Tezra::GameServer::Common::Blueprints::IBlueprintAsyncRepository<Resource, std::string> {
};

class IReadOnlyResourceRepositoryAsync
    : public virtual ::Brask::Game::Commons::Resources::IReadOnlyResourceRepository,
      public virtual ::Brask::Tezra::GameServer::Common::Blueprints::IReadOnlyBlueprintRepositoryAsync<Resource,
                                                                                                       std::string> {
public:
    // Declared in both lines of contracts; one implementation serves both.
    Runtime::Task<::Brask::Commons::Blueprints::Updates::BlueprintUpdates<Resource, std::string>> GetUpdatesAsync(
        Runtime::DateTime createdOrModifiedAfter, Runtime::CancellationToken cancellationToken) override = 0;
};

}  // namespace Brask::Tezra::Resources::Commons::Repository
