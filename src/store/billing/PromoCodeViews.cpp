/*
 * Opens the promo-code popup and ties its widgets to the presenter that handles a submission.
 * ShowPopupAsync builds the factory, which gathers the services, makes an unshown popup and puts a
 * presenter over it; the presenter then shows the popup and the call waits until it is gone.
 * Presses travel from the buttons through the view to the presenter, whose answers come back
 * through a handle that tolerates a destroyed popup. The popup owns the presenter while the handle
 * keeps only an Engine::Ref to the popup, so a new presenter must be passed to HoldPresenter.
 */
#include "store/billing/PromoCodeViews.h"

#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/Exception.h"
#include "server/ports/player/RestUrls.h"
#include "store/billing/PurchaseFlowScreens.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::PromoCodes::UI {

// ---- the popup ----

void PromoCodePopupView::Init(std::shared_ptr<InitContextBase> context, Tezra::UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(std::move(context), popupStack);
    if (Tezra::UI::GUI::Button* back = BackButton()) {
        // The delegate captures a Ref instead of this, so a press that arrives after the popup is
        // gone finds null and answers an already finished operation.
        Engine::Ref<PromoCodePopupView> self(this);
        back->SetClickDelegate(
            GetInteractionLayer(),
            [self]() -> std::shared_ptr<Tezra::UI::UIOperation> {
                PromoCodePopupView* view = self.Get();
                if (view == nullptr) return std::make_shared<Tezra::UI::FinishedOperation>();
                return view->OnBackPressed();
            },
            GetUICoordinator());
    }
    if (Engine::Widgets::TextInput* input = m_inputField.Get()) {
        Engine::Ref<PromoCodePopupView> self(this);
        m_inputChanged = input->OnChange().Subscribe([self](const std::string& text) {
            if (PromoCodePopupView* view = self.Get()) view->ToggleSubmitButton(!text.empty());
        });
        // The subscription reports changes only, so the text already in the field is judged once
        // here. Typing "A" later shows the button, and clearing the field hides it again.
        ToggleSubmitButton(!input->Value().empty());
    } else {
        // Without a text field there is nothing to submit, so the button starts hidden.
        ToggleSubmitButton(false);
    }
}

// Called from the presenter's constructor and, with null, from its destructor. The pointer does
// not own. A null clears it but leaves the click delegate in place, which is why OnSubmitPressed
// tests the pointer again.
void PromoCodePopupView::SetPresenter(PromoCodePopupPresenter* presenter) {
    m_presenter = presenter;
    Tezra::UI::GUI::Button* submit = m_submitButton.Get();
    if (presenter == nullptr || submit == nullptr) return;
    Engine::Ref<PromoCodePopupView> self(this);
    submit->SetClickDelegate(
        GetInteractionLayer(),
        [self]() -> std::shared_ptr<Tezra::UI::UIOperation> {
            PromoCodePopupView* view = self.Get();
            if (view == nullptr) return std::make_shared<Tezra::UI::FinishedOperation>();
            return view->OnSubmitPressed();
        },
        GetUICoordinator());
}

void PromoCodePopupView::HoldPresenter(std::shared_ptr<PromoCodePopupPresenter> presenter) {
    m_heldPresenter = std::move(presenter);
}

// Hides the button before the code is handed over, so a second press cannot start another
// submission while the first one runs; the presenter shows it again when the popup stays open. A
// missing text field submits an empty string, which the presenter treats as an invalid code.
std::shared_ptr<Tezra::UI::UIOperation> PromoCodePopupView::OnSubmitPressed() {
    ToggleSubmitButton(false);
    if (m_presenter == nullptr) return std::make_shared<Tezra::UI::FinishedOperation>();
    const Engine::Widgets::TextInput* input = m_inputField.Get();
    return m_presenter->SubmitCode(input != nullptr ? input->Value() : std::string());
}

