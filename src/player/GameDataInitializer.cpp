/*
 * Declares through type annotations that the game data initializer runs after both the login and
 * the forced update initializers, without ordering those two against each other.
 */
#include "bootstrap/ports/player/GameDataInitializer.h"

#include "backend/BackendInitializers.h"
#include "bootstrap/InitializerMetadata.h"

namespace Brask::Tezra::Player {

void GameDataInitializer::DescribeType(Runtime::TypeDescription<GameDataInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Backend::Initializers::VantorLoginInitializer>())
        .Annotate(Bootstrap::InitializeAfter<Backend::Initializers::ForceUpdateInitializer>());
}

}  // namespace Brask::Tezra::Player
