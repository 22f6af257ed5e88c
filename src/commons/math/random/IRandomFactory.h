#pragma once
// Creates seeded generators: from a given seed (an int seed uses the same 32
// bits as the uint seed) or, without one, from a fresh seed of the factory's
// seed generator.

#include <cstdint>
#include <memory>
#include <optional>

namespace Brask::Commons::System::Math::Random {

class IRandom;

class IRandomFactory {
public:
    virtual ~IRandomFactory() = default;

    virtual std::shared_ptr<IRandom> Create(uint32_t seed) = 0;
    virtual std::shared_ptr<IRandom> Create(int32_t seed) = 0;
    virtual std::shared_ptr<IRandom> Create(std::optional<uint32_t> seed) = 0;
    virtual std::shared_ptr<IRandom> Create(std::optional<int32_t> seed) = 0;
    virtual std::shared_ptr<IRandom> Create() = 0;
};

}  // namespace Brask::Commons::System::Math::Random
