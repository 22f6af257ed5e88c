#pragma once
// A codec that writes small integers and unit-interval numbers as printable
// text, six bits per character of the standard Base64 alphabet ("A" = 0 ...
// "/" = 63; "=" never appears). The text carries no header, length or type
// marks: writer and reader must agree on the sequence of value kinds.
//
//   int6     1 character   the low six bits
//   float6   1 character   clamped to 0...1, times 63, truncated; NaN as 0
//   float12  2 characters  clamped to 0...1, times 4095, truncated, high six
//                          bits first; NaN as 1
//
// Arithmetic is single precision. One thread at a time per object.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brask::Tezra::Run::CompactBase64 {

class Helpers {
public:
    // The character of value mod 64.
    static char ToBase64(int32_t value);
    // 0 to 63; FormatException for a character outside the alphabet.
    static int32_t FromBase64(char character);
};

class Writer {
public:
    Writer() { Reset(); }

    void Reset() { m_data.clear(); }
    void WriteInt6(int32_t value);
    void WriteFloat6Clamped(float value);
    void WriteFloat12Clamped(float value);
    // Replaces the character at `index` with the float6 of `value`; an index
    // outside 0...Length()-1 changes nothing.
    void ReplaceFloat6ClampedAt(int32_t index, float value);
    // ArgumentOutOfRangeException when `chars` is negative or above Length().
    void RemoveFromEnd(int32_t chars);
    int32_t Length() const { return static_cast<int32_t>(m_data.size()); }
    std::string ToString() const { return std::string(m_data.begin(), m_data.end()); }

private:
    std::vector<char> m_data;
};

class Reader {
public:
    explicit Reader(std::string data) : m_data(std::move(data)) {}

    // IndexOutOfRangeException past the end (test HasData() first);
    // FormatException for a character outside the alphabet.
    int32_t Read();
    int32_t ReadInt6() { return Read(); }
    float ReadFloat6();
    float ReadFloat12();
    bool HasData() const { return m_iterator < m_data.size(); }

private:
    std::string m_data;
    size_t m_iterator = 0;
};

}  // namespace Brask::Tezra::Run::CompactBase64
