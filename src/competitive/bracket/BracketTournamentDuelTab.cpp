/*
 * Builds the tab showing the local player's current match, plays its opening flow and handles the
 * button that starts a run or buys a ticket for one. Show fills in the services and builds the
 * content once; the build picks an opening style, and TriggerOpeningFlow plays it, either straight
 * away or later when the popup is still opening. The flow hides the button, plays its animation
 * and message, then brings the button back in the state the view model asks for. A press runs as a
 * routine on the tab: it opens a connecting popup, polls a view model task until it is done,
 * closes the popup and then acts on the answer. FlowState is shared with the running flow so that
 * the start-up-ended callbacks still run when the flow ends together with the tab.
 */
#include "competitive/bracket/BracketTournamentDuelTab.h"

#include <exception>
#include <optional>
#include <tuple>
#include <utility>

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/commons/engine/CoroutineHelper.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/ports/events/BracketRetryConfirmation.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardExtensions.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/store/GemShop.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/AnimationHelpers.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

using Style = BracketTournamentDuelTab::DuelTabOpeningStyle;
using Message = GUIMessageBracketOverlayContent;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

// Routines name their texts through constants: string literals in coroutine bodies trip the compiler.
const std::string kBracketTournamentDuelTabTag = "[BracketTournamentDuelTab] ";
// The placeholder receives the style's numeric value, so a style with value 7 is logged as '7',
// not by its name.
const std::string kUnhandledStyle = "The duel-tab opening style '{0}' isn't handled by the opening flow";
const std::string kPaymentFailed = kBracketTournamentDuelTabTag + "The retry ticket purchase failed.";
const std::string kRunFailed = kBracketTournamentDuelTabTag + "The duel run could not start.";
const std::string kGemShopFailed = kBracketTournamentDuelTabTag + "The gem shop failed: ";
const std::string kErrorPopupFailed = kBracketTournamentDuelTabTag + "The server error could not be shown: ";
const std::string kNoMatch =
    kBracketTournamentDuelTabTag + "The player has no match in this tournament: the duel shows no players.";
// The animation names are strings with static lifetime because StartOpeningFlow keeps a pointer to
// one of them across a wait.
const std::string kNewOpponentAnimation = BracketTournamentDuelTab::NEW_OPPONENT_ANIMATION_NAME;
const std::string kRunDebriefAnimation = BracketTournamentDuelTab::RUN_DEBRIEF_ANIMATION_NAME;
const std::string kIdleAnimation = BracketTournamentDuelTab::IDLE_ANIMATION_NAME;
const std::string kLosingTopText = "Out-Of-Birds-Popup-Title2";
const std::string kLosingDownText = "Brackets-Duel1";
const std::string kWinningText = "Brackets-Duel2";
const std::string kStillWinningText = "Brackets-Duel3";
// The pause between a successful ticket purchase and the automatic start of the run.
constexpr float kPlayDelaySeconds = 0.3F;

// A null object is skipped, so a scene reference that is not set costs the tab that element and
// nothing else.
void SetDuelTabObjectActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetDuelTabLabelShown(Engine::Widgets::Label* label, bool shown) {
    if (label) label->GameObject()->SetActive(shown);
}

// The wait for a task, made outside the co_yield operand: g++ 12 destroys the captures of a lambda
// written inside one a second time, which frees the task's state while the routine still holds it.
std::shared_ptr<Engine::WaitUntil> UntilDone(Runtime::Task<void> task) {
    return std::make_shared<Engine::WaitUntil>([task] { return task.IsCompleted(); });
}

// Finishes the operation and closes a connecting popup still open, however the routine that holds
// them ends (stopped with the tab included).
class PressGuard {
public:
    explicit PressGuard(std::shared_ptr<UI::AsyncOperation> operation) : m_operation(std::move(operation)) {}
    // The popup goes back before the operation is finished. After Close the popup member is empty,
    // so here a popup is sent back only when the routine ended early, for example while the task
    // was still pending.
    ~PressGuard() {
        if (m_popup) m_popup->BackAfterTween();
        if (m_operation) m_operation->MarkAsFinished();
    }
    // A copy would close the same popup and finish the same operation a second time.
    PressGuard(const PressGuard&) = delete;
    PressGuard& operator=(const PressGuard&) = delete;

