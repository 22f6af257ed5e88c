#pragma once
// The score panel of a score level, a level won by reaching a target score: a counting score
// label, a bar toward the target with light bulbs that light at fixed fractions of it, and a
// bird-back bar. Reaching the target is announced once (TargetLevelEventArgs); the run state
// then wins the level after the panel's delay.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/run/hud/ScorePanels.h"
#include "game/screens/hud/GUIGetBirdBackMeter.h"
#include "ui/components/AnimatedProgressBar.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/CounterLabels.h"

namespace Brask::Tezra::RunScreens {

// A bulb lit: its 1-based number, and the panel's object.
struct ScoreLevelPanelAudioEventArgs {
    int32_t LightBulbCount = 0;
    Engine::GameObject* GO = nullptr;
};

class GUIScoreLevelPanel : public KXBehaviour, public Run::IScorePanel {
public:
    static constexpr float kEmptySeconds = 0.25f;

    void Initialize(Run::GUIGetBirdBackCard* getBirdBackCard, Engine::Transform* destructionParticleParent,
                    bool disableDestructometer) override;
    void Dispose() override;
    void DisableDestructometer() override {}
    void UpdateGetBirdBackProgress(float fraction, bool runStarting) override;
    void ShowHighScore(int32_t) override {}
    UI::AnimatedAnchor* AnimatedAnchor() const override { return m_animatedAnchor.Get(); }

    int32_t TargetScore() const noexcept { return m_targetScore; }
    bool ScoreLevelReached() const noexcept { return m_scoreLevelReached; }
    int32_t AudioLightBulbCount() const noexcept { return m_audioLightBulbCount; }
    bool PlayingBirdbackAnimation() const noexcept { return m_playingBirdbackAnimation; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animatedAnchor", s.m_animatedAnchor);
        v("m_getBirdBackCard", s.m_getBirdBackCard);
        v("m_birdBackProgressBar", s.m_birdBackProgressBar);
        v("m_scoreProgressBar", s.m_scoreProgressBar);
        v("m_litLightBulbs", s.m_litLightBulbs);
        v("m_unlitLightBulbs", s.m_unlitLightBulbs);
        v("m_litLightBulbRatios", s.m_litLightBulbRatios);
        v("m_targetScoreLabel", s.m_targetScoreLabel);
        v("m_scoreLabel", s.m_scoreLabel);
        v("m_scheduleRunCompleteDelay", s.m_scheduleRunCompleteDelay);
        v("m_birdBackDelay", s.m_birdBackDelay);
    }

    Engine::Ref<UI::AnimatedAnchor> m_animatedAnchor;
    Engine::Ref<Run::GUIGetBirdBackCard> m_getBirdBackCard;
    Engine::Ref<UI::Components::AnimatedProgressBar> m_birdBackProgressBar;
    Engine::Ref<Engine::Widgets::ProgressBar> m_scoreProgressBar;
    std::vector<Engine::Ref<Engine::GameObject>> m_litLightBulbs;
    std::vector<Engine::Ref<Engine::GameObject>> m_unlitLightBulbs;
    // Fractions of the target, one per bulb.
    std::vector<float> m_litLightBulbRatios;
    Engine::Ref<Engine::Widgets::Label> m_targetScoreLabel;
    Engine::Ref<UI::AnimatedCounterLabel> m_scoreLabel;
    // Seconds.
    float m_scheduleRunCompleteDelay = 0.0f;
    float m_birdBackDelay = 0.2f;

protected:
    void OnDestroy() override { Dispose(); }

private:
    void OnScoreUpdated(int32_t newScore);
    Engine::Routine BirdBack(std::shared_ptr<Cards::Card> card);

    int32_t m_targetScore = 0;
    bool m_scoreLevelReached = false;
    bool m_playingBirdbackAnimation = false;
    float m_fraction = 0.0f;
    int32_t m_audioLightBulbCount = 0;
    Run::BusSubscriptions m_subscriptions;
};

}  // namespace Brask::Tezra::RunScreens
