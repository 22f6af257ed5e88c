#pragma once
// Cause and effect that level designers wire into rooms: a trigger fires once when its condition
// is met and calls Trigger on every receiver it lists (empty entries skipped, in list order); it
// never re-arms. The health trigger fires when its destructible's health fraction falls below its
// limit, the shootable trigger when its tracker holds a shootable. Separately, the tutorial
// notifiers report a collider entering their area to their local handlers (id 0) and, for the
// notifier with an id, to everybody on the event bus (with the id).
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Run {

class Destructible;
class ShootableTracker;

class KXTriggerReceiver : public KXBehaviour {
public:
    virtual void Trigger() {}
};

class KXTrigger : public KXBehaviour {
public:
    void ActivateTrigger();

    std::vector<Engine::Ref<KXTriggerReceiver>> m_triggerInputs;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_triggerInputs", s.m_triggerInputs);
    }
};

class HealthTrigger : public KXTrigger {
public:
    bool HasBeenTriggered() const noexcept { return m_hasBeenTriggered; }

    float m_healthFractionLimit = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        KXTrigger::SceneFields(v, s);
        v("m_healthFractionLimit", s.m_healthFractionLimit);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Tezra::Run::Destructible> m_destructible;
    bool m_hasBeenTriggered = false;
};

class ShootableTrigger : public KXTrigger {
public:
    bool HasBeenTriggered() const noexcept { return m_hasBeenTriggered; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        KXTrigger::SceneFields(v, s);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<ShootableTracker> m_shootableTracker;
    bool m_hasBeenTriggered = false;
};

struct TutorialTriggerEnterEventArgs {
    // 0 unless the notifier has an id.
    int32_t Trigger = 0;
    Engine::Collider2D* Collider = nullptr;
};

class TutorialTriggerNotifier : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    Runtime::EventSource<TutorialTriggerNotifier*, const TutorialTriggerEnterEventArgs&>& TriggerEnter() {
        return m_triggerEnter;
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    Runtime::Event<TutorialTriggerNotifier*, const TutorialTriggerEnterEventArgs&> m_triggerEnter;
};

class TutorialTriggerNotifierWithId : public TutorialTriggerNotifier {
public:
    int32_t m_triggerId = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_triggerId", s.m_triggerId);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};

}  // namespace Brask::Tezra::Run
