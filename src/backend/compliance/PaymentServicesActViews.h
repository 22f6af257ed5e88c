#pragma once
// The spending confirmation popup of the Payment Services Act over the
// popup it is shown in and the widgets of its template: the price (in the
// not-enough colour when the gems do not cover it), the reward text and
// quantity, the buy button, the notice link and the icon of the strategy's
// asset key. The popup's back key is the decline; there is no close button.
// (The purchasing confirmation is the purchase flow's: store/billing/.)
//
// Threads: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/ports/UIPorts.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::UI::Ports {

// A label whose colour can be set.
class IColoredLabelWidget : public ILabelWidget {
public:
    virtual void SetColor(Engine::Color color) = 0;
};

// Where the confirmation's icon is made: an instance of the asset template
// under the icon parent, at the given local scale.
class IIconParentWidget {
public:
    virtual ~IIconParentWidget() = default;
    virtual void Instantiate(const std::string& assetTemplate, Engine::Vector3 localScale) = 0;
};

}  // namespace Brask::Tezra::UI::Ports

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending {

class ConfirmationView final : public IConfirmationView {
public:
    struct Widgets {
        std::shared_ptr<::Brask::Tezra::UI::Ports::ILabelWidget> rewardTitleLabel;
        std::shared_ptr<::Brask::Tezra::UI::Ports::IIconParentWidget> iconParent;
        Engine::Color notEnoughPriceColor{1.0f, 0.2f, 0.2f, 1.0f};
        std::shared_ptr<::Brask::Tezra::UI::Ports::IColoredLabelWidget> priceLabel;
        std::shared_ptr<::Brask::Tezra::UI::Ports::ILabelWidget> rewardQuantityLabel;
        std::shared_ptr<::Brask::Tezra::UI::Ports::IObjectWidget> rewardQuantityObject;
        std::shared_ptr<::Brask::Tezra::UI::Ports::ILabelWidget> buttonLabel;
        std::shared_ptr<::Brask::Tezra::UI::Ports::IButtonWidget> buyButton;
        // The notice link: its text and address come from the notice provider.
        std::function<void()> initializeLinkButton;
        AssetMapper::ConfirmationAssetMapper assetMapper;
    };

    explicit ConfirmationView(Widgets widgets);
    ~ConfirmationView() override;

    // Keeps the popup, starts a fresh life cycle, binds the buy button and
    // makes the popup's back key the decline.
    void Initialize(std::shared_ptr<::Brask::Tezra::UI::IPopupView> popupView);

    void SetPriceText(int32_t price, bool notEnoughGems) override;
    void SetRewardText(const std::string& text) override;
    void SetRewardQuantityText(int32_t amount) override;
    void SetButtonText(const std::string& text) override;
    void CreateIcon(const std::string& key) override;
    // The popup's show, then the end of the view's life cycle.
    Runtime::Task<void> ShowAsync() override;
    // The popup's closing animation, then the end of the life cycle.
    Runtime::Task<void> CloseAsync() override;
    void SetBuyButtonClickedHandler(std::function<Runtime::Task<void>()> handler) override;
    void SetCloseButtonClickedHandler(std::function<Runtime::Task<void>()> handler) override;
    void SetDisposeHandler(std::function<void()> handler) override;

    // The view's destruction: raises Dispose and ends a life cycle still
    // running, so a waiting ShowAsync completes.
    void OnDestroy();

private:
    Widgets m_widgets;
    std::shared_ptr<::Brask::Tezra::UI::IPopupView> m_popupView;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_viewLifeCycleTask;
    std::function<Runtime::Task<void>()> m_buyButtonClicked;
    std::function<Runtime::Task<void>()> m_closeButtonClicked;
    std::function<void()> m_dispose;
    bool m_destroyed = false;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {

// The gem breakdown popup: three labels in the popup it is shown in; it
// wires no buttons of its own, closing is the popup's.
class PsaGemInfoView final : public IPsaGemInfoView {
public:
    struct Widgets {
        std::shared_ptr<::Brask::Tezra::UI::Ports::ILabelWidget> freeAmount;
        std::shared_ptr<::Brask::Tezra::UI::Ports::ILabelWidget> paidAmount;
        std::shared_ptr<::Brask::Tezra::UI::Ports::ILabelWidget> totalAmount;
    };

    explicit PsaGemInfoView(Widgets widgets) : m_widgets(std::move(widgets)) {}
    ~PsaGemInfoView() override { OnDestroy(); }

    void Initialize(std::shared_ptr<::Brask::Tezra::UI::IPopupView> popupView) { m_popupView = std::move(popupView); }
    Runtime::Task<void> Show(std::string freeAmountText, std::string paidAmountText,
                             std::string totalAmountText) override;
    void SetViewDestroyedHandler(std::function<void()> handler) override { m_onViewDestroyed = std::move(handler); }
    // Raises the destroyed handler once.
    void OnDestroy();

private:
    Widgets m_widgets;
    std::shared_ptr<::Brask::Tezra::UI::IPopupView> m_popupView;
    std::function<void()> m_onViewDestroyed;
};

// The badge on the gem bar and its button.
class PsaGemBarBadgeView final : public IPsaGemBarBadgeView {
public:
    struct Widgets {
        std::shared_ptr<::Brask::Tezra::UI::Ports::IObjectWidget> badge;
        std::shared_ptr<::Brask::Tezra::UI::Ports::IObjectWidget> buttonObject;
        std::shared_ptr<::Brask::Tezra::UI::Ports::IButtonWidget> button;
    };

    explicit PsaGemBarBadgeView(Widgets widgets) : m_widgets(std::move(widgets)) {}
    ~PsaGemBarBadgeView() override { OnDestroy(); }

    // Activates the badge and the button, whose click raises the clicked
    // handler and completes at once.
    void Show() override;
    // Deactivates both and clears the button's click handler.
    void Hide() override;
    void SetButtonClickedHandler(std::function<void()> handler) override { m_buttonClicked = std::move(handler); }
    void SetViewDestroyedHandler(std::function<void()> handler) override { m_viewDestroyed = std::move(handler); }
    Runtime::Task<void> ButtonClick();
    void OnDestroy();

private:
    Widgets m_widgets;
    std::function<void()> m_buttonClicked;
    std::function<void()> m_viewDestroyed;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI
