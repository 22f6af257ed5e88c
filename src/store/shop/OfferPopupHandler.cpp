/*
 * Runs offer screens as routines and follows a purchase through to its reward or loyalty popup.
 * ShowOfferScreen wraps its plain callback and goes on to ShowOfferScreenWithPresenter, which
 * marks the offer seen and picks the normal or set routine. The normal routine learns of a
 * purchase through a callback and chooses the follow-up once the screen has ended. The selection
 * popup reuses the same path for each slot: it wires a carousel and a view into a set of ports,
 * and RunOfferSelection drives them. The handler must outlive its running routines, since they
 * read its services after resuming.
 */
#include "store/shop/OfferPopupHandler.h"

#include <optional>

#include "backend/partners/ports/MilestoneEvents.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "player/ports/store/PaymentProduct.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/Debug.h"
#include "engine/ui/widgets/Widget.h"
#include "store/billing/LoyaltySystem.h"
#include "store/offers/screens/OfferPopupSelection.h"
#include "store/offers/screens/OfferSelectionCarousel.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Shop {

namespace {

// Holds the info bar in its popup state until it goes out of scope, also when the routine that
// owns it fails or is abandoned.
class PopupInfoBarState {
public:
    // The finder is kept instead of the bar's pointer, because the bar may be gone or replaced by
    // the time the state is put back. Without a bar at the start nothing is remembered, and the
    // destructor leaves a bar that appeared later alone.
    explicit PopupInfoBarState(std::function<Profile::IGUIPlayerInfo*()> find) : m_find(std::move(find)) {
        if (Profile::IGUIPlayerInfo* info = m_find()) {
            m_remembered = info->CurrentState();
            info->SetInState(Profile::GUIPlayerInfoState::InNewPopup);
        }
    }
    ~PopupInfoBarState() {
        if (!m_remembered) return;
        if (Profile::IGUIPlayerInfo* info = m_find()) info->SetInState(*m_remembered);
    }
    // A copy would put the remembered state back a second time, possibly while the popup is still
    // open.
    PopupInfoBarState(const PopupInfoBarState&) = delete;
    PopupInfoBarState& operator=(const PopupInfoBarState&) = delete;

private:
    std::function<Profile::IGUIPlayerInfo*()> m_find;
    std::optional<Profile::GUIPlayerInfoState> m_remembered;
};

}  // namespace

// The checks read m_services because the parameter has already been moved from. LoyaltyInfo,
// PopupStack and ShopCheck are not checked here; the code that uses them handles their absence.
OfferPopupHandler::OfferPopupHandler(Services services) : m_services(std::move(services)) {
    if (!m_services.Screens) throw Runtime::ArgumentNullException("offerScreens");
    if (!m_services.RewardScreens) throw Runtime::ArgumentNullException("rewardScreens");
    if (!m_services.PlayerInfo) throw Runtime::ArgumentNullException("playerInfo");
    if (!m_services.ValidateOffers) throw Runtime::ArgumentNullException("validateOffers");
    if (!m_services.OnActiveOffersChanged) throw Runtime::ArgumentNullException("onActiveOffersChanged");
    if (!m_services.UseNewOfferPopup) throw Runtime::ArgumentNullException("useNewOfferPopup");
    if (!m_services.LoyaltyPointsDisabled) throw Runtime::ArgumentNullException("loyaltyPointsDisabled");
}

Engine::Routine OfferPopupHandler::ShowOfferScreen(bool isInternetCheckSilent, std::shared_ptr<Offers::OfferBase> offer,
                                                   IAPScreenEntryPointType entryPoint,
                                                   std::shared_ptr<UI::UIInteractionLayer> layer,
                                                   Engine::Transform* parent, bool isMultiPopupMode,
                                                   std::function<void()> onOfferScreenCreated) {
    return ShowOfferScreenWithPresenter(isInternetCheckSilent, std::move(offer), entryPoint, std::move(layer), parent,
                                        isMultiPopupMode, Offers::WhenScreenCreated(std::move(onOfferScreenCreated)));
}

