#include "bootstrap/ports/backend/PlayerLoginInitializer.h"

#include "backend/BackendInitializers.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "bootstrap/ports/social/FeatureUnlocksInitializer.h"

namespace Brask::Tezra::Backend {

void PlayerLoginInitializer::DescribeType(Runtime::TypeDescription<PlayerLoginInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Initializers::VantorLoginInitializer>())
        .Annotate(Bootstrap::InitializeAfter<Initializers::ServerTimeSyncInitializer>())
        .Annotate(Bootstrap::InitializeAfter<Initializers::VersionInformationInitializer>())
        .Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>())
        .Annotate(Bootstrap::InitializeAfter<Social::Initializers::FeatureUnlocksInitializer>());
}

}  // namespace Brask::Tezra::Backend
