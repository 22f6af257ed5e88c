/*
 * Turns the index found by RandomWeightedIndex, or one given by the caller, into the package or
 * effect held there, without passing on ownership.
 */
#include "game/birds/effects/VisualEffectSelections.h"

#include "runtime/Exception.h"

namespace Brask::Tezra::Gameplay::VFX {

VisualEffectPackage* VisualEffectPackageSelection::GetDefaultPackage() const {
    return m_packageEntries.empty() ? nullptr : m_packageEntries.front().m_package.Get();
}

VisualEffectPackage* VisualEffectPackageSelection::GetRandomWeightedPackage(float intensity) const {
    // The index counts skipped entries too. With weights 2, 5, 3, required intensities 0, 10, 0
    // and intensity 4, the total is 5; a draw of 2 passes entry 0 and answers index 2.
    const std::optional<size_t> index = RandomWeightedIndex(m_packageEntries, intensity);
    return index ? m_packageEntries[*index].m_package.Get() : nullptr;
}

VisualEffectPackage* VisualEffectPackageSelection::GetPackageByIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_packageEntries.size()) {
        throw Runtime::ArgumentOutOfRangeException("index");
    }
    return m_packageEntries[static_cast<size_t>(index)].m_package.Get();
}

VisualEffect* VisualEffectSelection::GetRandomWeightedEffect(float intensity) const {
    const std::optional<size_t> index = RandomWeightedIndex(m_effectEntries, intensity);
    // Tests whether an index is present, so index 0 is a valid pick.
    return index ? m_effectEntries[*index].m_effect.Get() : nullptr;
}

}  // namespace Brask::Tezra::Gameplay::VFX
