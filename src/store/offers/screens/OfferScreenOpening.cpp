/*
 * Opens offer screens as frame routines and supplies the game services that run beside them. An
 * opening of an offer or a set checks the store (skipped in multi-popup mode), picks the older or
 * a current screen, makes it hidden, lets the created-callback answer, shows it and waits until it
 * has closed. Current screens are driven through a presenter held by the routine, while the older
 * ones are driven directly as views. The surroundings turn a presenter's requests for advisor,
 * bars, food and gems into calls on optional services. Steps that cannot go on log an error or end
 * the routine quietly, so callers get no result back.
 */
#include "store/offers/screens/OfferScreenOpening.h"

#include <cmath>
#include <exception>
#include <limits>
#include <type_traits>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/Routine.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerController.h"
#include "player/controller/RootPlayerServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "store/billing/ServerProducts.h"
#include "store/offers/screens/GUIOfferScreen.h"
#include "store/offers/screens/GUIOfferSetScreen.h"
#include "store/offers/screens/ChainedOffersScreen.h"
#include "store/offers/screens/MultiOfferScreen.h"
#include "store/offers/screens/OlderOfferScreenServices.h"
#include "store/ports/offers/ShopScreenHelper.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "store/ports/pet/OfferHatchlingFood.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Offers {

namespace {

// The context is copied into a shared one because the caller lends it by const reference, while
// the stack takes shared ownership. A null parent is passed on as a null game object.
template <class T>
OfferScreenViewBase* Make(UI::IFullScreenPopupStack& stack, const UI::GUIFullscreenPopup::InitContextBase& context,
                          Engine::Transform* parent) {
    return stack.CreateAndInitButDontShow<T>(std::make_shared<UI::GUIFullscreenPopup::InitContextBase>(context),
                                             parent != nullptr ? parent->GameObject() : nullptr);
}

// Waits for the task in a frame routine; a fault is logged with `what`.
Engine::Routine Await(Runtime::Task<void> task, const char* what) {
    while (!task.IsCompleted()) co_yield nullptr;
    // The fault stops here and does not reach the routine that yielded this one. The caller
    // therefore goes on with its next step: after a failed ShowAsync it still waits for the screen
    // to close.
    if (task.IsFaulted()) {
        // Rethrowing is the way to read the message out of the stored exception. The catch-all
        // below covers thrown values that are not std::exception and so have no text.
        try {
            std::rethrow_exception(task.Exception());
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[OfferScreenOpener] ") + what + " failed: " + e.what());
        } catch (...) {
            Engine::Debug::LogError(std::string("[OfferScreenOpener] ") + what + " failed");
        }
    }
}

// Tells the created-callback and waits for its answer.
Engine::Routine TellCreated(const OfferScreenCreated& onCreated, std::shared_ptr<IOfferScreenPresenter> presenter) {
    // Without a callback there is nobody to wait for, so the opening moves straight on to showing.
    if (!onCreated) co_return;
    // The returned task holds the showing back: the screen exists but stays hidden until the
    // callback's owner completes it. A faulted answer is logged by Await and the screen is then
    // shown all the same.
    Runtime::Task<void> answer = onCreated(std::move(presenter));
    co_yield Await(std::move(answer), "Waiting to show the offer screen");
}

// Makes an older screen hidden on the UI core's popup stack (its offer services come from the
// service locator's OlderOfferScreenServices), then shows it and waits until it has closed.
template <class Screen, class Shown>
Engine::Routine OpenOlderScreen(std::shared_ptr<UI::IUICore> uiCore,
                                std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
                                Engine::Transform* parent, OfferScreenCreated onCreated, Shown show,
                                std::function<Runtime::Connection(Screen&)> prepare, const std::string& id) {
    // A core handed in wins; otherwise the locator is asked at the time of opening, so a core
    // registered after the opener was built is still found.
    if (!uiCore) uiCore = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[OfferScreenOpener] No full-screen popup stack to show " + id + " on");
        co_return;
    }
    // Without its services the screen could not be set up.
    auto located = ::ServiceLocator<OlderOfferScreenServices>::Service();
    // Each screen type needs its own half of the services: GUIOfferSetScreen needs OfferSet, while
    // the single-offer screen needs SingleOffer. Having the other half does not help, so the test
    // is chosen by the template argument.
    if (!located ||
        !(std::is_same_v<Screen, GUIOfferSetScreen> ? bool(located->OfferSet) : bool(located->SingleOffer))) {
        Engine::Debug::LogError("[OfferScreenOpener] The screen of " + id + " has no services; it is not shown");
        co_return;
    }
    Screen* made = nullptr;
    // Making the screen can fail in two ways, by an exception or by a null result. Both are logged
    // and end the routine before the created-callback hears of a screen.
    try {
        made = stack->CreateAndInitButDontShow<Screen>(std::move(context),
                                                       parent != nullptr ? parent->GameObject() : nullptr);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[OfferScreenOpener] Could not make the screen of " + id + ": " + e.what());
        co_return;
    }
    if (made == nullptr) {
        Engine::Debug::LogError("[OfferScreenOpener] Could not make the screen of " + id);
        co_return;
    }
    // The routine is suspended several times from here on and the screen may be destroyed
    // meanwhile. It is therefore held through an engine reference that is tested again after a
    // wait, not through the raw pointer.
    Engine::Ref<Screen> screen(made);
    // Held until the screen has closed.
    Runtime::Connection prepared = prepare ? prepare(*made) : Runtime::Connection();
    // The older screens have no presenter.
    co_yield TellCreated(onCreated, nullptr);
    // Gives the new screen one more frame between the callback's answer and the showing.
    co_yield nullptr;
    // A screen destroyed while the callback was deciding is neither shown nor waited for; leaving
    // here also drops the prepared connection.
    if (!screen) co_return;
    co_yield Await(show(*screen), "Showing the older offer screen");
    if (!screen) co_return;
    co_yield Await(screen->WaitUntilClosedAsync(), "Waiting for the older offer screen");
}

}  // namespace

