/*
 * Loads a reward's map template by its art id, builds it into the scene and, for a reward with an
 * identifier, lets the art pick its matching sprite.
 */
#include "rewards/ui/MapRewardArtFactory.h"

#include "rewards/ui/GameObjectTemplateAsset.h"
#include "rewards/ui/RewardDisplay.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards::UI {

Engine::GameObject* MapRewardArtFactory::Create(const IReward& reward) {
    auto art = m_assetLoader->Load<GameObjectTemplateAsset>("MapRewardArt/RewardArt_" + reward.RewardArtId() + "_Map");
    // Checked before anything is built, so a missing template leaves no half-made art in the
    // scene.
    if (!art)
        throw Runtime::InvalidOperationException("Could not find MapRewardArt for " +
                                                 RewardModels::ToString(reward.RewardType()));
    Engine::GameObject* object = art->Instantiate();
    // Needs both a reward with an identifier and a setter on the built object; otherwise the
    // template's own sprites stay.
    if (const auto* withIdentifier = dynamic_cast<const IRewardWithIdentifier*>(&reward))
        if (auto* setter = object != nullptr ? object->GetComponent<RewardWithIdentifierSpriteSetter>() : nullptr)
            setter->Initialize(*withIdentifier);
    return object;
}

}  // namespace Brask::Tezra::Rewards::UI
