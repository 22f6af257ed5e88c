/*
 * Gathers what the in-run gem actions need from the service locator and supplies their shared
 * payment steps: the price by use count, the gem shop, the gems bar update and the spend record.
 * FromServiceLocator fills one InGameActionServices, and the functions that take it read it
 * without changing it. Each of them tests the services it needs, so a partly filled bundle is
 * accepted. The shop runs as a detached task, and its caller learns of the end through the UI
 * operation it passed in.
 */
#include "game/screens/in_run/InGameActionPayment.h"

#include <algorithm>

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/deck/ports/store/GemShop.h"
#include "game/ports/progression/FreeUsage.h"
#include "game/ports/shell/InGameActionTutorial.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/level/LevelCatalogue.h"
#include "game/run/RunInfo.h"
#include "game/run/RunProgress.h"
#include "game/run/setup/CurrentRunServices.h"
#include "player/account/Wallets.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::RunScreens {

InGameActionServices InGameActionServices::FromServiceLocator() {
    InGameActionServices services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.Player = ::ServiceLocator<Player::PlayerController>::Service();
    // The composition root publishes the handler factory, not a handler: without a handler from it
    // no in-run gem spend would ever be confirmed.
    if (auto handlers = ::ServiceLocator<Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory>::Service()) {
        services.Confirmation = handlers->Create();
    }
    services.GemShop = ::ServiceLocator<Shop::IGemShopFactory>::Service();
    services.FreeUsage = ::ServiceLocator<FreeUsage::IFreeUsageFactory>::Service();
    services.Tutorials = ::ServiceLocator<Tutorials::IInGameActionTutorialPresenterBuilder>::Service();
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service())
        services.TweakData = gameData->TweakData();
    if (auto current = ::ServiceLocator<Run::ICurrentRunProvider>::Service()) {
        // A plain pointer taken once: the bundle neither owns the run nor follows a change of run,
        // so it has to be gathered again for the next run.
        services.CurrentRun = current->GetCurrentRun();
    }
    // The bar is looked up at each call and not stored, because the UI core or its player info may
    // come or go in between; a missing link in the chain gives null.
    services.GemsBar = []() -> Profile::IInfoBarView* {
        auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
        Profile::IGUIPlayerInfo* info = uiCore ? uiCore->PlayerInfo() : nullptr;
        return info ? info->GemsBar() : nullptr;
    };
    if (auto runInfo = ::ServiceLocator<Run::RunInfo>::Service()) {
        // The lambda shares ownership of the RunInfo and reads the level when called, so it
        // reports the last level at that moment, not at the time of gathering.
        services.LastPlayedLevelId = [runInfo] {
            const auto& level = runInfo->LastPlayedLevel();
            return level ? level->ID : std::string();
        };
    }
    if (auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) {
        services.Localize = [localization](const std::string& key) { return localization->Get(key); };
    }
    return services;
}

// Clamping keeps the index in range at both ends: with prices {10, 20, 30}, 0 uses give 10, 2 give
// 30, 7 still give 30, and a negative count gives 10. The empty check has to come first, since
// last would be -1 and std::clamp needs a lower bound that is not above the upper one.
int32_t PriceForUse(const std::vector<int32_t>& prices, int32_t uses) {
    if (prices.empty()) return 0;
    const auto last = static_cast<int32_t>(prices.size()) - 1;
    return prices[static_cast<size_t>(std::clamp(uses, 0, last))];
}

std::vector<int32_t> CheckedPrices(const std::vector<int32_t>& configured, const std::vector<int32_t>& builtIn,
                                   const char* listName) {
    if (!configured.empty()) return configured;
    Engine::Debug::LogError(std::string("[InGameAction] The tuning list ") + listName +
                            " is empty; the built-in prices are used.");
    return builtIn;
}

namespace {

// The factory and the operation are taken by value, so the coroutine frame keeps both alive while
// the shop is open. The operation is finished after the catch block, so a logged failure also ends
// the caller's wait.
Runtime::Task<void> RunGemShop(std::shared_ptr<Shop::IGemShopFactory> shop, Shop::IAPScreenEntryPointType entryPoint,
                               std::shared_ptr<UI::AsyncOperation> operation) {
    try {
        co_await shop->CreateAndShowGemShopAsync(entryPoint);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[InGameAction] The gem shop flow failed: ") + error.what());
    }
    operation->MarkAsFinished();
}

}  // namespace

void OpenGemShop(const InGameActionServices& services, Shop::IAPScreenEntryPointType entryPoint,
                 std::shared_ptr<UI::AsyncOperation> operation) {
    if (!services.GemShop) {
        Engine::Debug::LogError("[InGameAction] No gem shop to open.");
        operation->MarkAsFinished();
        return;
    }
    Runtime::Forget(RunGemShop(services.GemShop, entryPoint, std::move(operation)));
}

void SendGemsVisually(const InGameActionServices& services) {
    if (!services.Events || !services.Player) return;
    auto wallet = services.Player->GetWallet();
    if (!wallet) return;
    services.Events->Send(Core::Player::Wallets::UpdateGemsVisually{
        0, wallet->Gems, Core::Player::Wallets::UpdateVisuallyMode::Absolute});
}

void RecordGemsSpent(const InGameActionServices& services, const std::string& category, int32_t gemCost) {
    Run::IRun* run = services.CurrentRun;
    Run::RunProgress* progress = run ? run->RunProgress() : nullptr;
    if (progress == nullptr) return;
    Run::IRoom* room = run->CurrentRoom();
    // Stored room numbers start at 1: room index 4 is recorded as 5, and a run without a current
    // room is recorded as room 1.
    progress->AddGemsSpentEntry(Run::LevelGemsSpentEntry(category, gemCost, (room ? room->RoomIndex() : 0) + 1));
}

}  // namespace Brask::Tezra::RunScreens