Engine::Routine OfferPopupHandler::ShowOfferScreenWithPresenter(bool isInternetCheckSilent,
                                                                std::shared_ptr<Offers::OfferBase> offer,
                                                                IAPScreenEntryPointType entryPoint,
                                                                std::shared_ptr<UI::UIInteractionLayer> layer,
                                                                Engine::Transform* parent, bool isMultiPopupMode,
                                                                Offers::OfferScreenCreated onOfferScreenCreated) {
    if (!offer) co_return;
    // The offer counts as seen before any screen opens, even when neither branch below matches and
    // nothing is shown.
    offer->HasOfferBeenSeen(true);
    // Both the class and the declared offer type must agree. An Offer object whose type is not
    // NormalOffer is not opened as a normal offer.
    if (auto normal = std::dynamic_pointer_cast<Offers::Offer>(offer);
        normal && offer->OfferType() == Offers::OfferType::NormalOffer) {
        co_yield ShowOfferNormalScreen(isInternetCheckSilent, entryPoint, std::move(normal), std::move(layer), parent,
                                       isMultiPopupMode, std::move(onOfferScreenCreated));
    } else if (auto set = std::dynamic_pointer_cast<Offers::OfferSet>(offer);
               set && offer->OfferType() == Offers::OfferType::SetOffer) {
        co_yield ShowOfferSetScreen(isInternetCheckSilent, entryPoint, std::move(set), std::move(layer), parent,
                                    isMultiPopupMode, std::move(onOfferScreenCreated));
    }
}

Engine::Routine OfferPopupHandler::ShowOfferNormalScreen(bool isInternetCheckSilent, IAPScreenEntryPointType entryPoint,
                                                         std::shared_ptr<Offers::Offer> offer,
                                                         std::shared_ptr<UI::UIInteractionLayer> layer,
                                                         Engine::Transform* parent, bool isMultiPopupMode,
                                                         Offers::OfferScreenCreated onOfferScreenCreated) {
    // Lives in the routine's frame, so the bar stays in its popup state through the reward or
    // loyalty screen too, not just the offer screen. When an outer holder has already set that
    // state, this one remembers and restores the popup state, and the outer one brings back the
    // original.
    PopupInfoBarState infoBar(m_services.PlayerInfo);
    // The result sits in shared storage because the callback is handed to the screen opener and
    // may outlive this frame; a reference to a local could dangle. It stays null when nothing was
    // claimed, and a later claim replaces an earlier one.
    auto claimed = std::make_shared<std::shared_ptr<Store::PaymentProduct>>();
    Offers::IOfferScreenOpener::Claimed onClaimed = [claimed](std::shared_ptr<Offers::Offer>,
                                                              std::shared_ptr<Store::PaymentProduct> product) {
        *claimed = std::move(product);
    };
    // The offer is passed without a move because the reward screen below still needs it; the layer
    // and callbacks are not used again.
    co_yield m_services.Screens->OpenOfferScreenAsync(isInternetCheckSilent, entryPoint, offer, std::move(layer),
                                                      parent, isMultiPopupMode, std::move(onOfferScreenCreated),
                                                      std::move(onClaimed));
    // Validation runs whether or not something was bought. The change notice follows only for a
    // purchase, and both come before the follow-up screen.
    m_services.ValidateOffers();
    if (std::shared_ptr<Store::PaymentProduct> product = *claimed) {
        m_services.OnActiveOffersChanged();
        if (product->Type == Configuration::TEZRAIAPType::Subscription) {
            co_yield HandleSubscriptionPurchase(product);
        } else {
            co_yield ShowAndWaitForRewardScreen(offer, 0, product->ArtId, entryPoint);
        }
    }
}

Engine::Routine OfferPopupHandler::ShowOfferSetScreen(bool isInternetCheckSilent, IAPScreenEntryPointType entryPoint,
                                                      std::shared_ptr<Offers::OfferSet> offerSet,
                                                      std::shared_ptr<UI::UIInteractionLayer> layer,
                                                      Engine::Transform* parent, bool isMultiPopupMode,
                                                      Offers::OfferScreenCreated onOfferScreenCreated) {
    // Offer sets take no claim callback, so this routine ends after validation without a reward
    // screen of its own.
    PopupInfoBarState infoBar(m_services.PlayerInfo);
    co_yield m_services.Screens->OpenOfferSetScreenAsync(isInternetCheckSilent, entryPoint, std::move(offerSet),
                                                         std::move(layer), parent, isMultiPopupMode,
                                                         std::move(onOfferScreenCreated));
    m_services.ValidateOffers();
}

