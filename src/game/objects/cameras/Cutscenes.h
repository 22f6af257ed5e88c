#pragma once
// Cutscenes: short animated scenes of a level, shown through their own camera, that a tap skips;
// and the manager that plays the cutscenes listed on it one after another, each for its length.
// While a cutscene runs the game cameras take no input (they hear the cutscene events).
//
// A tap skips only a running cutscene; the manager hears its current cutscene's skip, drops it
// and plays the next one (or ends). Asked to play with an empty list, the manager does nothing.
//
// Main thread only.

#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/run/RunStateContracts.h"

namespace Engine {
class Camera;
}

namespace Brask::Tezra::Run {

class CutsceneVisual;
struct CutsceneStoppedEventArgs;

class Cutscene : public KXBehaviour {
public:
    Engine::Camera* CutsceneCamera() const { return m_cutsceneCamera.Get(); }
    float CutsceneLength() const noexcept { return m_cutsceneLength; }
    bool IsRunning() const noexcept { return m_isRunning; }
    // Whether the player skipped it (its object is going).
    bool IsSkipped() const noexcept { return m_isSkipped; }

    // Starts the cutscene: its own camera replaces the main camera, the start is announced, and
    // the visuals are copied to the spawn points (or, without spawn points, the animators under
    // the cutscene get "StartCutscene").
    void Init(const std::vector<CutsceneVisual*>& visuals);
    // Ends it by the player's wish: the stop is announced as skipped and its object goes.
    void Skip();
    // Ends it normally: the main camera comes back and the stop is announced; its object stays.
    void Disable();
    void PlayAnimationInChildren();

    Engine::Ref<Engine::Camera> m_cutsceneCamera;
    std::vector<Engine::Ref<Engine::Transform>> m_spawnPoints;
    float m_cutsceneLength = 0.0f;
    bool m_disableSkip = false;
    std::string m_soundEventName;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cutsceneCamera", s.m_cutsceneCamera);
        v("m_spawnPoints", s.m_spawnPoints);
        v("m_cutsceneLength", s.m_cutsceneLength);
        v("m_disableSkip", s.m_disableSkip);
        v("m_soundEventName", s.m_soundEventName);
    }

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Camera> m_oldMainCamera;
    bool m_isRunning = false;
    bool m_isSkipped = false;
};

// The first-time tutorial finds it as the level's ICutsceneManager.
class CutsceneManager : public KXBehaviour, public ICutsceneManager {
public:
    const std::vector<Engine::Ref<Cutscene>>& Cutscenes() const noexcept { return m_cutscenes; }
    Cutscene* CurrentCutscene() const { return m_currentCutscene.Get(); }

    // Whether a listed cutscene is left to play (a skipped one is not).
    bool HasCutscenes() const override;
    // Plays the first listed cutscene; nothing with an empty list.
    void StartCutscenes() override;
    // Forgets the current cutscene: it is no longer advanced.
    void EndCutscenes();
    // Skips every remaining cutscene.
    void Skip();

    std::vector<Engine::Ref<Cutscene>> m_cutscenes;
    bool m_autoInitialize = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cutscenes", s.m_cutscenes);
        v("m_autoInitialize", s.m_autoInitialize);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCutsceneStopped(const CutsceneStoppedEventArgs& args);
    void Remove(const Cutscene* cutscene);

    Engine::Ref<Cutscene> m_currentCutscene;
    float m_currentTime = 0.0f;
    bool m_started = false;
    bool m_skippingAll = false;
    BusSubscriptions m_subscriptions;
};

}  // namespace Brask::Tezra::Run
