/*
 * Builds the bracket tab and plays the overlays that lead into it. Show activates the tab and, on
 * the first call or after Refresh, has TryToInit fill the reward bar and tree and start the
 * overlay flow. That flow locks input, shows the result of an unseen round, claims a due reward,
 * then reveals the held-back matches and plays the player's trail. FlowEnd unlocks input and runs
 * the start-up callbacks however the flow ends. Hide may stop the flow midway and then reveals the
 * matches itself.
 */
#include "competitive/bracket/BracketTournamentBracketTab.h"

#include <exception>
#include <utility>

#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "social/clans/DetailedErrorResponseHandler.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/AnimationHelpers.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

using RewardFlowContext = GUIRewardFlowOverlayContent::RewardFlowOverlayContext;
using RewardBarContext = GUIRewardBarProgressionOverlayContent::RewardBarProgressionOverlayContext;
using EndRoundContext = GUIEndRoundResultOverlayContent::EndRoundResultOverlayContext;
using ClaimResult = BracketResult<std::optional<GameServer::Common::Models::Rewards::Reward>>;

// Routines name their texts through constants: string literals in coroutine bodies trip the compiler.
const std::string kTag = "[BracketTournamentBracketTab] ";
// This and the texts below are built from kTag, which must stay above them: namespace-scope
// objects in one file are initialised in the order of their definitions.
const std::string kNoOverlay = kTag + "The popup has no overlay: an overlay is left out.";
const std::string kNoLocalMatch =
    kTag + "The local player's match of the unseen round is not in the bracket: the tree is shown in full.";
const std::string kClaimFailed = kTag + "The reward claim failed: ";
const std::string kCallbackFailed = kTag + "A start-up-ended callback failed: ";
const std::string kNotStarted = kTag + "The overlay flow cannot run on a hidden tab: the tree is shown in full.";

// Runs the callbacks without removing them, so they run again when a later flow ends. One added
// during the run waits for the next.
void RunStartUpEnded(const std::vector<std::function<void()>>& callbacks) {
    // A copy: a callback may add another.
    const std::vector<std::function<void()>> running = callbacks;
    for (const std::function<void()>& callback : running) {
        // FlowEnd calls this from its destructor, where an escaping exception would terminate the
        // program. Catching inside the loop also lets the remaining callbacks run.
        try {
            callback();
        } catch (const std::exception& error) {
            Engine::Debug::LogError(kCallbackFailed + error.what());
        }
    }
}

// Sends the connecting popup back when the routine that holds it ends, unless it was closed.
class ConnectingPopupCloser {
public:
    explicit ConnectingPopupCloser(std::shared_ptr<UI::IConnectingPopup> popup) : m_popup(std::move(popup)) {}
    // Covers the routine being destroyed while it still waits for the claim; without this the
    // connecting popup would stay up.
    ~ConnectingPopupCloser() {
        if (m_popup) m_popup->BackAfterTween();
    }
    ConnectingPopupCloser(const ConnectingPopupCloser&) = delete;
    ConnectingPopupCloser& operator=(const ConnectingPopupCloser&) = delete;

    // The wait for the close; null without a popup.
    std::shared_ptr<Engine::CustomYieldInstruction> Close() {
        // Ownership leaves the member first, so the destructor finds null and does not send the
        // popup back a second time.
        std::shared_ptr<UI::IConnectingPopup> popup = std::move(m_popup);
        m_popup = nullptr;
        return popup ? popup->BackAfterTween() : nullptr;
    }

private:
    std::shared_ptr<UI::IConnectingPopup> m_popup;
};

// The response is taken by value and the handler is a local, so both live in the routine's frame
// for as long as the error is showing.
Engine::Routine ShowServerError(Online::DetailedErrorResponse response) {
    auto handler = std::make_shared<Social::DetailedErrorResponseHandler>();
    co_yield handler->ShowErrorCoroutine(std::move(response));
}

}  // namespace

// The overlay flow's last step, taken on every exit: the flow's end, an early return, an error, and
// the flow being stopped with the tab.
class BracketTournamentBracketTab::FlowEnd {
public:
    FlowEnd(std::shared_ptr<FlowState> state, std::shared_ptr<UI::UICoordinator> coordinator)
        : m_state(std::move(state)), m_coordinator(std::move(coordinator)) {
        // Counts the flow as running in state shared with the tab. Holding that state and the
        // coordinator here means the end step does not have to reach back into the tab.
        ++m_state->running;
    }
    ~FlowEnd() {
        // The count drops and input is unlocked before the callbacks run, so they meet a flow that
        // has already ended.
        --m_state->running;
        if (m_coordinator) m_coordinator->ResetInteractionFilter();
        RunStartUpEnded(m_state->onTabStartUpEnded);
    }
    FlowEnd(const FlowEnd&) = delete;
    FlowEnd& operator=(const FlowEnd&) = delete;

private:
    std::shared_ptr<FlowState> m_state;
    std::shared_ptr<UI::UICoordinator> m_coordinator;
};

