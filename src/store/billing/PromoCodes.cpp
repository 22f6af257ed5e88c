/*
 * Turns a typed promo code into a server claim, its rewards and an answer to the player.
 * SubmitCode starts the coroutine Submit and returns an operation that Submit finishes later.
 * Submit tests for offline, has the controller claim the code through the API service, reports the
 * outcome to analytics and then either gives the rewards and syncs or lets the advisor speak. A
 * wait may outlast the presenter, so Submit shares a flag with it that the destructor sets to
 * false.
 */
#include "store/billing/PromoCodes.h"

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardExtensions.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/ports/player/RestUrls.h"
#include "store/billing/PurchaseFlow.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::PromoCodes {

namespace Products = GameServer::Common::Models::Products;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

PromoCodeClaimState StateOf(Products::PromoCodeClaimStatus status) {
    switch (status) {
        case Products::PromoCodeClaimStatus::Claimed:
            return PromoCodeClaimState::Claimed;
        case Products::PromoCodeClaimStatus::CannotClaim:
            return PromoCodeClaimState::AlreadyClaimed;
        case Products::PromoCodeClaimStatus::CodeExpired:
            return PromoCodeClaimState::CodeExpired;
        case Products::PromoCodeClaimStatus::InvalidCode:
            return PromoCodeClaimState::InvalidCode;
    }
    // Reached by a number that matches no enumerator, such as a status added on the server later.
    return PromoCodeClaimState::Error;
}

// Hands on the HTTP service's own task; whether the answer counts as a success is judged in
// ClaimPromoCode.
Runtime::Task<Online::HttpResponse<PromoCodeClaimResponse>> PromoCodeApiService::ClaimCode(std::string code) {
    return _httpServiceV2->Get<PromoCodeClaimResponse>(
        _urlConfig->CreateGameUrl({_routePrefix(), "claim", Online::RestPart(code)}),
        Online::HttpRequestHandleFlags::Default);
}

PromoCodeController::PromoCodeController(std::shared_ptr<IPromoCodeApiService> apiService,
                                         std::shared_ptr<Rewards::IRewardFactory> rewardFactory)
    : m_apiService(std::move(apiService)), m_rewardFactory(std::move(rewardFactory)) {
    if (!m_apiService) throw Runtime::ArgumentNullException("apiService");
    if (!m_rewardFactory) throw Runtime::ArgumentNullException("rewardFactory");
}

Runtime::Task<PromoCodeClaimResult> PromoCodeController::ClaimPromoCode(std::string code) {
    Online::HttpResponse<PromoCodeClaimResponse> response = co_await m_apiService->ClaimCode(std::move(code));
    PromoCodeClaimResult result;
    // A fresh result already has the state Error and no rewards, so it can be returned as it is.
    if (!response.IsSuccessful()) co_return result;
    result.State = StateOf(response.Response.Status);
    // A claimed answer without a code or a reward list still returns Claimed, with an empty list,
    // and the presenter then closes the popup as for any claim.
    if (result.State != PromoCodeClaimState::Claimed || !response.Response.ClaimedCode ||
        !response.Response.ClaimedCode->Rewards) {
        co_return result;
    }
    for (const auto& serverReward : *response.Response.ClaimedCode->Rewards) {
        std::optional<Rewards::RewardData> data =
            Rewards::RewardExtensions::ToRewardData(serverReward, Events::ExcludeEventConfiguration{});
        // A reward that cannot be converted or created is left out without failing the claim: of
        // three server rewards with one unknown, two are returned.
        if (!data) continue;
        Rewards::RewardPtr reward = m_rewardFactory->CreateReward(*data, RewardSource::PromoCode);
        if (!reward) continue;
        if (auto* costume = dynamic_cast<Rewards::ICostumeReward*>(reward.get())) {
            // The assignment releases the costume reward, so the costume pointer must not be used
            // after it.
            if (Rewards::RewardPtr replacement = costume->ReplacementReward()) reward = std::move(replacement);
        }
        result.Rewards.push_back(std::move(reward));
    }
    co_return result;
}

