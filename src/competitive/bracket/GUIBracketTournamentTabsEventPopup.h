#pragma once
// The bracket tournament's popup for a signed-up player once round 1 has begun. It has two tabs:
// the duel tab (the player against the current opponent) and the bracket tab (the whole tree with
// the reward bar), and the overlay host both tabs play their overlays on. The bracket tab comes
// first while a completed match waits to be revealed, else the duel tab. The header counts down
// the current round (the end of the tournament for a player who is out, the grace period at the
// end); when the time is up the popup waits for a running overlay, closes the popups above it and
// either refreshes the progress and rebuilds both tabs for the next state or, at the end of the
// grace period, closes.
//
// Every button is locked from Init until the opening tween has ended; a popup that goes before
// that gives the interaction back. Contradictory tournament data raised while the content or a
// tab is built is logged and closes the popup.
//
// The tabs are found as IBracketTournamentTab components on the m_duelTab and m_bracketTab
// holders; the duel tab also implements IBracketTournamentDuelTabOpening.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "competitive/bracket/BracketTournamentEventViewModel.h"
#include "competitive/bracket/BracketTournamentOverlays.h"
#include "competitive/bracket/IBracketTournamentTab.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "flock/ports/social/InfoPopups.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::UI {
class IConnectingPopupStack;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Competitive::Bracket {

class GUIBracketTournamentTabsEventPopup final : public UI::GUIPopup {
public:
    enum class Tab : int32_t { DuelTab = 0, BracketTab = 1 };

    using InitContext = BracketTournamentTabsContext;

    static constexpr const char* kTabChangeAnimation = "BTE_MainPopupContainer_TabChange";

    // Members left empty are the process's services.
    struct Services {
        std::function<std::string(const std::string& key)> Text;
        std::function<void(const std::string& eventName)> PostSound;
        std::shared_ptr<UI::IConnectingPopupStack> ConnectingPopups;
        // Shows a server error and ends when its popup has closed.
        std::function<Runtime::Task<void>(Online::DetailedErrorResponse)> ShowError;
        // The more-info popup; ends when it has closed.
        std::function<Runtime::Task<void>(Social::MoreInfoPopupRequest)> ShowInfoPopup;
        // The event badge presenter over the duel tab's badge view; null when there is none.
        std::function<std::shared_ptr<UI::INotificationBadgePresenter>(
            UI::INotificationBadgeView* view, const GameServer::Common::Models::Events::Event& event)>
            CreateBadgePresenter;
        // The top of the full-screen popup stack; null when it is empty.
        std::function<UI::GUIFullscreenPopup*()> TopPopup;
        // Closing with and without the close callback; the popup's tweens by default.
        std::function<void()> Close;
        std::function<void()> HideWithoutCallback;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    // Init's own part over `layer` and `coordinator`: keeps the context, shows the content, binds
    // the buttons, locks the interaction until the opening tween ends and posts the opening sound.
    void Setup(std::shared_ptr<InitContext> context, std::shared_ptr<UI::UIInteractionLayer> layer,
               std::shared_ptr<UI::UICoordinator> coordinator);
    void TearDown() override;

    void ShowContent();
    // The tab buttons' handler; the tab shown first (CurrentTab) stays as it was.
    std::shared_ptr<UI::UIOperation> OnTabSelected(Tab tab, bool animate);
    std::shared_ptr<UI::UIOperation> OpenInfoPopup();
    // The opening tween has ended.
    void OnStartAnimationOver();

    Tab CurrentTab() const noexcept { return m_currentTab; }
    IBracketTournamentTab* DuelTab() const;
    IBracketTournamentTab* BracketTab() const;

    // Holders of the two tabs' components.
    Engine::Ref<Engine::GameObject> m_duelTab;
    Engine::Ref<Engine::GameObject> m_bracketTab;
    Engine::Ref<GUIBracketTournamentOverlay> m_bracketOverlay;
    Engine::Ref<UI::GUI::AnimatedButton> m_duelTabButton;
    Engine::Ref<UI::GUI::AnimatedButton> m_bracketTabButton;
    Engine::Ref<Engine::Widgets::Label> m_duelTabLabel;
    Engine::Ref<UI::NotificationBadgeView> m_duelTabNotificationBadge;
    Engine::Ref<UI::GUI::AnimatedButton> m_infoButton;
    Engine::Ref<Engine::Animator> m_decorationsAnimator;
    Engine::Ref<Engine::Widgets::Label> m_eventEndsInLabel;
    Engine::Ref<Engine::PlayTween> m_auxButtonsPlayTween;
    // The opening tween; Init takes the popup's own when none is set.
    Engine::Ref<Engine::PlayTween> m_openContentTween;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_duelTab", s.m_duelTab);
        v("m_bracketTab", s.m_bracketTab);
        v("m_bracketOverlay", s.m_bracketOverlay);
        v("m_duelTabButton", s.m_duelTabButton);
        v("m_bracketTabButton", s.m_bracketTabButton);
        v("m_duelTabLabel", s.m_duelTabLabel);
        v("m_duelTabNotificationBadge", s.m_duelTabNotificationBadge);
        v("m_infoButton", s.m_infoButton);
        v("m_decorationsAnimator", s.m_decorationsAnimator);
        v("m_eventEndsInLabel", s.m_eventEndsInLabel);
        v("m_auxButtonsPlayTween", s.m_auxButtonsPlayTween);
        v("m_openContentTween", s.m_openContentTween);
    }

protected:
    void OnDestroy() override;

private:
    void ResolveServices();
    std::string Text(const std::string& key);
    void CloseAfterFailure(const std::exception& error);
    void SelectTab(Tab tab);
    void ShowTab(IBracketTournamentTab* shown, IBracketTournamentTab* hidden);
    void SetDuelTabLabel();
    void StartTimer();
    void StopTimer();
    // False once the state's time is up (the end routine is then started).
    bool UpdateTimer();
    void OnTabStartUpEnded();
    void ReleaseInteraction();
    Engine::Routine Timer();
    Engine::Routine TabChangeAnimation();
    Engine::Routine WaitForCurrentOverlay();
    Engine::Routine CloseOtherPopupsOnTop();
    Engine::Routine RefreshViewAndUiForNewTournamentState();
    Engine::Routine ClosePopup();

    Services m_services;
    bool m_resolved = false;
    std::shared_ptr<InitContext> m_context;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<UI::UICoordinator> m_coordinator;
    std::shared_ptr<UI::INotificationBadgePresenter> m_duelTabBadgePresenter;
    std::string m_localizedTimerText;
    std::string m_localizedGraceTimeText;
    std::string m_localizedWaitUntilTournamentEndText;
    Engine::Coroutine m_timer;
    Engine::Coroutine m_stateEnd;
    bool m_tabChangeRunning = false;
    std::optional<Runtime::Task<void>> m_infoPopup;
    Tab m_currentTab = Tab::DuelTab;
    bool m_auxButtonsPlayed = false;
    bool m_interactionLocked = false;
    bool m_closing = false;
    int32_t m_openTweenCallback = -1;
};

void RegisterBracketTabsSceneComponents();

}  // namespace Brask::Tezra::Competitive::Bracket
