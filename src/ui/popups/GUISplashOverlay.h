#pragma once
// The overlay over the splash screen that shows the player's customer id. It
// fades away with the main menu's vignette animation and is destroyed once
// its tween has run.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/widgets/Label.h"

namespace Brask::Tezra::UI {

class GUISplashOverlay : public KXBehaviour, public ISplashOverlay {
public:
    void Init(std::string text, GameStates::IEventManager& eventManager) override;
    Engine::GameObject* OverlayObject() override { return GameObject(); }
    Runtime::CancellationToken OverlayDestroyedToken() override { return DestroyCancellationToken(); }
    // Plays the tween and destroys the overlay once it has run.
    void Animate();
    Engine::Widgets::Label* CustomerIdLabel() const { return m_customerIdLabel.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tween", s.m_tween);
        v("m_normalContent", s.m_normalContent);
        v("m_customerIdLabel", s.m_customerIdLabel);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Tweener> m_tween;
    Engine::Ref<Engine::GameObject> m_normalContent;
    Engine::Ref<Engine::Widgets::Label> m_customerIdLabel;
    // The bus the handler was registered on, and its key.
    GameStates::IEventManager* m_eventManager = nullptr;
    std::optional<uint64_t> m_handler;
};

}  // namespace Brask::Tezra::UI