// The core is captured by shared ownership but the parent as a raw pointer, so the parent must
// still exist when the maker is called. The stack is looked up at that call, not when the maker is
// built.
OfferScreenFactory::ViewMaker PopupStackViewMaker(std::shared_ptr<UI::IUICore> uiCore, Engine::Transform* parent) {
    return
        [uiCore = std::move(uiCore), parent](
            OfferScreenViewKind kind, const UI::GUIFullscreenPopup::InitContextBase& context) -> OfferScreenViewBase* {
            UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
            if (stack == nullptr) {
                Engine::Debug::LogError("[OfferScreenOpener] No full-screen popup stack to make the offer screen on");
                return nullptr;
            }
            // Each special kind has its own view class. OfferScreenView leaves the switch and is
            // made below, which also gives the function a result for a value outside the listed
            // kinds.
            switch (kind) {
                case OfferScreenViewKind::KeyOfferScreenView:
                    return Make<KeyOfferScreenView>(*stack, context, parent);
                case OfferScreenViewKind::RuleBreakingOffer:
                    return Make<RuleBreakingOffer>(*stack, context, parent);
                case OfferScreenViewKind::NoAdsOfferView:
                    return Make<NoAdsOfferView>(*stack, context, parent);
                case OfferScreenViewKind::OfferScreenView:
                    break;
            }
            return Make<OfferScreenView>(*stack, context, parent);
        };
}

// ---- surroundings ----

OfferScreenSurroundings::OfferScreenSurroundings(Services services) : m_services(std::move(services)) {}

