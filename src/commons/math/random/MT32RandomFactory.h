#pragma once
// Creates 32-bit MT19937 generators (MT32Random over MT19937ArCokOptT).
// Instance is the process-wide factory over SeedGenerator::Instance(),
// created once on first use from any thread.

#include <cstdint>
#include <memory>

#include "commons/math/random/RandomFactoryBase.h"

namespace Brask::Commons::System::Math::Random {

class MT32RandomFactory final : public RandomFactoryBase {
public:
    explicit MT32RandomFactory(std::shared_ptr<ISeedGenerator> seedGenerator);

    using RandomFactoryBase::Create;
    std::shared_ptr<IRandom> Create(uint32_t seed) override;

    static const std::shared_ptr<IRandomFactory>& Instance();
};

}  // namespace Brask::Commons::System::Math::Random
