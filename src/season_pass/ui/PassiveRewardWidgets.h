#pragma once
// The season's passive rewards on screens; each reads the located ISeasonPassPassiveRewardsProvider
// and asks only whether the season grants the perk, not whether the pass is owned.
// - SeasonPassAmountOfBirdsLabel: "+<amount>" of the out-of-birds perk on its object's text (or,
//   without one, its toolkit label) when it starts; the text stays as it is without the perk.
// - PassiveRewardsSceneObjectEnabler: when it starts, shows the combined object when both perks
//   exist and it is set, else the aiming-line and extra-bird objects by their perks.
// - PassiveRewardsInfoPopup: when made, destroys the pages of perks the season does not grant.
//
// Main thread only.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::SeasonPass::PassiveRewards {

class SeasonPassAmountOfBirdsLabel : public Engine::Behaviour {
public:
    void Start() override;
};

class PassiveRewardsSceneObjectEnabler : public Engine::Behaviour {
public:
    void Start() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("aimingLine", s.aimingLine);
        v("extraBird", s.extraBird);
        v("aimingLineAndExtraBird", s.aimingLineAndExtraBird);
    }

    Engine::Ref<Engine::GameObject> aimingLine;
    Engine::Ref<Engine::GameObject> extraBird;
    Engine::Ref<Engine::GameObject> aimingLineAndExtraBird;
};

class PassiveRewardsInfoPopup : public Engine::Behaviour {
public:
    void Awake() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("aimingLinePage", s.aimingLinePage);
        v("outOfBirdsExtraCardPage", s.outOfBirdsExtraCardPage);
    }

    Engine::Ref<Engine::GameObject> aimingLinePage;
    Engine::Ref<Engine::GameObject> outOfBirdsExtraCardPage;
};

// Registers the three under "SeasonPass.<name>".
void RegisterPassiveRewardSceneComponents();

}  // namespace Brask::Tezra::SeasonPass::PassiveRewards
