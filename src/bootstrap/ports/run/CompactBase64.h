#pragma once
// The compact Base64 writer of the run recordings: each value is one character
// of the standard alphabet ("A" = 0 ... "/" = 63), a 12-bit value two
// characters, high six bits first.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Run::CompactBase64 {

class Writer {
public:
    void Clear() { m_text.clear(); }
    // The low six bits of `value`.
    void WriteInt6(int32_t value);
    // `value` clamped to 0...1, times 63, truncated.
    void WriteFraction6(float value);
    // `value` clamped to 0...1, times 4095, truncated.
    void WriteFraction12(float value);
    // Replaces the character at `index` with the 6-bit fraction of `value`.
    void ReplaceFraction6(int32_t index, float value);
    int32_t Length() const { return static_cast<int32_t>(m_text.size()); }
    const std::string& Text() const { return m_text; }

    static char Encode(int32_t sixBits);
    static int32_t Fraction6(float value);

private:
    std::string m_text;
};

}  // namespace Brask::Tezra::Run::CompactBase64
