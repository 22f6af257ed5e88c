/*
 * Packs numbers into text, one alphabet character per six bits, without padding. Fractions are
 * clamped to 0...1, scaled and cut down to whole steps.
 */
#include "bootstrap/ports/run/CompactBase64.h"

#include <algorithm>

#include "runtime/Exception.h"

namespace Brask::Tezra::Run::CompactBase64 {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// NaN counts as 0 so that a broken input never indexes outside the alphabet.
float Clamp01(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }
}  // namespace

// The mask keeps the low six bits, so 64 gives 'A' again.
char Writer::Encode(int32_t sixBits) { return kAlphabet[sixBits & 63]; }

int32_t Writer::Fraction6(float value) { return static_cast<int32_t>(Clamp01(value) * 63.0f); }

void Writer::WriteInt6(int32_t value) { m_text.push_back(Encode(value)); }

void Writer::WriteFraction6(float value) { m_text.push_back(Encode(Fraction6(value))); }

// High six bits first: 0.5 becomes 2047, that is 31 and 63, written "f/".
void Writer::WriteFraction12(float value) {
    const auto bits = static_cast<int32_t>(Clamp01(value) * 4095.0f);
    m_text.push_back(Encode(bits >> 6));
    m_text.push_back(Encode(bits));
}

// Overwrites one character in place, so the length stays the same.
void Writer::ReplaceFraction6(int32_t index, float value) {
    if (index < 0 || index >= Length()) throw Runtime::ArgumentOutOfRangeException("index");
    m_text[static_cast<size_t>(index)] = Encode(Fraction6(value));
}

}  // namespace Brask::Tezra::Run::CompactBase64