    // Without a popup stack nothing opens, and Close then returns null, which the routines check
    // before they wait.
    void Open(std::shared_ptr<UI::IConnectingPopupStack> popups) {
        if (popups) {
            m_popup =
                popups->ShowConnectingPopup(UI::GUIConnectingPopupInitContext{UI::ConnectionType::InternetConnection});
        }
    }
    // The wait of the close; null when no popup is open.
    std::shared_ptr<Engine::CustomYieldInstruction> Close() {
        // The popup is moved out of the member first, so the destructor does not send it back
        // again.
        std::shared_ptr<UI::IConnectingPopup> popup = std::move(m_popup);
        m_popup = nullptr;
        return popup ? popup->BackAfterTween() : nullptr;
    }

private:
    std::shared_ptr<UI::AsyncOperation> m_operation;
    std::shared_ptr<UI::IConnectingPopup> m_popup;
};

// Keeps the answer of `task` in `into`; the routines wait for the returned task and read `into`.
template <class T>
Runtime::Task<void> KeepAnswer(Runtime::Task<T> task, std::shared_ptr<std::optional<T>> into) {
    *into = co_await std::move(task);
}

// A free function that touches no member of the tab: it runs through RunShared and may go on after
// the tab is gone. The callable is taken by value so that the routine owns it across the wait.
Engine::Routine OpenGemShopRoutine(std::function<Runtime::Task<void>(Shop::IAPScreenEntryPointType)> open) {
    Runtime::Task<void> shop;
    // Opening can fail in two ways: the call itself throws, which is caught here, or the returned
    // task faults later, which is checked after the wait.
    try {
        shop = open(BracketTournamentDuelTab::GemShopEntryPoint);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(kGemShopFailed + error.what());
        co_return;
    }
    co_yield UntilDone(shop);
    if (shop.IsFaulted()) {
        try {
            // The task is already complete, so Wait does not block; it is called to raise the
            // stored error and get at its message.
            shop.Wait();
        } catch (const std::exception& error) {
            Engine::Debug::LogError(kGemShopFailed + error.what());
        }
    }
}

}  // namespace

// ---- services ----