BracketTournamentBracketTab::Services BracketTournamentBracketTab::Services::FromServiceLocator() {
    Services services;
    services.Coordinator = ::ServiceLocator<UI::UICoordinator>::Service();
    services.ConnectingPopups = ::ServiceLocator<UI::IConnectingPopupStack>::Service();
    services.ShowError = [](Online::DetailedErrorResponse response) { return ShowServerError(std::move(response)); };
    services.PostSound = [](const std::string& eventName) { Audio::AudioManagerPort::PostEvent(eventName); };
    return services;
}

// Runs its lookup once and keeps services that were already supplied, replacing just the empty
// ones.
void BracketTournamentBracketTab::ResolveServices() {
    if (m_resolved) return;
    m_resolved = true;
    Services located = Services::FromServiceLocator();
    if (!m_services.Coordinator) m_services.Coordinator = std::move(located.Coordinator);
    if (!m_services.ConnectingPopups) m_services.ConnectingPopups = std::move(located.ConnectingPopups);
    if (!m_services.ShowError) m_services.ShowError = std::move(located.ShowError);
    if (!m_services.PostSound) m_services.PostSound = std::move(located.PostSound);
}

const char* BracketTournamentBracketTab::TrailAnimation(int32_t round, bool victory) {
    switch (round) {
        case 1:
            return victory ? ANIMATION_VICTORY_NAME_ROUND1 : ANIMATION_DEFEAT_NAME_ROUND1;
        case 2:
            return victory ? ANIMATION_VICTORY_NAME_ROUND2 : ANIMATION_DEFEAT_NAME_ROUND2;
        case 3:
            return victory ? ANIMATION_VICTORY_NAME_ROUND3 : ANIMATION_DEFEAT_NAME_ROUND3;
        case 4:
            return victory ? ANIMATION_VICTORY_NAME_ROUND4 : ANIMATION_DEFEAT_NAME_ROUND4;
        default:
            // Rounds outside 1 to 4 have no trail; the flow takes null as nothing to play.
            return nullptr;
    }
}

void BracketTournamentBracketTab::Show(std::shared_ptr<BracketTournamentTabsContext> context) {
    // Checked before anything changes, so a bad call leaves the tab as it was.
    if (!context || !context->viewModel) throw Runtime::ArgumentNullException("context");
    ResolveServices();
    // Activation has to precede TryToInit, because the overlay flow cannot start on a hidden tab.
    GameObject()->SetActive(true);
    // While the tab is initialised the new context is ignored and the earlier build is shown
    // again; Refresh is what makes the next Show rebuild.
    if (!m_initialized) TryToInit(std::move(context));
}

void BracketTournamentBracketTab::Refresh() { m_initialized = false; }

void BracketTournamentBracketTab::Hide(bool) {
    ResolveServices();
    // Asked before deactivation, since deactivating the object is what stops the flow.
    const bool stopsFlow = IsOverlayFlowRunning();
    GameObject()->SetActive(false);
    // The stopped flow will not reveal the tree; shown again without a rebuild, it must not keep the
    // player's path hidden.
    if (GUIBracketTree* tree = m_bracketTree.Get(); stopsFlow && tree) tree->RevealPendingMatches();
    if (m_services.PostSound) m_services.PostSound(FUSE_STOP_SOUND);
}

void BracketTournamentBracketTab::SetTabStartUpEndedAction(std::function<void()> action) {
    // Adds to the list rather than replacing it, and ignores an empty function, which would throw
    // when called.
    if (action) m_flowState->onTabStartUpEnded.push_back(std::move(action));
}

