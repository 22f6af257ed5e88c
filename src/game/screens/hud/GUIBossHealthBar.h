#pragma once
// The HUD's boss health bar: the active boss's picture and name and its remaining health in
// percent. The boss's own health bar creates it under the UI root, calls Init once and
// UpdateHealth every frame; the HUD parents it under its boss anchor when it hears
// BossHealthBarCreatedEventArgs. The bar hides for good once the lose screen is shown.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"

namespace Brask::Tezra::Run {

// Sent by the run's lose screen once it is on screen, with the screen's object.
struct LoseScreenDisplayedEventArgs {
    Engine::GameObject* Screen = nullptr;
};

class GUIBossHealthBar : public Engine::Behaviour {
public:
    // The picture and name are the active boss's, whatever the pig.
    virtual void Init(int32_t pigType);
    // `fraction` is health over maximum health.
    virtual void UpdateHealth(float fraction);

    // The percentage shown for a fraction: 1 for any health below one percent, so that a living
    // boss never reads 0; otherwise the floor.
    static int32_t Percentage(float fraction) noexcept;

    bool Initialized() const noexcept { return m_initialized; }
    float Fraction() const noexcept { return m_fraction; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_progressbar", s.m_progressbar);
        v("m_bossImage", s.m_bossImage);
        v("m_bossName", s.m_bossName);
        v("m_percentageLabel", s.m_percentageLabel);
    }
    Engine::Ref<Engine::Widgets::ProgressBar> m_progressbar;
    Engine::Ref<Engine::Widgets::Sprite> m_bossImage;
    Engine::Ref<Engine::Widgets::Label> m_bossName;
    Engine::Ref<Engine::Widgets::Label> m_percentageLabel;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameStates::IEventManager> m_bus;
    GameStates::EventHandlerKey m_loseScreenHandler{};
    bool m_registered = false;
    bool m_initialized = false;
    float m_fraction = 1.0f;
};

// Sent once a boss's health bar exists; the HUD puts it under its boss anchor.
struct BossHealthBarCreatedEventArgs {
    GUIBossHealthBar* BossHealthBar = nullptr;
};

}  // namespace Brask::Tezra::Run
