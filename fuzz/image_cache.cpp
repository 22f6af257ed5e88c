// Downloaded and cached pictures of the image cache: what decodes must encode and decode again to
// the same pixels, since the cache keeps what it downloaded as its own PNG file.

#include <vector>

#include "engine/ui/ImageEncoding.h"
#include "engine/ui/Texture2D.h"
#include "Fail.h"
#include "player/controller/PNGTextureImageCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Brask::Tezra::Player::PNGTextureImageCache;
    auto texture = PNGTextureImageCache::DecodeImage(std::span<const uint8_t>(data, size));
    if (texture == nullptr) return 0;
    std::vector<uint8_t> encoded = Engine::ImageEncoding::EncodeToPNG(*texture);
    auto again = PNGTextureImageCache::DecodeImage(encoded);
    if (again == nullptr || again->GetPixels() != texture->GetPixels()) {
        Fuzz::Fail("a decoded picture did not survive its PNG encoding");
    }
    return 0;
}
