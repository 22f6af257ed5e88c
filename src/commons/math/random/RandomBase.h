#pragma once
// The public draws of IRandom, built on raw outputs that a generator
// provides. RandomBase32 derives 64-bit outputs, doubles and bytes from
// 32-bit outputs (two per 64-bit output, lower half first); RandomBase64
// derives them from 64-bit outputs and serves 32-bit requests in pairs from
// one 64-bit output (lower half first, the upper half kept for the next
// 32-bit request). Drawing allocates nothing. Not thread-safe.

#include <cstdint>
#include <span>

#include "commons/math/random/IRandom.h"

namespace Brask::Commons::System::Math::Random {

class RandomBase : public IRandom {
public:
    int32_t Next() final;
    int32_t Next(int32_t maxValue) final;
    int32_t Next(int32_t minValue, int32_t maxValue) final;
    int64_t Next(int64_t minValue, int64_t maxValue) final;
    FixedPoint Next(FixedPoint minValue, FixedPoint maxValue) final;
    void NextBytes(std::span<uint8_t> buffer) final;
    double NextDouble() final;

protected:
    virtual uint32_t GenerateUInt32() = 0;
    virtual uint64_t GenerateUInt64() = 0;
    virtual double GenerateDouble() = 0;
    virtual void GenerateBytes(std::span<uint8_t> buffer) = 0;
    double Sample() { return GenerateDouble(); }
};

class RandomBase32 : public RandomBase {
protected:
    // Two outputs: the first is the lower half.
    uint64_t GenerateUInt64() final;
    double GenerateDouble() final;
    // One output per 4 bytes, little-endian; a last partial group takes the
    // lowest bytes of one more output.
    void GenerateBytes(std::span<uint8_t> buffer) final;
};

class RandomBase64 : public RandomBase {
protected:
    uint32_t GenerateUInt32() final;
    double GenerateDouble() final;
    // One output per 8 bytes, little-endian, as RandomBase32 does per 4.
    void GenerateBytes(std::span<uint8_t> buffer) final;

private:
    bool m_sflag32 = false;  // a stocked half is held
    uint32_t m_stock32 = 0;  // the upper half of the last 64-bit output drawn for 32 bits
};

}  // namespace Brask::Commons::System::Math::Random