// Each call asks the factory for a new presenter and keeps it in m_advisor for HideAdvisor.
// Without a time limit the advisor gets an infinite duration and stays until it is hidden: nullopt
// becomes infinity, while 4.0 stays 4 seconds.
void OfferScreenSurroundings::SayAdvisor(const std::string& localizationKey, std::optional<float> seconds) {
    if (!m_services.Advisor) return;
    m_advisor = m_services.Advisor->Create();
    if (!m_advisor) return;
    m_advisor->Show(localizationKey, seconds.value_or(std::numeric_limits<float>::infinity()),
                    StartScreen::AdvisorSide::Right, ADVISOR_CHARACTER, std::nullopt);
}

// The presenter is dropped after hiding, so a second call, or one without an earlier SayAdvisor,
// does nothing.
void OfferScreenSurroundings::HideAdvisor() {
    if (m_advisor) m_advisor->Hide();
    m_advisor.reset();
}

// The owner identifies who needs the bar. ReleaseGemsBar has to be given the same object, or the
// dependency added here is not the one removed. A missing core, player info or bar makes the call
// do nothing.
void OfferScreenSurroundings::RequestGemsBar(Engine::GameObject* owner) {
    Profile::IGUIPlayerInfo* info = m_services.UICore ? m_services.UICore->PlayerInfo() : nullptr;
    if (Profile::IGemsBarView* bar = info != nullptr ? info->GemsBar() : nullptr) bar->AddDependency(owner, true);
}

void OfferScreenSurroundings::ReleaseGemsBar(Engine::GameObject* owner) {
    Profile::IGUIPlayerInfo* info = m_services.UICore ? m_services.UICore->PlayerInfo() : nullptr;
    if (Profile::IGemsBarView* bar = info != nullptr ? info->GemsBar() : nullptr) bar->RemoveDependency(owner, true);
}

// A free offer has an empty product id and so does not count as food. For the others both
// conditions must hold: a food product whose amount is 0 is treated as an ordinary offer, without
// food bar or profile check.
bool OfferScreenSurroundings::IsFoodOffer(const Offer& offer) {
    if (!m_services.FoodProducts || offer.ProductId().empty()) return false;
    return m_services.FoodProducts->IsFoodProduct(offer.ProductId()) &&
           m_services.FoodProducts->GetFoodAmount(offer.ProductId()) > 0;
}

// A supplied function replaces the player controller's own answer completely; the two are not
// combined.
bool OfferScreenSurroundings::HasOnlineProfile() {
    return m_services.HasOnlineProfile ? m_services.HasOnlineProfile()
                                       : Player::PlayerController::HasTEZRAOnlineProfile();
}

void OfferScreenSurroundings::RequestFoodBar(Engine::GameObject* owner) {
    if (m_services.HatchlingFood) m_services.HatchlingFood->RequestFoodBar(owner);
}

void OfferScreenSurroundings::ReleaseFoodBar(Engine::GameObject* owner) {
    if (m_services.HatchlingFood) m_services.HatchlingFood->ReleaseFoodBar(owner);
}

void OfferScreenSurroundings::SetHatchlingFoodVisualUpdates(bool enabled) {
    if (m_services.HatchlingFood) m_services.HatchlingFood->SetFoodVisualUpdates(enabled);
}

void OfferScreenSurroundings::AddFreeOfferGems(int32_t gems) {
    // Zero is a normal input: the presenter passes 0 when the claimed item has no product. It must
    // not reach the wallet or log an error, so this test comes before the one for player data.
    if (gems <= 0) return;
    // With a positive amount the missing wallet means gems the player does not get, so the amount
    // goes into the log.
    if (!m_services.PlayerData) {
        Engine::Debug::LogError("[OfferScreenOpener] No player data to add the free offer's " + std::to_string(gems) +
                                " gems to");
        return;
    }
    m_services.PlayerData->AddPlayerGems(gems, Player::InventoryChangeType::FreeEarlyBirdBundle, "", {});
}

