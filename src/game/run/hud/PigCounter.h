#pragma once
// The HUD's pig counter: a model that counts the current room's popped pigs
// from the run's events (PigCounter), a presenter that turns counts into view
// calls (PigCounterPresenter) and the scene view with its label, checkmark and
// animations (PigCounterView). The HUD builds the three when it sets up a run
// that shows the counter (see ShouldShowPigCounter).
//
// One model serves every room of a run: each room activation replaces the
// list of pigs still to pop, each finished construction resets the total.
// Only minion pigs are counted down.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/widgets/Label.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "engine/tween/Tween.h"
#include "player/sections/game/run/RunType.h"

namespace Engine {
class GameObject;
class ParticleSystem;
namespace Widgets {
class Label;
}
}  // namespace Engine
namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Level {
struct ConstructionCompletedEventArgs;
}

namespace Brask::Tezra::Run {

class IRoom;
class Pig;
struct DestructibleDiedEventArgs;

// Whether the HUD builds a counter for a run: the tuning value ShowRunPigCounter
// is on and the run is not a score level.
bool ShouldShowPigCounter(bool showRunPigCounter, RunType runType);

class IPigCounter {
public:
    using CountUpdated = std::function<void(int32_t popped, int32_t total)>;
    using CountInitialized = std::function<void(int32_t popped, int32_t total, bool showPuff)>;

    virtual ~IPigCounter() = default;
    virtual const CountUpdated& PigCountUpdated() const = 0;
    virtual void SetPigCountUpdated(CountUpdated callback) = 0;
    virtual const CountInitialized& PigCountInitialized() const = 0;
    virtual void SetPigCountInitialized(CountInitialized callback) = 0;
    virtual void Dispose() = 0;
};

class PigCounter final : public IPigCounter {
public:
    // Whether a pig of a room is a minion (golden and boss pigs are not counted down).
    using MinionTest = std::function<bool(const Pig*)>;

    PigCounter(std::shared_ptr<GameStates::IEventManager> eventManagerAdapter, MinionTest isMinion);
    // The game's minion test: a grubling.
    static bool IsGrubling(const Pig* pig);
    ~PigCounter() override;
    PigCounter(const PigCounter&) = delete;
    PigCounter& operator=(const PigCounter&) = delete;

    const CountUpdated& PigCountUpdated() const override { return m_pigCountUpdated; }
    void SetPigCountUpdated(CountUpdated callback) override { m_pigCountUpdated = std::move(callback); }
    const CountInitialized& PigCountInitialized() const override { return m_pigCountInitialized; }
    void SetPigCountInitialized(CountInitialized callback) override { m_pigCountInitialized = std::move(callback); }
    // Removes the handlers and clears PigCountUpdated; once only.
    void Dispose() override;

private:
    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);
    void OnConstructionCompleted(const Level::ConstructionCompletedEventArgs& args);
    void OnDestructibleDied(const DestructibleDiedEventArgs& args);

    std::shared_ptr<GameStates::IEventManager> m_eventManagerAdapter;
    MinionTest m_isMinion;
    CountUpdated m_pigCountUpdated;
    CountInitialized m_pigCountInitialized;
    IRoom* m_room = nullptr;
    std::vector<const Pig*> m_remainingPigs;
    int32_t m_totalPigs = 0;
    GameStates::EventHandlerKey m_roomKey = 0;
    GameStates::EventHandlerKey m_constructionKey = 0;
    GameStates::EventHandlerKey m_diedKey = 0;
    bool m_disposed = false;
};

class IPigCounterView;

class IPigCounterPresenter {
public:
    virtual ~IPigCounterPresenter() = default;
    virtual void Initialize(IPigCounterView* view) = 0;
    virtual void OnPigCountUpdated(int32_t count, int32_t total) = 0;
    virtual void OnPigCountInitialized(int32_t count, int32_t total, bool showPuff) = 0;
    virtual void CleanUp() = 0;
};

