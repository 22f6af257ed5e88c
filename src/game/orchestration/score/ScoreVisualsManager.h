#pragma once
// The floating damage numbers of a level: ScoreVisualsManager hears ScoreAddedEventArgs and shows
// each score where it was earned, gathering scores of one identifier that land within the combine
// range (x and y only) into the visual still usable there; each visual rises while usable, then
// flies to a fixed point of the screen and goes back to the pool. The pool grows on demand and
// only re-parents its visuals, never deactivates them. The run initializes the manager once per
// run; the variant None shows nothing. ScoreTextIcon is a self-timed scaling and colouring text.
//
// The visuals write no text: how a visual draws its score is its template's content.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "player/config/FeatureConfigurationRecords.h"

namespace Engine {
class Camera;
class TextMesh;
}  // namespace Engine

namespace Brask::Tezra::Run {

struct ScoreAddedEventArgs;

// The punch animation a visual plays when its score grows (the engine's punch tween serves it).
class IPunchTween {
public:
    virtual ~IPunchTween() = default;
    virtual void Play() = 0;
};

// The engine's punch-scale tween on its own transform as a scene component: each Play ends a
// punch still running (back on its start scale) and punches again. The tween dies with the object.
class PunchScaleTween final : public Engine::Behaviour, public IPunchTween {
public:
    Engine::Vector3 m_punch{0.2f, 0.2f, 0.2f};
    float m_duration = 0.3f;
    int32_t m_vibrato = 10;
    float m_elasticity = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_punch", s.m_punch);
        v("m_duration", s.m_duration);
        v("m_vibrato", s.m_vibrato);
        v("m_elasticity", s.m_elasticity);
    }

    void Play() override;

private:
    Engine::Tweening::Tween m_tween;
};

enum class ScoreVisualState : int32_t { Inactive = 0, Usable = 1, Fading = 2 };

class ScoreVisual : public KXBehaviour {
public:
    // Scene settings; m_punchTween is a component implementing IPunchTween, or none.
    Engine::Ref<Engine::Behaviour> m_punchTween;
    float m_floatVelocity = 0.0f;
    float m_reusableDuration = 0.0f;
    float m_fadeOutDuration = 0.0f;
    Engine::Vector2 m_endPositionViewSpace;

    void SetScore(int32_t score, int32_t multiplier, const std::string& cardId, Engine::Vector3 position,
                  Player::ScoreVisualVariant variant);
    void AddScore(int32_t score, Player::ScoreVisualVariant variant);
    // False once the visual has faded out (then Inactive).
    bool UpdateVisuals(float deltaTime);

    Engine::Vector3 VisualPosition() const noexcept { return m_visualPosition; }
    ScoreVisualState State() const noexcept { return m_state; }
    int32_t DisplayedScore() const noexcept { return m_displayedScore; }
    int32_t ScoreMultiplier() const noexcept { return m_scoreMultiplier; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_punchTween", s.m_punchTween);
        v("m_floatVelocity", s.m_floatVelocity);
        v("m_reusableDuration", s.m_reusableDuration);
        v("m_fadeOutDuration", s.m_fadeOutDuration);
        v("m_endPositionViewSpace", s.m_endPositionViewSpace);
    }

private:
    void PlayPunch();

    float m_elapsedTime = 0.0f;
    int32_t m_displayedScore = 0;
    int32_t m_scoreMultiplier = 0;
    Engine::Ref<Engine::Camera> m_displayCamera;
    Engine::Vector3 m_visualPosition;
    ScoreVisualState m_state = ScoreVisualState::Inactive;
};

class ScoreVisualsPool : public KXBehaviour {
public:
    Engine::Ref<Engine::GameObject> visualTemplate;
    int32_t poolSize = 20;
    // Default: the pool's own transform.
    Engine::Ref<Engine::Transform> poolParent;
    Engine::Ref<Engine::Transform> activeParent;

    // Grows the pool when it is empty.
    ScoreVisual* ActivateScoreVisualObject();
    void PoolScoreVisualObject(ScoreVisual* visual);

    const std::vector<Engine::Ref<ScoreVisual>>& InactiveObjects() const noexcept { return inactiveObjects; }
    const std::vector<Engine::Ref<ScoreVisual>>& ActiveObjects() const noexcept { return activeObjects; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("visualTemplate", s.visualTemplate);
        v("poolSize", s.poolSize);
        v("poolParent", s.poolParent);
        v("activeParent", s.activeParent);
    }

protected:
    void Awake() override;

private:
    // Once a template is there.
    void Fill();
    ScoreVisual* MakeVisual();
    Engine::Transform* ParkingParent() const;

    bool m_filled = false;
    std::vector<Engine::Ref<ScoreVisual>> inactiveObjects;
    std::vector<Engine::Ref<ScoreVisual>> activeObjects;
};

class ScoreVisualsManager : public KXBehaviour {
public:
    Engine::Ref<ScoreVisualsPool> m_visualPool;
    float m_combineRangeSquared = 100.0f;
    Engine::Vector3 m_visualOffset{0.0f, 10.0f, -2.0f};

    // Picks the variant from the score-visuals configuration and the current run's type.
    void Initialize();
    Player::ScoreVisualVariant VisualVariant() const noexcept { return m_visualVariant; }
    void SetVisualVariant(Player::ScoreVisualVariant variant) noexcept { m_visualVariant = variant; }
    const std::vector<Engine::Ref<ScoreVisual>>* ActiveVisuals(const std::string& identifier) const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_visualPool", s.m_visualPool);
        v("m_combineRangeSquared", s.m_combineRangeSquared);
        v("m_visualOffset", s.m_visualOffset);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnScoreAdded(const ScoreAddedEventArgs& args);

    std::unordered_map<std::string, std::vector<Engine::Ref<ScoreVisual>>> m_activeVisuals;
    Player::ScoreVisualVariant m_visualVariant = Player::ScoreVisualVariant::None;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    GameStates::EventHandlerKey m_scoreKey = 0;
};

class ScoreTextIcon : public Engine::Behaviour {
public:
    float m_lifeTime = 1.0f;
    Engine::AnimationCurve m_scaleOverTime;
    Engine::AnimationCurve m_colorOverTime_RED;
    Engine::AnimationCurve m_colorOverTime_GREEN;
    Engine::AnimationCurve m_colorOverTime_BLUE;
    Engine::AnimationCurve m_colorOverTime_ALPHA;

    std::string Text() const;
    void SetText(std::string text);
    float Timer() const noexcept { return m_timer; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_lifeTime", s.m_lifeTime);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    float m_timer = 0.0f;
    Engine::Ref<Engine::TextMesh> m_textMesh;
};

}  // namespace Brask::Tezra::Run
