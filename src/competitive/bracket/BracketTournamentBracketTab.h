#pragma once
// The bracket tab of the bracket tournament's tabs popup: the whole tournament tree around the local
// player with the five-step reward bar above it. It is built on its first Show and again after a
// Refresh. Building starts the overlay flow at once: with a completed match the player has not seen
// yet it plays the end-of-round overlay, the reward bar moving up after a win, the reward claim of
// the grace period, the tree's held-back results appearing and the trail along the player's path.
//
// The flow holds all UI interaction locked while it runs. However it ends (finished, with nothing
// to show, stopped by a rebuild, by hiding or destroying the tab, or by an error) it resets the
// interaction filter and runs the start-up-ended callbacks. Hiding the tab while the flow runs shows
// the tree in full.
//
// Show raises what the view model raises for contradictory bracket data (ArgumentException,
// InvalidOperationException) before the flow starts; the popup that shows the tab handles it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "competitive/bracket/BracketTournamentOverlays.h"
#include "competitive/bracket/BracketTournamentPlayerInMatch.h"
#include "competitive/bracket/GUIBracketTree.h"
#include "competitive/bracket/IBracketTournamentTab.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::UI {
class IConnectingPopupStack;
class UICoordinator;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Competitive::Bracket {

class BracketTournamentBracketTab final : public KXBehaviour, public IBracketTournamentTab {
public:
    static constexpr const char* TemplatePath = "UI/BracketTournament/BracketTournamentBracketTab";

    static constexpr const char* ANIMATION_VICTORY_NAME_ROUND1 = "BracketsProgressVFX_01";
    static constexpr const char* ANIMATION_VICTORY_NAME_ROUND2 = "BracketsProgressVFX_02";
    static constexpr const char* ANIMATION_VICTORY_NAME_ROUND3 = "BracketsProgressVFX_03";
    static constexpr const char* ANIMATION_VICTORY_NAME_ROUND4 = "BracketsProgressVFX_04";
    static constexpr const char* ANIMATION_DEFEAT_NAME_ROUND1 = "BracketsProgressDefeat_01";
    static constexpr const char* ANIMATION_DEFEAT_NAME_ROUND2 = "BracketsProgressDefeat_02";
    static constexpr const char* ANIMATION_DEFEAT_NAME_ROUND3 = "BracketsProgressDefeat_03";
    static constexpr const char* ANIMATION_DEFEAT_NAME_ROUND4 = "BracketsProgressDefeat_04";
    static constexpr const char* FUSE_STOP_SOUND = "Interface/Popup/BracketTournament/Fuse/Stop";
    static constexpr int32_t REWARD_STEPS = 5;

    // Members left empty are the process's services.
    struct Services {
        std::shared_ptr<UI::UICoordinator> Coordinator;
        std::shared_ptr<UI::IConnectingPopupStack> ConnectingPopups;
        // Shows the server's error and ends once it has been dealt with.
        std::function<Engine::Routine(Online::DetailedErrorResponse)> ShowError;
        std::function<void(const std::string& eventName)> PostSound;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // ArgumentNullException without a context or view model.
    void Show(std::shared_ptr<BracketTournamentTabsContext> context) override;
    void Refresh() override;
    void Hide(bool isTearingDown) override;
    void SetTabStartUpEndedAction(std::function<void()> action) override;

    bool IsInitialized() const noexcept { return m_initialized; }
    bool IsOverlayFlowRunning() const noexcept { return m_flowState->running > 0; }

    Engine::Ref<GUIBracketTree> m_bracketTree;
    Engine::Ref<GUIBracketRewardProgressBar> m_rewardProgress;
    Engine::Ref<Engine::Animator> m_animator;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_bracketTree", s.m_bracketTree);
        v("m_rewardProgress", s.m_rewardProgress);
        v("m_animator", s.m_animator);
    }

private:
    // What the running flow shares with the tab: it runs the callbacks even when it ends with the tab.
    struct FlowState {
        std::vector<std::function<void()>> onTabStartUpEnded;
        int32_t running = 0;
    };
    class FlowEnd;
    using Reward = GameServer::Common::Models::Rewards::Reward;

    void ResolveServices();
    void TryToInit(std::shared_ptr<BracketTournamentTabsContext> context);
    Engine::Routine OverlayFlow(std::vector<BracketTournamentPlayerInMatch> players);
    Engine::Routine TryStartRewardFlow();
    Engine::Routine ClaimRewards(std::shared_ptr<std::optional<Reward>> claimed);
    Engine::Routine ShowRewardBarOverlay();
    Engine::Routine ShowOverlay(std::shared_ptr<GUIBracketTournamentOverlay::IOverlayContext> overlayContext);
    void LockInteraction();
    void ResetInteractionFilter();
    static const char* TrailAnimation(int32_t round, bool victory);

    Services m_services;
    bool m_resolved = false;
    std::shared_ptr<BracketTournamentTabsContext> m_context;
    std::shared_ptr<BracketTournamentEventViewModel> m_viewModel;
    std::shared_ptr<FlowState> m_flowState = std::make_shared<FlowState>();
    bool m_initialized = false;
    Engine::Coroutine m_overlayFlow;
};

void RegisterBracketTabSceneComponents();

}  // namespace Brask::Tezra::Competitive::Bracket