// Reports the discard before the closing tween starts. CloseAfterClaim runs the same tween without
// that report, so a claimed code is not also counted as discarded.
std::shared_ptr<Tezra::UI::UIOperation> PromoCodePopupView::OnBackPressed() {
    if (m_presenter != nullptr) m_presenter->ViewClosed();
    return BackAfterTween();
}

Runtime::Task<bool> PromoCodePopupView::Show() {
    // A Show while one waits ends the earlier wait: the popup is shown once more.
    if (m_shown) m_shown->TrySetResult(true);
    m_shown = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    // Taken before the base shows the popup, so the caller's task no longer depends on m_shown.
    Runtime::Task<bool> gone = m_shown->Task();
    GUIFullscreenPopup::Show();
    return gone;
}

void PromoCodePopupView::ToggleSubmitButton(bool visible) {
    if (Tezra::UI::GUI::Button* submit = m_submitButton.Get()) submit->GameObject()->SetActive(visible);
}

void PromoCodePopupView::CloseAfterClaim() { BackAfterTween(); }

// Both members are moved to locals first, so the presenter stays alive through the base teardown
// and the completion of Show, even if the waiting caller drops its own share on resuming. A popup
// that was never shown has no completion source to finish.
void PromoCodePopupView::OnDestroy() {
    m_inputChanged.Disconnect();
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> shown = std::move(m_shown);
    std::shared_ptr<PromoCodePopupPresenter> held = std::move(m_heldPresenter);
    GUIFullscreenPopup::OnDestroy();
    if (shown) shown->TrySetResult(true);
    // The presenter lets go of this view as it goes.
    held.reset();
    // Cleared here too, since the presenter's destructor reaches this view through a Ref that may
    // no longer resolve, or may not run yet while someone else shares the presenter.
    m_presenter = nullptr;
}

}  // namespace Brask::Tezra::PromoCodes::UI

