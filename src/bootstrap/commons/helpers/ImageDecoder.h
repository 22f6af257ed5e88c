#pragma once
// Turns the bytes of a downloaded picture into a texture. PNG is decoded in full (every colour type
// and bit depth, interlaced or not, palette and colour-key transparency); JPEG is recognised but
// cannot be decoded yet and gives nothing, as does anything that is not a well-formed PNG.
// Pictures above 16384 pixels a side or 2^24 pixels in all are refused, so that a damaged or
// hostile header cannot make us allocate without bound. Main thread only, as textures are.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Brask::Tezra::Commons::Assets {

class ImageDecoder {
public:
    ImageDecoder() = delete;
    // The texture, named `name`, or null with the reason in `failure`.
    static std::shared_ptr<Engine::Texture2D> Decode(const std::vector<uint8_t>& bytes, std::string name,
                                                     std::string& failure);
};

}  // namespace Brask::Tezra::Commons::Assets
