#pragma once
// The duel tab of the bracket tournament's tabs popup: the local player against the opponent of the
// latest match with both scores, the reward for winning the current round and the play-or-pay
// button (a free run once the cool-down has passed, else a retry ticket bought with gems). Its
// opening flow tells what changed since the last visit (a new opponent, or after a run whether the
// player is winning, still winning or not caught up). Out of the tournament it shows the final faces
// and the prize-collection note instead of the button.
//
// The opening flow holds the UI locked until it ends; every exit of it (the tab destroyed included)
// resets the interaction filter and runs the start-up-ended callbacks. The payment and the run start
// finish their UI operation on every path.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "competitive/bracket/BracketTournamentAvatar.h"
#include "competitive/bracket/IBracketTournamentTab.h"
#include "competitive/bracket/PlayOrPayButton.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/IReward.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class IConnectingPopupStack;
class UICoordinator;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Player {
class IWallet;
}

namespace Brask::Tezra::Competitive::Bracket {

class BracketTournamentDuelTab final : public KXBehaviour,
                                       public IBracketTournamentTab,
                                       public IBracketTournamentDuelTabOpening {
public:
    enum class DuelTabOpeningStyle : int32_t {
        IntroduceOpponent = 0,
        ShowLosing = 1,
        ShowWinning = 2,
        ShowStillWinning = 3,
        NotCaughtUp = 4,
        NoChange = 5
    };

    // The tab's shipped template.
    static constexpr const char* Template = "UI/BracketTournament/BracketTournamentDuelTab";
    static constexpr const char* IDLE_ANIMATION_NAME = "BTE_DuelTab_Idle";
    static constexpr const char* EMPTY_ANIMATION_NAME = "BTE_DuelTab_NewOpponent_Empty";
    static constexpr const char* NEW_OPPONENT_ANIMATION_NAME = "BTE_DuelTab_NewOpponent";
    static constexpr const char* RUN_DEBRIEF_ANIMATION_NAME = "BTE_DuelTab_RoundDebrief";
    static constexpr Shop::IAPScreenEntryPointType GemShopEntryPoint =
        Shop::IAPScreenEntryPointType::BracketTournamentEvent;

    // What the tab reads outside itself; members left empty are the process's services.
    struct Services {
        std::function<std::string(const std::string& key)> Text;
        // A number in the player's locale.
        std::function<std::string(int32_t value)> Number;
        // Locks the UI during the opening flow; the application's coordinator by default.
        std::shared_ptr<UI::UICoordinator> Coordinator;
        std::shared_ptr<UI::IConnectingPopupStack> ConnectingPopups;
        // The server's error popup; ends when it is done.
        std::function<Runtime::Task<void>(const Online::DetailedErrorResponse& error)> ShowError;
        // The spending confirmation of a retry ticket at `price`: `purchase` runs when the player
        // accepts, or at once where no confirmation is asked; a decline finishes `operation`.
        std::function<void(std::shared_ptr<UI::AsyncOperation> operation, int32_t price,
                           std::function<void()> purchase)>
            ShowSpendingConfirmation;
        // Opens the gem shop at the entry point; ends when the player leaves it.
        std::function<Runtime::Task<void>(Shop::IAPScreenEntryPointType entryPoint)> OpenGemShop;
        // Runs a routine that outlives the tab; the application-wide runner by default.
        std::function<Engine::Coroutine(Engine::Routine)> RunShared;
        std::function<std::shared_ptr<Player::IWallet>()> Wallet;
        // Shows the wallet's gems on the gem bar at once.
        std::function<void(int32_t gems)> UpdateGemsVisually;
        std::function<void(const std::string& eventName)> PostSound;
        // The displayable reward of a reward record (source bracket tournament); null when none.
        std::function<Rewards::RewardPtr(const GameServer::Common::Models::Rewards::Reward& reward)> ToReward;
        // A medium reward container with its amount label and a title text size of 28, placed under
        // `parent` at local position zero with unit scale; null when none can be made.
        std::function<Engine::GameObject*(const Rewards::RewardPtr& reward, Engine::Transform* parent)>
            CreateRewardContainer;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void Show(std::shared_ptr<BracketTournamentTabsContext> context) override;
    void Refresh() override;
    void Hide(bool isTearingDown) override;
    void SetTabStartUpEndedAction(std::function<void()> action) override;

    // Marks the match updates as seen and starts the opening flow unless it runs; the popup calls it
    // when its opening tween ends.
    void TriggerOpeningFlow() override;
    // The flow for a style: the animation and message of the style, then the idle animation and the
    // button; the UI is locked meanwhile.
    Engine::Routine StartOpeningFlow(DuelTabOpeningStyle style);

    std::shared_ptr<UI::UIOperation> OnPlayPressed();
    std::shared_ptr<UI::UIOperation> OnBuyPressed();

    bool IsInitialized() const noexcept { return m_initialized; }
    DuelTabOpeningStyle OpeningStyle() const noexcept { return m_openingStyle; }
    bool IsOpeningFlowRunning() const noexcept { return m_flow->running; }

    Engine::Ref<Engine::GameObject> m_duelTabRoot;
    Engine::Ref<BracketTournamentAvatar> m_playerAvatar;
    Engine::Ref<BracketTournamentAvatar> m_opponentAvatar;
    Engine::Ref<GUIPlayPayButton> m_playButton;
    Engine::Ref<Engine::Widgets::Label> m_nextroundPrizeLabel;
    Engine::Ref<Engine::GameObject> m_rewardParent;
    Engine::Ref<Engine::Widgets::Label> m_youreOutLabel;
    Engine::Ref<Engine::Widgets::Label> m_collectPrizesLaterLabel;
    Engine::Ref<Engine::Animator> m_animator;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_duelTabRoot", s.m_duelTabRoot);
        v("m_playerAvatar", s.m_playerAvatar);
        v("m_opponentAvatar", s.m_opponentAvatar);
        v("m_playButton", s.m_playButton);
        v("m_nextroundPrizeLabel", s.m_nextroundPrizeLabel);
        v("m_rewardParent", s.m_rewardParent);
        v("m_youreOutLabel", s.m_youreOutLabel);
        v("m_collectPrizesLaterLabel", s.m_collectPrizesLaterLabel);
        v("m_animator", s.m_animator);
    }

private:
    // What outlives a stopped opening flow: its running flag and the callbacks its end runs.
    struct FlowState {
        bool running = false;
        std::vector<std::function<void()>> onTabStartUpEnded;
    };

    void ResolveServices();
    std::string Text(const std::string& key);
    std::string ScoreText(int32_t score);
    void TryToInit(std::shared_ptr<BracketTournamentTabsContext> context);
    void SetNextRoundReward();
    void SetAvatarElementsAndScore();
    void SetLabels();
    DuelTabOpeningStyle DetermineOpeningFlow() const;
    void SetButtonState();
    Engine::Routine PayForParticipation(std::shared_ptr<UI::AsyncOperation> operation);
    Engine::Routine StartRun(std::shared_ptr<UI::AsyncOperation> operation);
    Engine::Routine ShowServerError(Online::DetailedErrorResponse error);

    static void SetWinningEffects(BracketTournamentAvatar* avatar);
    static void SetOutOfTournamentEffects(BracketTournamentAvatar* avatar);
    static void SetLosingEffects(BracketTournamentAvatar* avatar);

    Services m_services;
    bool m_resolved = false;
    std::shared_ptr<BracketTournamentTabsContext> m_context;
    std::shared_ptr<BracketTournamentEventViewModel> m_viewModel;
    DuelTabOpeningStyle m_openingStyle = DuelTabOpeningStyle::NoChange;
    std::shared_ptr<FlowState> m_flow = std::make_shared<FlowState>();
    Engine::Coroutine m_openingRoutine;
    // The opening flow runs once per build.
    bool m_openingFlowStarted = false;
    bool m_initialized = false;
};
TEZRA_ENUM(BracketTournamentDuelTab::DuelTabOpeningStyle, IntroduceOpponent, ShowLosing, ShowWinning, ShowStillWinning,
           NotCaughtUp, NoChange)

void RegisterBracketDuelTabSceneComponents();

}  // namespace Brask::Tezra::Competitive::Bracket
