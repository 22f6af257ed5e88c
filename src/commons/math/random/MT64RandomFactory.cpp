/*
 * Binds the shared factory logic to the 64-bit generator; the inherited forms of Create all end in
 * the override here.
 */
#include "commons/math/random/MT64RandomFactory.h"

#include "commons/math/random/MT1993764T.h"
#include "commons/math/random/MT64Random.h"
#include "commons/math/random/SeedGenerator.h"

namespace Brask::Commons::System::Math::Random {

MT64RandomFactory::MT64RandomFactory(std::shared_ptr<ISeedGenerator> seedGenerator)
    : RandomFactoryBase(std::move(seedGenerator)) {}

// The seed stays 32 bits wide although the core takes 64, so at most 2^32 different sequences can
// be created.
std::shared_ptr<IRandom> MT64RandomFactory::Create(uint32_t seed) {
    return std::make_shared<MT64Random<MT1993764T>>(seed);
}

const std::shared_ptr<IRandomFactory>& MT64RandomFactory::Instance() {
    static const std::shared_ptr<IRandomFactory> instance =
        std::make_shared<MT64RandomFactory>(SeedGenerator::Instance());
    return instance;
}

}  // namespace Brask::Commons::System::Math::Random