Engine::Routine OfferPopupHandler::HandleSubscriptionPurchase(std::shared_ptr<Store::PaymentProduct> product) {
    // Zero or negative points end the routine at once, so a subscription with 0 points shows no
    // popup.
    if (!product || product->LoyaltyPoints <= 0 || m_services.LoyaltyPointsDisabled() || !m_services.LoyaltyInfo) {
        co_return;
    }
    Runtime::Task<void> closed = m_services.LoyaltyInfo->Show(product->LoyaltyPoints);
    // The routine waits by polling the task's completion. The lambda holds its own copy of the
    // task, so the condition does not depend on this frame's local.
    auto done = [closed] { return closed.IsCompleted(); };
    co_yield std::make_shared<Engine::WaitUntil>(std::move(done));
}

Engine::Routine OfferPopupHandler::ShowAndWaitForRewardScreen(std::shared_ptr<Offers::Offer> offer, int32_t numGems,
                                                              Configuration::ProductArtId artId,
                                                              IAPScreenEntryPointType entryPoint) {
    if (!offer) co_return;
    const auto offerTemplate = offer->Template();
    // An offer without a template does not count as a gem offer, so it can still take the new
    // reward screen.
    const bool gemOffer =
        offerTemplate && offerTemplate->OfferContentLayoutType == Offers::OfferContentLayoutType::GemOffer;
    // The new screen gets just the offer and entry point; numGems and artId matter only on the
    // classic path below, which also receives an empty product when there is no template.
    if (m_services.UseNewOfferPopup() && !gemOffer && offer->OfferType() != Offers::OfferType::SetOffer) {
        co_yield m_services.RewardScreens->ShowOfferScreenRewards(offer, entryPoint);
        co_return;
    }
    Offers::OfferProduct product = offerTemplate ? offerTemplate->OfferProduct : Offers::OfferProduct{};
    co_yield m_services.RewardScreens->ShowOfferRewardScreen(offer, std::move(product), numGems, artId);
}

namespace {

// Taking the task by value keeps it in this coroutine's frame until it completes. The bool is
// dropped, but waiting is preserved.
Runtime::Task<void> AsVoid(Runtime::Task<bool> task) { co_await task; }

Engine::Routine OneFrame() { co_yield nullptr; }

}  // namespace

