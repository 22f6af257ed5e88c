#pragma once
// Shows a hat on the tower's big card: the costume and evolution steps of the handout screen, the
// costume replacement step and the costume chest's card reveal make the card and put a hat on it
// through these operations.
//
// The card comes from the card factory of the service locator, the hat's reward from the reward
// factory of the service locator; without a card factory CreateMadnessCard makes no card (an
// error line) and answers null; without a reward factory ShowCostumeCard raises
// InvalidOperationException.
//
// The routines hold the card and the objects by handle: a card or an object destroyed while they
// wait is skipped, never touched. Their waits count game time.
//
// Main thread only; the routines are stepped by their caller.

#include <cstdint>
#include <memory>

#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "rewards/core/IReward.h"
#include "server/model/costumes/CostumeId.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Engine {
class GameObject;
class ScaleTween;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::RezidEdUrereru {
class GUIMadnessCard;
}

namespace Brask::Tezra::Costumes {

class RewardCostumeCardVisualProvider {
public:
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
    using CardPtr = std::shared_ptr<RezidEdUrereru::GUIMadnessCard>;

    // Seconds the hat shows before its replacement starts, the replacement's duration, and the
    // seconds the replacement stays before the card hides.
    static constexpr float ReplacementShowSeconds = 1.5f;
    static constexpr float ReplacementDuration = 0.8f;
    static constexpr float ReplacementHideSeconds = 1.0f;

    RewardCostumeCardVisualProvider() = delete;

    // Destroys the existing card's object (when there is one), makes a new card under
    // `cardParent`, initialises it with `renderQueue` and no back colour, scales it to `scale`
    // (its normal scale from then on), shows it and turns it to its back.
    static CardPtr CreateMadnessCard(int32_t renderQueue, const CardPtr& existingCard, Engine::Transform* cardParent,
                                     Engine::Vector3 scale);

    // Hides `introObject`, puts the hat's costume reward (source CostumeChest) on the card's front
    // with the stars of `customTier` (Basic leaves the template's stars alone), shows the front and
    // plays `cardTween` forward. `cardTween` and `introObject` may be null.
    static void ShowCostumeCard(const CostumePartId& partId, RezidEdUrereru::GUIMadnessCard& card,
                                Engine::ScaleTween* cardTween, Engine::GameObject* introObject,
                                CostumeEvolutionTier customTier);

    // ShowCostumeCard, `showDuration` seconds, then hides the card and shows the intro object.
    static Engine::Routine ShowCostumeCardForDuration(CostumePartId partId, CardPtr card,
                                                      Engine::Ref<Engine::ScaleTween> cardTween,
                                                      Engine::Ref<Engine::GameObject> introObject, float showDuration,
                                                      CostumeEvolutionTier customTier);

    // ShowCostumeCard, 1.5 s, the card's duplicate replacement with `replacement` over 0.8 s, 1 s,
    // then hides the card and shows the intro object.
    static Engine::Routine ShowCostumeReplacementReward(CostumePartId partId, CardPtr card,
                                                        Engine::Ref<Engine::ScaleTween> cardTween,
                                                        Engine::Ref<Engine::GameObject> introObject,
                                                        Rewards::RewardPtr replacement,
                                                        CostumeEvolutionTier customTier);
};

}  // namespace Brask::Tezra::Costumes
