#pragma once
// The engine's 32-bit hash of a name, by which animators address states and
// parameters: the CRC-32 of the UTF-8 bytes, as a signed integer.

#include <cstdint>
#include <string_view>

namespace Engine {

int32_t StringToHash(std::string_view name) noexcept;

}  // namespace Engine