void BracketTournamentBracketTab::TryToInit(std::shared_ptr<BracketTournamentTabsContext> context) {
    // A rebuild ends the flow of the build before (which unlocks the UI) before starting its own.
    if (m_overlayFlow) StopCoroutine(m_overlayFlow);
    m_overlayFlow = {};
    m_context = std::move(context);
    m_viewModel = m_context->viewModel;
    const BracketTournamentEventViewModel& model = *m_viewModel;

    if (GUIBracketRewardProgressBar* bar = m_rewardProgress.Get()) {
        // Without the reset a rebuild would add a second reward icon.
        bar->Reset();
        // Missing values fall back to 0 earned, step 0 and a default Reward, so the bar can be set
        // up before anything has been won.
        bar->Init(model.TotalEarnedReward ? model.TotalEarnedReward->Quantity : 0, model.GetMaxTotalReward().Quantity,
                  model.GetLatestEarnedRewardStep().value_or(0), REWARD_STEPS,
                  model.LatestEarnedReward.value_or(Reward{}));
    }

    // A flat list in which neighbours belong together: entries 0 and 1 form one match, 2 and 3 the
    // next. OverlayFlow relies on this pairing.
    std::vector<BracketTournamentPlayerInMatch> players =
        model.GetPlayersForBracketRoundMatches(model.GetPlayerCentricTournamentBrackets());

    GUIBracketTree::GUIBracketTreeInitContext treeContext;
    treeContext.Layer = m_context->interactionLayer;
    treeContext.LocalPlayerId = model.LocalPlayerId();
    treeContext.Winner = model.WinningPlayer();
    treeContext.CurrentTournamentState = model.CurrentTournamentState();
    // Tells the tree which round the player has not seen yet, so that its results can be held back
    // until RevealPendingMatches.
    if (model.LatestUnseenPlayerCompletedMatch)
        treeContext.LatestUnseenCompletedPlayerRound = model.LatestUnseenPlayerCompletedMatch->first;
    if (GUIBracketTree* tree = m_bracketTree.Get()) tree->Initialize(std::move(treeContext), players);

    // The list is moved away here, so the tree has to be initialised from it beforehand.
    m_overlayFlow = StartCoroutine(OverlayFlow(std::move(players)));
    if (!m_overlayFlow) {
        Engine::Debug::LogError(kNotStarted);
        // With no flow running, nothing else would reveal the matches or run the waiting
        // callbacks, so both happen here.
        if (GUIBracketTree* tree = m_bracketTree.Get()) tree->RevealPendingMatches();
        RunStartUpEnded(m_flowState->onTabStartUpEnded);
    }
    // Reached whether or not the flow started. Setting m_initialized afterwards keeps this build
    // until Refresh.
    m_viewModel->SetCurrentTournamentStateAsLastSeen();
    m_initialized = true;
}

void BracketTournamentBracketTab::LockInteraction() {
    if (m_services.Coordinator) m_services.Coordinator->LockInteraction();
}

void BracketTournamentBracketTab::ResetInteractionFilter() {
    if (m_services.Coordinator) m_services.Coordinator->ResetInteractionFilter();
}

// Takes the players by value because the routine continues after TryToInit has returned and must
// own what it reads later.
Engine::Routine BracketTournamentBracketTab::OverlayFlow(std::vector<BracketTournamentPlayerInMatch> players) {
    LockInteraction();
    // Lives in the routine's frame from before the first wait, so stopping the flow at a later
    // yield still destroys it and undoes the lock above.
    FlowEnd end(m_flowState, m_services.Coordinator);
    const std::optional<std::pair<int32_t, BracketMatch>> unseen = m_viewModel->LatestUnseenPlayerCompletedMatch;
    // Without an unseen match there is no result to play, but a reward may still be waiting to be
    // claimed.
    if (!unseen) {
        co_yield TryStartRewardFlow();
        if (GUIBracketTree* tree = m_bracketTree.Get()) tree->RevealPendingMatches();
        co_return;
    }

    const int32_t round = unseen->first;
    std::optional<BracketTournamentPlayerInMatch> local;
    std::optional<BracketTournamentPlayerInMatch> opponent;
    // Steps through the matches in pairs; the bound i + 1 < size drops an unpaired last entry.
    // With 5 entries, i takes 0 and 2, and entry 4 is left out.
    for (size_t i = 0; i + 1 < players.size(); i += 2) {
        const BracketTournamentPlayerInMatch& a = players[i];
        const BracketTournamentPlayerInMatch& b = players[i + 1];
        // The local player can appear once for each round reached. If round 2 is unseen, the pair
        // from round 1 is passed over here.
        if (a.MatchRound() != round) continue;
        if (a.IsLocalPlayer()) {
            local = a;
            opponent = b;
            break;
        }
        // The local player can be in either place of a pair, so the roles are swapped in this
        // case.
        if (b.IsLocalPlayer()) {
            local = b;
            opponent = a;
            break;
        }
    }
    if (!local) {
        // Nothing to play out; the held-back results are not kept hidden for good.
        Engine::Debug::LogError(kNoLocalMatch);
        if (GUIBracketTree* tree = m_bracketTree.Get()) tree->RevealPendingMatches();
        co_return;
    }

    co_yield ShowOverlay(std::make_shared<EndRoundContext>(*local, *opponent, std::to_string(round)));
    const bool won = local->MatchResult() == BracketMatchState::Win;
    // The reward bar follows a won round; after a loss the flow goes straight on to the claim
    // check.
    if (won) co_yield ShowRewardBarOverlay();
    co_yield TryStartRewardFlow();
    if (GUIBracketTree* tree = m_bracketTree.Get()) tree->RevealPendingMatches();
    // Comes after the reveal, so the trail runs over results that are already visible. A round
    // without a trail ends the flow here.
    if (const char* trail = TrailAnimation(round, won))
        co_yield UI::AnimatorHelper::PlayAnimation(m_animator.Get(), trail, true);
}

