#pragma once
// The bracket tournament's popup for every player not (yet) playing in its bracket: during sign-up
// it lets the player join, shows the flock power required and counts down to round 1; afterwards it
// tells a player who did not sign up that sign-up was missed or that the tournament is over. When
// round 1 begins for a signed-up player it closes and opens the tournament again (then with its tabs
// popup), only while it is the top popup.
//
// Contradictory tournament data raised while the screen is built is logged and closes the popup.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "competitive/bracket/BracketTournamentEventViewModel.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "player/account/ProfileHelpers.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class IConnectingPopupStack;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Competitive::Bracket {

class GUIBracketTournamentSignUpEventPopup final : public UI::GUIPopup {
public:
    enum class ScreenState : int32_t {
        PlayerSignedUp = 0,
        PlayerNotSignedUp = 1,
        PlayerCantSignUp = 2,
        SignUpOver = 3,
        PlayerCantClaim = 4
    };

    struct InitContext final : UI::GUIPopup::InitContextBase {
        std::shared_ptr<BracketTournamentEventViewModel> ViewModel;
    };

    // Members left empty are the process's services.
    struct Services {
        std::function<std::string(const std::string& key)> Text;
        // A player is logged in on the backend.
        std::function<bool()> HasLoggedInPlayer;
        // The login-and-ban flow; its result says whether the player may go on.
        std::function<Runtime::Task<PlayerProfile::PlayerLoginResult>(std::shared_ptr<UI::AsyncOperation>,
                                                                      Engine::Transform* origin)>
            Login;
        std::shared_ptr<UI::IConnectingPopupStack> ConnectingPopups;
        // The start-screen action of an event (it opens the event's popup).
        std::function<std::shared_ptr<StartScreen::IEventButtonAction>(
            const GameServer::Common::Models::Events::Event&)>
            EventAction;
        std::function<void(const std::string& eventName)> PostSound;
        // This popup is the top of the full-screen popup stack.
        std::function<bool()> IsOnTop;
        // Closing with and without the close callback; the popup's tweens by default.
        std::function<void()> Close;
        std::function<void()> HideWithoutCallback;
        // Runs a routine that outlives the popup; the application-wide runner by default.
        std::function<Engine::Coroutine(Engine::Routine)> RunShared;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    // Init's own part: binds the buttons on `layer`, posts the opening sound and shows the content.
    void Setup(std::shared_ptr<InitContext> context, std::shared_ptr<UI::UIInteractionLayer> layer,
               std::shared_ptr<UI::UICoordinator> coordinator);
    void TearDown() override;

    void ShowContent();
    std::shared_ptr<UI::UIOperation> OnJoinPressed();
    // Completes at once: this popup has no information page of its own.
    std::shared_ptr<UI::UIOperation> OpenInfoPopup();

    ScreenState CurrentScreenState() const noexcept { return m_screenState; }
    bool HasStartedTransition() const noexcept { return m_bracketPopupTransitionStarted; }

    Engine::Ref<UI::GUI::AnimatedButton> m_joinButton;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::Widgets::Label> m_bottomMessage;
    Engine::Ref<Engine::GameObject> m_requiredPowerMessage;
    Engine::Ref<Engine::Widgets::Label> m_requiredPowerText;
    Engine::Ref<Engine::GameObject> m_playerSignedUpMessage;
    Engine::Ref<UI::GUI::AnimatedButton> m_infoButton;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_joinButton", s.m_joinButton);
        v("m_topMessage", s.m_topMessage);
        v("m_bottomMessage", s.m_bottomMessage);
        v("m_requiredPowerMessage", s.m_requiredPowerMessage);
        v("m_requiredPowerText", s.m_requiredPowerText);
        v("m_playerSignedUpMessage", s.m_playerSignedUpMessage);
        v("m_infoButton", s.m_infoButton);
    }

protected:
    void OnDestroy() override;

private:
    void ResolveServices();
    void SetScreenState();
    void InitScreenState();
    void UpdateState();
    void SetBottomTimer(const std::string& key, Runtime::TimeSpan left);
    void StartStateRefresh();
    void CloseAfterFailure(const std::exception& error);
    std::string Text(const std::string& key);
    Engine::Routine Timer();
    Engine::Routine RefreshScreenForNewTournamentState();
    Engine::Routine ShowPlayerLogin(std::shared_ptr<UI::AsyncOperation> operation);
    Engine::Routine SignPlayer(std::shared_ptr<UI::AsyncOperation> operation,
                               std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup);
    static Engine::Routine TransitionToBracketPopup(Engine::Ref<GUIBracketTournamentSignUpEventPopup> self,
                                                    std::shared_ptr<BracketTournamentEventViewModel> viewModel,
                                                    Services services);

    Services m_services;
    bool m_resolved = false;
    ScreenState m_screenState = ScreenState::PlayerNotSignedUp;
    bool m_hasScreenState = false;
    Engine::Coroutine m_timer;
    Engine::Coroutine m_refresh;
    bool m_refreshStarted = false;
    bool m_bracketPopupTransitionStarted = false;
    std::shared_ptr<InitContext> m_context;
};

void RegisterBracketSignUpSceneComponents();

}  // namespace Brask::Tezra::Competitive::Bracket
