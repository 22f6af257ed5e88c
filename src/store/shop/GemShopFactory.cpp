/*
 * Opens the gem shop as one coroutine, CreateGemShop, which the other entry points and
 * GemShopPopupFlow lead to. It first asks Bound for a full set of services, then runs them in
 * order: purchase block, purchase history, bundle amount, open-shop test, opening. A shared finish
 * step marks the operation and calls the caller's callback, and it is reached on refusal, close,
 * failure and cancellation alike.
 */
#include "store/shop/GemShopFactory.h"

#include <exception>
#include <utility>

#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/billing/IAPDisable.h"
#include "store/ports/offers/ShopScreenHelper.h"
#include "store/shop/GUIShopScreen.h"
#include "store/shop/GemShopOpening.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::Shop {

namespace {

template <class T>
std::shared_ptr<T> GemShopFactoryLocated() {
    return ::ServiceLocator<T>::Service();
}

// The returned pointer is not owned: the shared pointer to the core ends with this function, so
// the stack is usable only while something else keeps the core alive.
UI::IFullScreenPopupStack* PopupStack() {
    auto core = GemShopFactoryLocated<UI::IUICore>();
    return core ? core->GetFullScreenPopupStack() : nullptr;
}

}  // namespace

GemShopFactory::Services GemShopFactory::Bound() const {
    // Works on a copy, so defaults filled in here are not stored and the next opening looks the
    // services up again.
    Services s = m_services;
    if (!s.TryBlockIap) {
        s.TryBlockIap = [] {
            auto iapDisable = GemShopFactoryLocated<Payment::IAPDisable>();
            // With no such service located, purchases count as not blocked.
            return iapDisable && iapDisable->TryBlockIap();
        };
    }
    if (!s.FetchBillingPurchases) {
        s.FetchBillingPurchases = []() -> Runtime::Task<void> {
            auto history = GemShopFactoryLocated<IPurchaseHistoryService>();
            if (!history) co_return;
            // `history` is a local of this coroutine, so the service stays alive until the fetch
            // ends.
            Runtime::Task<PurchaseHistory> fetched = history->FetchBillingPurchasesAsync();
            co_await fetched;
        };
    }
    if (!s.BundleAmount) {
        s.BundleAmount = [] {
            auto configuration =
                GemShopFactoryLocated<Commons::Configuration::IConfigurationDataProvider<GemShopConfiguration>>();
            // Without a configuration provider the amount is that of a default-constructed
            // configuration.
            return configuration ? configuration->GetConfiguration().BundleAmount : GemShopConfiguration{}.BundleAmount;
        };
    }
    if (!s.IsGemShopOpen) {
        s.IsGemShopOpen = [] {
            UI::IFullScreenPopupStack* stack = PopupStack();
            return stack != nullptr && stack->Find<GUIShopScreen>() != nullptr;
        };
    }
    if (!s.Open) {
        s.Open = [](IAPScreenEntryPointType entryPoint, int32_t bundleAmount, bool fullscreen,
                    std::function<void()> onDone, int32_t panelOffset) {
            GemShopOpening::Services opening;
            // With no offline block located, TryBlockOffline stays empty.
            if (auto block = GemShopFactoryLocated<UI::OfflineAccessBlock>())
                opening.TryBlockOffline = [block] { return block->TryBlock(); };
            opening.ShopScreenHelper = GemShopFactoryLocated<Offers::IShopScreenHelper>();
            opening.ShowScreen = [](std::shared_ptr<GUIShopBase::InitContext> context) -> UI::GUIFullscreenPopup* {
                // The stack is looked up when the screen is shown, not when the services are
                // bound.
                UI::IFullScreenPopupStack* stack = PopupStack();
                if (stack == nullptr)
                    throw Runtime::InvalidOperationException("The gem shop needs the UI core's popup stack.");
                return stack->ShowTemplate<GUIShopScreen>(GUIShopScreen::TemplatePath, std::move(context));
            };
            return GemShopOpening::OpenGemShopAsync(std::move(opening), entryPoint, bundleAmount, fullscreen,
                                                    std::move(onDone), panelOffset);
        };
    }
    return s;
}

Runtime::Task<void> GemShopFactory::CreateGemShop(IAPScreenEntryPointType entryPoint,
                                                  std::shared_ptr<UI::AsyncOperation> op,
                                                  std::function<void()> onDone) {
    // `onDone` runs once, whichever way the opening ends.
    auto done = std::make_shared<bool>(false);
    // Copies of this function go to Open, so the flag sits behind a shared pointer; a bool
    // captured by value would let each copy run once. It is set before the calls, so a callback
    // that leads back here returns at once.
    std::function<void()> finish = [op, onDone = std::move(onDone), done] {
        if (*done) return;
        *done = true;
        if (op) op->MarkAsFinished();
        if (onDone) onDone();
    };
    try {
        Services services = Bound();
        if (services.TryBlockIap()) {
            finish();
            co_return;
        }
        // Has its own try so that a failed fetch, a cancelled one included, does not skip the
        // opening below.
        try {
            Runtime::Task<void> fetched = services.FetchBillingPurchases();
            co_await fetched;
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
        const int32_t bundleAmount = services.BundleAmount();
        // Asked after the fetch, because another gem shop may have opened or closed during that
        // wait.
        const int32_t offset = services.IsGemShopOpen() ? SHOP_OVER_SHOP_POPUP_PANEL_OFFSET : 0;
        Runtime::Task<void> opened = services.Open(entryPoint, bundleAmount, true, finish, offset);
        co_await opened;
    } catch (const Runtime::OperationCanceledException&) {
        // The wait for the shop's close ended with its host (the application going down): no fault.
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    // Covers the paths that threw before finishing; if Open already ran its copy, this call does
    // nothing.
    finish();
}

Runtime::Task<void> GemShopFactory::CreateAndShowGemShopAsync(IAPScreenEntryPointType entryPoint) {
    Runtime::Task<void> shown = CreateGemShop(entryPoint, std::make_shared<UI::AsyncOperation>());
    co_await shown;
}

void GemShopFactory::CreateAndShowGemShop(IAPScreenEntryPointType entryPoint, std::function<void()> onDone) {
    // Returns without waiting for the shop. CreateGemShop takes its parameters by value, so its
    // coroutine frame keeps the operation and callback alive.
    Runtime::Forget(CreateGemShop(entryPoint, std::make_shared<UI::AsyncOperation>(), std::move(onDone)));
}

GemShopPopupFlow::GemShopPopupFlow(std::shared_ptr<IGemShopFactory> factory, IAPScreenEntryPointType entryPoint)
    : m_factory(std::move(factory)), m_entryPoint(entryPoint) {
    // Tests the member because the parameter has been moved from; Run relies on this and calls the
    // factory unchecked.
    if (!m_factory) throw Runtime::ArgumentNullException("factory");
}

Runtime::Task<void> GemShopPopupFlow::Run() { return m_factory->CreateAndShowGemShopAsync(m_entryPoint); }

}  // namespace Brask::Tezra::Shop
