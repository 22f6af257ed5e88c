/*
 * Runs one costume chest roll as a single coroutine, from the optional spending confirmation to
 * the final refresh of the gem display. Purchase starts PurchaseControllerFlow with a copy of the
 * services, so the flow owns what it uses and never touches the controller. The gems leave the
 * wallet before the request is sent; a failed request gives them back and answers false, an
 * answered one goes on to register the rewards, count the quest, report the coins, reveal and hand
 * out. The lists of rewards and results are filled together and must keep matching indices, since
 * the hand-out takes both.
 */
#include "costumes/costume_chest/PurchaseController.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/helpers/ConnectingPopupHandler.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/CostumeController.h"
#include "costumes/costume_chest/CostumeChestGemWallet.h"
#include "costumes/costume_chest/CostumeChestPsaStrategy.h"
#include "costumes/costume_chest/CostumeChestRewardFactory.h"
#include "costumes/costume_chest/DuplicateCoinsAnalytics.h"
#include "costumes/costume_chest/handout/CostumeChestRewardsHandler.h"
#include "costumes/costume_chest/reveal/CostumeChestRewardSource.h"
#include "costumes/costume_chest/reveal/VisualRewardSequence.h"
#include "engine/Debug.h"
#include "player/account/Wallets.h"
#include "player/ports/season_pass/QuestActions.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ports/store/GemShop.h"
#include "rewards/screens/GachaType.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/EventClients.h"
#include "server/client/status/IConnectionChecker.h"

namespace Brask::Tezra::CostumeChest {

namespace {

constexpr const char* PurchaseControllerLogTag = "[CostumeChestPurchase] ";

template <class T>
void PurchaseControllerRequire(const std::shared_ptr<T>& service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
}

// Sends the connecting popup back when the flow leaves by any path that did not already.
class PurchaseControllerPopupGuard {
public:
    // Keeps only a reference, so the handler has to be declared before the guard and is destroyed
    // after it.
    explicit PurchaseControllerPopupGuard(Commons::UI::ConnectingPopupHandler& handler) : m_handler(handler) {}
    PurchaseControllerPopupGuard(const PurchaseControllerPopupGuard&) = delete;
    PurchaseControllerPopupGuard& operator=(const PurchaseControllerPopupGuard&) = delete;
    // A destructor cannot await, so the flow awaits HidePopupAsync itself on its ordinary exits;
    // Dispose then runs as well and also covers an exception.
    ~PurchaseControllerPopupGuard() { m_handler.Dispose(); }

private:
    Commons::UI::ConnectingPopupHandler& m_handler;
};

// Takes the services by value because the coroutine can outlive the call that starts it; the
// presenter is a local of the coroutine and so lives until the confirmation has answered.
Runtime::Task<bool> PurchaseControllerConfirm(PurchaseControllerServices services, int32_t price, int32_t rollAmount) {
    auto presenter = services.Confirmations->Create();
    if (!presenter) throw Runtime::InvalidOperationException("The spending confirmation could not be created");
    auto strategy = std::make_shared<CostumeChestPsaStrategy>(rollAmount == 10);
    strategy->SetLocalizationAdapter(std::make_shared<Frameworks::Localization::LocalizationAdapter>());
    Runtime::Task<bool> showing = presenter->ShowAsync(price, strategy, 0);
    co_return co_await showing;
}

// The quest counts the chest only once the server rolled it; a failure there is logged, since
// the roll and its rewards stand.
Runtime::Task<void> PurchaseControllerCountQuest(int32_t rollAmount) {
    // Looked up anew for each roll and optional: without a quest processor the purchase goes on
    // uncounted.
    auto quests = ::ServiceLocator<SeasonPass::IQuestActionProcessor>::Service();
    if (!quests) co_return;
    try {
        Runtime::Task<void> processing = quests->ProcessAsync(
            "OpenChest", Runtime::EnumToString(Rewards::Screens::GachaType::CostumeChest), rollAmount, {});
        // Awaited inside the try block, so that a failure after the first suspension is logged too
        // and does not stop the reveal and the hand-out that follow.
        co_await processing;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(PurchaseControllerLogTag) +
                                "The season pass did not count the opened chest: " + error.what());
    }
}

Runtime::Task<bool> PurchaseControllerFlow(PurchaseControllerServices services, Runtime::Guid eventId, int32_t price,
                                           int32_t rollAmount) {
    // A free pull is never confirmed. A paid single roll is confirmed only when UsePsaConsent says
    // so, a paid roll of 2 or more always: price 0 with 10 rolls skips the question, price 50 with
    // 10 rolls asks it.
    if (price >= 1 && (services.PsaFeatureChecker->UsePsaConsent() || rollAmount >= 2)) {
        Runtime::Task<bool> confirming = PurchaseControllerConfirm(services, price, rollAmount);
        if (!co_await confirming) co_return false;
    }

    Commons::UI::ConnectingPopupHandler connecting(true, services.ConnectingPopups);
    PurchaseControllerPopupGuard popupGuard(connecting);

    // Checked before the gems are taken, so a failed check has nothing to refund.
    Runtime::Task<bool> checking = services.ConnectionChecker->CheckConnectionAsync(false, true, false);
    if (!co_await checking) {
        Runtime::Task<void> hiding = connecting.HidePopupAsync();
        co_await hiding;
        co_return false;
    }

    if (price > 0) {
        Player::InventoryChangeEventArgs withdrawal;
        withdrawal.HardCurrencyDelta = price;
        withdrawal.Type = Player::InventoryChangeType::CostumeChest;
        withdrawal.CurrencyType = Player::InventoryChangeCurrencyType::Gems;
        withdrawal.Details = eventId.ToString();
        withdrawal.OriginalSource = "";
        withdrawal.CurrencyDetails = rollAmount == 1 ? "SingleRollGemPrice" : "MultiRollGemPrice";
        withdrawal.Context = "CostumeChestShop";
        if (services.Wallet->RequestGemWithdrawal(withdrawal) == Player::PurchaseStatus::Failed) {
            if (services.GemShop) {
                // Not awaited: the purchase answers false while the shop opens on its own.
                Runtime::Forget(
                    services.GemShop->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::SeasonalGacha));
            }
            Runtime::Task<void> hiding = connecting.HidePopupAsync();
            co_await hiding;
            co_return false;
        }
    }

