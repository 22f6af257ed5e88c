#include "player/PlayerInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Player::Initializers {

void PlayerDataMergeResolverInitializer::DescribeType(
    Runtime::TypeDescription<PlayerDataMergeResolverInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> PlayerDataMergeResolverInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void PlayerControllerInitializer::DescribeType(Runtime::TypeDescription<PlayerControllerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> PlayerControllerInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void BackendPlayerInitializer::DescribeType(Runtime::TypeDescription<BackendPlayerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> BackendPlayerInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void HashedFileSystemInitializer::DescribeType(Runtime::TypeDescription<HashedFileSystemInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> HashedFileSystemInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Player::Initializers
