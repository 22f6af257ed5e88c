/*
 * Runs zlib's CRC-32 over the name's bytes; results from 0x80000000 up become negative numbers.
 */
#include "engine/animation/StringHash.h"

#include <zlib.h>

namespace Engine {

int32_t StringToHash(std::string_view name) noexcept {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
    return static_cast<int32_t>(static_cast<uint32_t>(crc));
}

}  // namespace Engine