Engine::Routine BracketTournamentBracketTab::TryStartRewardFlow() {
    // A claim is made just during the grace period and while the reward is unclaimed; otherwise
    // the routine ends without contacting the view model's claim.
    if (m_viewModel->CurrentTournamentState() != BracketTournamentState::GracePeriod ||
        m_viewModel->HasClaimedReward()) {
        co_return;
    }
    // A routine cannot return a value to the one waiting on it, so ClaimRewards writes the reward
    // into this shared slot. An empty slot means there is nothing to show.
    auto claimed = std::make_shared<std::optional<Reward>>();
    co_yield ClaimRewards(claimed);
    if (!*claimed) co_return;
    // Input is released while the reward overlay is up and locked again afterwards, because the
    // reveal and the trail still follow.
    ResetInteractionFilter();
    auto context = std::make_shared<RewardFlowContext>();
    context->RewardModel = **claimed;
    co_yield ShowOverlay(std::move(context));
    LockInteraction();
}

Engine::Routine BracketTournamentBracketTab::ClaimRewards(std::shared_ptr<std::optional<Reward>> claimed) {
    std::shared_ptr<UI::IConnectingPopup> popup;
    if (m_services.ConnectingPopups) {
        popup = m_services.ConnectingPopups->ShowConnectingPopup(
            UI::GUIConnectingPopupInitContext{UI::ConnectionType::InternetConnection});
    }
    // Takes over the popup before the wait begins, so leaving the routine early still closes it.
    ConnectingPopupCloser closer(std::move(popup));
    Runtime::Task<ClaimResult> claim = m_viewModel->ClaimRewardsAsync();
    // Polls the task from the routine system, so the wait does not block the main thread.
    auto done = std::make_shared<Engine::WaitUntil>([claim] { return claim.IsCompleted(); });
    co_yield done;
    // Both halves start empty. If Result throws, the failure is logged, no error is shown, and the
    // claimed reward stays empty, which makes TryStartRewardFlow stop.
    ClaimResult result{std::nullopt, std::nullopt};
    try {
        result = claim.Result();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(kClaimFailed + error.what());
    }
    // The connecting popup is closed and its tween awaited before an error is shown, so the two do
    // not overlap.
    std::shared_ptr<Engine::CustomYieldInstruction> closed = closer.Close();
    if (closed) co_yield closed;
    // An error takes precedence: the reward half of the result is not passed on when one is
    // present.
    if (result.second) {
        if (m_services.ShowError) co_yield m_services.ShowError(*result.second);
        co_return;
    }
    *claimed = result.first;
}

Engine::Routine BracketTournamentBracketTab::ShowRewardBarOverlay() {
    const BracketTournamentEventViewModel& model = *m_viewModel;
    const int32_t step = model.GetLatestEarnedRewardStep().value_or(0);
    auto context = std::make_shared<RewardBarContext>();
    context->CurrentEarned = model.TotalEarnedReward ? model.TotalEarnedReward->Quantity : 0;
    context->MaxTotalReward = model.GetMaxTotalReward().Quantity;
    // The bar moves by one step for the round just won: with step 3 as the latest earned, the
    // overlay gets 2 as its start and 3 as its goal.
    context->LatestEarnedStep = step - 1;
    context->NextEarnedStep = step;
    context->TotalSteps = REWARD_STEPS;
    context->RewardModel = model.LatestEarnedReward.value_or(Reward{});
    context->TournamentChampion = model.IsPlayerTheTournamentWinner();
    co_yield ShowOverlay(std::move(context));
}

Engine::Routine BracketTournamentBracketTab::ShowOverlay(
    std::shared_ptr<GUIBracketTournamentOverlay::IOverlayContext> overlayContext) {
    // Looked up anew for each overlay, since the reference may have become empty between two
    // steps. A missing overlay is logged and skipped, and the flow carries on.
    GUIBracketTournamentOverlay* overlay = m_context ? m_context->overlay.Get() : nullptr;
    if (!overlay) {
        Engine::Debug::LogError(kNoOverlay);
        co_return;
    }
    co_yield overlay->Show(std::move(overlayContext));
}

// Registers the tree along with the tab, so one call makes both component types available to
// scenes.
void RegisterBracketTabSceneComponents() {
    Engine::ComponentRegistry::Register<BracketTournamentBracketTab>("BracketTournamentBracketTab");
    Engine::ComponentRegistry::Register<GUIBracketTree>("GUIBracketTree");
}

}  // namespace Brask::Tezra::Competitive::Bracket