namespace Brask::Tezra::PromoCodes {

namespace {

// The presenter's hold on the popup: the popup may be destroyed first, after which every call is
// a no-op and Show answers at once.
class PopupViewHandle final : public IPromoCodePopupView {
public:
    explicit PopupViewHandle(UI::PromoCodePopupView* view) : m_view(view) {}
    void SetPresenter(PromoCodePopupPresenter* presenter) override {
        if (UI::PromoCodePopupView* view = m_view.Get()) view->SetPresenter(presenter);
    }
    Runtime::Task<bool> Show() override {
        UI::PromoCodePopupView* view = m_view.Get();
        // The cast picks the Show that returns a task; the view also exposes the popup base's own
        // Show.
        return view != nullptr ? static_cast<IPromoCodePopupView&>(*view).Show() : Runtime::FromResult(true);
    }
    void ToggleSubmitButton(bool visible) override {
        if (UI::PromoCodePopupView* view = m_view.Get()) view->ToggleSubmitButton(visible);
    }
    void CloseAfterClaim() override {
        if (UI::PromoCodePopupView* view = m_view.Get()) view->CloseAfterClaim();
    }

private:
    Engine::Ref<UI::PromoCodePopupView> m_view;
};

// Prefers the given service, then the located one, and throws when both are missing. With what as
// "the UI core" the message reads "The promo code popup needs the UI core."
template <class T>
std::shared_ptr<T> GivenOrLocated(const std::shared_ptr<T>& given, const char* what) {
    std::shared_ptr<T> service = given ? given : ::ServiceLocator<T>::Service();
    if (!service) throw Runtime::InvalidOperationException(std::string("The promo code popup needs ") + what + ".");
    return service;
}

}  // namespace

PromoCodeFactory::PromoCodeFactory(PromoCodeFactoryServices services) : m_services(std::move(services)) {}

// Collects the services first and makes the popup last, so a missing service throws before
// anything has been put on the popup stack.
std::shared_ptr<PromoCodePopupPresenter> PromoCodeFactory::CreatePopupPresenter() const {
    std::shared_ptr<IPromoCodeApiService> api = m_services.ApiService;
    if (!api) {
        // The first HTTP service is passed on even when none is located; the second is required
        // because ClaimCode sends its request through it.
        api = std::make_shared<PromoCodeApiService>(
            GivenOrLocated<Configuration::IRestUrlConfiguration>(nullptr, "the server URLs"),
            ::ServiceLocator<Online::IHttpService>::Service(),
            GivenOrLocated<Online::IHttpServiceV2>(nullptr, "the HTTP service"));
    }
    PromoCodePopupPresenter::Services services;
    services.Controller = std::make_shared<PromoCodeController>(
        std::move(api), GivenOrLocated(m_services.RewardFactory, "the reward factory"));
    services.Screens = m_services.Screens;
    if (!services.Screens) {
        services.Screens = std::make_shared<Payment::PurchaseFlowScreens>(
            GivenOrLocated<Tezra::UI::IUICore>(nullptr, "the UI core"),
            GivenOrLocated<Tezra::UI::OfflineAccessBlock>(nullptr, "the offline block"),
            std::make_shared<Tezra::UI::LazyPopupStackAdapter>(), nullptr, nullptr);
    }
    services.Advisor = m_services.Advisor;
    if (!services.Advisor) {
        services.Advisor =
            GivenOrLocated<StartScreen::IAdvisoryBirdPresenterFactory>(nullptr, "the advisory bird")->Create();
        // The factory being present does not prove that it made a presenter, so its answer is
        // tested separately.
        if (!services.Advisor)
            throw Runtime::InvalidOperationException("The promo code popup needs the advisory bird.");
    }
    services.Analytics =
        std::make_shared<PromoCodeAnalyticsService>(GivenOrLocated(m_services.EventManager, "the event manager"));
    services.RewardSystem = GivenOrLocated(m_services.RewardSystem, "the reward system");
    services.CloudSync = m_services.CloudSync;
    if (!services.CloudSync) {
        std::shared_ptr<Player::IPlayerDataCloudSync> cloud =
            GivenOrLocated<Player::IPlayerDataCloudSync>(nullptr, "the cloud sync");
        // The lambda holds its own share of the located service, which keeps it alive as long as
        // the presenter's services.
        services.CloudSync = [cloud] { return cloud->SynchronizeWithCloudAsync(); };
    }
    // May stay null: the presenter tests the logger before each use.
    services.Logger =
        m_services.Logger ? m_services.Logger : ::ServiceLocator<Commons::Logging::IDebugLogger>::Service();

    // Asked for at each call and not stored, as the current stack can differ between two openings.
    Tezra::UI::IFullScreenPopupStack* stack =
        m_services.PopupStack ? m_services.PopupStack() : Tezra::UI::CurrentFullScreenPopupStack();
    if (stack == nullptr) throw Runtime::InvalidOperationException("The promo code popup needs a popup stack.");
    UI::PromoCodePopupView* view = stack->CreateAndInitButDontShow<UI::PromoCodePopupView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The promo code popup could not be made.");
    auto presenter =
        std::make_shared<PromoCodePopupPresenter>(std::move(services), std::make_shared<PopupViewHandle>(view));
    // From here the popup keeps the presenter alive, even if the caller drops the returned
    // pointer.
    view->HoldPresenter(presenter);
    return presenter;
}

// The factory is a temporary that ends with the first statement; the presenter stays in the
// coroutine's frame until the popup is gone.
Runtime::Task<void> PromoCodeFactory::ShowPopupAsync(PromoCodeFactoryServices services) {
    std::shared_ptr<PromoCodePopupPresenter> presenter = PromoCodeFactory(std::move(services)).CreatePopupPresenter();
    co_await presenter->Show();
}

void RegisterPromoCodeComponents() {
    Engine::ComponentRegistry::Register<UI::PromoCodePopupView>("PromoCodePopupView");
    (void)Tezra::UI::TypeRef::Of<UI::PromoCodePopupView>();
}

}  // namespace Brask::Tezra::PromoCodes
