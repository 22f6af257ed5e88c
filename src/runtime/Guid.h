#pragma once
// A 128-bit identifier in the platform's layout: a little-endian 32-bit
// field, two little-endian 16-bit fields, then eight single bytes. The text
// forms are "D" (8-4-4-4-12, lower case), "N", "B", "P" and "X".

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Runtime {

class Guid {
public:
    constexpr Guid() = default;
    // Reads the 16 bytes in the layout above.
    explicit Guid(const std::array<uint8_t, 16>& bytes);
    Guid(uint32_t a, uint16_t b, uint16_t c, uint8_t d, uint8_t e, uint8_t f, uint8_t g, uint8_t h, uint8_t i,
         uint8_t j, uint8_t k);
    // ArgumentException unless size is 16.
    static Guid FromBytes(const uint8_t* data, size_t size);

    std::array<uint8_t, 16> ToByteArray() const;
    // "D" form.
    std::string ToString() const;
    // "D", "N", "B", "P" or "X" in either case (empty = "D"); anything else
    // raises FormatException.
    std::string ToString(std::string_view format) const;

    // Any standard form, either letter case, white space around ignored;
    // FormatException on bad text.
    static Guid Parse(std::string_view text);
    static bool TryParse(std::string_view text, Guid& result);
    // Only the given form (one of "DNBPX", either case).
    static Guid ParseExact(std::string_view text, std::string_view format);
    static bool TryParseExact(std::string_view text, std::string_view format, Guid& result);

    // A random version-4 GUID from the system's secure random source.
    static Guid NewGuid();
    static constexpr Guid Empty() { return Guid(); }
    bool IsEmpty() const;

    bool operator==(const Guid& other) const = default;
    // Orders by the first field, then the second, the third, then the eight
    // bytes, all unsigned.
    std::strong_ordering operator<=>(const Guid& other) const;
    // XOR of the four little-endian 32-bit words of the byte form.
    int32_t GetHashCode() const;

private:
    uint32_t m_a = 0;
    uint16_t m_b = 0;
    uint16_t m_c = 0;
    std::array<uint8_t, 8> m_rest{};
};

}  // namespace Runtime

template <>
struct std::hash<Runtime::Guid> {
    size_t operator()(const Runtime::Guid& value) const noexcept { return static_cast<size_t>(value.GetHashCode()); }
};
