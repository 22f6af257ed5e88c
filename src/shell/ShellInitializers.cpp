#include "shell/ShellInitializers.h"

#include <utility>

#include "backend/BackendInitializers.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/UICoreInitializer.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "game/orchestration/directors/Director.h"
#include "runtime/tasks/Task.h"
#include "server/client/ServerClientInitializers.h"

namespace Brask::Frameworks::Assets::Initializers {

void AssetFrameworkInitializer::DescribeType(Runtime::TypeDescription<AssetFrameworkInitializer>& type) {
    type.Annotate(
        Brask::Tezra::Bootstrap::InitializeAfter<Brask::Tezra::Backend::Initializers::VantorLoginInitializer>());
    type.Annotate(Brask::Tezra::Bootstrap::InitializeAfter<Brask::Tezra::Player::GameDataInitializer>());
}

Runtime::Task<void> AssetFrameworkInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Frameworks::Assets::Initializers

namespace Brask::Tezra::StartScreen::Initializers {

void DirectorInitializer::DescribeType(Runtime::TypeDescription<DirectorInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

DirectorInitializer::DirectorInitializer(std::shared_ptr<GameStates::Director> director)
    : m_director(std::move(director)) {}

Runtime::Task<void> DirectorInitializer::InitializeAsync() {
    m_director->Initialize();
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::StartScreen::Initializers

namespace Launch {

void LaunchProgressBarHandlerInitializer::DescribeType(
    Runtime::TypeDescription<LaunchProgressBarHandlerInitializer>& type) {
    type.Annotate(Brask::Tezra::Bootstrap::InitializeAfter<Brask::Tezra::Bootstrap::UICoreInitializer>());
}

Runtime::Task<void> LaunchProgressBarHandlerInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Launch

namespace Brask::Tezra::StartScreen::Initializers {

void RequiredAssetsDownloadInitializer::DescribeType(
    Runtime::TypeDescription<RequiredAssetsDownloadInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Backend::Initializers::VantorLoginInitializer>());
    type.Annotate(Bootstrap::InitializeAfter<Online::Initializers::ServerCompatibilityInitializer>());
}

Runtime::Task<void> RequiredAssetsDownloadInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::StartScreen::Initializers

namespace Brask::Tezra::UIWidgets::Initializers {

void ToastUIInitializer::DescribeType(Runtime::TypeDescription<ToastUIInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Bootstrap::UICoreInitializer>());
}

Runtime::Task<void> ToastUIInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::UIWidgets::Initializers

namespace Brask::Tezra::StartScreen::Initializers {

void TerrainBlocklistInitializer::DescribeType(Runtime::TypeDescription<TerrainBlocklistInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::ContentDelivery));
}

Runtime::Task<void> TerrainBlocklistInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::StartScreen::Initializers

namespace Brask::Tezra::Permissions::Initializers {

void PermissionsInitializer::DescribeType(Runtime::TypeDescription<PermissionsInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::PlayerAuthentication));
}

Runtime::Task<void> PermissionsInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::Permissions::Initializers

namespace Brask::Tezra::StartScreen::Initializers {

void PigThiefInitializer::DescribeType(Runtime::TypeDescription<PigThiefInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> PigThiefInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::StartScreen::Initializers
