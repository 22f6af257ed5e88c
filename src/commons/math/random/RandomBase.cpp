/*
 * Public draws pass through the virtual Generate methods, and the 32-bit and 64-bit bases each
 * derive the missing ones from their native output. How many outputs a call consumes is part of
 * the reproducible sequence, so changing it shifts every later value for the same seed.
 */
#include "commons/math/random/RandomBase.h"

#include "commons/math/random/MersenneTwisterUtil.h"

namespace Brask::Commons::System::Math::Random {

namespace {

template <class Word, class Draw>
void FillLittleEndian(std::span<uint8_t> buffer, Draw&& draw) {
    size_t i = 0;
    while (i < buffer.size()) {
        Word word = draw();
        for (size_t b = 0; b < sizeof(Word) && i < buffer.size(); ++b, ++i) {
            buffer[i] = static_cast<uint8_t>(word >> (8 * b));
        }
    }
}

}  // namespace

// Scales by 2^31 - 1, so the largest result is 2147483646 and int32_t's maximum is not returned.
int32_t RandomBase::Next() {
    const uint32_t r = GenerateUInt32();
    return static_cast<int32_t>((static_cast<uint64_t>(r) * 0x7FFFFFFFULL) >> 32);
}

// Unlike the two-bound overloads, a maxValue of 0 still consumes a draw.
int32_t RandomBase::Next(int32_t maxValue) { return MersenneTwisterUtil::Next(0, maxValue, GenerateUInt32()); }

int32_t RandomBase::Next(int32_t minValue, int32_t maxValue) {
    // Returns without drawing, so the sequence does not advance.
    if (minValue == maxValue) return minValue;
    return MersenneTwisterUtil::Next(minValue, maxValue, GenerateUInt32());
}

int64_t RandomBase::Next(int64_t minValue, int64_t maxValue) {
    if (minValue == maxValue) return maxValue;
    return MersenneTwisterUtil::Next(minValue, maxValue, GenerateUInt64());
}

FixedPoint RandomBase::Next(FixedPoint minValue, FixedPoint maxValue) {
    if (minValue == maxValue) return minValue;
    return FixedPoint::FromRaw(Next(minValue.RawValue(), maxValue.RawValue()));
}

void RandomBase::NextBytes(std::span<uint8_t> buffer) { GenerateBytes(buffer); }

double RandomBase::NextDouble() { return Sample(); }

uint64_t RandomBase32::GenerateUInt64() {
    // Separate statements fix the order of the two draws; within one expression it would be
    // unspecified.
    const uint64_t lo = GenerateUInt32();
    const uint64_t hi = GenerateUInt32();
    return lo | (hi << 32);
}

double RandomBase32::GenerateDouble() { return MersenneTwisterUtil::UInt32ToDouble(GenerateUInt32()); }

void RandomBase32::GenerateBytes(std::span<uint8_t> buffer) {
    FillLittleEndian<uint32_t>(buffer, [this] { return GenerateUInt32(); });
}

uint32_t RandomBase64::GenerateUInt32() {
    // A 64-bit draw in between leaves the held half in place, so it can come out after newer
    // output.
    if (m_sflag32) {
        m_sflag32 = false;
        return m_stock32;
    }
    const uint64_t value = GenerateUInt64();
    m_stock32 = static_cast<uint32_t>(value >> 32);
    m_sflag32 = true;
    return static_cast<uint32_t>(value);
}

double RandomBase64::GenerateDouble() { return MersenneTwisterUtil::UInt64ToDouble(GenerateUInt64()); }

void RandomBase64::GenerateBytes(std::span<uint8_t> buffer) {
    FillLittleEndian<uint64_t>(buffer, [this] { return GenerateUInt64(); });
}

}  // namespace Brask::Commons::System::Math::Random