// Seconds become whole milliseconds, rounded to the nearest: 4.0 gives 4000 and 0.0125 gives 13.
// Negative values are raised to 0 first, so -1 waits 0 milliseconds.
Runtime::Task<void> OfferScreenSurroundings::Delay(float seconds, Runtime::CancellationToken token) {
    const auto milliseconds = static_cast<int32_t>(std::lround(std::max(0.0f, seconds) * 1000.0f));
    return Runtime::Delay(milliseconds, std::move(token));
}

// ---- opener ----

OfferScreenOpener::OfferScreenOpener(Services services) : m_services(std::move(services)) {
    // These three are called later without a test, so a missing one has to fail here at
    // construction. The remaining services are tested where they are used.
    if (!m_services.FactoryServices) throw Runtime::ArgumentNullException("factoryServices");
    if (!m_services.UseNewOfferPopup) throw Runtime::ArgumentNullException("useNewOfferPopup");
    if (!m_services.OfferOrigin) throw Runtime::ArgumentNullException("offerOrigin");
}

// The services are asked for anew on each call, so that screens do not share a purchase flow.
// MakeView is overwritten whatever the supplier put there, because the parent is known at this
// point and not to the supplier.
OfferScreenFactory OfferScreenOpener::FactoryFor(Engine::Transform* parent) const {
    OfferScreenFactory::Services services = m_services.FactoryServices();
    services.MakeView =
        m_services.ViewMakerFor ? m_services.ViewMakerFor(parent) : PopupStackViewMaker(m_services.UICore, parent);
    return OfferScreenFactory(std::move(services));
}

// A routine has no return value, so the answer is written through the shared flag, which stays
// valid while both routines hold it. The flag has to be read after this routine has ended, since
// it is set to true at the start and corrected once the check completes.
Engine::Routine OfferScreenOpener::CheckStore(bool isInternetCheckSilent, std::shared_ptr<bool> usable) {
    *usable = true;
    if (!m_services.ShopCheck) co_return;
    // A check that is faulted or cancelled counts as an unusable store. The && also keeps Result
    // from being read in those cases.
    Runtime::Task<bool> check = m_services.ShopCheck->CheckInternetAndPaymentsAsync(isInternetCheckSilent);
    while (!check.IsCompleted()) co_yield nullptr;
    *usable = check.IsCompletedSuccessfully() && check.Result();
}

// Opens one offer through either the older screen or the presenter-driven one. The two report a
// claim differently: the older screen through its OfferClaimed event, the presenter through a
// delegate given at creation.
Engine::Routine OfferScreenOpener::OpenOfferScreenAsync(
    bool isInternetCheckSilent, Shop::IAPScreenEntryPointType entryPoint, std::shared_ptr<Offer> offer,
    std::shared_ptr<UI::UIInteractionLayer> layer, Engine::Transform* parent, bool isMultiPopupMode,
    OfferScreenCreated onOfferScreenCreated, Claimed onOfferClaimed) {
    if (!offer || !offer->Template()) co_return;
    // In multi-popup mode the store check is left out altogether, and with it any message it might
    // show.
    if (!isMultiPopupMode) {
        // Starts as false, so the opening goes on just when CheckStore has positively set it.
        auto usable = std::make_shared<bool>(false);
        co_yield CheckStore(isInternetCheckSilent, usable);
        if (!*usable) co_return;
    }
    const std::string origin = m_services.OfferOrigin(entryPoint, offer->Id());
    const bool useNewPopup = m_services.UseNewOfferPopup();
    // The gem layout wins over the setting. With the setting on, a GemOffer layout still takes the
    // older screen and other layouts take the new one; with it off, both take the older one.
    if (!useNewPopup || offer->Template()->OfferContentLayoutType == OfferContentLayoutType::GemOffer) {
        std::function<Runtime::Connection(GUIOfferScreen&)> prepare;
        // The subscription is made on the hidden screen before it is shown, so no claim made on it
        // is missed. With no claim callback `prepare` stays empty and OpenOlderScreen holds an
        // empty connection.
        if (onOfferClaimed)
            prepare = [claimed = std::move(onOfferClaimed)](GUIOfferScreen& screen) {
                return screen.OfferClaimed.Subscribe(claimed);
            };
        co_yield OpenOlderScreen<GUIOfferScreen>(
            m_services.UICore,
            std::make_shared<GUIOfferScreen::InitContext>(entryPoint, offer, origin, std::move(layer)), parent,
            std::move(onOfferScreenCreated),
            [isMultiPopupMode](GUIOfferScreen& screen) { return screen.ShowAsync(isMultiPopupMode); },
            std::move(prepare), "offer " + offer->Id());
        co_return;
    }
    OfferScreenFactory factory = FactoryFor(parent);
    OfferScreenPresenter::OfferClaimCompleteDelegate claimed;
    // Assigned just when set, so that an absent callback leaves the delegate empty and the
    // presenter's own test before calling it works.
    if (onOfferClaimed) claimed = std::move(onOfferClaimed);
    // The local pointer keeps the presenter alive until the routine ends. That matters because the
    // presenter's view callbacks hold it weakly and would otherwise do nothing.
    std::shared_ptr<OfferScreenPresenter> presenter = factory.CreateOfferScreen(
        OfferScreenMode::ShowOffer, offer, std::move(layer), entryPoint, origin, std::move(claimed));
    if (!presenter) {
        Engine::Debug::LogError("[OfferScreenOpener] Could not make the screen of offer " + offer->Id());
        co_return;
    }
    co_yield TellCreated(onOfferScreenCreated, presenter);
    co_yield nullptr;
    co_yield Await(presenter->ShowAsync(isMultiPopupMode), "Showing the offer screen");
    co_yield Await(presenter->WaitUntilClosedAsync(), "Waiting for the offer screen");
}

