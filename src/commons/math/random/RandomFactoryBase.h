#pragma once
// The shared part of the generator factories: every form of Create reduces to
// Create(uint32_t), with the seed generator supplying a seed when none is given.

#include <cstdint>
#include <memory>
#include <optional>

#include "commons/math/random/IRandomFactory.h"
#include "commons/math/random/ISeedGenerator.h"

namespace Brask::Commons::System::Math::Random {

class RandomFactoryBase : public IRandomFactory {
public:
    std::shared_ptr<IRandom> Create(uint32_t seed) override = 0;
    // The same 32 bits as the uint seed: -1 and 4294967295 give one sequence.
    std::shared_ptr<IRandom> Create(int32_t seed) final;
    std::shared_ptr<IRandom> Create(std::optional<uint32_t> seed) final;
    std::shared_ptr<IRandom> Create(std::optional<int32_t> seed) final;
    std::shared_ptr<IRandom> Create() final;

protected:
    explicit RandomFactoryBase(std::shared_ptr<ISeedGenerator> seedGenerator);

    std::shared_ptr<ISeedGenerator> m_seedGenerator;
};

}  // namespace Brask::Commons::System::Math::Random