    Gateway::Clients::CostumeChestEventRollRequest request;
    request.OwnedCostumes = services.CostumeService->GetOwnedCostumes();
    request.EventId = Events::EventId{eventId};
    request.NumRolls = rollAmount;
    Gateway::Clients::CostumeChestEventRollResponse response;
    // C++ forbids co_await in a catch block, and the failure path has to await the hiding of the
    // popup. The handler therefore only logs and leaves this flag false.
    bool rolled = false;
    try {
        Runtime::Task<Gateway::Clients::CostumeChestEventRollResponse> rolling =
            services.RollClient->RollAsync(std::move(request));
        response = co_await rolling;
        rolled = true;
    } catch (const std::exception& error) {
        // No answer: the server rolled nothing, so the price goes back.
        Engine::Debug::LogError(std::string(PurchaseControllerLogTag) + "The roll of event " + eventId.ToString() +
                                " failed; " + std::to_string(price) + " gems are given back: " + error.what());
    }
    if (!rolled) {
        if (price > 0) {
            // Only a price that was taken is given back; the total is read after the refund so
            // that the display gets the restored amount.
            services.Wallet->GiveBackGems(price);
            const int32_t gems = services.Wallet->Gems();
            services.EventManager->Send(::Core::Player::Wallets::UpdateGemsVisually{
                gems, gems, ::Core::Player::Wallets::UpdateVisuallyMode::Absolute});
        }
        Runtime::Task<void> hiding = connecting.HidePopupAsync();
        co_await hiding;
        co_return false;
    }

