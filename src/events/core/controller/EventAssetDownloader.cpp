/*
 * Turns a list of events into sprite collections for the shared sprite downloader and looks
 * pictures up again by event and key. The event id's text is the link between the two halves:
 * DownloadAssets files each collection under it, and both getters must build the same text to find
 * it.
 */
#include "events/core/controller/EventAssetDownloader.h"

#include "bootstrap/commons/helpers/SpriteAssetDownloader.h"
#include "bootstrap/commons/helpers/TextureSprite.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "engine/ui/Texture2D.h"
#include "game/orchestration/directors/Director.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/EventConfiguration.h"

namespace Brask::Tezra::Events {

namespace Models = GameServer::Common::Models::Events;

EventAssetDownloader::EventAssetDownloader(std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader,
                                           std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                                           std::shared_ptr<GameStates::Director> director)
    : m_spriteAssetDownloader(
          std::make_shared<Commons::Assets::SpriteAssetDownloader>(std::move(cloudAssetLoader), std::move(logger))),
      m_director(std::move(director)) {}

Runtime::Task<void> EventAssetDownloader::DownloadAssets(std::vector<SourceEventPtr> events) {
    // A missing director counts as the level not being done. The skipped request is not
    // remembered, so a later call has to ask again.
    if (!m_director || !m_director->HasCompletedLevelZero()) return Runtime::CompletedTask();
    std::vector<Commons::Assets::SpriteAssetMap> maps;
    for (const SourceEventPtr& event : events) {
        std::shared_ptr<Models::EventConfiguration> configuration;
        // The try block sits inside the loop so that one unreadable event does not cost the others
        // their art.
        try {
            configuration = event->ToEvent<Models::EventConfiguration>().Configuration();
        } catch (const Runtime::Exception&) {
            // A configuration that does not read names no art.
            continue;
        }
        // A null configuration is skipped, but one with an empty asset list still yields a
        // collection with no files.
        if (!configuration) continue;
        Commons::Assets::SpriteAssetMap map;
        map.CollectionId = event->Id().ToString();
        // If a key comes up twice, the later file wins.
        for (const auto& [key, file] : configuration->CloudAssets()) map.CloudAssets.insert_or_assign(key, file);
        maps.push_back(std::move(map));
    }
    return m_spriteAssetDownloader->DownloadAssets(std::move(maps));
}

std::shared_ptr<Commons::Assets::TextureSprite> EventAssetDownloader::GetSprite(const Runtime::Guid& eventId,
                                                                                const std::string& assetKey) {
    return m_spriteAssetDownloader->GetSprite(eventId.ToString(), assetKey);
}

std::shared_ptr<Engine::Texture2D> EventAssetDownloader::GetTexture(const Runtime::Guid& eventId,
                                                                    const std::string& assetKey) {
    return m_spriteAssetDownloader->GetTexture(eventId.ToString(), assetKey);
}

// Returns a finished task so that a controller awaiting it goes straight on to tell its
// subscribers about the refresh.
Runtime::Task<void> NullEventAssetDownloader::DownloadAssets(std::vector<SourceEventPtr>) {
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Events
