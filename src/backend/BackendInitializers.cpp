#include "backend/BackendInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "runtime/tasks/Task.h"
#include "bootstrap/ports/startscreen/RequiredAssetsDownloadInitializer.h"

namespace Brask::Tezra::Backend::Initializers {

void CloudInitializer::DescribeType(Runtime::TypeDescription<CloudInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> CloudInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void VantorLoggingOverrideInitializer::DescribeType(Runtime::TypeDescription<VantorLoggingOverrideInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> VantorLoggingOverrideInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void VersionInformationInitializer::DescribeType(Runtime::TypeDescription<VersionInformationInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<StartScreen::Initializers::RequiredAssetsDownloadInitializer>());
    type.Annotate(Bootstrap::InitializeAfter<VantorLoginInitializer>());
}

Runtime::Task<void> VersionInformationInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void GamePerformanceInitializer::DescribeType(Runtime::TypeDescription<GamePerformanceInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> GamePerformanceInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void VantorLoginInitializer::DescribeType(Runtime::TypeDescription<VantorLoginInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::PlayerAuthentication));
    type.Annotate(Bootstrap::InitializeAfter<InitialPlayerIdTrackerInitializer>());
}

Runtime::Task<void> VantorLoginInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void InitialPlayerIdTrackerInitializer::DescribeType(
    Runtime::TypeDescription<InitialPlayerIdTrackerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::PlayerAuthentication));
}

Runtime::Task<void> InitialPlayerIdTrackerInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void ServerTimeSyncInitializer::DescribeType(Runtime::TypeDescription<ServerTimeSyncInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<VantorLoginInitializer>());
}

Runtime::Task<void> ServerTimeSyncInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void ForceUpdateInitializer::DescribeType(Runtime::TypeDescription<ForceUpdateInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<VantorLoginInitializer>());
}

Runtime::Task<void> ForceUpdateInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void BackendSessionInitializer::DescribeType(Runtime::TypeDescription<BackendSessionInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> BackendSessionInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void VantorCustomCriteriaInitializer::DescribeType(Runtime::TypeDescription<VantorCustomCriteriaInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::PlayerAuthentication));
}

Runtime::Task<void> VantorCustomCriteriaInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Backend::Initializers
