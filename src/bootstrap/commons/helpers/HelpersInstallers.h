#pragma once
// The installer of the cloud artwork downloads, called once with the container builder by the
// composition root.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Commons::Assets::Wirework {

// Registers SpriteAssetDownloader as transient, answering ISpriteAssetDownloader. Its cloud asset
// loader is registered by the platform services.
class AssetsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Commons::Assets::Wirework
