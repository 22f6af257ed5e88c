#pragma once
// The resources behind the game server's own reward kinds, built into the
// client as fixed catalogues: one class per kind, each answering every read
// from its class-wide table (built on first use, then only read; any thread
// may read it). The identifiers are the resource identifiers of the rewards
// they count ("HardCurrency", "Spell-Blizzard"), so a reward and its
// resource meet under one name. Reads never fail; the cancellation token of
// GetAllAsync is not consulted.

#include <memory>
#include <string>
#include <vector>

#include "rewards/resources/commons/repository/ResourceRepositoryContracts.h"
#include "runtime/OrderedDictionary.h"
#include "server/model/blueprints/ReadOnlyBlueprintRepositoryAsyncBase.h"

namespace Brask::Tezra::Resources::Commons::Repository {

using ResourceTable = Runtime::OrderedDictionary<std::string, std::shared_ptr<Resource>>;

class ReadOnlyResourceRepositoryBase
    : public ::Brask::Tezra::GameServer::Common::Blueprints::ReadOnlyBlueprintRepositoryAsyncBase<Resource,
                                                                                                  std::string>,
      public virtual IResourceRepositoryAsync {
public:
    // The table's records, in table order.
    Runtime::Task<std::vector<std::shared_ptr<Resource>>> GetAllAsync(
        Runtime::CancellationToken cancellationToken) override;
    // None: the catalogues have no record comparer.
    std::shared_ptr<::Brask::Commons::System::Collections::Generic::IEqualityComparer<>> EqualityComparer() override {
        return nullptr;
    }

protected:
    explicit ReadOnlyResourceRepositoryBase(const ResourceTable& resources) : _resources(resources) {}

private:
    const ResourceTable& _resources;
};

#define TEZRA_BUILT_IN_RESOURCE_REPOSITORY(Name)                \
    class Name final : public ReadOnlyResourceRepositoryBase {  \
    public:                                                     \
        Name() : ReadOnlyResourceRepositoryBase(Resources()) {} \
        static const ResourceTable& Resources();                \
    };

TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlyArenaResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlyDuplicateCostumeCoinsResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlyDuplicateCostumeResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlyEagleCoinResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlyEaglePointResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlyEventResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlyExtraCardResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlyFoodResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlyGachaResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlyInfiniteHeartsResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlyRainbowFeatherResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlySagaEnergyResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlySeasonPassResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlySpellResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlyTofResourceRepository)
TEZRA_BUILT_IN_RESOURCE_REPOSITORY(ReadOnlyWalletResourceRepository)

#undef TEZRA_BUILT_IN_RESOURCE_REPOSITORY

}  // namespace Brask::Tezra::Resources::Commons::Repository
