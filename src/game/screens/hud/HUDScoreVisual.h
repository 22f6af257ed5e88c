#pragma once
// The HUD's score visual panel: every score gain is collected here before it reaches the score
// counter. One entry per source (the bird or spell that scored, or the "Strike" and "Birdie"
// bonuses) slides in, adds up its source's raw points while open, shows the total (raw points
// times the multiplier), counts it down and slides out. The panel's running sum grows only when
// an entry starts counting down, and is announced then with ScoreUpdatedEventArgs.
//
// Entries live on game time. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Widget.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "runtime/Event.h"
#include "ui/widgets/PunchTween.h"

namespace Brask::Tezra::Run {

// The bootcamp room reward counter moves the score visual panel out of its way for a while.
struct DisplayRoomRewardCounterEventArgs {
    // Units the panel moves down.
    float DisplayOffset = 0.0f;
    // Seconds of game time before it moves back.
    float Duration = 0.0f;
};

// The picture of an entry's source; also the run's bird-power score view's.
class HUDScoreVisualEntryBirdpower : public KXBehaviour {
public:
    static constexpr const char* kEmptySprite = "hud_card_empty";

    virtual void Init(const std::string& identifier, int32_t multiplier);
    // A core or guest bird, as the flock's catalogue says (none: no id is a bird).
    static bool IsBird(const std::string& identifier);
    const std::string& Identifier() const noexcept { return m_identifier; }
    int32_t Multiplier() const noexcept { return m_multiplierValue; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_sprite", s.m_sprite);
        v("m_shadowSprite", s.m_shadowSprite);
        v("m_label", s.m_label);
        v("m_multiplier", s.m_multiplier);
        v("m_flockpowerIconSprite", s.m_flockpowerIconSprite);
        v("m_birdContainer", s.m_birdContainer);
    }

    Engine::Ref<Engine::Widgets::Sprite> m_sprite;
    Engine::Ref<Engine::Widgets::Sprite> m_shadowSprite;
    Engine::Ref<Engine::Widgets::Label> m_label;
    Engine::Ref<Engine::Widgets::Label> m_multiplier;
    Engine::Ref<Engine::Widgets::Sprite> m_flockpowerIconSprite;
    Engine::Ref<Engine::GameObject> m_birdContainer;

private:
    std::string m_identifier;
    int32_t m_multiplierValue = 0;
};

class HUDScoreVisualEntry : public KXBehaviour {
public:
    enum class EntryState : int32_t { Enter = 0, Available = 1, DisplayTotal = 2, Countdown = 3, Exit = 4, Exited = 5 };
    using CountdownStarted = std::function<void(int32_t total)>;

    void Init(const std::string& id, int32_t mult, int32_t score);
    // `resetAvailableTime`: past the entry phase, the open phase starts again.
    void AddScore(int32_t score, bool resetAvailableTime);
    // False once the entry has exited.
    bool UpdateLifetime(float deltaTime);
    EntryState GetState() const;
    void SetPosition(Engine::Vector3 position) { m_positionInPanel = position; }
    void PlayEffects();
    const std::string& Identifier() const noexcept { return m_identifier; }
    int32_t DisplayedScore() const noexcept { return m_displayedScore; }
    int32_t Total() const noexcept { return m_multiplier * m_displayedScore; }
    Engine::Vector3 PositionInPanel() const noexcept { return m_positionInPanel; }
    // One handler; an empty one does nothing.
    void SetOnCountdownStarted(CountdownStarted handler) { m_onCountdownStarted = std::move(handler); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_punchTween", s.m_punchTween);
        v("m_container", s.m_container);
        v("m_scoreLabel", s.m_scoreLabel);
        v("m_birdInfo", s.m_birdInfo);
        v("m_flockpowerXOffset", s.m_flockpowerXOffset);
        v("m_entryDuration", s.m_entryDuration);
        v("m_availableDuration", s.m_availableDuration);
        v("m_displayTotalDuration", s.m_displayTotalDuration);
        v("m_countdownDuration", s.m_countdownDuration);
        v("m_exitDuration", s.m_exitDuration);
        v("m_exitOffset", s.m_exitOffset);
        v("m_visualEffect", s.m_visualEffect);
    }

    // Its values scale m_container while the entry is enabled.
    Engine::Ref<UI::PunchTween> m_punchTween;
    Engine::Ref<Engine::GameObject> m_container;
    Engine::Ref<Engine::Widgets::Label> m_scoreLabel;
    Engine::Ref<HUDScoreVisualEntryBirdpower> m_birdInfo;
    float m_flockpowerXOffset = 0.0f;
    // Seconds of game time.
    float m_entryDuration = 0.2f;
    float m_availableDuration = 0.6f;
    float m_displayTotalDuration = 0.4f;
    float m_countdownDuration = 0.4f;
    float m_exitDuration = 0.2f;
    float m_exitOffset = 300.0f;
    Engine::AnimationCurve m_easeCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Ref<Engine::PlayTween> m_visualEffect;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The elapsed part of the current phase through the ease curve; 0 once exited.
    float PhaseFactor() const;
    void ShowNumber(int32_t number, bool plain);
    bool IsBonus() const { return m_identifier == "Strike" || m_identifier == "Birdie"; }

    int32_t m_multiplier = 1;
    int32_t m_displayedScore = 0;
    std::string m_identifier;
    float m_elapsedTime = 0.0f;
    Engine::Vector3 m_positionInPanel;
    CountdownStarted m_onCountdownStarted;
    Runtime::Connection m_punchValues;
};

class HUDScoreVisualPanel : public KXBehaviour {
public:
    static constexpr float kOffsetSeconds = 0.5f;

    int32_t SummedScore() const noexcept { return m_summedScore; }
    const std::vector<Engine::Ref<HUDScoreVisualEntry>>& ActiveEntries() const noexcept { return m_activeEntries; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_entryTemplate", s.m_entryTemplate);
        v("m_background", s.m_background);
        v("m_startPosition", s.m_startPosition);
        v("m_entryYAdvance", s.m_entryYAdvance);
    }

    Engine::Ref<HUDScoreVisualEntry> m_entryTemplate;
    Engine::Ref<Engine::Widgets::Widget> m_background;
    Engine::Vector3 m_startPosition;
    float m_entryYAdvance = 60.0f;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnScoreAdded(int32_t rawScore, int32_t multiplier, const std::string& identifier);
    void OnCountdownStarted(int32_t total);
    void Reposition();
    void Reset();
    Engine::Routine Offset(float displayOffset, float duration);

    std::vector<Engine::Ref<HUDScoreVisualEntry>> m_activeEntries;
    int32_t m_summedScore = 0;
    BusSubscriptions m_subscriptions;
};

}  // namespace Brask::Tezra::Run
