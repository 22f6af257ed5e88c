/*
 * Completes a bundle of shop dependencies: members the caller has set are kept, and empty ones are
 * filled mostly from the service locator. Some services are fetched at once, while the drop-rate,
 * advisor and player-info callbacks look theirs up when invoked. A member can stay empty when its
 * service is not bound, so users of the bundle have to allow for that.
 */
#include "rewards/screens/gacha/GachaShopServices.h"

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ports/pet/GachaFoodDrop.h"
#include "rewards/ports/store/GemShop.h"
#include "rewards/screens/gacha/GUIGachasDropRatePopup.h"
#include "rewards/screens/gacha/GachaController.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Gacha::UI {

namespace {

// Finishes the operation once the popup has closed (also when it is destroyed first).
Runtime::Task<void> GachaShopServicesWaitUntilClosed(Tezra::UI::GUIFullscreenPopup* popup,
                                                     std::shared_ptr<Tezra::UI::AsyncOperation> operation) {
    // A cancelled wait counts as closed. Without this catch the cancellation would skip the last
    // line, and whoever waits on the operation would never see it finish.
    try {
        Runtime::Task<void> waiting = popup->WaitUntilClosedAsync();
        co_await waiting;
    } catch (const Runtime::OperationCanceledException&) {
    }
    operation->MarkAsFinished();
}

}  // namespace

// Works on its own copy of the bundle, so the caller must use the returned value; the argument it
// passed is not filled in.
GachaShopServices GachaShopServices::FromServiceLocator(GachaShopServices s) {
    if (!s.Player) s.Player = ::ServiceLocator<Player::PlayerController>::Service();
    if (!s.GemShop) s.GemShop = ::ServiceLocator<Shop::IGemShopFactory>::Service();
    if (!s.NewConfirmationHandler) {
        // The callback shares ownership of the factory and creates a handler at each call. With no
        // factory bound, the member stays empty and does not become a callback that fails.
        if (auto handlers = ::ServiceLocator<Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory>::Service())
            s.NewConfirmationHandler = [handlers] { return handlers->Create(); };
    }
    if (!s.RewardFactory) s.RewardFactory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    if (!s.RewardSystem) s.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.IncrementGachaClaimCount) {
        if (auto data = ::ServiceLocator<Player::PlayerDataController>::Service()) {
            // A weak pointer keeps this callback from prolonging the data controller's life; once
            // the controller is gone, a call does nothing.
            std::weak_ptr<Player::PlayerDataController> weak = data;
            s.IncrementGachaClaimCount = [weak](Rewards::Screens::GachaType gachaType) {
                // The cast carries over the number, not the name, so both GachaType enums must
                // give the same kind the same value.
                if (auto live = weak.lock()) live->IncrementGachaClaimCount(static_cast<Player::GachaType>(gachaType));
            };
        }
    }
    if (!s.Flags) s.Flags = ::ServiceLocator<Commons::Repositories::IRepository<bool>>::Service();
    if (!s.Food) s.Food = ::ServiceLocator<Hatchling::IGachaFoodDrop>::Service();
    if (!s.TweakData) {
        if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) s.TweakData = gameData->TweakData();
    }
    if (!s.ShowDropRates) {
        // Must come after TweakData has been filled, because the callback captures the value as it
        // is now. A copy is taken because the local bundle is gone by the time the callback runs.
        auto tweakData = s.TweakData;
        s.ShowDropRates =
            [tweakData](Rewards::Screens::GachaType gachaType) -> std::shared_ptr<Tezra::UI::UIOperation> {
            // Looked up per call, so services bound after the bundle was built are still found.
            auto controller = ::ServiceLocator<Gachas::GachaController>::Service();
            auto core = ::ServiceLocator<Tezra::UI::IUICore>::Service();
            Tezra::UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
            if (!controller || stack == nullptr) {
                Engine::Debug::LogError("[GachaShop] The drop rates cannot be shown: no gacha service or popup stack.");
                // Null tells the caller that no popup was opened and there is nothing to wait for.
                return nullptr;
            }
            auto* popup = Gachas::GUIGachasDropRatePopup::Show(*stack, gachaType, controller, tweakData);
            if (popup == nullptr) return nullptr;
            auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
            // Not awaited, so the caller receives the operation while the popup is still open. The
            // coroutine holds its own shared pointer to the operation and can finish it even if
            // the caller has dropped theirs.
            Runtime::Task<void> bound = GachaShopServicesWaitUntilClosed(popup, operation);
            (void)bound;
            return operation;
        };
    }
    if (!s.Advisor) {
        // The advisor is asked of the UI core at each call and not stored, so no raw pointer is
        // kept here; without a core the result is null.
        s.Advisor = []() -> Tezra::UI::GUIAdvisorCharacter* {
            auto core = ::ServiceLocator<Tezra::UI::IUICore>::Service();
            return core ? core->Advisor() : nullptr;
        };
    }
    if (!s.PlayerInfo) {
        s.PlayerInfo = []() -> Profile::IGUIPlayerInfo* {
            auto core = ::ServiceLocator<Tezra::UI::IUICore>::Service();
            return core ? core->PlayerInfo() : nullptr;
        };
    }
    // Unlike its neighbours this one is constructed here and not looked up, so it is set whatever
    // the locator holds.
    if (!s.Localization) s.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    if (!s.Coordinator) s.Coordinator = ::ServiceLocator<Tezra::UI::UICoordinator>::Service();
    return s;
}

}  // namespace Brask::Tezra::Gacha::UI
