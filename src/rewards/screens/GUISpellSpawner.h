#pragma once
// Lays out the cards of a spell reward: the layout with one card slot per
// card of the reward's amount (the first layout when none has that many), one
// card visual of the spell under each slot. The card and its visuals come from
// the run deck's spell card visuals in the service locator.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardRecords.h"

namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Deck {
class ISpellCardVisuals;
}

namespace Brask::Tezra::Rewards::Screens {

// One way to lay cards out: a parent per card slot.
struct SpellLayout {
    std::vector<Engine::Ref<Engine::Transform>> m_cardParents;

    int32_t Amount() const noexcept { return static_cast<int32_t>(m_cardParents.size()); }
    // A card visual under each parent in order, the render queue growing by
    // `renderQueueStep` per parent (whether or not a visual was made there).
    void CreateSpells(const std::shared_ptr<Cards::Card>& card, int32_t renderQueue, int32_t renderQueueStep,
                      Deck::ISpellCardVisuals& visuals) const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardParents", s.m_cardParents);
    }
};

class GUISpellSpawner final : public Engine::Behaviour {
public:
    // InvalidOperationException "GUISpellSpawner: invalid reward type: X" for
    // a reward that is neither Spell nor InfiniteSpell; nothing is laid out
    // without layouts or without the spell card visuals.
    void Init(RewardPtr reward, int32_t renderQueue, const RewardDisplayContext& context);
    // The layout for that many cards: the last one of that amount, else the first; null without layouts.
    const SpellLayout* ChooseLayout(int32_t amount) const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_layouts", s.m_layouts);
    }

    std::vector<SpellLayout> m_layouts;
};

}  // namespace Brask::Tezra::Rewards::Screens
