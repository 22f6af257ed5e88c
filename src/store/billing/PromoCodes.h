#pragma once
// Promo codes: the player types a code into a popup, the game server checks it and answers the
// rewards it carries; a claimed code's rewards are handed out, the document synced to the cloud
// and the popup closed, every other outcome is told by the advisor while the popup stays open.
//
// The code goes to the server as one escaped path segment ("game/1/promocodes/claim/<code>"), so
// it cannot add segments or a query. A submission ends the same way on every path, also when the
// claim raises an error: the connecting popup closed, the operation finished and the submit
// button back unless the popup closes.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "rewards/core/IReward.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/rest/HttpService.h"
#include "server/model/products/InAppProduct.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}
namespace Brask::Tezra::Payment {
class IPurchaseFlowScreens;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::PromoCodes {

using PromoCodeClaimResponse = GameServer::Common::Models::Products::PromoCodeClaimResponse;

enum class PromoCodeClaimState : int32_t {
    Claimed = 0,
    Error = 1,
    AlreadyClaimed = 2,
    CodeExpired = 3,
    InvalidCode = 4
};
TEZRA_ENUM(PromoCodeClaimState, Claimed, Error, AlreadyClaimed, CodeExpired, InvalidCode)

struct PromoCodeClaimResult {
    PromoCodeClaimState State = PromoCodeClaimState::Error;
    // None unless the state is Claimed.
    Rewards::RewardList Rewards;
};

// The server's status as a claim state; a value outside the known ones is Error.
PromoCodeClaimState StateOf(GameServer::Common::Models::Products::PromoCodeClaimStatus status);

class IPromoCodeApiService {
public:
    virtual ~IPromoCodeApiService() = default;
    virtual Runtime::Task<Online::HttpResponse<PromoCodeClaimResponse>> ClaimCode(std::string code) = 0;
};

class PromoCodeApiService final : public Online::OnlineService, public IPromoCodeApiService {
public:
    using Interfaces = std::tuple<IPromoCodeApiService>;
    using OnlineService::OnlineService;

    std::string _routePrefix() const override { return "1/promocodes"; }
    // GET "game/1/promocodes/claim/<code>", the code escaped as one segment.
    Runtime::Task<Online::HttpResponse<PromoCodeClaimResponse>> ClaimCode(std::string code) override;
};

class IPromoCodeController {
public:
    virtual ~IPromoCodeController() = default;
    virtual Runtime::Task<PromoCodeClaimResult> ClaimPromoCode(std::string code) = 0;
};

class PromoCodeController final : public IPromoCodeController {
public:
    // ArgumentNullException for a missing argument.
    PromoCodeController(std::shared_ptr<IPromoCodeApiService> apiService,
                        std::shared_ptr<Rewards::IRewardFactory> rewardFactory);
    // An unsuccessful answer is Error; a claimed code's rewards are made with the source PromoCode,
    // a costume part that carries a replacement given as the replacement. Errors of the call pass.
    Runtime::Task<PromoCodeClaimResult> ClaimPromoCode(std::string code) override;

private:
    std::shared_ptr<IPromoCodeApiService> m_apiService;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
};

class IPromoCodeAnalyticsService {
public:
    virtual ~IPromoCodeAnalyticsService() = default;
    virtual void SendPopupShownAnalytics() = 0;
    virtual void SendPromoCodeClaimAnalytics(const std::string& codeName, PromoCodeClaimState state) = 0;
    virtual void SendPopupClosedAnalytics() = 0;
};

// The popup events of the settings' promo-code popup.
class PromoCodeAnalyticsService final : public IPromoCodeAnalyticsService {
public:
    static constexpr const char* PopupId = "PromoCode";
    static constexpr const char* Origin = "PromoCode_Settings";

    explicit PromoCodeAnalyticsService(std::shared_ptr<GameStates::IEventManager> eventManager);
    void SendPopupShownAnalytics() override;
    void SendPromoCodeClaimAnalytics(const std::string& codeName, PromoCodeClaimState state) override;
    void SendPopupClosedAnalytics() override;

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

class PromoCodePopupPresenter;

class IPromoCodePopupView {
public:
    virtual ~IPromoCodePopupView() = default;
    virtual void SetPresenter(PromoCodePopupPresenter* presenter) = 0;
    // Completes when the popup is gone.
    virtual Runtime::Task<bool> Show() = 0;
    virtual void ToggleSubmitButton(bool visible) = 0;
    virtual void CloseAfterClaim() = 0;
};

class PromoCodePopupPresenter {
public:
    static constexpr const char* Character = "DarEzid";
    static constexpr float AdvisorSeconds = 3.0f;
    static constexpr const char* InvalidKey = "Promo-Code-Advisor-Invalid";
    static constexpr const char* ClaimedKey = "Promo-Code-Advisor-Claimed";
    static constexpr const char* ExpiredKey = "Promo-Code-Advisor-Expired";
    static constexpr const char* ErrorKey = "Generic-Error-Message";

    struct Services {
        std::shared_ptr<IPromoCodeController> Controller;
        // The offline block and the connecting popup.
        std::shared_ptr<Payment::IPurchaseFlowScreens> Screens;
        std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Advisor;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<IPromoCodeAnalyticsService> Analytics;
        // Syncs the player document to the cloud.
        std::function<Runtime::Task<void>()> CloudSync;
        // Optional: where an error raised by a submission is logged.
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    };

    // Hands itself to the view. ArgumentNullException for a missing service or view.
    PromoCodePopupPresenter(Services services, std::shared_ptr<IPromoCodePopupView> view);
    ~PromoCodePopupPresenter();
    PromoCodePopupPresenter(const PromoCodePopupPresenter&) = delete;
    PromoCodePopupPresenter& operator=(const PromoCodePopupPresenter&) = delete;

    // Shows the popup (and its shown analytics); completes when it is gone.
    Runtime::Task<bool> Show();
    // Runs the submission; the operation finishes once it has been handled.
    std::shared_ptr<UI::AsyncOperation> SubmitCode(std::string code);
    // The popup closed without a claim.
    void ViewClosed();

private:
    Runtime::Task<void> Submit(std::string code, std::shared_ptr<UI::AsyncOperation> operation);
    void Say(const char* key);

    Services m_services;
    std::shared_ptr<IPromoCodePopupView> m_view;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Brask::Tezra::PromoCodes
