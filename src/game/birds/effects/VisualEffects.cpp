/*
 * Applies the shared weighted pick to the run's own selection types. Package draws answer a
 * shared_ptr, so a caller keeps the package alive even if the selection changes, whereas an effect
 * draw answers a plain pointer without ownership.
 */
#include "game/birds/effects/VisualEffects.h"

#include "game/birds/effects/VisualEffectSelections.h"

namespace Brask::Tezra::Run {

VisualEffectPackagePtr VisualEffectPackageSelection::DefaultPackage() const {
    return m_packages.empty() ? nullptr : m_packages.front().m_package;
}

VisualEffectPackagePtr VisualEffectPackageSelection::Draw(float intensity) const {
    const std::optional<size_t> index = Gameplay::VFX::RandomWeightedIndex(m_packages, intensity);
    return index ? m_packages[*index].m_package : nullptr;
}

VisualEffect* VisualEffectSelection::Draw(float intensity) const {
    const std::optional<size_t> index = Gameplay::VFX::RandomWeightedIndex(m_effects, intensity);
    return index ? m_effects[*index].m_effect.Get() : nullptr;
}

}  // namespace Brask::Tezra::Run
