/*
 * Forwards each draw to the one generator it holds, which is never null: the constructor rejects
 * an empty pointer and SetSeed swaps in a newly made one.
 */
#include "bootstrap/commons/system/RandomAdapter.h"

#include <utility>

#include "bootstrap/commons/system/SystemRandom.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::System {

RandomAdapter::RandomAdapter(std::shared_ptr<SystemRandom> random) : m_random(std::move(random)) {
    // Tests the member because `random` has been moved from by now.
    if (!m_random) throw Runtime::ArgumentNullException("random");
}

double RandomAdapter::NextDouble() { return m_random->NextDouble(); }

int32_t RandomAdapter::Next(int32_t maxValue) { return m_random->Next(maxValue); }

int32_t RandomAdapter::Next(int32_t minValue, int32_t maxValue) { return m_random->Next(minValue, maxValue); }

void RandomAdapter::SetSeed(int32_t seed) { m_random = std::make_shared<SystemRandom>(seed); }

// A pointer taken here before a SetSeed keeps referring to the replaced generator.
std::shared_ptr<SystemRandom> RandomAdapter::GetAdaptee() { return m_random; }

}  // namespace Brask::Tezra::Commons::System
