/*
 * Maps ISpriteAssetDownloader to SpriteAssetDownloader in the container; the registration is
 * transient, so each resolve creates an instance of its own and consumers do not share one.
 */
#include "bootstrap/commons/helpers/HelpersInstallers.h"

#include "bootstrap/commons/helpers/SpriteAssetDownloader.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Commons::Assets::Wirework {

void AssetsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<SpriteAssetDownloader>(Runtime::DI::Lifetime::Transient).As<ISpriteAssetDownloader>();
}

}  // namespace Brask::Tezra::Commons::Assets::Wirework