Runtime::Task<void> OfferPopupHandler::ShowOfferPopupSelectionAsync(
    std::vector<std::shared_ptr<Offers::OfferBase>> offers, int32_t selectedOfferIndex,
    IAPScreenEntryPointType entryPoint) {
    (void)selectedOfferIndex;
    using Offers::OfferPopupSelectionView;
    // The stack is looked up on each call, and an empty offer list takes the same logged exit, so
    // the code below can rely on at least one slot.
    UI::IFullScreenPopupStack* stack = m_services.PopupStack ? m_services.PopupStack() : nullptr;
    if (stack == nullptr || offers.empty()) {
        Engine::Debug::LogError("[OfferPopupHandler] No popup stack for the offer selection of " +
                                std::to_string(offers.size()) + " offers; nothing is opened");
        co_return;
    }
    OfferPopupSelectionView* made = stack->CreateAndInitButDontShow<OfferPopupSelectionView>(
        std::make_shared<UI::GUIFullscreenPopup::InitContextBase>(), nullptr);
    if (made == nullptr) {
        Engine::Debug::LogError("[OfferPopupHandler] Could not make the offer selection popup");
        co_return;
    }
    // The closures below hold this Ref and test it before use, since the popup object can be
    // destroyed while a callback is still stored.
    Engine::Ref<OfferPopupSelectionView> view(made);
    // Shared by the button handlers and screen callbacks, and also held by this frame, so the
    // reference given to RunOfferSelection stays valid until the run has ended.
    auto carousel = std::make_shared<Offers::OfferSelectionCarousel>(offers.size());
    // Captures the view alone; capturing the carousel in its own callback would form a cycle that
    // keeps it alive.
    carousel->OnClosing = [view] {
        if (!view) return;
        view->HideButtons();
        view->HideVignette();
    };
    const auto step = [carousel, view](int32_t direction) -> Runtime::Task<void> {
        // The carousel steps before the view is tested, and the closing state is read after the
        // step. During closing, a button press therefore starts no scroll animation.
        const Offers::OfferSelectionStep next = carousel->Step(direction);
        if (!view || carousel->IsClosing()) return Runtime::CompletedTask();
        return next.WrapsAround ? view->AnimateScrollAround(direction, next.Slot)
                                : view->AnimateScroll(direction, next.Slot);
    };
    // Each handler copies step, and with it the carousel and view references, so the buttons keep
    // working after this coroutine suspends. +1 goes forward, -1 back.
    view->SetButtonHandlers([step] { return step(+1); }, [step] { return step(-1); });
    view->ShowPageIndicators(offers.size(), 0);
    view->CreateOfferSlots(offers.size());

    Offers::OfferSelectionRunPorts ports;
    // Entering returns the matching undo. With no bar it returns an empty function, which the
    // caller must test before calling; otherwise the undo looks the bar up again and restores the
    // state remembered here.
    ports.EnterInfoBarPopupState = [find = m_services.PlayerInfo]() -> std::function<void()> {
        Profile::IGUIPlayerInfo* info = find ? find() : nullptr;
        if (info == nullptr) return {};
        const Profile::GUIPlayerInfoState remembered = info->CurrentState();
        info->SetInState(Profile::GUIPlayerInfoState::InNewPopup);
        return [find, remembered] {
            if (Profile::IGUIPlayerInfo* now = find()) now->SetInState(remembered);
        };
    };
    ports.CheckStore = [check = m_services.ShopCheck]() -> Runtime::Task<bool> {
        return check ? check->CheckInternetAndPaymentsAsync(false) : Runtime::FromResult(true);
    };
    // The index ties together offer, slot and presenter, so offers must keep its order and size;
    // the lambda's own copy ensures that. It also captures this, so the handler must live until
    // the selection ends.
    ports.OpenScreen = [this, offers, entryPoint, view, carousel](size_t index) -> Runtime::Task<void> {
        if (!view) return Runtime::CompletedTask();
        Engine::GameObject* slot = view->GetOfferRoot(index);
        // The routine is put on the heap and shared with the task runner, since this lambda
        // returns before the screen has finished. A missing slot object gives a null parent.
        auto routine = std::make_shared<Engine::Routine>(ShowOfferScreenWithPresenter(
            false, offers[index], entryPoint, view->GetInteractionLayer(), slot ? slot->Transform() : nullptr, true,
            [carousel, index](std::shared_ptr<Offers::IOfferScreenPresenter> presenter) {
                return carousel->OnScreenCreated(std::move(presenter), index);
            }));
        return AsVoid(RoutineHelper::RunRoutineAsTask(std::move(routine)));
    };
    // A routine that yields once, wrapped as a task, lets the task-based run wait for the engine's
    // next step.
    ports.NextFrame = [] {
        return AsVoid(RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(OneFrame())));
    };
    ports.ShowView = [view]() -> Runtime::Task<void> {
        return view ? view->ShowAsync(false) : Runtime::CompletedTask();
    };
    ports.PlaceSlots = [view, carousel] {
        if (!view) return;
        for (size_t i = 0; i < carousel->SlotCount(); ++i) {
            Offers::IOfferScreenPresenter* presenter = carousel->PresenterAt(i);
            Engine::Widgets::Widget* bounds = presenter ? presenter->GetBounds() : nullptr;
            if (bounds == nullptr) continue;
            // Turns the bounds' centre offset into extents left and right of the slot's origin.
            // With width 600 and x = 50, half is 300, so the left extent is 250 and the right 350.
            // Slots without a presenter or bounds are skipped and get no size here.
            const float half = static_cast<float>(bounds->Width()) * 0.5f;
            const float x = bounds->Transform()->LocalPosition().x;
            view->SetPopupSize(i, half - x, half + x);
        }
        // Runs after the loop so that the layout uses every size just set, with the focused slot
        // as its reference.
        view->RepositionPopups(carousel->Focused());
    };
    ports.CloseView = [view]() -> Runtime::Task<void> {
        return view ? view->BackAfterTweenAsync() : Runtime::CompletedTask();
    };
    // The ports are moved into the run, while the carousel is passed by reference. Awaiting here
    // keeps this frame, and so the carousel, alive for the whole selection.
    Runtime::Task<void> run = Offers::RunOfferSelection(*carousel, std::move(ports));
    co_await run;
}

}  // namespace Brask::Tezra::Shop
