#pragma once
// The art that live events' configurations name: each event's pictures are one sprite collection
// named by the event id's text, downloaded once the player is past the first tutorial level.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "events/core/sources/IEventSource.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Fwd.h"

namespace Engine {
class Texture2D;
}

namespace Brask::Tezra::Commons::Assets {
class SpriteAssetDownloader;
struct TextureSprite;
}  // namespace Brask::Tezra::Commons::Assets

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Platform {
class ICloudAssetLoader;
}

namespace Brask::Tezra::GameStates {
class Director;
}

namespace Brask::Tezra::Events {

class IEventAssetProvider {
public:
    virtual ~IEventAssetProvider() = default;
    // None when the event has no such picture or it failed to download.
    virtual std::shared_ptr<Commons::Assets::TextureSprite> GetSprite(const Runtime::Guid& eventId,
                                                                      const std::string& assetKey) = 0;
    virtual std::shared_ptr<Engine::Texture2D> GetTexture(const Runtime::Guid& eventId,
                                                          const std::string& assetKey) = 0;
};

class IEventAssetDownloader : public IEventAssetProvider {
public:
    virtual Runtime::Task<void> DownloadAssets(std::vector<SourceEventPtr> events) = 0;
};

class EventAssetDownloader final : public IEventAssetDownloader {
public:
    // `director` tells whether the first tutorial level is done; without one nothing is downloaded.
    EventAssetDownloader(std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader,
                         std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                         std::shared_ptr<GameStates::Director> director);

    // The events whose configuration names cloud assets (even none), in order; completes at once
    // before the first tutorial level is done.
    Runtime::Task<void> DownloadAssets(std::vector<SourceEventPtr> events) override;
    std::shared_ptr<Commons::Assets::TextureSprite> GetSprite(const Runtime::Guid& eventId,
                                                              const std::string& assetKey) override;
    std::shared_ptr<Engine::Texture2D> GetTexture(const Runtime::Guid& eventId, const std::string& assetKey) override;

private:
    std::shared_ptr<Commons::Assets::SpriteAssetDownloader> m_spriteAssetDownloader;
    std::shared_ptr<GameStates::Director> m_director;
};

// For controllers that show no art.
class NullEventAssetDownloader final : public IEventAssetDownloader {
public:
    Runtime::Task<void> DownloadAssets(std::vector<SourceEventPtr> events) override;
    std::shared_ptr<Commons::Assets::TextureSprite> GetSprite(const Runtime::Guid&, const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<Engine::Texture2D> GetTexture(const Runtime::Guid&, const std::string&) override { return nullptr; }
};

}  // namespace Brask::Tezra::Events
