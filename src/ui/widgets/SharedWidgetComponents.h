#pragma once
// One-job components of screen templates: the fast-forward icon, a widget
// colour driven by an animated field, the panel that hosts a spell effect,
// the start-screen camera's splash sequence and the arena-unlocked popup.
//
// Main thread only.

#include <functional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Engine {
class Camera;
class GameObject;
class Transform;
namespace Widgets {
class Widget;
}
}  // namespace Engine

namespace Brask::Tezra::Saga {
class SplashSequenceBase;
}
namespace Brask::Tezra::GameStates {
struct FastForwardEventArgs;
}

namespace Brask::Tezra::UI {

// Shown while the run is fast-forwarded.
class GUIFastForwardIcon : public KXBehaviour {
public:
    void SetActive(bool state);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnFastForward(const GameStates::FastForwardEventArgs& args);

    std::shared_ptr<GameStates::IEventManager> m_events;
    GameStates::EventHandlerKey m_handler = 0;
};

class UpdateWidgetColor : public Engine::Behaviour {
public:
    void SetWidget(Engine::Widgets::Widget* widget) noexcept { m_widget = widget; }
    Engine::Color m_color = Engine::Color::White();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_widget", s.m_widget);
        v("m_color", s.m_color);
    }

protected:
    void Update() override;

private:
    Engine::Widgets::Widget* m_widget = nullptr;
};

// Hosts a spell's visual effect (any component: the panel only moves,
// reparents and watches it) and goes away once the effect is gone (at once
// when it was given none).
class GUISpellEffectPanel : public KXBehaviour {
public:
    void Init(Engine::Behaviour* visualEffect);

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Behaviour> m_visualEffect;
};

class StartScreenBackground : public Engine::Behaviour {
public:
    static constexpr const char* SPLASH_SEQUENCE_PATH = "ChapterScreen/World/SplashSequence";
    // Builds a template under a parent (the engine's template loader by default).
    using Instantiate = std::function<Engine::GameObject*(const std::string& path, Engine::Transform* parent)>;

    void Configure(Engine::Camera* camera, Instantiate instantiate = {});
    // Created under the camera on the first call, and again once the sequence has removed itself;
    // null when the template has no sequence.
    Saga::SplashSequenceBase* GetSplashSequence();

private:
    Engine::Camera* m_camera = nullptr;
    Instantiate m_instantiate;
    Engine::Ref<Saga::SplashSequenceBase> m_splashSequence;
};

// Announces the unlocked arena; all of it is the base popup and its template.
class GUIArenaUnlockedPopup : public GUIFullscreenPopup {};

}  // namespace Brask::Tezra::UI