BracketTournamentDuelTab::Services BracketTournamentDuelTab::Services::FromServiceLocator() {
    // A service that cannot be found leaves its function or pointer empty, and the tab tests each
    // one before use. The closures capture the service they call, so they do not depend on the
    // tab.
    Services services;
    if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
        services.Text = [localization](const std::string& key) { return localization->Get(key); };
    }
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    if (locale) services.Number = [locale](int32_t value) { return locale->ConvertNumberToString(value); };
    services.Coordinator = ::ServiceLocator<UI::UICoordinator>::Service();
    services.ConnectingPopups = ::ServiceLocator<UI::IConnectingPopupStack>::Service();
    if (auto errors = ::ServiceLocator<Online::IDetailedErrorResponseHandler>::Service()) {
        services.ShowError = [errors](const Online::DetailedErrorResponse& error) {
            return errors->ShowErrorAsync(error, true);
        };
    }
    if (auto handlers = ::ServiceLocator<Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory>::Service()) {
        services.ShowSpendingConfirmation = [handlers](std::shared_ptr<UI::AsyncOperation> operation, int32_t price,
                                                       std::function<void()> purchase) {
            // The confirmation texts are looked up at the press and not when the services are
            // gathered, so a service registered in between is still found.
            auto strategies = ::ServiceLocator<Competitive::IBracketRetryConfirmation>::Service();
            if (!strategies) {
                // Nothing is spent without the confirmation the act may require.
                Engine::Debug::LogError(kBracketTournamentDuelTabTag +
                                        "No retry confirmation texts: the ticket cannot be bought.");
                // The purchase callback is dropped on this path, so nobody else would finish the
                // operation and the press would stay pending.
                operation->MarkAsFinished();
                return;
            }
            handlers->Create()->ShowConfirmation(std::move(operation), strategies->CreateRetryStrategy(), price,
                                                 std::move(purchase), true, 0);
        };
    }
    if (auto shop = ::ServiceLocator<Shop::IGemShopFactory>::Service()) {
        services.OpenGemShop = [shop](Shop::IAPScreenEntryPointType entryPoint) {
            return shop->CreateAndShowGemShopAsync(entryPoint);
        };
    }
    // Routines given to this one run on the shared helper instead of the tab, so they are not tied
    // to the tab's lifetime.
    services.RunShared = [](Engine::Routine routine) {
        return Commons::CoroutineHelper::RunCoroutine(std::move(routine));
    };
    if (auto player = ::ServiceLocator<Player::PlayerController>::Service()) {
        // The wallet is asked for on every call, so the gem count read after a purchase comes from
        // the player's current wallet.
        services.Wallet = [player]() -> std::shared_ptr<Player::IWallet> { return player->GetWallet(); };
    }
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        // The same count goes in both gem fields and the mode is Absolute: callers pass the new
        // total, not the difference. After spending 20 of 100 gems the argument is 80.
        services.UpdateGemsVisually = [events](int32_t gems) {
            events->Send(Core::Player::Wallets::UpdateGemsVisually{
                gems, gems, Core::Player::Wallets::UpdateVisuallyMode::Absolute});
        };
    }
    services.PostSound = [](const std::string& eventName) { Audio::AudioManagerPort::PostEvent(eventName); };
    services.ToReward = [](const GameServer::Common::Models::Rewards::Reward& reward) {
        return Rewards::RewardExtensions::ToNewReward(reward, RewardSource::BracketTournament);
    };
    auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    if (art) {
        services.CreateRewardContainer = [art](const Rewards::RewardPtr& reward,
                                               Engine::Transform* parent) -> Engine::GameObject* {
            const Rewards::RewardDisplayContext display(std::nullopt, false, false, "",
                                                        RewardSource::BracketTournament);
            Engine::GameObject* made = art->CreateContainerWithAmountLabel(
                reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArtSidewaysAndSideNumber, false, 0, "",
                display, "", std::nullopt, "");
            // Callers get null when no container could be made; a container without the
            // RewardContainer component is still placed, just without the title size.
            if (!made) return nullptr;
            if (auto* container = made->GetComponent<Rewards::Screens::RewardContainer>())
                container->SetTitleTextSize(28);
            // Parenting comes first because the position and scale that follow are relative to the
            // parent.
            made->Transform()->SetParent(parent, false);
            made->Transform()->SetLocalPosition(Engine::Vector3{0, 0, 0});
            made->Transform()->SetLocalScale(Engine::Vector3{1, 1, 1});
            return made;
        };
    }
    return services;
}

// Runs its body once; Show, the opening flow and both button handlers call it, so whichever comes
// first does the work. A service that was missing at that time is not looked up again.
void BracketTournamentDuelTab::ResolveServices() {
    if (m_resolved) return;
    m_resolved = true;
    Services located = Services::FromServiceLocator();
    // Values already set win over the located ones. With Text set beforehand and Wallet empty,
    // Text is kept and Wallet comes from the locator.
    auto fill = [](auto& mine, auto& theirs) {
        if (!mine) mine = std::move(theirs);
    };
    fill(m_services.Text, located.Text);
    fill(m_services.Number, located.Number);
    fill(m_services.Coordinator, located.Coordinator);
    fill(m_services.ConnectingPopups, located.ConnectingPopups);
    fill(m_services.ShowError, located.ShowError);
    fill(m_services.ShowSpendingConfirmation, located.ShowSpendingConfirmation);
    fill(m_services.OpenGemShop, located.OpenGemShop);
    fill(m_services.RunShared, located.RunShared);
    fill(m_services.Wallet, located.Wallet);
    fill(m_services.UpdateGemsVisually, located.UpdateGemsVisually);
    fill(m_services.PostSound, located.PostSound);
    fill(m_services.ToReward, located.ToReward);
    fill(m_services.CreateRewardContainer, located.CreateRewardContainer);
}

// Without a localization service the key itself is shown, which keeps the labels filled.
std::string BracketTournamentDuelTab::Text(const std::string& key) {
    return m_services.Text ? m_services.Text(key) : key;
}

