/*
 * Forwards both draws to the engine. The argument types pick the overload: Range(0, 3) gives 0, 1
 * or 2, while Range(0.0f, 3.0f) may give 3.
 */
#include "bootstrap/commons/engine/RandomAdapter.h"

#include "engine/Random.h"

namespace Brask::Tezra::Commons::Stagebind {

int32_t RandomAdapter::Range(int32_t min, int32_t max) { return Engine::Random::Range(min, max); }

float RandomAdapter::Range(float min, float maxInclusive) { return Engine::Random::Range(min, maxInclusive); }

}  // namespace Brask::Tezra::Commons::Stagebind
