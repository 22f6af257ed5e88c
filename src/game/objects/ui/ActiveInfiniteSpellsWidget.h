#pragma once
// A row of spell icons showing which infinite spells run now: an icon is visible while its spell's
// timed reward lasts, the row is laid out again about once a second of game time, and an icon pops
// in when its spell is activated (after the reward handout, when one is in progress).
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Rewards::Timed {
class InfiniteSpellController;
}

namespace Brask::Tezra::Level {

struct SpellIconData {
    std::string SpellIdentifier;
    std::string SpriteName;
    Engine::Ref<Engine::Widgets::Sprite> UISprite;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("SpellIdentifier", s.SpellIdentifier);
        v("SpriteName", s.SpriteName);
        v("UISprite", s.UISprite);
    }
};

class ActiveInfiniteSpellsWidget final : public KXBehaviour {
public:
    std::vector<SpellIconData> m_spells;
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    float m_rewardAppearScale = 1.7f;
    float m_rewardAppearTime = 0.35f;
    float m_updateIntervalInSeconds = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_spells", s.m_spells);
        v("m_grid", s.m_grid);
        v("m_rewardAppearScale", s.m_rewardAppearScale);
        v("m_rewardAppearTime", s.m_rewardAppearTime);
        v("m_updateIntervalInSeconds", s.m_updateIntervalInSeconds);
    }

    // Shows the icons of the active spells and lays the row out again.
    void UpdateUI();
    void OnSpellActivated(const std::string& spellId);
    // Refreshes, then pops the spell's icon from nothing to the appear scale and back to 1.
    void AnimateRewardAppearance(const std::string& spellId);
    Runtime::Task<void> OnEndRewardHandout(const std::string& spellId);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    float m_updateTimer = 0.0f;
    std::shared_ptr<Rewards::Timed::InfiniteSpellController> m_infiniteSpells;
    std::shared_ptr<Rewards::IRewardSystem> m_rewardSystem;
    Runtime::Connection m_spellActivated;
};

}  // namespace Brask::Tezra::Level