// A score of 0 counts as not having played yet and gets its own text. Any other score is put into
// the high score text: 1200 goes in as the locale writes it, or as plain "1200" without a number
// service.
std::string BracketTournamentDuelTab::ScoreText(int32_t score) {
    if (score == 0) return Text("Brackets-No-Score");
    const std::string number = m_services.Number ? m_services.Number(score) : std::to_string(score);
    return Runtime::Format(Text("Clan-Event-Battle-Highscore"), number);
}

// ---- the tab's interface ----

void BracketTournamentDuelTab::Show(std::shared_ptr<BracketTournamentTabsContext> context) {
    // Checked before anything changes, so a failed Show leaves the tab as it was.
    if (!context || !context->viewModel) throw Runtime::ArgumentNullException("context");
    ResolveServices();
    // The objects are switched on before the build because the build may start the opening
    // routine, which does not start on an inactive tab.
    GameObject()->SetActive(true);
    SetDuelTabObjectActive(m_duelTabRoot.Get(), true);
    // A tab that is already built ignores the new context; it takes effect only after a Refresh.
    if (!m_initialized) TryToInit(std::move(context));
}

// Nothing is redrawn here. The old content and view model stay in use until the next Show rebuilds
// the tab.
void BracketTournamentDuelTab::Refresh() { m_initialized = false; }

// Switches off the tab's root but not the component's own object. The button is torn down only
// when the whole popup goes, since the same button is used again at the next Show.
void BracketTournamentDuelTab::Hide(bool isTearingDown) {
    SetDuelTabObjectActive(m_duelTabRoot.Get(), false);
    if (isTearingDown) {
        if (GUIPlayPayButton* button = m_playButton.Get()) button->TearDown();
    }
}

// Actions add up and are not removed after a run, so an action registered once is called at the
// end of each later flow too. An empty action is ignored.
void BracketTournamentDuelTab::SetTabStartUpEndedAction(std::function<void()> action) {
    if (action) m_flow->onTabStartUpEnded.push_back(std::move(action));
}

// ---- building ----

void BracketTournamentDuelTab::TryToInit(std::shared_ptr<BracketTournamentTabsContext> context) {
    m_context = std::move(context);
    m_viewModel = m_context->viewModel;
    // The content is built before m_initialized is set, so an exception on the way leaves the tab
    // unbuilt and the next Show tries again.
    SetNextRoundReward();
    SetAvatarElementsAndScore();
    SetLabels();
    m_initialized = true;
    m_openingFlowStarted = false;
    // The style is fixed here, before TriggerOpeningFlow marks the match updates as seen.
    // Determined afterwards, the checks for a new opponent and unseen updates could give a
    // different answer.
    m_openingStyle = DetermineOpeningFlow();
    // Holds the animator on the empty animation until the flow plays its own. With NoChange no
    // animation will follow, so the animator is left alone and the flow goes straight to idle.
    if (m_openingStyle != Style::NoChange) {
        if (Engine::Animator* animator = m_animator.Get()) animator->Play(EMPTY_ANIMATION_NAME);
    }
    // While the popup is still opening the flow is left to a later call of TriggerOpeningFlow.
    if (!m_context->isPopupOpening) TriggerOpeningFlow();
}

void BracketTournamentDuelTab::SetNextRoundReward() {
    Engine::GameObject* parent = m_rewardParent.Get();
    // A player who is out has no next round to win, so the later-prizes label takes the place of
    // the reward and its label.
    if (m_viewModel->IsPlayerOutOfTournament()) {
        SetDuelTabLabelShown(m_collectPrizesLaterLabel.Get(), true);
        SetDuelTabLabelShown(m_nextroundPrizeLabel.Get(), false);
        SetDuelTabObjectActive(parent, false);
        return;
    }
    SetDuelTabLabelShown(m_nextroundPrizeLabel.Get(), true);
    SetDuelTabObjectActive(parent, true);
    if (parent) {
        Engine::Transform* holder = parent->Transform();
        // Goes from the last child to the first, so the remaining indices stay right even if a
        // destroyed child leaves the list at once: with three children it takes 2, 1, 0.
        for (int32_t i = holder->ChildCount() - 1; i >= 0; --i)
            Engine::Object::Destroy(holder->GetChild(i)->GameObject());
        const std::optional<GameServer::Common::Models::Rewards::Reward>& model =
            m_viewModel->RewardForWinningCurrentRound;
        // The reward stays empty when the round has none or no converter is set; the label below
        // is still filled.
        Rewards::RewardPtr reward = model && m_services.ToReward ? m_services.ToReward(*model) : nullptr;
        if (reward && m_services.CreateRewardContainer) m_services.CreateRewardContainer(reward, holder);
    }
    if (Engine::Widgets::Label* label = m_nextroundPrizeLabel.Get()) {
        // The first element of the match tuple is the round number; without a match the label
        // shows round 0.
        const int32_t round = m_viewModel->LatestPlayerMatch ? std::get<0>(*m_viewModel->LatestPlayerMatch) : 0;
        label->SetText(Runtime::Format(Text("BracketTournament-RoundReward"), round));
    }
}

