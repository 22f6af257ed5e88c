/*
 * Fills the boss bar's widgets and takes the bar away when the lose screen appears. Awake
 * subscribes to that event and OnDestroy unsubscribes, as the handler captures this object. Each
 * widget reference is tested before use, so a layout may leave some out.
 */
#include "game/screens/hud/GUIBossHealthBar.h"

#include <cmath>
#include <functional>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/birds/BossStates.h"

namespace Brask::Tezra::Run {

void GUIBossHealthBar::Awake() {
    m_bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_bus == nullptr) return;
    m_loseScreenHandler = m_bus->RegisterHandler<LoseScreenDisplayedEventArgs>(
        std::function<void(const LoseScreenDisplayedEventArgs&)>([this](const LoseScreenDisplayedEventArgs&) {
            if (m_progressbar) m_progressbar->GameObject()->SetActive(false);
        }));
    m_registered = true;
}

void GUIBossHealthBar::OnDestroy() {
    // The key means something only after a registration, hence the flag: without an event manager
    // Awake returns before setting it.
    if (m_registered && m_bus != nullptr) m_bus->RemoveHandler<LoseScreenDisplayedEventArgs>(m_loseScreenHandler);
    m_registered = false;
}

void GUIBossHealthBar::Init(int32_t pigType) {
    static_cast<void>(pigType);
    m_initialized = true;
    auto bosses = ::ServiceLocator<IBossStateController>::Service();
    if (bosses == nullptr) return;
    if (m_bossImage) m_bossImage->SetSpriteName(bosses->GetBossHealthBarSpriteForActiveBoss());
    if (m_bossName) m_bossName->SetText(bosses->GetBossPigNameForActiveBoss());
}

// Examples: 0.004 gives 1, 0.5 gives 50, 0.999 gives 99 and 0 gives 0. Only a full 1.0 reads 100.
int32_t GUIBossHealthBar::Percentage(float fraction) noexcept {
    if (fraction > 0.0f && fraction < 0.01f) return 1;
    return static_cast<int32_t>(std::floor(fraction * 100.0f));
}

void GUIBossHealthBar::UpdateHealth(float fraction) {
    m_fraction = fraction;
    if (m_progressbar) m_progressbar->SetValue(fraction);
    if (m_percentageLabel) m_percentageLabel->SetText(std::to_string(Percentage(fraction)) + "%");
}

}  // namespace Brask::Tezra::Run
