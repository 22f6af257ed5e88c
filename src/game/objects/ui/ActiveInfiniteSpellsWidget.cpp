/*
 * Keeps a row of spell icons in step with the infinite spells that are running. Update refreshes
 * it on a timer, and an activation event adds a pop animation for one icon. If a reward handout is
 * in progress, the animation is handed to the reward system and the timer is parked until that
 * task runs.
 */
#include "game/objects/ui/ActiveInfiniteSpellsWidget.h"

#include <limits>

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/timed/TimedRewards.h"

namespace Brask::Tezra::Level {

void ActiveInfiniteSpellsWidget::Awake() {
    m_infiniteSpells = ::ServiceLocator<Rewards::Timed::InfiniteSpellController>::Service();
    m_rewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
}

void ActiveInfiniteSpellsWidget::OnEnable() {
    // Either service may be missing. Without the spell controller there is nothing to subscribe
    // to, and the refresh hides the icons.
    if (!m_infiniteSpells) return;
    m_spellActivated = m_infiniteSpells->OnSpellActivated().Subscribe(
        [this](const std::string& spellId) { OnSpellActivated(spellId); });
}

// The handler captures the bare widget pointer, so it must not stay connected while the widget is
// disabled.
void ActiveInfiniteSpellsWidget::OnDisable() { m_spellActivated.Disconnect(); }

void ActiveInfiniteSpellsWidget::Start() { UpdateUI(); }

void ActiveInfiniteSpellsWidget::Update() {
    if (m_updateTimer > 0.0f) {
        m_updateTimer -= Engine::Time::DeltaTime();
        return;
    }
    // Adding the interval instead of assigning it carries the overshoot over: a timer at -0.02
    // restarts at 0.98.
    m_updateTimer += m_updateIntervalInSeconds;
    UpdateUI();
}

void ActiveInfiniteSpellsWidget::UpdateUI() {
    for (SpellIconData& spell : m_spells) {
        Engine::Widgets::Sprite* sprite = spell.UISprite.Get();
        if (sprite == nullptr) continue;
        const bool active = m_infiniteSpells && m_infiniteSpells->IsActive(spell.SpellIdentifier);
        sprite->SetSpriteName(spell.SpriteName);
        sprite->GameObject()->SetActive(active);
    }
    // Comes after the loop, so that the layout works on the new visibility.
    if (Engine::Widgets::Grid* grid = m_grid.Get()) grid->Reposition();
}

void ActiveInfiniteSpellsWidget::OnSpellActivated(const std::string& spellId) {
    if (!m_rewardSystem || !m_rewardSystem->IsHandoutFlowInProgress()) {
        AnimateRewardAppearance(spellId);
        return;
    }
    // The icon pops once the handout has ended; the periodic refresh waits until then.
    m_updateTimer = std::numeric_limits<float>::max();
    Engine::Ref<ActiveInfiniteSpellsWidget> self(this);
    m_rewardSystem->RegisterEndHandoutTaskDelegate([self, spellId]() -> Runtime::Task<void> {
        // A widget gone by the end of the handout has nothing to show.
        if (ActiveInfiniteSpellsWidget* widget = self.Get()) return widget->OnEndRewardHandout(spellId);
        return Runtime::CompletedTask();
    });
}

Runtime::Task<void> ActiveInfiniteSpellsWidget::OnEndRewardHandout(const std::string& spellId) {
    AnimateRewardAppearance(spellId);
    // Restarts the parked timer; without this the periodic refresh would not come back.
    m_updateTimer = m_updateIntervalInSeconds;
    return Runtime::CompletedTask();
}

void ActiveInfiniteSpellsWidget::AnimateRewardAppearance(const std::string& spellId) {
    // Runs first so that the icon is visible and in place before it is scaled.
    UpdateUI();
    for (SpellIconData& spell : m_spells) {
        if (spell.SpellIdentifier != spellId) continue;
        Engine::Widgets::Sprite* sprite = spell.UISprite.Get();
        if (sprite == nullptr) return;
        Engine::Transform* transform = sprite->Transform();
        transform->SetLocalScale(Engine::Vector3::Zero());
        // With the defaults, 0.175 seconds up to 1.7 and 0.175 back to 1.
        const float half = m_rewardAppearTime / 2.0f;
        Engine::Tweening::Tweens::NewSequence()
            .Append(Engine::Tweening::Tweens::Scale(transform, m_rewardAppearScale, half))
            .Append(Engine::Tweening::Tweens::Scale(transform, 1.0f, half));
        // Only the first entry with this identifier is animated.
        return;
    }
}

}  // namespace Brask::Tezra::Level