class IPigCounterView {
public:
    virtual ~IPigCounterView() = default;
    virtual void Initialize(std::shared_ptr<IPigCounterPresenter> presenter, RunType runType) = 0;
    virtual void UpdatePigsPopped(int32_t count, int32_t total, bool makeCheckmarkVisible) = 0;
    virtual void ShowCount(int32_t count, int32_t total, bool showPuff) = 0;
};

class PigCounterPresenter final : public IPigCounterPresenter {
public:
    // Adds its handlers to the counter's callbacks, after any already set.
    explicit PigCounterPresenter(std::shared_ptr<IPigCounter> pigCounter);

    void Initialize(IPigCounterView* view) override { m_view = view; }
    void OnPigCountUpdated(int32_t count, int32_t total) override;
    void OnPigCountInitialized(int32_t count, int32_t total, bool showPuff) override;
    void CleanUp() override;

private:
    IPigCounterView* m_view = nullptr;
    std::shared_ptr<IPigCounter> m_pigCounter;
};

class PigCounterView final : public KXBehaviour, public IPigCounterView {
public:
    void Initialize(std::shared_ptr<IPigCounterPresenter> presenter, RunType runType) override;
    void UpdatePigsPopped(int32_t count, int32_t total, bool makeCheckmarkVisible) override;
    void ShowCount(int32_t count, int32_t total, bool showPuff) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pigsCounter", s.m_pigsCounter);
        v("m_pigsCheckmark", s.m_pigsCheckmark);
        v("m_pigScoreContainer", s.m_pigScoreContainer);
        v("m_scaleOutDuration", s.m_scaleOutDuration);
        v("m_scaleInDuration", s.m_scaleInDuration);
        v("m_punchVibrato", s.m_punchVibrato);
        v("m_punchElasticity", s.m_punchElasticity);
        v("m_punchScale", s.m_punchScale);
        v("m_checkmarkDelay", s.m_checkmarkDelay);
        v("m_arenaOffset", s.m_arenaOffset);
        v("m_anchor", s.m_anchor);
        v("m_effect", s.m_effect);
    }

    Engine::Ref<Engine::Widgets::Label> m_pigsCounter;
    Engine::Ref<Engine::GameObject> m_pigsCheckmark;
    Engine::Ref<Engine::GameObject> m_pigScoreContainer;
    float m_scaleOutDuration = 0.5f;
    float m_scaleInDuration = 0.5f;
    int32_t m_punchVibrato = 2;
    float m_punchElasticity = 0.5f;
    float m_punchScale = 1.05f;
    float m_checkmarkDelay = 0.5f;
    float m_arenaOffset = 60.0f;
    Engine::Ref<UI::AnimatedAnchor> m_anchor;
    Engine::Ref<Engine::ParticleSystem> m_effect;

protected:
    void OnDestroy() override;

private:
    void SetLabel(int32_t count, int32_t total);
    void PlayEffect();
    Engine::Tweening::Sequence PunchSequence();
    Engine::Tweening::Sequence CheckmarkSequence();

    std::shared_ptr<IPigCounterPresenter> m_presenter;
    Engine::Vector3 m_checkmarkInitialScale;
    Engine::Vector3 m_containerInitialScale;
    Engine::Vector3 m_counterInitialScale;
    Engine::Tweening::Sequence m_previousSequence;
};

// The HUD's set-up of the counter of a run: when ShouldShowPigCounter, a counter over the event
// bus and its presenter are made, the view is initialised for the run type and its scene object is
// activated; otherwise the view's scene object is destroyed. True when a counter was set up.
bool SetUpPigCounter(PigCounterView* view, bool showRunPigCounter, RunType runType,
                     std::shared_ptr<GameStates::IEventManager> eventManager,
                     PigCounter::MinionTest isMinion = &PigCounter::IsGrubling);

}  // namespace Brask::Tezra::Run
