#pragma once
// Scene components that tie sounds to what happens on screen:
// - PlayAudioWhenOnScreen: its sound plays while its object is on screen (no margin) and stops when
//   the object leaves the screen or the component is disabled.
// - PigSongCallback: 0.3 s after its middleware component starts playing the pigs' song, tells the
//   room's pigs to sing along (once per start).
// - ThunderCallback: announces BossMusicKickInEventArgs on the first start of the watched boss music
//   after each theme trigger (and before any), not on restarts.
// - OrangeBirdCollisionAudio: the inflated orange bird's impact sound, with its own threshold and
//   cooldowns, counted from the inflation.
// - KXAudioEventListener: plays its middleware component on the object of every gameplay event of
//   the type named in the content. The type is found by name in GameEventTypes; the handler is
//   held by its key and removed when the component is destroyed.
// - MixerCleanupLoader: tool operations over the mixer presets below it (each preset's object once,
//   in hierarchy order): add, run or destroy their DynamicMixerCleanup.
//
// Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"
#include "game/level/objects/SoftBodyPhysics.h"
#include "game/run/pigs/PigSong.h"

namespace Engine {
class AudioComponent;
struct Collision2D;
}  // namespace Engine

namespace Brask::Tezra::Audio {

class PlayAudioWhenOnScreen final : public KXBehaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_eventName", s.m_eventName);
    }
    void SetEventName(std::string name) { m_eventName = std::move(name); }

protected:
    void Update() override;
    void OnDisable() override;

private:
    std::string m_eventName;
    bool m_isPlaying = false;
};

class PigSongCallback final : public KXBehaviour {
public:
    static constexpr float kSingAlongDelay = 0.3f;

    PigSongCallback();
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pigSongVocals", s.m_pigSongVocals);
    }
    void SetVocals(Run::PigSongVocals vocals) noexcept { m_pigSongVocals = vocals; }
    void SendPigSongEvent();

protected:
    void Awake() override;
    void Update() override;

private:
    Run::PigSongVocals m_pigSongVocals = Run::PigSongVocals::Ha;
    Engine::Ref<Engine::AudioComponent> m_component;
    bool m_playing = false;
};

class ThunderCallback final : public KXBehaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_component", s.m_component);
    }
    void SetComponent(Engine::AudioComponent* component);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::AudioComponent> m_component;
    bool m_playing = false;
    bool m_hasPlayed = false;
    std::shared_ptr<GameStates::IEventManager> m_bus;
    GameStates::EventHandlerKey m_themeKey = 0;
};

class OrangeBirdCollisionAudio final : public KXBehaviour, public Run::ISoftBodyCollisionAudio {
public:
    static constexpr float kCoolDown = 0.5f;
    static constexpr float kMinImpactDifference = 2.5f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_impactThreshold", s.m_impactThreshold);
    }
    void OnInflate() override { m_isInflated = true; }
    void OnInflatedCollision(const Engine::Collision2D& collision) override;
    bool IsInflated() const noexcept { return m_isInflated; }

protected:
    void Update() override;

private:
    float m_initialCoolDownTimer = kCoolDown;
    float m_coolDownTimer = 0.0f;
    float m_lastImpact = 0.0f;
    float m_impactThreshold = 2.5f;
    bool m_isInflated = false;
};

// The gameplay event types a content component may name, by type name. Each entry registers a
// handler of its type that hears the event as a GameBaseEventArgs and answers its removal.
class GameEventTypes {
public:
    using Handler = std::function<void(const GameStates::GameBaseEventArgs&)>;
    using Removal = std::function<void()>;

    // Registers `handler` for the type named `name`; none when the name is not a known type.
    static std::optional<Removal> Register(GameStates::IEventManager& bus, const std::string& name, Handler handler);
    static bool Knows(const std::string& name);

private:
    using Entry = std::function<Removal(GameStates::IEventManager&, Handler)>;
    using Table = std::map<std::string, Entry>;
    static const Table& Entries();
    static Table Build();

    template <class T>
    static void Add(Table& entries, const std::string& name) {
        entries[name] = [](GameStates::IEventManager& bus, Handler handler) -> Removal {
            const GameStates::EventHandlerKey key =
                bus.RegisterHandler<T>(std::function<void(const T&)>([handler](const T& e) { handler(e); }));
            return [&bus, key] { bus.RemoveHandler<T>(key); };
        };
    }
};

class KXAudioEventListener final : public KXBehaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_gameEventName", s.m_gameEventName);
    }
    // Takes effect only before the component starts.
    void SetEventName(std::string name) { m_gameEventName = std::move(name); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameEvent(const GameStates::GameBaseEventArgs& eventArgs);

    std::string m_gameEventName;
    Engine::Ref<Engine::AudioComponent> m_component;
    std::shared_ptr<GameStates::IEventManager> m_bus;
    std::optional<GameEventTypes::Removal> m_removal;
};

class MixerCleanupLoader final : public Engine::Behaviour {
public:
    void LoadCleanupInChildren();
    void RunCleanupInChildren();
    void DestroyCleanupInChildren();

private:
    std::vector<Engine::GameObject*> PresetObjects() const;
};

}  // namespace Brask::Tezra::Audio
