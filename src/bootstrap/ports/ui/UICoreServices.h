#pragma once
// What start-up uses of the UI core: the root under which screens and
// overlays are created (the UI framework's UI core provides it), and the
// splash overlay that shows the player's id while start-up runs.
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::UI {

class IUIRootProvider {
public:
    virtual ~IUIRootProvider() = default;
    // Null before the UI core is initialized.
    virtual Engine::Transform* UIRoot() const = 0;
};

class GUISplashOverlay final : public Engine::Behaviour {
public:
    void Init(std::string text, GameStates::IEventManager& eventManager) {
        (void)eventManager;
        m_text = std::move(text);
    }
    const std::string& Text() const noexcept { return m_text; }

private:
    std::string m_text;
};

}  // namespace Brask::Tezra::UI
