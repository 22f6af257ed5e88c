/*
 * Adds one registration, so that consumers ask for SceneBundleLoader by its own class and share
 * one instance. The asset headers complete types that SceneBundleLoader.h merely forward-declares.
 */
#include "bootstrap/ScenesFrameworkInstaller.h"

#include "bootstrap/SceneBundleLoader.h"
#include "commons/assets/AssetBundleLoader.h"
#include "commons/assets/BundledAssetLocator.h"
#include "commons/assets/IRemoteRepositoryFilePathProvider.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Bootstrap::Wirework {

void ScenesFrameworkInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<SceneBundleLoader>(Runtime::DI::Lifetime::Singleton).AsSelf();
}

}  // namespace Brask::Tezra::Bootstrap::Wirework