PromoCodeAnalyticsService::PromoCodeAnalyticsService(std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_eventManager(std::move(eventManager)) {
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
}

void PromoCodeAnalyticsService::SendPopupShownAnalytics() {
    m_eventManager->Send(Tezra::UI::PopupShownEvent(PopupId, "success", Origin));
}

// The code becomes part of the popup id and the state's name the result: a claimed "ABC" is sent
// as "PromoCode_ABC" with "Claimed".
void PromoCodeAnalyticsService::SendPromoCodeClaimAnalytics(const std::string& codeName, PromoCodeClaimState state) {
    m_eventManager->Send(Tezra::UI::PopupClosedEvent(std::string(PopupId) + "_" + codeName,
                                                     std::string(Runtime::EnumToString(state)), "", Origin));
}

void PromoCodeAnalyticsService::SendPopupClosedAnalytics() {
    m_eventManager->Send(Tezra::UI::PopupClosedEvent(PopupId, "Discarded", "", Origin));
}

PromoCodePopupPresenter::PromoCodePopupPresenter(Services services, std::shared_ptr<IPromoCodePopupView> view)
    : m_services(std::move(services)), m_view(std::move(view)) {
    if (!m_services.Controller) throw Runtime::ArgumentNullException("controller");
    if (!m_services.Screens) throw Runtime::ArgumentNullException("screens");
    if (!m_services.Advisor) throw Runtime::ArgumentNullException("advisoryBirdPresenter");
    if (!m_services.RewardSystem) throw Runtime::ArgumentNullException("rewardSystem");
    if (!m_services.Analytics) throw Runtime::ArgumentNullException("analytics");
    if (!m_services.CloudSync) throw Runtime::ArgumentNullException("cloudSync");
    if (!m_view) throw Runtime::ArgumentNullException("view");
    // Last, after all the checks, so a constructor that throws never leaves the view pointing at a
    // presenter that was not made.
    m_view->SetPresenter(this);
}

// Marks the presenter as gone for a Submit still waiting, then takes the raw pointer back from the
// view.
PromoCodePopupPresenter::~PromoCodePopupPresenter() {
    *m_alive = false;
    m_view->SetPresenter(nullptr);
}

Runtime::Task<bool> PromoCodePopupPresenter::Show() {
    m_services.Analytics->SendPopupShownAnalytics();
    return m_view->Show();
}

void PromoCodePopupPresenter::ViewClosed() { m_services.Analytics->SendPopupClosedAnalytics(); }

void PromoCodePopupPresenter::Say(const char* key) {
    m_services.Advisor->Show(key, AdvisorSeconds, StartScreen::AdvisorSide::Right, Character, std::nullopt);
}

// No one awaits the coroutine, so the shared operation is the caller's only sign of its end.
// Submit therefore has to finish it on each way out, or the popup would stay blocked.
std::shared_ptr<Tezra::UI::AsyncOperation> PromoCodePopupPresenter::SubmitCode(std::string code) {
    auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
    Runtime::Forget(Submit(std::move(code), operation));
    return operation;
}

Runtime::Task<void> PromoCodePopupPresenter::Submit(std::string code,
                                                    std::shared_ptr<Tezra::UI::AsyncOperation> operation) {
    // This share of the flag lives in the coroutine's frame and can be read after the presenter is
    // destroyed, when its members cannot.
    std::shared_ptr<bool> alive = m_alive;
    // These three carry the outcome past the try block: close is set once the server has granted
    // the claim, connecting while a claim is under way behind the connecting popup, failed when
    // something threw.
    bool close = false;
    bool connecting = false;
    bool failed = false;
    try {
        const bool blocked = co_await m_services.Screens->TryBlockOffline();
        if (!*alive) {
            operation->MarkAsFinished();
            co_return;
        }
        // Offline: no code is sent and the advisor says nothing; the button returns so the player
        // can try again.
        if (blocked) {
            m_view->ToggleSubmitButton(true);
            operation->MarkAsFinished();
            co_return;
        }
        m_view->ToggleSubmitButton(false);
        // An empty code is answered here without a request and leaves the popup open.
        if (code.empty()) {
            Say(InvalidKey);
        } else {
            m_services.Screens->ShowConnectingPopup();
            connecting = true;
            PromoCodeClaimResult result = co_await m_services.Controller->ClaimPromoCode(code);
            if (!*alive) {
                operation->MarkAsFinished();
                co_return;
            }
            // Sent for refusals and errors the controller returns as well, but not when the claim
            // throws. The controller was given a copy, so the code is still whole here.
            m_services.Analytics->SendPromoCodeClaimAnalytics(code, result.State);
            // Cleared before the wait, so a close that throws is not tried a second time below.
            connecting = false;
            co_await m_services.Screens->CloseConnectingPopup();
            if (!*alive) {
                operation->MarkAsFinished();
                co_return;
            }
            switch (result.State) {
                case PromoCodeClaimState::Claimed: {
                    // Set before the rewards are given, so an error from here on still closes the
                    // popup and does not invite the player to repeat a code already used up.
                    close = true;
                    co_await m_services.RewardSystem->GiveRewardsAsync(
                        std::move(result.Rewards), RewardSource::PromoCode, Rewards::RewardCallbackData{}, -1, nullptr,
                        true);
                    // Follows the rewards, so the sync starts only after they have been handed
                    // out.
                    co_await m_services.CloudSync();
                    break;
                }
                case PromoCodeClaimState::Error:
                    Say(ErrorKey);
                    break;
                case PromoCodeClaimState::AlreadyClaimed:
                    Say(ClaimedKey);
                    break;
                case PromoCodeClaimState::CodeExpired:
                    Say(ExpiredKey);
                    break;
                case PromoCodeClaimState::InvalidCode:
                    Say(InvalidKey);
                    break;
            }
        }
    } catch (...) {
        if (m_services.Logger) m_services.Logger->LogException(std::current_exception());
        // A handler cannot contain co_await, so it only records the failure and the waiting
        // cleanup follows outside it.
        failed = true;
    }
    if (!*alive) {
        operation->MarkAsFinished();
        co_return;
    }
    if (failed) {
        // A claim that broke off: the popup is left usable and the player told. A claim that had
        // been granted keeps its rewards registered; the popup closes as for any claim.
        if (connecting) {
            // An error while closing is logged and goes no further, so the operation is still
            // finished.
            try {
                co_await m_services.Screens->CloseConnectingPopup();
            } catch (...) {
                if (m_services.Logger) m_services.Logger->LogException(std::current_exception());
            }
        }
        if (!*alive) {
            operation->MarkAsFinished();
            co_return;
        }
        // If the request throws, close is false and the error is told; if the cloud sync throws,
        // close is true and the popup closes without a message.
        if (!close) Say(ErrorKey);
    }
    // Finished before the popup closes or the button returns, which ends the block on the popup's
    // interaction layer first.
    operation->MarkAsFinished();
    if (close) {
        m_view->CloseAfterClaim();
    } else {
        m_view->ToggleSubmitButton(true);
    }
}

}  // namespace Brask::Tezra::PromoCodes
