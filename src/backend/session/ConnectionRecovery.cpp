/*
 * Three small services that run other services' asynchronous steps in a fixed order and keep no
 * state of their own beyond their dependencies. OnlineStateInitializer starts its two steps
 * together, VantorConnectionRecovery runs it only once a login has succeeded, and
 * OnlineStateRefresher runs its steps one after another. The constructors throw on a null
 * dependency, so the methods use them unchecked. The coroutines copy the shared pointers they need
 * into locals before the first suspension.
 */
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
    // Both InitializeAsync calls are made before anything is awaited, so neither step may count on
    // the other having finished. The returned task covers the two of them.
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
    // These copies live in the coroutine frame, so the services stay alive across the awaits even
    // if this object is destroyed meanwhile.
    auto session = m_sessionManager;
    auto login = m_loginInitializer;
    auto online = m_onlineStateInitializer;
    // An existing login returns at once and does not run the online initialisation again.
    if (session->IsLoggedInToVantor()) co_return true;
    co_await login->InitializeAsync();
    // The login step returns no result of its own, so the session is asked again. If the player is
    // still logged out, online initialisation is skipped and the result is false.
    if (session->IsLoggedInToVantor()) co_await online->InitializeAsync();
    co_return session->IsLoggedInToVantor();
}

OnlineStateRefresher::OnlineStateRefresher(
    std::shared_ptr<SeasonPass::IOfflineQuestSender> offlineQuestSender,
    std::shared_ptr<SeasonPass::ISeasonPassRefreshConfiguration> seasonPassConfiguration,
    std::shared_ptr<SeasonPass::ISeasonPassInitializer> seasonPassInitializer,
    std::shared_ptr<SeasonPass::ISeasonalBlueprintProvider> seasonalBlueprintProvider,
    std::shared_ptr<Events::IJetpackRunFoodClaim> jetpackRunFood)
    : m_offlineQuestSender(std::move(offlineQuestSender)),
      m_seasonPassConfiguration(std::move(seasonPassConfiguration)),
      m_seasonPassInitializer(std::move(seasonPassInitializer)),
      m_seasonalBlueprintProvider(std::move(seasonalBlueprintProvider)),
      m_jetpackRunFood(std::move(jetpackRunFood)) {
    if (!m_offlineQuestSender) throw Runtime::ArgumentNullException("offlineQuestSender");
    if (!m_seasonPassConfiguration) throw Runtime::ArgumentNullException("seasonPassConfiguration");
    if (!m_seasonPassInitializer) throw Runtime::ArgumentNullException("seasonPassInitializer");
    if (!m_seasonalBlueprintProvider) throw Runtime::ArgumentNullException("seasonalBlueprintProvider");
    if (!m_jetpackRunFood) throw Runtime::ArgumentNullException("jetpackRunFood");
}

Runtime::Task<void> OnlineStateRefresher::RefreshAsync(Runtime::CancellationTokenSource* cancellation) {
    auto quests = m_offlineQuestSender;
    auto configuration = m_seasonPassConfiguration;
    auto initializer = m_seasonPassInitializer;
    auto blueprints = m_seasonalBlueprintProvider;
    auto food = m_jetpackRunFood;
    // The checks run left to right and stop at the first false one. Blueprints are fetched only if
    // all three hold; otherwise the refresh goes straight on to the quests.
    if (configuration->IsEnabled() && initializer->ShouldRefreshSeasonPass() &&
        configuration->ShouldRefreshBlueprints()) {
        co_await blueprints->GetUpdatesAsync();
    }
    // Quest progress is sent before the food is claimed. The cancellation source reaches this step
    // alone.
    co_await quests->SendAsync(cancellation);
    co_await food->ClaimFoodAsync();
}

}  // namespace Brask::Tezra::Backend::Vantor
