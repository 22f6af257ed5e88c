#include "bootstrap/diagnostics/DiagnosticsInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/neighbours/player/GameDataInitializer.h"
#include "runtime/tasks/Task.h"
#include "shell/ShellInitializers.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Initializers {

void GameStateMetadataCollectorInitializer::DescribeType(
    Runtime::TypeDescription<GameStateMetadataCollectorInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> GameStateMetadataCollectorInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void CrashHandlerInitializer::DescribeType(Runtime::TypeDescription<CrashHandlerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
    type.Annotate(Bootstrap::InitializeAfter<StartScreen::Initializers::RequiredAssetsDownloadInitializer>());
}

Runtime::Task<void> CrashHandlerInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void CrashUtilInitializer::DescribeType(Runtime::TypeDescription<CrashUtilInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> CrashUtilInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Initializers