void BracketTournamentDuelTab::SetAvatarElementsAndScore() {
    const auto& latest = m_viewModel->LatestPlayerMatch;
    if (!latest) {
        // The avatars keep what they showed before, while the rest of the build continues.
        Engine::Debug::LogError(kNoMatch);
        return;
    }
    const BracketMatch& match = std::get<1>(*latest);
    const BracketMatchState state = std::get<2>(*latest);
    // Only side A is compared with the local id; anything else makes B the local side. The match
    // must therefore be one the local player takes part in, otherwise B's player appears as the
    // local one.
    const bool localIsA = match.PlayerA.first.PlayerId.value_or("") == m_viewModel->LocalPlayerId();
    const auto& local = localIsA ? match.PlayerA : match.PlayerB;
    const auto& opponent = localIsA ? match.PlayerB : match.PlayerA;
    auto set = [this](BracketTournamentAvatar* avatar,
                      const std::pair<BracketTournamentAvatar::PublicPlayer, int32_t>& side) {
        if (!avatar) return;
        // A rebuild starts from a plain face: the marks of an earlier result do not stay.
        avatar->ClearExtras();
        avatar->SetPlayer(side.first, ScoreText(side.second));
        avatar->SetupAvatarButton(m_context->interactionLayer);
        avatar->SetGlowEffectActivation(true);
        avatar->SetDizzyStarsAnimationActivation(false);
    };
    BracketTournamentAvatar* player = m_playerAvatar.Get();
    BracketTournamentAvatar* rival = m_opponentAvatar.Get();
    set(player, local);
    set(rival, opponent);
    // The effects must follow the calls above, which clear the extras and switch the dizzy stars
    // off. For a player who is out the final result decides, not the state of the latest match.
    if (m_viewModel->IsPlayerOutOfTournament()) {
        if (m_viewModel->IsPlayerTheTournamentWinner()) {
            SetWinningEffects(player);
            SetOutOfTournamentEffects(rival);
        } else {
            SetOutOfTournamentEffects(player);
            SetWinningEffects(rival);
        }
        return;
    }
    // The state is seen from the local player's side. A draw matches neither branch, so both
    // avatars stay without winner or loser marks.
    if (state == BracketMatchState::Lose) {
        SetWinningEffects(rival);
        SetLosingEffects(player);
    } else if (state == BracketMatchState::Win) {
        SetWinningEffects(player);
        SetLosingEffects(rival);
    }
}

void BracketTournamentDuelTab::SetLabels() {
    if (m_viewModel->IsPlayerOutOfTournament())
        SetDuelTabLabelShown(m_youreOutLabel.Get(), !m_viewModel->IsPlayerTheTournamentWinner());
    // The text depends on whether the reward has been claimed, which can change after the build;
    // TriggerOpeningFlow calls this method again for a player who is out.
    if (Engine::Widgets::Label* label = m_collectPrizesLaterLabel.Get()) {
        label->SetText(Text(m_viewModel->HasClaimedReward() ? "Bracket-Tournament-DuelTabClaimed"
                                                            : "Brackets-Tournament-DuelTabClaim"));
    }
}

