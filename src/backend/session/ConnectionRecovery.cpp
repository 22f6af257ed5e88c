#include "backend/session/ConnectionRecovery.h"

#include <vector>

#include "backend/BackendInitializers.h"
#include "backend/ports/events/JetpackRunFoodClaim.h"
#include "backend/ports/rewards/RewardMapper.h"
#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "backend/ports/store/PaymentController.h"
#include "backend/vantor/ISessionManager.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/WhenAll.h"

namespace Brask::Tezra::Backend::Vantor {

OnlineStateInitializer::OnlineStateInitializer(
    std::shared_ptr<Rewards::IRewardMapperInitialization> rewardMapper,
    std::shared_ptr<Store::IPaymentControllerInitialization> paymentController)
    : m_rewardMapper(std::move(rewardMapper)), m_paymentController(std::move(paymentController)) {
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
    if (!m_paymentController) throw Runtime::ArgumentNullException("paymentController");
}

Runtime::Task<void> OnlineStateInitializer::InitializeAsync() {
    return Runtime::WhenAll(
        std::vector<Runtime::Task<>>{m_rewardMapper->InitializeAsync(), m_paymentController->InitializeAsync()});
}

VantorConnectionRecovery::VantorConnectionRecovery(
    std::shared_ptr<ISessionManager> sessionManager,
    std::shared_ptr<Initializers::VantorLoginInitializer> loginInitializer,
    std::shared_ptr<OnlineStateInitializer> onlineStateInitializer)
    : m_sessionManager(std::move(sessionManager)),
      m_loginInitializer(std::move(loginInitializer)),
      m_onlineStateInitializer(std::move(onlineStateInitializer)) {
    if (!m_sessionManager) throw Runtime::ArgumentNullException("sessionManager");
    if (!m_loginInitializer) throw Runtime::ArgumentNullException("loginInitializer");
    if (!m_onlineStateInitializer) throw Runtime::ArgumentNullException("onlineStateInitializer");
}

bool VantorConnectionRecovery::IsLoggedInToVantor() { return m_sessionManager->IsLoggedInToVantor(); }

Runtime::Task<bool> VantorConnectionRecovery::TryRecover() {
    auto session = m_sessionManager;
    auto login = m_loginInitializer;
    auto online = m_onlineStateInitializer;
    if (session->IsLoggedInToVantor()) co_return true;
    co_await login->InitializeAsync();
    if (session->IsLoggedInToVantor()) co_await online->InitializeAsync();
    co_return session->IsLoggedInToVantor();
}

OnlineStateRefresher::OnlineStateRefresher(std::shared_ptr<SeasonPass::ISeasonPassRefresh> seasonPass,
                                           std::shared_ptr<Events::IJetpackRunFoodClaim> jetpackRunFood)
    : m_seasonPass(std::move(seasonPass)), m_jetpackRunFood(std::move(jetpackRunFood)) {
    if (!m_seasonPass) throw Runtime::ArgumentNullException("seasonPass");
    if (!m_jetpackRunFood) throw Runtime::ArgumentNullException("jetpackRunFood");
}

Runtime::Task<void> OnlineStateRefresher::RefreshAsync(Runtime::CancellationTokenSource* cancellation) {
    auto seasonPass = m_seasonPass;
    auto food = m_jetpackRunFood;
    if (seasonPass->IsEnabled() && seasonPass->ShouldRefreshSeasonPass() && seasonPass->ShouldRefreshBlueprints()) {
        co_await seasonPass->GetSeasonalBlueprintUpdatesAsync();
    }
    co_await seasonPass->SendOfflineQuestsAsync(cancellation);
    co_await food->ClaimFoodAsync();
}

namespace {

class StandInInitialization final : public Rewards::IRewardMapperInitialization,
                                    public Store::IPaymentControllerInitialization {
public:
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

class StandInSeasonPass final : public SeasonPass::ISeasonPassRefresh {
public:
    bool IsEnabled() override { return false; }
    bool ShouldRefreshSeasonPass() override { return false; }
    bool ShouldRefreshBlueprints() override { return false; }
    Runtime::Task<void> GetSeasonalBlueprintUpdatesAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> SendOfflineQuestsAsync(Runtime::CancellationTokenSource*) override {
        return Runtime::CompletedTask();
    }
};

class StandInFoodClaim final : public Events::IJetpackRunFoodClaim {
public:
    Runtime::Task<void> ClaimFoodAsync() override { return Runtime::CompletedTask(); }
};

}  // namespace

std::shared_ptr<Rewards::IRewardMapperInitialization> MakeStandInRewardMapperInitialization() {
    return std::make_shared<StandInInitialization>();
}
std::shared_ptr<Store::IPaymentControllerInitialization> MakeStandInPaymentControllerInitialization() {
    return std::make_shared<StandInInitialization>();
}
std::shared_ptr<SeasonPass::ISeasonPassRefresh> MakeStandInSeasonPassRefresh() {
    return std::make_shared<StandInSeasonPass>();
}
std::shared_ptr<Events::IJetpackRunFoodClaim> MakeStandInJetpackRunFoodClaim() {
    return std::make_shared<StandInFoodClaim>();
}

}  // namespace Brask::Tezra::Backend::Vantor
