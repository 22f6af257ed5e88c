/*
 * Binds the shared factory logic to the 32-bit generator; the inherited forms of Create all end in
 * the override here.
 */
#include "commons/math/random/MT32RandomFactory.h"

#include "commons/math/random/MT19937ArCokOptT.h"
#include "commons/math/random/MT32Random.h"
#include "commons/math/random/SeedGenerator.h"

namespace Brask::Commons::System::Math::Random {

MT32RandomFactory::MT32RandomFactory(std::shared_ptr<ISeedGenerator> seedGenerator)
    : RandomFactoryBase(std::move(seedGenerator)) {}

// Each call builds a generator with its own state, so equal seeds give equal sequences that
// advance independently.
std::shared_ptr<IRandom> MT32RandomFactory::Create(uint32_t seed) {
    return std::make_shared<MT32Random<MT19937ArCokOptT>>(seed);
}

const std::shared_ptr<IRandomFactory>& MT32RandomFactory::Instance() {
    static const std::shared_ptr<IRandomFactory> instance =
        std::make_shared<MT32RandomFactory>(SeedGenerator::Instance());
    return instance;
}

}  // namespace Brask::Commons::System::Math::Random