// Chooses among three screens in a fixed order: a chained set takes the chained screen whatever
// the settings say, then the triple-offer setting picks the multi-offer screen, and what remains
// goes to the older set screen. The store check works as for single offers.
Engine::Routine OfferScreenOpener::OpenOfferSetScreenAsync(bool isInternetCheckSilent,
                                                           Shop::IAPScreenEntryPointType entryPoint,
                                                           std::shared_ptr<OfferSet> offerSet,
                                                           std::shared_ptr<UI::UIInteractionLayer> layer,
                                                           Engine::Transform* parent, bool isMultiPopupMode,
                                                           OfferScreenCreated onOfferScreenCreated) {
    if (!offerSet || !offerSet->Template()) co_return;
    if (!isMultiPopupMode) {
        auto usable = std::make_shared<bool>(false);
        co_yield CheckStore(isInternetCheckSilent, usable);
        if (!*usable) co_return;
    }
    const std::string origin = m_services.OfferOrigin(entryPoint, offerSet->Id());
    if (offerSet->IsChainedOffer()) {
        ChainedOfferScreenFactory factory(offerSet, entryPoint, origin, std::move(layer), parent, m_services.UICore);
        std::shared_ptr<ChainedOffersScreenPresenter> presenter = factory.Create();
        if (!presenter) co_return;
        co_yield TellCreated(onOfferScreenCreated, presenter);
        co_yield nullptr;
        co_yield Await(presenter->ShowAsync(isMultiPopupMode), "Showing the chained offers screen");
        co_yield Await(presenter->WaitUntilClosedAsync(), "Waiting for the chained offers screen");
        // Looked up after the screen has closed, because the closing analytics are sent at that
        // point. The shared pointer keeps the manager alive during the call, which takes it as a
        // raw pointer.
        std::shared_ptr<GameStates::IEventManager> events =
            m_services.Events ? m_services.Events : ::ServiceLocator<GameStates::IEventManager>::Service();
        presenter->SendPopupClosedAnalytics(events.get());
        co_return;
    }
    // A missing function counts as false, unlike UseNewOfferPopup, which the constructor demands.
    const bool multiOffer = m_services.UseNewTripleOfferPopup && m_services.UseNewTripleOfferPopup();
    if (multiOffer) {
        MultiOfferScreenFactory factory(offerSet, entryPoint, origin, std::move(layer), parent, m_services.UICore);
        std::shared_ptr<MultiOfferScreenPresenter> presenter = factory.Create();
        if (!presenter) co_return;
        co_yield TellCreated(onOfferScreenCreated, presenter);
        co_yield nullptr;
        co_yield Await(presenter->ShowAsync(isMultiPopupMode), "Showing the multi-offer screen");
        co_yield Await(presenter->WaitUntilClosedAsync(), "Waiting for the multi-offer screen");
        co_return;
    }
    co_yield OpenOlderScreen<GUIOfferSetScreen>(
        m_services.UICore,
        std::make_shared<GUIOfferSetScreen::InitContext>(entryPoint, offerSet, origin, std::move(layer)), parent,
        std::move(onOfferScreenCreated),
        [](GUIOfferSetScreen& screen) -> Runtime::Task<void> {
            Runtime::Task<bool> shown = screen.ShowAsync();
            co_await shown;
        },
        std::function<Runtime::Connection(GUIOfferSetScreen&)>{}, "offer set " + offerSet->Id());
}

