// Pictures from outside (downloaded sprites, bundle contents), PNG seeds.

#include <string>

#include "engine/ui/ImageDecoding.h"
#include "engine/ui/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string failure;
    Engine::ImageDecoding::Decode(std::span<const uint8_t>(data, size), "fuzz", failure);
    return 0;
}
