/*
 * Declares the floor row as a scene component that is also the interface the presenter holds. The
 * scene fills the public fields through SceneFields, and the widget view then clones the template,
 * hands over the art factory and connects the bonus particles before the presenter sees the row.
 */
#pragma once
// The row template's component of the tower-climb floor list.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/widgets/Label.h"
#include "events/tower_climb/views/level_list/IPowerGrindLevelListItemView.h"

namespace Brask::Tezra::Events::PowerGrind::UI {
// A forward declaration is enough here, as the header only holds a shared_ptr to it.
class IPowerGrindRewardArt;
}

namespace Brask::Tezra::Events::PowerGrind::UI::LevelList {

// The object a row shows for one background type.
struct Background {
    // The row looks for the first entry of a type, so a second entry with the same type is never
    // shown.
    BackgroundType backgroundType = BackgroundType::Bright;
    Engine::Ref<Engine::GameObject> background;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("backgroundType", s.backgroundType);
        v("background", s.background);
    }
};

class PowerGrindLevelListItemView final : public KXBehaviour, public IPowerGrindLevelListItemView {
public:
    static constexpr const char* CompletedState = "Completed";

    // Both bases offer a Transform; this override joins them. The qualified call matters, since an
    // unqualified one would call itself without end.
    Engine::Transform* Transform() override { return KXBehaviour::Transform(); }
    void SetLabel(const std::string& value) override;
    void ShowBonusText() override;
    void AddReward(Rewards::RewardPtr reward, bool isHighlighted) override;
    void Highlight() override;
    void PlayCompletedAnimation() override;
    void SetBackground(BackgroundType backgroundType) override;
    void ShowCheckmark(bool show) override;
    void ShowLabel(bool show) override;
    void Destroy() override;

    // None: the service locator's, asked at the first reward.
    void SetRewardArt(std::shared_ptr<IPowerGrindRewardArt> rewardArt) { m_rewardArt = std::move(rewardArt); }

    // Self is deduced, so the same list serves const and mutable rows. A field left out here stays
    // unknown to the visitor and keeps its default.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("label", s.label);
        v("rewardsParent", s.rewardsParent);
        v("tweenScale", s.tweenScale);
        v("glow", s.glow);
        v("backgrounds", s.backgrounds);
        v("animator", s.animator);
        v("checkmark", s.checkmark);
        v("levelTextBonus", s.levelTextBonus);
        v("bonusLevelParticles", s.bonusLevelParticles);
    }
    Engine::Ref<Engine::Widgets::Label> label;
    Engine::Ref<Engine::Transform> rewardsParent;
    Engine::Ref<Engine::Tweener> tweenScale;
    Engine::Ref<Engine::GameObject> glow;
    std::vector<Background> backgrounds;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> checkmark;
    Engine::Ref<Engine::GameObject> levelTextBonus;
    // The row's own methods do not use this; the widget view reads it when it creates the row.
    Engine::Ref<Engine::ParticleSystem> bonusLevelParticles;

protected:
    void Awake() override;

private:
    // Stays 0 until Awake fills it from CompletedState.
    int32_t m_completedStateHash = 0;
    std::shared_ptr<IPowerGrindRewardArt> m_rewardArt;
};

void RegisterPowerGrindLevelListSceneComponents();

}  // namespace Brask::Tezra::Events::PowerGrind::UI::LevelList
