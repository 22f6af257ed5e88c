#pragma once
// ImageEncoding: turns a texture into the bytes of a PNG file, 8-bit RGBA, top row first (the
// texture's rows run from the bottom), each colour channel clamped to 0..1 and rounded to the
// nearest of 256 steps; ImageDecoding reads the file back to the same bytes.
//
// Threads: any. A call shares nothing.

#include <cstdint>
#include <vector>

namespace Engine {

class Texture2D;

class ImageEncoding {
public:
    ImageEncoding() = delete;

    // The PNG bytes; empty when libpng refuses the picture.
    static std::vector<uint8_t> EncodeToPng(const Texture2D& texture);
};

}  // namespace Engine
