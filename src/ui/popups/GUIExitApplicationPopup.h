#pragma once
// The exit-application popup the remote control opens: A saves the player
// document and quits, B closes the popup after 0.3 s of real time. The back
// key does nothing while it is open.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/ui/widgets/Sprite.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::UI {

class GUIExitApplicationPopup : public GUIFullscreenPopup, public StartScreen::IOutInput {
public:
    void Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) override;
    void OnInputEvent(const StartScreen::OnOutInputEvent& input) override;
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) override {}
    // Takes the popup's own object off the remote-control panel stack.
    void PopSelf();
    Engine::Widgets::Sprite* ConfirmationSprite() const { return sprite.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_confirmExitGameButton", s.m_confirmExitGameButton);
        v("sprite", s.sprite);
    }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<UIOperation> QuitGame();
    Engine::Routine CloseAfterDelay();

    Engine::Ref<GUI::Button> m_confirmExitGameButton;
    Engine::Ref<Engine::Widgets::Sprite> sprite;
    std::optional<uint64_t> m_inputHandler;
    std::weak_ptr<GameStates::IEventManager> m_events;
};

}  // namespace Brask::Tezra::UI
