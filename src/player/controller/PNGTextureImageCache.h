#pragma once
// Downloads images by address, one at a time, keeps each as a PNG file in the device's temporary
// cache folder ("/img-cache") and serves later requests for the same address from that file.
//
// A file is named by the upper-case MD5 of the address's UTF-16 little-endian units, so no
// address can change where it is written. Only https addresses are fetched (plain http only on the
// loopback host); a download larger than MaxDownloadBytes, or one that is not a picture, fails
// and leaves no file. A cache file that no longer decodes is deleted and the image fetched again.
//
// The downloader is a frame routine on the shared routine helper (Initialize starts it); it ends
// when the cache goes. Main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>

#include "engine/routines/Coroutine.h"
#include "player/account/Holders.h"

namespace Engine {
class Texture2D;
}

namespace Brask::Tezra::Player {

class PNGTextureImageCache {
public:
    static constexpr size_t MaxDownloadBytes = size_t{8} * 1024 * 1024;

    // The shared resource request of a texture, for one address.
    class PNGTextureResourceRequest : public ResourceRequest<std::shared_ptr<Engine::Texture2D>> {
    public:
        // Pending, without a texture.
        explicit PNGTextureResourceRequest(std::string url) : Url(std::move(url)) {}
        // Ok, holding `texture`.
        PNGTextureResourceRequest(std::string url, std::shared_ptr<Engine::Texture2D> texture)
            : ResourceRequest(std::move(texture)), Url(std::move(url)) {
            SetStatus(ResourceRequestStatus::Ok);
        }

        const std::string Url;
        void SetTexture(std::shared_ptr<Engine::Texture2D> texture) { SetValue(std::move(texture)); }
    };

    // The folder: the engine's temporary cache path + "/img-cache" when none is given; made when
    // missing.
    explicit PNGTextureImageCache(std::string cacheDirectory = {});
    ~PNGTextureImageCache();
    PNGTextureImageCache(const PNGTextureImageCache&) = delete;
    PNGTextureImageCache& operator=(const PNGTextureImageCache&) = delete;

    void Initialize();
    // A request holding the cached picture (Ok); else the one still waiting for this address;
    // else a new pending one at the end of the queue. The caller polls its status.
    std::shared_ptr<PNGTextureResourceRequest> FetchFromUrl(const std::string& url);

    const std::string& CacheDirectory() const;
    std::string CacheFilePath(const std::string& url) const;
    static std::string CacheFileName(const std::string& url);
    // The picture of downloaded or cached bytes, or null when they are not one.
    static std::shared_ptr<Engine::Texture2D> DecodeImage(std::span<const uint8_t> bytes);

    // What the cache and its downloader share.
    struct State;

private:
    std::shared_ptr<State> m_state;
    Engine::Coroutine m_downloader;
};

}  // namespace Brask::Tezra::Player