    // The rewards are built and registered before anything else can fail (closing the popup
    // included); a result no reward stands for is left out of the reveal and the hand-out too,
    // so both lists stay parallel.
    Rewards::RewardList rewards;
    CostumeChestRolls results;
    for (const Gateway::Clients::CostumeChestEventRollResult& result : response.Results) {
        try {
            // Create gets the whole answer as well, because a hat is also a duplicate when it
            // repeats within the roll. If it throws, neither list grows: with ten results and the
            // third refused, both hold nine and index 2 belongs to the fourth.
            rewards.push_back(services.ChestRewardFactory->Create(result, response.Results));
            results.push_back(result);
        } catch (const Runtime::ArgumentOutOfRangeException& error) {
            Engine::Debug::LogError(std::string(PurchaseControllerLogTag) +
                                    "A roll result is skipped: " + error.Message());
        }
    }
    services.RewardSystem->RegisterRewards(rewards, std::make_shared<CostumeChestRewardSource>(eventId));

    Runtime::Task<void> hiding = connecting.HidePopupAsync();
    co_await hiding;

    Runtime::Task<void> counting = PurchaseControllerCountQuest(rollAmount);
    co_await counting;

    // A price of 0 is what marks the roll as free in the report.
    services.CoinsAnalytics->Track(rewards, rollAmount, price == 0);

    if (!results.empty()) {
        // The reveal is awaited to its end before the hand-out starts. When every result was
        // skipped neither runs, yet the answer is still true because the roll was made.
        Runtime::Task<void> revealing = services.RevealHandler->GiveRewardAsync(results, services.Evaluator);
        co_await revealing;
        Runtime::Task<void> handingOut = services.RewardsHandler->GiveRewardsAsync(rewards, results);
        co_await handingOut;
    }

    const int32_t gems = services.Wallet->Gems();
    services.EventManager->Send(
        ::Core::Player::Wallets::UpdateGemsVisually{gems, gems, ::Core::Player::Wallets::UpdateVisuallyMode::Absolute});
    co_return true;
}

}  // namespace

PurchaseController::PurchaseController(PurchaseControllerServices services) : m_services(std::move(services)) {
    // GemShop is not checked here, as the flow tests it before use. The names in the exceptions
    // differ from the field names: a missing Evaluator is reported as rewardEvaluator.
    PurchaseControllerRequire(m_services.Wallet, "wallet");
    PurchaseControllerRequire(m_services.RollClient, "costumeChestEventClient");
    PurchaseControllerRequire(m_services.RewardsHandler, "rewardsHandler");
    PurchaseControllerRequire(m_services.RevealHandler, "featuredCostumeChestRewardsHandler");
    PurchaseControllerRequire(m_services.Evaluator, "rewardEvaluator");
    PurchaseControllerRequire(m_services.CostumeService, "costumeController");
    PurchaseControllerRequire(m_services.ChestRewardFactory, "rewardFactory");
    PurchaseControllerRequire(m_services.RewardSystem, "rewardSystem");
    PurchaseControllerRequire(m_services.ConnectionChecker, "connectionChecker");
    PurchaseControllerRequire(m_services.CoinsAnalytics, "duplicateCoinsAnalytics");
    PurchaseControllerRequire(m_services.PsaFeatureChecker, "paymentServiceActFeatureChecker");
    PurchaseControllerRequire(m_services.Confirmations, "confirmationPresenterFactory");
    PurchaseControllerRequire(m_services.ConnectingPopups, "popupStack");
    PurchaseControllerRequire(m_services.EventManager, "eventManager");
}

Runtime::Task<bool> PurchaseController::Purchase(Runtime::Guid eventId, int32_t price, int32_t rollAmount) {
    return PurchaseControllerFlow(m_services, eventId, price, rollAmount);
}

// Reads the balance without reserving anything, so Purchase still relies on the outcome of the
// withdrawal. Equality is enough: 100 gems cover a price of 100.
bool PurchaseController::CanPurchase(int32_t price) { return m_services.Wallet->Gems() >= price; }

}  // namespace Brask::Tezra::CostumeChest
