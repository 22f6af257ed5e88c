#pragma once
// IRandom over one platform generator. SetSeed replaces the generator, so the
// draws after it repeat for the same seed.

#include <memory>
#include <tuple>

#include "bootstrap/commons/system/IRandom.h"

namespace Brask::Tezra::Commons::System {

class RandomAdapter final : public IRandom {
public:
    using Interfaces = std::tuple<IRandom>;

    // ArgumentNullException for a null generator.
    explicit RandomAdapter(std::shared_ptr<SystemRandom> random);

    double NextDouble() override;
    int32_t Next(int32_t maxValue) override;
    int32_t Next(int32_t minValue, int32_t maxValue) override;
    void SetSeed(int32_t seed) override;
    std::shared_ptr<SystemRandom> GetAdaptee() override;

private:
    std::shared_ptr<SystemRandom> m_random;
};

}  // namespace Brask::Tezra::Commons::System