BracketTournamentDuelTab::DuelTabOpeningStyle BracketTournamentDuelTab::DetermineOpeningFlow() const {
    // A new opponent comes first, even when the player is just back from a run. The remaining
    // styles need a return from a run, a player still in the tournament and a match.
    if (m_viewModel->HasNewOpponent()) return Style::IntroduceOpponent;
    if (!m_viewModel->IsReturningFromEventRun || m_viewModel->IsPlayerOutOfTournament()) return Style::NoChange;
    if (!m_viewModel->LatestPlayerMatch) return Style::NoChange;
    // A draw counts as not caught up. A win with unseen updates in this round gives ShowWinning;
    // the same win with all updates seen gives ShowStillWinning.
    switch (std::get<2>(*m_viewModel->LatestPlayerMatch)) {
        case BracketMatchState::Lose:
        case BracketMatchState::Draw:
            return Style::NotCaughtUp;
        case BracketMatchState::Win:
            return m_viewModel->HasPlayerUnseenMatchUpdatesForCurrentRound() ? Style::ShowWinning
                                                                             : Style::ShowStillWinning;
    }
    return Style::NoChange;
}

// ---- opening flow ----

void BracketTournamentDuelTab::TriggerOpeningFlow() {
    // Can be called before the first build, when there is no view model yet.
    if (!m_viewModel) return;
    m_viewModel->SetCurrentMatchUpdatesAsSeen();
    if (m_viewModel->IsPlayerOutOfTournament()) SetLabels();
    // One flow at a time and one per build. A rebuild during a running flow clears
    // m_openingFlowStarted, but its own flow has to wait for a trigger after the running one has
    // ended.
    if (m_flow->running || m_openingFlowStarted) return;
    m_openingFlowStarted = true;
    m_openingRoutine = StartCoroutine(StartOpeningFlow(m_openingStyle));
    // Not started (the tab is inactive): a later trigger tries again.
    if (!m_openingRoutine) m_openingFlowStarted = false;
}

Engine::Routine BracketTournamentDuelTab::StartOpeningFlow(DuelTabOpeningStyle style) {
    // Has to come before the guard, which copies the coordinator it will unlock at the end.
    ResolveServices();
    // Every exit, a stopped routine included, unlocks the UI and tells the popup.
    struct FlowGuard {
        // The guard holds its own references and never goes through the tab, since it may run
        // while the tab is being destroyed.
        std::shared_ptr<FlowState> flow;
        std::shared_ptr<UI::UICoordinator> coordinator;
        ~FlowGuard() {
            if (coordinator) coordinator->ResetInteractionFilter();
            // Cleared before the callbacks, so a callback already sees the flow as ended. The list
            // is copied because a callback may register another action, which would otherwise
            // invalidate the loop.
            flow->running = false;
            std::vector<std::function<void()>> callbacks = flow->onTabStartUpEnded;
            for (const std::function<void()>& callback : callbacks) callback();
        }
    } guard{m_flow, m_services.Coordinator};
    m_flow->running = true;
    if (guard.coordinator) guard.coordinator->LockInteraction();
    // The button stays hidden during the flow; SetButtonState below decides whether it comes back.
    if (GUIPlayPayButton* button = m_playButton.Get()) button->GameObject()->SetActive(false);
    auto message = std::make_shared<Message::MessageOverlayContext>();
    const std::string* animation = nullptr;
    bool showMessage = false;
    switch (style) {
        case Style::IntroduceOpponent:
            animation = &kNewOpponentAnimation;
            break;
        case Style::ShowLosing:
        case Style::NotCaughtUp:
            animation = &kRunDebriefAnimation;
            message->TopText = Text(kLosingTopText);
            message->DownText = Text(kLosingDownText);
            message->Effect = Message::EffectType::Losing;
            showMessage = true;
            break;
        case Style::ShowWinning:
            animation = &kRunDebriefAnimation;
            message->DisplayText = Text(kWinningText);
            message->Effect = Message::EffectType::Winning;
            showMessage = true;
            break;
        case Style::ShowStillWinning:
            animation = &kRunDebriefAnimation;
            message->DisplayText = Text(kStillWinningText);
            message->Effect = Message::EffectType::Winning;
            showMessage = true;
            break;
        case Style::NoChange:
            break;
        default:
            Engine::Debug::LogError(Runtime::Format(kUnhandledStyle, static_cast<int32_t>(style)));
            // The tab stays usable: the button comes back with the unlock.
            SetButtonState();
            co_return;
    }
    // The context is read after this wait, so the message goes to the overlay of the context in
    // use by then. The message is skipped if there is no overlay.
    if (animation) co_yield UI::AnimatorHelper::PlayAnimation(m_animator.Get(), *animation, true);
    GUIBracketTournamentOverlay* overlay = showMessage && m_context ? m_context->overlay.Get() : nullptr;
    if (overlay) co_yield overlay->Show(message);
    if (Engine::Animator* animator = m_animator.Get()) animator->Play(kIdleAnimation);
    SetButtonState();
}

