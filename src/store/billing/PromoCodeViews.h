#pragma once
// The promo-code popup on the scene and the factory that opens it from the options menu.
//
// The popup holds a text field for the code and a submit button shown exactly while the field is
// not empty. A submit press hands the typed text to the presenter and keeps the popup's
// interaction layer blocked until the submission has been handled. The back button reports a
// close without a claim. The task of Show completes (true) when the popup is destroyed.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/widgets/TextInput.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/billing/PromoCodes.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::PromoCodes::UI {

class PromoCodePopupView final : public Tezra::UI::GUIFullscreenPopup, public IPromoCodePopupView {
public:
    void Init(std::shared_ptr<InitContextBase> context, Tezra::UI::FullScreenPopupStack& popupStack) override;

    void SetPresenter(PromoCodePopupPresenter* presenter) override;
    // Keeps the presenter alive while the popup lives; dropped when it is destroyed.
    void HoldPresenter(std::shared_ptr<PromoCodePopupPresenter> presenter);
    // The popup stack's own show stays reachable beside the presenter-facing one.
    using Tezra::UI::GUIFullscreenPopup::Show;
    Runtime::Task<bool> Show() override;
    void ToggleSubmitButton(bool visible) override;
    void CloseAfterClaim() override;

    // Hides the submit button and hands the text as typed to the presenter; the answer is the
    // submission's operation.
    std::shared_ptr<Tezra::UI::UIOperation> OnSubmitPressed();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_inputField", s.m_inputField);
        v("m_submitButton", s.m_submitButton);
    }

    Engine::Ref<Engine::Widgets::TextInput> m_inputField;
    Engine::Ref<Tezra::UI::GUI::Button> m_submitButton;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Tezra::UI::UIOperation> OnBackPressed();

    PromoCodePopupPresenter* m_presenter = nullptr;
    std::shared_ptr<PromoCodePopupPresenter> m_heldPresenter;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_shown;
    Runtime::Connection m_inputChanged;
};

}  // namespace Brask::Tezra::PromoCodes::UI

namespace Brask::Tezra::PromoCodes {

// What the factory builds from. Empty members are taken from the service locator when the
// presenter is made.
struct PromoCodeFactoryServices {
    // None: a PromoCodeApiService over the located URL configuration and HTTP services.
    std::shared_ptr<IPromoCodeApiService> ApiService;
    std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
    // None: the purchase screens over the located UI core and offline block.
    std::shared_ptr<Payment::IPurchaseFlowScreens> Screens;
    // None: one made by the located advisory-bird presenter factory.
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Advisor;
    std::shared_ptr<GameStates::IEventManager> EventManager;
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    // None: the located player data controller's cloud sync.
    std::function<Runtime::Task<void>()> CloudSync;
    std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    // None: the UI core's full-screen popup stack of the moment.
    std::function<Tezra::UI::IFullScreenPopupStack*()> PopupStack;
};

class PromoCodeFactory {
public:
    explicit PromoCodeFactory(PromoCodeFactoryServices services = {});

    // A presenter over a new popup, made on the full-screen popup stack but not shown.
    // InvalidOperationException when a service or the popup stack is missing.
    std::shared_ptr<PromoCodePopupPresenter> CreatePopupPresenter() const;

    // The options menu's entry: makes the presenter, shows the popup and completes when it is gone.
    static Runtime::Task<void> ShowPopupAsync(PromoCodeFactoryServices services = {});

private:
    PromoCodeFactoryServices m_services;
};

void RegisterPromoCodeComponents();

}  // namespace Brask::Tezra::PromoCodes
