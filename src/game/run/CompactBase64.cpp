/*
 * Packs numbers into text and reads them back, with Writer and Reader sharing the one alphabet
 * mapping in Helpers. Writer appends to or edits a character buffer, while Reader walks its own
 * string with a position that only moves forward. Floats are truncated to steps, so a round trip
 * can return slightly less than was written.
 */
#include "game/run/CompactBase64.h"

#include <cmath>

#include "runtime/Exception.h"

namespace Brask::Tezra::Run::CompactBase64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int32_t Float6Bits(float value) {
    // NaN fails ordered comparisons and casting it to an integer is undefined, so it is caught
    // first. 0.5 gives 31.5, cut to 31, which reads back as about 0.492.
    if (std::isnan(value) || value < 0.0f) return 0;
    if (value > 1.0f) value = 1.0f;
    return static_cast<int32_t>(value * 63.0f);
}

int32_t Float12Bits(float value) {
    if (value < 0.0f) value = 0.0f;
    if (std::isnan(value) || value > 1.0f) value = 1.0f;
    return static_cast<int32_t>(value * 4095.0f);
}

}  // namespace

// The unsigned mask keeps the index in range for negative input too: -1 gives '/', 64 gives 'A'.
char Helpers::ToBase64(int32_t value) { return kAlphabet[static_cast<uint32_t>(value) & 63u]; }

int32_t Helpers::FromBase64(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    throw Runtime::FormatException(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
        "characters, or an illegal character among the padding characters.");
}

void Writer::WriteInt6(int32_t value) { m_data.push_back(Helpers::ToBase64(value)); }

void Writer::WriteFloat6Clamped(float value) { m_data.push_back(Helpers::ToBase64(Float6Bits(value))); }

void Writer::WriteFloat12Clamped(float value) {
    // 0.5 becomes 2047, split into 31 and 63 and written as "f/".
    const int32_t bits = Float12Bits(value);
    m_data.push_back(Helpers::ToBase64(bits >> 6));
    m_data.push_back(Helpers::ToBase64(bits & 63));
}

void Writer::ReplaceFloat6ClampedAt(int32_t index, float value) {
    if (index < 0 || index >= Length()) return;
    m_data[static_cast<size_t>(index)] = Helpers::ToBase64(Float6Bits(value));
}

void Writer::RemoveFromEnd(int32_t chars) {
    if (chars < 0 || chars > Length()) {
        throw Runtime::ArgumentOutOfRangeException(
            "chars",
            "Index was out of range. Must be non-negative and less than or equal to the size of the collection.");
    }
    m_data.erase(m_data.end() - chars, m_data.end());
}

int32_t Reader::Read() {
    if (m_iterator >= m_data.size()) throw Runtime::IndexOutOfRangeException();
    // The position advances before decoding, so a bad character is consumed even when FromBase64
    // throws.
    return Helpers::FromBase64(m_data[m_iterator++]);
}

float Reader::ReadFloat6() { return static_cast<float>(Read()) / 63.0f; }

float Reader::ReadFloat12() {
    // Separate statements fix the order; inside one expression the low half could be read first.
    const int32_t high = Read();
    const int32_t low = Read();
    return static_cast<float>((high << 6) | low) / 4095.0f;
}

}  // namespace Brask::Tezra::Run::CompactBase64