// ---- button ----

void BracketTournamentDuelTab::SetButtonState() {
    GUIPlayPayButton* button = m_playButton.Get();
    if (!button || !m_viewModel) return;
    if (m_viewModel->IsPlayerOutOfTournament()) {
        button->GameObject()->SetActive(false);
        return;
    }
    button->GameObject()->SetActive(true);
    // The handlers outlive this call and are kept by the button, so they hold a reference that
    // tests false once the tab is gone and then return a finished operation.
    const Engine::Ref<BracketTournamentDuelTab> self(this);
    UI::ClickDelegate handler;
    if (m_viewModel->CanPlayRun()) {
        // Sounds whenever the button is put into play mode, so also after a ticket purchase.
        if (m_services.PostSound) m_services.PostSound("Misc/WhooshMid");
        button->ActivatePlayMode();
        handler = [self]() -> std::shared_ptr<UI::UIOperation> {
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return self.Get()->OnPlayPressed();
        };
    } else {
        // The last callback runs SetButtonState again, so the button moves to play mode once the
        // view model allows a run.
        button->InitAndActivatePaymentMode(
            m_viewModel->RetryRunCost(), m_services.Wallet ? m_services.Wallet() : nullptr, CurrencyType::Gems,
            m_viewModel->GetTimeLeftForNextFreeRun(), "Arena-Screen-Ticket-Missing-Message", "", [self] {
                if (self) self.Get()->SetButtonState();
            });
        handler = [self]() -> std::shared_ptr<UI::UIOperation> {
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return self.Get()->OnBuyPressed();
        };
    }
    if (UI::GUI::AnimatedButton* inner = button->PlayButton()) {
        inner->SetClickDelegate(m_context ? m_context->interactionLayer : nullptr, std::move(handler),
                                m_services.Coordinator);
    }
}

std::shared_ptr<UI::UIOperation> BracketTournamentDuelTab::OnBuyPressed() {
    ResolveServices();
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (!m_viewModel) {
        operation->MarkAsFinished();
        return operation;
    }
    const Engine::Ref<BracketTournamentDuelTab> self(this);
    auto purchase = [self, operation] {
        // If the routine does not start, its PressGuard never exists, so the operation has to be
        // finished here. Otherwise the guard finishes it.
        if (!self || !self.Get()->StartCoroutine(self.Get()->PayForParticipation(operation)))
            operation->MarkAsFinished();
    };
    if (m_services.ShowSpendingConfirmation) {
        // The purchase starts only from the confirmation's callback. The operation goes along so
        // that the confirmation can finish it when nothing is bought.
        m_services.ShowSpendingConfirmation(operation, m_viewModel->RetryRunCost(), std::move(purchase));
    } else {
        purchase();
    }
    return operation;
}

