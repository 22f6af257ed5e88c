/*
 * Runs the clan climb popup as a view and a presenter that talk through callbacks. The factory has
 * the popup stack create the view, finds the time label and leaderboard inside it and hands them
 * to a presenter, whose InitializeAsync must then be called to bind and show everything. Clicks
 * travel from the view's buttons through the callbacks to the presenter, which asks the provider
 * what is allowed, starts a claim and writes the new state back to the view. The view owns the
 * presenter through OnViewDestroyed, and the presenter's null view pointer marks the end of that
 * link, so code that resumes after an await tests it first.
 */
#include "events/core/clan_climb/ClanClimbEventPopup.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PlayTween.h"
#include "events/core/clan_climb/ClanClimbClaimHandler.h"
#include "events/core/clan_climb/ClanClimbLeaderboard.h"
#include "events/core/clan_climb/ClanClimbProvider.h"
#include "runtime/Exception.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup {

namespace {

constexpr const char* ClanClimbEventPopupLogTag = "[ClanClimbEventPopup] ";

// Runs a claim without waiting; a failure is logged with what was being claimed.
void ClanClimbEventPopupRun(Runtime::Task<void> task, std::string what) {
    Utility::Async::AsyncHelper::Forget(std::move(task), {}, [what](std::exception_ptr error) {
        std::string message = "unknown error";
        try {
            // An exception_ptr gives its text only once rethrown. An exception not derived from
            // std::exception keeps the default message, so it is logged as well.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
        Engine::Debug::LogError(std::string(ClanClimbEventPopupLogTag) + what + " failed: " + message);
    });
}

}  // namespace

// Has to run before ShowAsync, which throws without a popup, and before SetMilestones, which would
// otherwise pass on a null layer. The popup is held as a plain pointer until OnDestroy.
void ClanClimbEventPopupView::Initialize(Brask::Tezra::UI::IPopupView& popupView) {
    m_popupView = &popupView;
    auto layer = popupView.GetInteractionLayer();
    auto coordinator = popupView.GetUICoordinator();
    // The click delegates capture this reference and test it, so a click delivered after the view
    // has gone ends as a completed task or a finished operation.
    Engine::Ref<ClanClimbEventPopupView> self(this);
    if (closeButton) {
        closeButton->SetClickAsyncDelegate(
            layer,
            [self]() -> Runtime::Task<void> {
                if (!self) return Runtime::CompletedTask();
                return self->OnCloseClickedAsync();
            },
            coordinator);
    }
    if (infoButton) {
        infoButton->SetClickDelegate(
            layer,
            [self]() -> std::shared_ptr<Brask::Tezra::UI::UIOperation> {
                if (!self) return std::make_shared<Brask::Tezra::UI::FinishedOperation>();
                return self->OnInfoClick();
            },
            coordinator);
    }
    if (claimPlacementRewardsButton) {
        claimPlacementRewardsButton->SetClickDelegate(
            layer,
            [self]() -> std::shared_ptr<Brask::Tezra::UI::UIOperation> {
                if (!self) return std::make_shared<Brask::Tezra::UI::FinishedOperation>();
                return self->OnClaimPlacementRewardsClick();
            },
            coordinator);
    }
}

Runtime::Task<void> ClanClimbEventPopupView::ShowAsync() {
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("The clan climb popup view has no popup");
    auto shown = m_popupView->ShowAsync();
    co_await shown;
}

void ClanClimbEventPopupView::SetMilestones(const std::vector<MilestoneInfo>& milestones) {
    if (!milestoneWidget) return;
    // The widget is given the callback as it stands at this moment, so the presenter has to set
    // OnClaimMilestoneClicked before it calls SetMilestones.
    milestoneWidget->Initialize(m_popupView ? m_popupView->GetInteractionLayer() : nullptr, OnClaimMilestoneClicked);
    milestoneWidget->SetMilestones(milestones);
}

void ClanClimbEventPopupView::SetFloorsClimbed(int32_t floorsClimbed) {
    if (milestoneWidget) milestoneWidget->SetFloorsClimbed(floorsClimbed);
}

void ClanClimbEventPopupView::SetMilestoneState(int32_t index, MilestoneState state) {
    if (milestoneWidget) milestoneWidget->SetMilestoneState(index, state);
}

void ClanClimbEventPopupView::SetClaimPlacementRewardsButton(bool isActive) {
    if (claimPlacementRewardsButton) claimPlacementRewardsButton->GameObject()->SetActive(isActive);
}

// Only asks the popup to go back. The presenter is not told here; it is disposed from OnDestroy,
// whichever way the view goes.
Runtime::Task<void> ClanClimbEventPopupView::OnCloseClickedAsync() {
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

std::shared_ptr<Brask::Tezra::UI::UIOperation> ClanClimbEventPopupView::OnInfoClick() {
    // Calling a copy keeps the function alive even if the handler clears or replaces OnInfoClicked
    // while it runs. The finished operation means that the click does not wait for the work the
    // handler started.
    auto handler = OnInfoClicked;
    if (handler) handler();
    return std::make_shared<Brask::Tezra::UI::FinishedOperation>();
}

std::shared_ptr<Brask::Tezra::UI::UIOperation> ClanClimbEventPopupView::OnClaimPlacementRewardsClick() {
    if (claimPlacementRewardsButton) {
        // The tween is optional and is started before the handler, so the button reacts even when
        // the claim is then refused.
        if (auto* tween = claimPlacementRewardsButton->GetComponent<Engine::PlayTween>()) tween->Play(true);
    }
    auto handler = OnClaimPlacementRewardsClicked;
    if (handler) handler();
    return std::make_shared<Brask::Tezra::UI::FinishedOperation>();
}

void ClanClimbEventPopupView::OnDestroy() {
    // Clicks are unbound before the presenter is told, so none can reach callbacks that are being
    // cleared.
    for (auto& button : {claimPlacementRewardsButton, closeButton, infoButton}) {
        if (button) button->ClearClickDelegates();
    }
    // The presenter clears the callbacks, this one among them: call a copy.
    auto destroyed = OnViewDestroyed;
    // The copy also holds the presenter, because the callback captures it strongly. Without it,
    // Dispose could release the last reference to the presenter while still running in it.
    if (destroyed) destroyed();
    m_popupView = nullptr;
}

// The time label, the leaderboard and the info opener may be empty, as each use of them is
// guarded. The provider and the claim handler are required.
ClanClimbEventPopupPresenter::ClanClimbEventPopupPresenter(
    std::shared_ptr<ClanClimbProvider> provider, IClanClimbEventPopupView* view,
    std::shared_ptr<Brask::Tezra::UI::Components::ITimeLabelPresenter> timeLabel,
    std::shared_ptr<Leaderboard::ClanClimbLeaderboardPresenter> leaderboard,
    std::shared_ptr<ClanClimbClaimHandler> claimHandler, ClanClimbInfoOpener launchInfo)
    : m_provider(std::move(provider)),
      m_view(view),
      m_timeLabel(std::move(timeLabel)),
      m_leaderboard(std::move(leaderboard)),
      m_claimHandler(std::move(claimHandler)),
      m_launchInfo(std::move(launchInfo)) {}

// The order matters: the destroy callback comes first because the view may go during the fetch,
// the progress is fetched before the milestones are computed from it, and the popup is shown last,
// already filled.
Runtime::Task<void> ClanClimbEventPopupPresenter::InitializeAsync() {
    // Holds the presenter across the awaits, even if the caller drops its own reference. It also
    // requires that a shared_ptr already owns the object.
    auto self = shared_from_this();
    if (m_view == nullptr) throw Runtime::InvalidOperationException("The clan climb popup has no view");
    // The view keeps its presenter through this callback until it goes.
    m_view->OnViewDestroyed = [self] { self->Dispose(); };
    if (!m_provider->HasProgress()) {
        try {
            auto fetch = m_provider->FetchAsync();
            co_await fetch;
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string(ClanClimbEventPopupLogTag) +
                                    "No progress could be fetched; showing the empty state: " + e.what());
        }
        // Dispose may have run during the fetch. It clears m_view, and there is then nothing left
        // to bind or show.
        if (m_view == nullptr) co_return;
    }
    // The click callbacks hold the presenter weakly, which leaves OnViewDestroyed as the only
    // callback that owns it.
    std::weak_ptr<ClanClimbEventPopupPresenter> weak = self;
    m_view->OnInfoClicked = [weak] {
        if (auto presenter = weak.lock()) presenter->InfoClicked();
    };
    if (m_leaderboard) m_leaderboard->Initialize();
    InitializeMilestones();
    InitializePlacementRewards();
    // Not awaited, because the countdown lasts until the event ends and would hold back the
    // showing of the popup.
    ClanClimbEventPopupRun(HandleTimerAsync(), "The countdown");
    auto shown = m_view->ShowAsync();
    co_await shown;
}

// Counts down in two phases and refreshes the claim button after each. With a grace period from
// 18:00 to 20:00, the first wait ends at 18:00, when claiming may become possible, and the second
// at 20:00, when it may stop. The end date is read only when the second phase starts. Without a
// time label there is no countdown, and time alone never refreshes the button.
Runtime::Task<void> ClanClimbEventPopupPresenter::HandleTimerAsync() {
    auto self = shared_from_this();
    if (!m_timeLabel) co_return;
    try {
        auto untilGrace = m_timeLabel->RunUntilExpiredAsync(EVENT_ENDS_IN_KEY, m_provider->GetGracePeriodBeginDate());
        co_await untilGrace;
        SetPlacementRewardsButton();
        auto untilEnd =
            m_timeLabel->RunUntilExpiredAsync(GRACE_PERIOD_ENDS_IN_KEY, m_provider->GetEventEndDate(), EVENT_ENDED_KEY);
        co_await untilEnd;
        SetPlacementRewardsButton();
    } catch (const Runtime::OperationCanceledException&) {
        // The countdown stopped with its view.
    }
}

void ClanClimbEventPopupPresenter::InitializeMilestones() {
    std::weak_ptr<ClanClimbEventPopupPresenter> weak = weak_from_this();
    m_view->OnClaimMilestoneClicked = [weak](int32_t index) {
        if (auto presenter = weak.lock()) {
            ClanClimbEventPopupRun(presenter->ClaimMilestoneAsync(index),
                                   "The claim of milestone " + std::to_string(index));
        }
    };
    m_view->SetMilestones(GetMilestoneStates());
    m_view->SetFloorsClimbed(m_provider->GetTotalFloorsClimbed());
}

// Builds one entry per milestone, in list order, so that an entry's position is the index used for
// claims. With 30 floors, thresholds 10, 20, 30 and 40, a minimum claimable index of 1 and
// milestone 2 recorded as claimed, the states are Claimed, Claimable, Claimed and Available. If
// the player has not scored, the second is Available instead. A missing list gives no entries.
std::vector<MilestoneInfo> ClanClimbEventPopupPresenter::GetMilestoneStates() const {
    const int32_t floors = m_provider->GetTotalFloorsClimbed();
    const bool scored = m_provider->HasPlayerScored();
    const int32_t claimedBelow = m_provider->GetClaimableMilestoneMinIndex();
    std::vector<MilestoneInfo> states;
    auto milestones = m_provider->GetMilestoneRewards();
    if (!milestones) return states;
    int32_t index = 0;
    for (const auto& milestone : *milestones) {
        MilestoneState state = MilestoneState::Available;
        // Reaching the threshold exactly is enough. Below it a milestone stays Available, whatever
        // the claim records say.
        if (floors >= milestone.Threshold) {
            // A milestone counts as claimed for either of two reasons: it lies below the lowest
            // claimable index, or its own claim is recorded.
            if (index < claimedBelow || m_provider->HasClaimedMilestone(index)) {
                state = MilestoneState::Claimed;
            } else if (scored) {
                state = MilestoneState::Claimable;
            }
        }
        states.emplace_back(milestone, state);
        ++index;
    }
    return states;
}

void ClanClimbEventPopupPresenter::InitializePlacementRewards() {
    std::weak_ptr<ClanClimbEventPopupPresenter> weak = weak_from_this();
    m_view->OnClaimPlacementRewardsClicked = [weak] {
        if (auto presenter = weak.lock()) {
            ClanClimbEventPopupRun(presenter->ClaimPlacementRewardsAsync(), "The placement reward claim");
        }
    };
    SetPlacementRewardsButton();
}

// Takes the state from the provider each time instead of tracking it, so it can follow any change.
// After Dispose it does nothing.
void ClanClimbEventPopupPresenter::SetPlacementRewardsButton() {
    if (m_view == nullptr) return;
    m_view->SetClaimPlacementRewardsButton(m_provider->CanClaimPlacementRewards());
}

Runtime::Task<void> ClanClimbEventPopupPresenter::ClaimPlacementRewardsAsync() {
    auto self = shared_from_this();
    // Asked again at the click, since the button shows the state of its last refresh and the grace
    // period may have ended since. A refusal also corrects the button.
    if (!m_provider->CanClaimPlacementRewards()) {
        Engine::Debug::LogWarning(std::string(ClanClimbEventPopupLogTag) +
                                  "The placement rewards cannot be claimed now");
        SetPlacementRewardsButton();
        co_return;
    }
    // Allowed only for a place with a placement reward.
    const int32_t place = m_provider->GetPlayerLeaderboardIndex();
    auto placements = m_provider->GetPlacementRewards();
    // Place 0 takes the first reward. A place beyond the list makes at throw, and so does -1,
    // which the cast turns into a huge index; the button's callback logs that failure.
    auto claim = m_claimHandler->ClaimPlacementRewardsAsync(placements->at(static_cast<size_t>(place)));
    (void)co_await claim;
    // The claim's result is ignored, because the provider is asked afresh whether another claim is
    // possible.
    SetPlacementRewardsButton();
}

Runtime::Task<void> ClanClimbEventPopupPresenter::ClaimMilestoneAsync(int32_t milestoneIndex) {
    auto self = shared_from_this();
    // The local pointer keeps the list alive during the claim, which is given the list itself and
    // not the pointer.
    auto milestones = m_provider->GetMilestoneRewards();
    if (!milestones) throw Runtime::InvalidOperationException("The clan climb has no milestones");
    auto claim = m_claimHandler->ClaimMilestoneAsync(*milestones, milestoneIndex);
    // The view may go while the claim is under way, so m_view is tested after this await and not
    // before it.
    const bool claimed = co_await claim;
    // A refused claim (claimed, or being claimed) changes nothing here.
    if (claimed && m_view != nullptr) m_view->SetMilestoneState(milestoneIndex, MilestoneState::Claimed);
}

void ClanClimbEventPopupPresenter::InfoClicked() {
    if (!m_launchInfo) return;
    ClanClimbEventPopupRun(m_launchInfo(), "The info popup");
}

// Detaches the presenter from its view; a second call returns at once. The pointer is cleared
// before the countdown is stopped, so whatever resumes because of the stop already finds no view.
void ClanClimbEventPopupPresenter::Dispose() {
    if (m_view == nullptr) return;
    IClanClimbEventPopupView* view = m_view;
    m_view = nullptr;
    // The countdown keeps this presenter while it runs: it ends with the view.
    if (m_timeLabel) m_timeLabel->StopUpdate();
    view->OnClaimPlacementRewardsClicked = nullptr;
    view->OnInfoClicked = nullptr;
    view->OnClaimMilestoneClicked = nullptr;
    // Comes last because it drops the strong reference taken in InitializeAsync, and no member is
    // used after it.
    view->OnViewDestroyed = nullptr;
}

ClanClimbEventPopupFactory::ClanClimbEventPopupFactory(
    std::shared_ptr<Brask::Tezra::UI::IPopupStack> popupStack, std::shared_ptr<ClanClimbProvider> provider,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Leaderboard::ClanClimbLeaderboardFactory> leaderboardFactory,
    std::shared_ptr<ClanClimbClaimHandler> claimHandler, ClanClimbInfoOpener launchInfo)
    : m_popupStack(std::move(popupStack)),
      m_provider(std::move(provider)),
      m_serverTime(std::move(serverTime)),
      m_leaderboardFactory(std::move(leaderboardFactory)),
      m_claimHandler(std::move(claimHandler)),
      m_launchInfo(std::move(launchInfo)) {}

// The view has to exist first, since the label and the leaderboard are looked up among its
// children. A popup lacking either is logged and still opened without that part. The services are
// copied into each presenter, so the factory can be used again.
std::shared_ptr<ClanClimbEventPopupPresenter> ClanClimbEventPopupFactory::Create() {
    if (!m_popupStack) throw Runtime::InvalidOperationException("The clan climb popup needs a popup stack");
    auto* view = m_popupStack->CreateAndInit<ClanClimbEventPopupView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The clan climb popup could not be created");
    std::shared_ptr<Brask::Tezra::UI::Components::ITimeLabelPresenter> timeLabel;
    if (auto* label = view->GetComponentInChildren<Brask::Tezra::UI::Components::TimeLabelView>(true)) {
        timeLabel = std::make_shared<Brask::Tezra::UI::Components::TimeLabelPresenter>(
            std::make_shared<Frameworks::Localization::LocalizationAdapter>(), m_serverTime, *label);
    } else {
        Engine::Debug::LogError(std::string(ClanClimbEventPopupLogTag) + "The popup has no time label");
    }
    std::shared_ptr<Leaderboard::ClanClimbLeaderboardPresenter> leaderboard;
    if (auto* list = view->GetComponentInChildren<Leaderboard::ClanClimbLeaderboardView>(true)) {
        leaderboard = m_leaderboardFactory->Create(list);
    } else {
        Engine::Debug::LogError(std::string(ClanClimbEventPopupLogTag) + "The popup has no leaderboard");
    }
    return std::make_shared<ClanClimbEventPopupPresenter>(m_provider, view, std::move(timeLabel),
                                                          std::move(leaderboard), m_claimHandler, m_launchInfo);
}

void RegisterClanClimbEventPopupSceneComponents() {
    Engine::ComponentRegistry::Register<ClanClimbEventPopupView>("Events.ClanClimbEventPopupView");
    (void)Brask::Tezra::UI::TypeRef::Of<ClanClimbEventPopupView>();
}

}  // namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup
