#pragma once
// The splash screen, the first picture the player sees, and the component
// that lets the game states destroy, hide and show it through events.
//
// Main thread only.

#include <memory>
#include <optional>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Brask::Frameworks::Assets {
class Asset;
}

namespace Brask::Tezra::Splash {

class ISplashScreen {
public:
    virtual ~ISplashScreen() = default;
    virtual void SetTexture(std::shared_ptr<Brask::Frameworks::Assets::Asset> texture) = 0;
    virtual void SetVisible(bool visible) = 0;
};

// Takes the downloaded texture from the splash manager when it starts, and
// disposes the manager's texture when it is destroyed.
class SplashScreen final : public Engine::Behaviour, public ISplashScreen {
public:
    // The object that shows the picture.
    Engine::Ref<Engine::GameObject> m_splashObject;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_splashObject", s.m_splashObject);
    }

    void SetTexture(std::shared_ptr<Brask::Frameworks::Assets::Asset> texture) override;
    void SetVisible(bool visible) override;
    // Null while the built-in picture shows.
    const std::shared_ptr<Brask::Frameworks::Assets::Asset>& Texture() const noexcept { return m_texture; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Brask::Frameworks::Assets::Asset> m_texture;
};

// Keeps its object across scene loads until a game state destroys it.
class SplashScreenDestroyer final : public Engine::Behaviour {
protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::optional<GameStates::EventHandlerKey> m_destroy;
    std::optional<GameStates::EventHandlerKey> m_disable;
    std::optional<GameStates::EventHandlerKey> m_enable;
};

}  // namespace Brask::Tezra::Splash
