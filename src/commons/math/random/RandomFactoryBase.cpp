/*
 * Funnels the seed forms into the derived class's Create(uint32_t), so a concrete factory
 * implements only that one.
 */
#include "commons/math/random/RandomFactoryBase.h"

namespace Brask::Commons::System::Math::Random {

RandomFactoryBase::RandomFactoryBase(std::shared_ptr<ISeedGenerator> seedGenerator)
    : m_seedGenerator(std::move(seedGenerator)) {}

std::shared_ptr<IRandom> RandomFactoryBase::Create(int32_t seed) { return Create(static_cast<uint32_t>(seed)); }

std::shared_ptr<IRandom> RandomFactoryBase::Create(std::optional<uint32_t> seed) {
    // Tests presence, not value: an optional holding 0 is a real seed, and only an empty one asks
    // the seed generator.
    return seed ? Create(*seed) : Create();
}

std::shared_ptr<IRandom> RandomFactoryBase::Create(std::optional<int32_t> seed) {
    return seed ? Create(*seed) : Create();
}

std::shared_ptr<IRandom> RandomFactoryBase::Create() {
    return Create(static_cast<uint32_t>(m_seedGenerator->GetSeed()));
}

}  // namespace Brask::Commons::System::Math::Random
