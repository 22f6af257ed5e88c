#pragma once
// ImageDecoding: turns the bytes of a PNG or JPEG file into a texture. The format is told by the
// file's signature, never by its name. Pixels are decoded as 8-bit RGBA: PNG of every colour type
// and bit depth (palette, grey and colour-key transparency become alpha; 16-bit samples are
// rounded to 8 bits), JPEG in grey or colour (opaque); the texture's colours are those bytes / 255.
// Stored sample values are kept as they are: no gamma, colour profile or orientation tag is applied.
//
// A picture wider or higher than MaxSide, or with more than MaxPixels pixels, is refused as soon
// as its header is read, before anything of its size is allocated, so that a damaged or hostile
// header cannot make us allocate without bound. A damaged or truncated file gives nothing rather
// than a partly filled picture.
//
// Threads: any. A call shares nothing; the texture it makes belongs to the caller.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

class Texture2D;

class ImageDecoding {
public:
    static constexpr uint32_t MaxSide = 16384;
    static constexpr uint64_t MaxPixels = uint64_t{1} << 24;

    ImageDecoding() = delete;

    // The picture as a texture named `name`, or null with the reason in `failure` (cleared on
    // success).
    static std::shared_ptr<Texture2D> Decode(std::span<const uint8_t> bytes, std::string name, std::string& failure);
};

}  // namespace Engine
