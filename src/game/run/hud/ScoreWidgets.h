#pragma once
// Small HUD widgets over the run's scoring: the score counter that sums
// score-added events since the last reset, the delayed score view of the
// score-updated events, the bird-power entry that briefly shows whose flock
// power is scoring, and the run info bar that counts a run resource up
// through a first-in-first-out queue of updates.
//
// The first three register on the global event bus (the service locator's)
// when created and remove their handlers when destroyed. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"
#include "game/screens/hud/HUDScoreVisual.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/CounterLabels.h"

namespace Engine {
class GameObject;
class Transform;
class Tweener;
}  // namespace Engine

namespace Brask::Tezra::Run {

class HUDScoreVisualEntryBirdpower;
struct ScoreAddedEventArgs;

// Sent when the score label starts counting: the run audio loops its
// score-counting sound for Duration seconds.
struct AnimateDestructionScoreEventArgs {
    float Duration = 0.0f;
};

// A component that holds the global bus's handlers it registered in Awake and
// removes them when destroyed.
class BusListeningBehaviour : public KXBehaviour {
protected:
    template <class T, class F>
    void Listen(F handler) {
        if (m_bus == nullptr) return;
        GameStates::EventHandlerKey key = m_bus->RegisterHandler<T>(std::function<void(const T&)>(std::move(handler)));
        m_removals.push_back([bus = m_bus, key] { bus->RemoveHandler<T>(key); });
    }
    GameStates::IEventManager* Bus() const noexcept { return m_bus.get(); }
    void Awake() override;
    void OnDestroy() override;
    virtual void RegisterHandlers() = 0;

private:
    std::shared_ptr<GameStates::IEventManager> m_bus;
    std::vector<std::function<void()>> m_removals;
};

class ScoreCounter final : public BusListeningBehaviour {
public:
    int32_t TotalScore() const noexcept { return m_totalScore; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scoreLabel", s.m_scoreLabel);
    }
    Engine::Ref<UI::AnimatedCounterLabel> m_scoreLabel;

protected:
    void RegisterHandlers() override;

private:
    void Reset();
    int32_t m_totalScore = 0;
};

class DelayedScoreView final : public BusListeningBehaviour {
public:
    void SetScoreBackground(bool shown);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scoreLabel", s.m_scoreLabel);
        v("m_scoreUpdateDelay", s.m_scoreUpdateDelay);
        v("m_scoreBackground", s.m_scoreBackground);
    }
    Engine::Ref<UI::AnimatedCounterLabel> m_scoreLabel;
    // Only whether it is 0 matters: otherwise each update waits its own delay.
    float m_scoreUpdateDelay = 0.0f;
    Engine::Ref<Engine::GameObject> m_scoreBackground;

protected:
    void RegisterHandlers() override;

private:
    Engine::Routine UpdateScore(int32_t score, float delay);
    void ShowScore(int32_t score);
};

class ScoringBirdPowerView final : public BusListeningBehaviour {
public:
    bool IsVisible() const noexcept { return m_isVisible; }
    bool IsAnimating() const noexcept { return m_isAnimating; }
    const std::string& VisibleCardId() const noexcept { return m_visibleCardId; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_visual", s.m_visual);
        v("m_entryTween", s.m_entryTween);
        v("m_minShowTime", s.m_minShowTime);
        v("m_maxShowTime", s.m_maxShowTime);
    }
    Engine::Ref<HUDScoreVisualEntryBirdpower> m_visual;
    // Forward slides the entry out; its end is the hidden entry.
    Engine::Ref<Engine::Tweener> m_entryTween;
    float m_minShowTime = 1.0f;
    float m_maxShowTime = 2.0f;

protected:
    void RegisterHandlers() override;
    void Update() override;

private:
    void OnScoreAdded(const ScoreAddedEventArgs& args);
    void Show(const std::string& id, int32_t multiplier);
    void Hide(std::function<void()> then);

    bool m_isAnimating = false;
    bool m_isVisible = false;
    std::string m_visibleCardId;
    float m_timeVisible = 0.0f;
    float m_hideTimer = 0.0f;
};

struct BarAmountUpdate {
    int32_t FromValue = 0;
    int32_t ToValue = 0;
};

// The info bar at the top of the run screen. Its anchor's value 0 shows it, 1
// hides it.
class GenericRunInfoBarView final : public KXBehaviour {
public:
    void QueueUpdate(BarAmountUpdate update);
    // Shows `amount` at once, without counting.
    void SetAmount(int32_t amount);
    // Parents the art under the art parent at scale one, local position (1, 1, 1), no world rotation.
    void SetIconArt(Engine::GameObject* art);
    void Hide(bool animate);
    Engine::Transform* CounterLabelTransform() const;
    bool IsCurrentlyUpdating() const noexcept { return m_isCurrentlyUpdating; }
    // Popups that ask the bar to stay open while they exist.
    std::vector<Engine::Ref<Engine::GameObject>>& PopupsKeepingOpen() noexcept { return m_popupsKeepingOpen; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animatedAnchor", s.m_animatedAnchor);
        v("m_counterLabel", s.m_counterLabel);
        v("m_hideDelay", s.m_hideDelay);
        v("m_artParent", s.m_artParent);
    }
    Engine::Ref<UI::AnimatedAnchor> m_animatedAnchor;
    Engine::Ref<UI::AnimatedCounterLabel> m_counterLabel;
    // Real-time seconds between the last count and hiding.
    float m_hideDelay = 1.0f;
    Engine::Ref<Engine::Transform> m_artParent;

private:
    Engine::Routine UpdateRoutine();
    bool IsHeldOpen() const;

    std::deque<BarAmountUpdate> m_queuedUpdates;
    bool m_isCurrentlyUpdating = false;
    std::vector<Engine::Ref<Engine::GameObject>> m_popupsKeepingOpen;
};

}  // namespace Brask::Tezra::Run