Engine::Routine BracketTournamentDuelTab::PayForParticipation(std::shared_ptr<UI::AsyncOperation> operation) {
    using Status = BracketTournamentPurchaseStatus;
    PressGuard guard(operation);
    // Holds the view model across the waits, so a rebuild that replaces m_viewModel does not take
    // it away from the pending request.
    std::shared_ptr<BracketTournamentEventViewModel> model = m_viewModel;
    guard.Open(m_services.ConnectingPopups);
    auto answer = std::make_shared<std::optional<BracketResult<Status>>>();
    Runtime::Task<void> payment = KeepAnswer(model->PayForRunTicketAsync(), answer);
    // A faulted task counts as completed too, so the wait ends on failure and the check further
    // down sorts it out.
    co_yield UntilDone(payment);
    std::shared_ptr<Engine::CustomYieldInstruction> closed = guard.Close();
    // Waits for the popup to close before an error, the shop or the run start puts something else
    // on screen.
    if (closed) co_yield closed;
    // KeepAnswer stores nothing when the request throws, so the answer is read only after both
    // checks.
    if (payment.IsFaulted() || !answer->has_value()) {
        Engine::Debug::LogError(kPaymentFailed);
        co_return;
    }
    const BracketResult<Status> result = **answer;
    // AlreadyOwned without an error means a ticket is there, so the run starts as after a purchase
    // but the gem display is left alone. AlreadyOwned with an error falls through to the error
    // message. CannotAfford opens the shop only when no error came with it.
    if (result.first == Status::Success || (result.first == Status::AlreadyOwned && !result.second)) {
        if (result.first == Status::Success && m_services.UpdateGemsVisually) {
            std::shared_ptr<Player::IWallet> wallet = m_services.Wallet ? m_services.Wallet() : nullptr;
            if (wallet) m_services.UpdateGemsVisually(wallet->GetGems());
        }
        SetButtonState();
        co_yield Engine::WaitForSeconds(kPlayDelaySeconds);
        // Starts the run as if play had been pressed; StartRun then works with an operation and
        // popup of its own.
        OnPlayPressed();
    } else if (result.second) {
        co_yield ShowServerError(*result.second);
    } else if (result.first == Status::CannotAfford) {
        if (m_services.OpenGemShop && m_services.RunShared)
            m_services.RunShared(OpenGemShopRoutine(m_services.OpenGemShop));
    }
}

// The returned operation is already finished, so the caller does not wait for the run to start;
// StartRun reports through its popup and the error message.
std::shared_ptr<UI::UIOperation> BracketTournamentDuelTab::OnPlayPressed() {
    ResolveServices();
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (m_viewModel) StartCoroutine(StartRun(operation));
    operation->MarkAsFinished();
    return operation;
}

Engine::Routine BracketTournamentDuelTab::StartRun(std::shared_ptr<UI::AsyncOperation> operation) {
    PressGuard guard(std::move(operation));
    std::shared_ptr<BracketTournamentEventViewModel> model = m_viewModel;
    guard.Open(m_services.ConnectingPopups);
    auto answer = std::make_shared<std::optional<BracketResult<bool>>>();
    Runtime::Task<void> start = KeepAnswer(model->StartRunAsync(), answer);
    co_yield UntilDone(start);
    std::shared_ptr<Engine::CustomYieldInstruction> closed = guard.Close();
    if (closed) co_yield closed;
    if (start.IsFaulted() || !answer->has_value()) {
        Engine::Debug::LogError(kRunFailed);
        co_return;
    }
    const BracketResult<bool> result = **answer;
    // A successful start needs nothing more here. A refused one shows a message only when the
    // server sent an error with it.
    if (!result.first && result.second) co_yield ShowServerError(*result.second);
}

Engine::Routine BracketTournamentDuelTab::ShowServerError(Online::DetailedErrorResponse error) {
    // Without an error handler the routine ends at once and the waiting routine goes on.
    if (!m_services.ShowError) co_return;
    Runtime::Task<void> shown;
    try {
        // The try covers the call alone; the wait for the message to be dealt with follows outside
        // it.
        shown = m_services.ShowError(error);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(kErrorPopupFailed + failure.what());
        co_return;
    }
    co_yield UntilDone(shown);
}

// ---- avatar effects ----

void BracketTournamentDuelTab::SetWinningEffects(BracketTournamentAvatar* avatar) {
    if (!avatar) return;
    avatar->SetShineActivation(true);
    avatar->ActivateGlimmers();
}

// For a decided tournament: the stars plus the defeated look. SetLosingEffects uses the stars
// alone, because there the player is still in the tournament.
void BracketTournamentDuelTab::SetOutOfTournamentEffects(BracketTournamentAvatar* avatar) {
    if (!avatar) return;
    avatar->SetDizzyStarsAnimationActivation(true);
    avatar->SetAsDefeated();
}

void BracketTournamentDuelTab::SetLosingEffects(BracketTournamentAvatar* avatar) {
    if (avatar) avatar->SetDizzyStarsAnimationActivation(true);
}

void RegisterBracketDuelTabSceneComponents() {
    // The string is the key the component is registered under, independent of the class name, so
    // renaming the class does not change it.
    Engine::ComponentRegistry::Register<BracketTournamentDuelTab>("BracketTournamentDuelTab");
}

}  // namespace Brask::Tezra::Competitive::Bracket
