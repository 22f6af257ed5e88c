#pragma once
// ImageEncoding: writes a texture as an 8-bit RGBA PNG file (top row first, as ImageDecoding reads
// it back), so that a decoded picture round-trips unchanged.
//
// Threads: any. A call shares nothing.

#include <cstdint>
#include <vector>

namespace Engine {

class Texture2D;

class ImageEncoding {
public:
    ImageEncoding() = delete;

    // The PNG bytes of the texture. IOException when the encoder fails.
    static std::vector<uint8_t> EncodeToPNG(const Texture2D& texture);
};

}  // namespace Engine
