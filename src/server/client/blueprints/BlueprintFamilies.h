#pragma once
// Makes the blueprint families. Each family's repository is heavy to compile
// (about ten seconds of the optimizer for its coroutines), so the families are
// made in translation units of their own, at most two in each and the heaviest
// alone, so that no unit takes half a minute (BlueprintFamilies*.cpp, each
// instantiating MakeBlueprintFamily for its families) instead of in the one that holds them: the extern declarations
// below keep every other file from instantiating them again. A source that instantiates families includes
// "runtime/json/JsonRecord.h" for the records' readers.

#include <memory>
#include <optional>
#include <string>

#include "server/client/blueprints/BlueprintClients.h"

namespace Brask::Tezra::Online {

// What every family is made with.
struct BlueprintFamilyServices {
    BlueprintHttpClientPtr HttpClient;
    BlueprintSerializerPtr Serializer;
    std::optional<std::string> RepositoryPath;
    LastUpdateTimesProviderPtr LastUpdateTimesProvider;
    BlueprintConfigurationPtr Configuration;
};

// The family of `resourceName`, not yet refreshed.
template <class TRepository>
std::shared_ptr<TRepository> MakeBlueprintFamily(const char* resourceName, const BlueprintFamilyServices& services) {
    return std::make_shared<TRepository>(resourceName, services.HttpClient, services.Serializer,
                                         services.RepositoryPath, services.LastUpdateTimesProvider,
                                         services.Configuration, false);
}

// The Tower of Fortune's family, read through the decryptor and sealed on disk.
std::shared_ptr<EncryptedRezidEdUrereruBlueprintRepository> MakeEncryptedRezidEdUrereruFamily(
    const char* resourceName, const BlueprintFamilyServices& services,
    std::shared_ptr<Bp::IBlueprintDecryptor> decryptor,
    std::shared_ptr<Bp::IEncryptedJsonRepositoryFileHandler> encryptedFileHandler);

#define TEZRA_BLUEPRINT_FAMILIES(X)                    \
    X(ClanBattleEventBlueprintClientRepository)        \
    X(ClanRankLevelBlueprintClientRepository)          \
    X(EventBlueprintClientRepository)                  \
    X(PlayerActivityBlueprintClientRepository)         \
    X(RegionBlueprintClientRepository)                 \
    X(ScoreTournamentBlueprintClientRepository)        \
    X(CostumeBlueprintClientRepository)                \
    X(SeasonPassBlueprintClient)                       \
    X(SparklesBlueprintClient)                         \
    X(ClanLeagueBlueprintRepository)                   \
    X(AvatarRewardBlueprintClientRepository)           \
    X(CostumeRewardBlueprintClientRepository)          \
    X(CostumeEvolutionRewardBlueprintClientRepository) \
    X(FeatherRewardClientRepository)                   \
    X(SeasonPassPointsRewardBlueprintClientRepository) \
    X(SparkleRewardBlueprintClientRepository)

#define TEZRA_BLUEPRINT_FAMILY_EXTERN(Name) \
    extern template std::shared_ptr<Name> MakeBlueprintFamily<Name>(const char*, const BlueprintFamilyServices&);
TEZRA_BLUEPRINT_FAMILIES(TEZRA_BLUEPRINT_FAMILY_EXTERN)
#undef TEZRA_BLUEPRINT_FAMILY_EXTERN

// In exactly one BlueprintFamilies*.cpp per family.
#define TEZRA_INSTANTIATE_BLUEPRINT_FAMILY(Name) \
    template std::shared_ptr<Name> MakeBlueprintFamily<Name>(const char*, const BlueprintFamilyServices&);

}  // namespace Brask::Tezra::Online