// Runs the current screen in its reward mode: nothing is bought, so there is no store check,
// interaction layer, analytics origin, claim callback or created-callback. The view maker gets a
// null parent.
Engine::Routine OfferScreenOpener::ShowOfferScreenRewards(std::shared_ptr<Offer> offer,
                                                          Shop::IAPScreenEntryPointType entryPoint) {
    if (!offer || !offer->Template()) co_return;
    OfferScreenFactory factory = FactoryFor(nullptr);
    std::shared_ptr<OfferScreenPresenter> presenter =
        factory.CreateOfferScreen(OfferScreenMode::GiveRewards, offer, nullptr, entryPoint, "", {});
    if (!presenter) {
        Engine::Debug::LogError("[OfferScreenOpener] Could not make the reward screen of offer " + offer->Id());
        co_return;
    }
    co_yield Await(presenter->ShowAsync(false), "Showing the offer's rewards");
    co_yield Await(presenter->WaitUntilClosedAsync(), "Waiting for the offer's rewards");
}

// Shows the classic reward screen straight away on the stack, without the hidden stage the other
// openings have, so there is no callback to wait for. The offer must have a template even though
// just the offer itself is handed on.
Engine::Routine OfferScreenOpener::ShowOfferRewardScreen(std::shared_ptr<Offer> offer, OfferProduct offerProduct,
                                                         int32_t numGems, Configuration::ProductArtId artId) {
    if (!offer || !offer->Template()) co_return;
    // The UI core may start after the opener was made.
    std::shared_ptr<UI::IUICore> core =
        m_services.UICore ? m_services.UICore : ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[OfferScreenOpener] No full-screen popup stack to show the reward screen of offer " +
                                offer->Id() + " on");
        co_return;
    }
    auto context = std::make_shared<GUIOfferRewardScreen::InitContext>();
    context->Offer = offer;
    context->OfferProduct = std::move(offerProduct);
    context->NumGems = numGems;
    context->ProductArtId = static_cast<int32_t>(artId);
    // Asked for each showing, so the screen gets fresh services. Without the function the context
    // keeps its default ones.
    if (m_services.RewardScreenServices) context->ScreenServices = m_services.RewardScreenServices();
    // The reference is tested in each frame of the loop below along with IsOpen, so the routine
    // also ends when the screen is destroyed without having been closed.
    Engine::Ref<GUIOfferRewardScreen> screen(stack->Show<GUIOfferRewardScreen>(std::move(context)));
    if (!screen) {
        Engine::Debug::LogError("[OfferScreenOpener] Could not show the reward screen of offer " + offer->Id());
        co_return;
    }
    while (screen && screen->IsOpen()) co_yield nullptr;
}

}  // namespace Brask::Tezra::Offers
