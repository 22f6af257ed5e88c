/*
 * Fits reward art that is already built to the reward it shows: one setter leaves a single
 * variant's object active, the other puts the sprite matching the reward's identifier on its
 * renderers.
 */
#include "rewards/ui/RewardDisplay.h"

#include <algorithm>

namespace Brask::Tezra::Rewards::UI {

void RewardVariantDisplaySetter::Init(const IReward& reward, int32_t, const RewardDisplayContext&) {
    if (m_variants.empty()) return;
    // The first variant is the default, both for a reward without a visual variant and for an id
    // that is not listed.
    const Variant* shown = &m_variants.front();
    if (const auto* variant = dynamic_cast<const IRewardWithVisualVariant*>(&reward)) {
        const std::string id = variant->GetVariantId();
        auto found = std::find_if(m_variants.begin(), m_variants.end(), [&](const Variant& v) { return v.id == id; });
        if (found != m_variants.end()) shown = &*found;
    }
    // Hiding comes before showing, so an object listed under two variants still ends up active
    // when one of them is the shown one.
    for (const Variant& variant : m_variants)
        if (&variant != shown)
            if (auto* object = variant.gameObject.Get()) object->SetActive(false);
    if (auto* object = shown->gameObject.Get()) object->SetActive(true);
}

void RewardWithIdentifierSpriteSetter::Initialize(const IRewardWithIdentifier& reward) {
    const std::string identifier = reward.Identifier();
    auto found = std::find_if(m_sprites.begin(), m_sprites.end(),
                              [&](const SpriteData& data) { return data.Identifier == identifier; });
    // An unknown identifier leaves the renderers' sprites as they were.
    if (found == m_sprites.end()) return;
    for (const auto& renderer : m_spriteRenderers)
        if (auto* target = renderer.Get()) target->SetSprite(found->Sprite);
}

}  // namespace Brask::Tezra::Rewards::UI
