/*
 * Turns a spell reward into card visuals in the scene. Init checks the reward, picks a layout by
 * its amount, has one card made and passes it to the layout, which shows that same card under each
 * usable parent. The visuals service is looked up anew on each Init.
 */
#include "rewards/screens/GUISpellSpawner.h"

#include "commons/system/ServiceLocator.h"
#include "rewards/ports/deck/SpellCardVisuals.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards::Screens {

namespace {
constexpr int32_t kRenderQueueStep = 10;
}

void SpellLayout::CreateSpells(const std::shared_ptr<Cards::Card>& card, int32_t renderQueue, int32_t renderQueueStep,
                               Deck::ISpellCardVisuals& visuals) const {
    for (const auto& parent : m_cardParents) {
        // A missing parent or a null card is skipped, yet the queue still advances: from 100 in
        // steps of 10, the third parent gets 120 even when the second is unset.
        if (card && parent.Get() != nullptr)
            visuals.CreateCardVisual(parent.Get(), card, visuals.TotalBonusScoreMultiplier(card), renderQueue);
        renderQueue += renderQueueStep;
    }
}

// The result points into m_layouts, so it is valid only while that vector stays unchanged.
const SpellLayout* GUISpellSpawner::ChooseLayout(int32_t amount) const {
    if (m_layouts.empty()) return nullptr;
    for (auto layout = m_layouts.rbegin(); layout != m_layouts.rend(); ++layout) {
        if (layout->Amount() == amount) return &*layout;
    }
    return &m_layouts.front();
}

void GUISpellSpawner::Init(RewardPtr reward, int32_t renderQueue, const RewardDisplayContext&) {
    if (!reward) throw Runtime::ArgumentNullException("reward");
    const auto type = reward->RewardType();
    // The identifier comes from a second interface, so a reward of type Spell that lacks it ends
    // in the same exception.
    const auto* spell = dynamic_cast<const IRewardWithIdentifier*>(reward.get());
    if ((type != RewardModels::RewardType::Spell && type != RewardModels::RewardType::InfiniteSpell) ||
        spell == nullptr) {
        throw Runtime::InvalidOperationException("GUISpellSpawner: invalid reward type: " +
                                                 Runtime::EnumToString(type));
    }
    auto visuals = ::ServiceLocator<Deck::ISpellCardVisuals>::Service();
    const SpellLayout* layout = ChooseLayout(reward->Amount());
    if (!visuals || layout == nullptr) return;
    std::shared_ptr<Cards::Card> card = visuals->CreateSpellCard(spell->Identifier());
    layout->CreateSpells(card, renderQueue, kRenderQueueStep, *visuals);
}

}  // namespace Brask::Tezra::Rewards::Screens
