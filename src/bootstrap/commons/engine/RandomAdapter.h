#pragma once
// IRandom over the engine's shared random source. Main thread only.

#include <tuple>

#include "bootstrap/commons/engine/IRandom.h"

namespace Brask::Tezra::Commons::Stagebind {

class RandomAdapter final : public IRandom {
public:
    using Interfaces = std::tuple<IRandom>;

    int32_t Range(int32_t min, int32_t max) override;
    float Range(float min, float maxInclusive) override;
};

}  // namespace Brask::Tezra::Commons::Stagebind
