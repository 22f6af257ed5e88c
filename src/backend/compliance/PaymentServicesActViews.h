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
    // The parts of the view's template.
    std::shared_ptr<::Brask::Tezra::UI::Ports::ILabelWidget> m_rewardTitleLabel;
    std::shared_ptr<::Brask::Tezra::UI::Ports::IIconParentWidget> m_iconParent;
    Engine::Color m_notEnoughPriceColor;
    std::shared_ptr<::Brask::Tezra::UI::Ports::IColoredLabelWidget> m_priceLabel;
    std::shared_ptr<::Brask::Tezra::UI::Ports::ILabelWidget> m_rewardQuantityLabel;
    std::shared_ptr<::Brask::Tezra::UI::Ports::IObjectWidget> m_rewardQuantityObject;
    std::shared_ptr<::Brask::Tezra::UI::Ports::ILabelWidget> m_buttonLabel;
    std::shared_ptr<::Brask::Tezra::UI::Ports::IButtonWidget> m_buyButton;
    // Initialises the notice link button on the popup's layer.
    std::function<void()> m_linkButton;
    AssetMapper::ConfirmationAssetMapper m_assetMapper;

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

    explicit PsaGemInfoView(Widgets widgets)
        : m_freeAmount(std::move(widgets.freeAmount)),
          m_paidAmount(std::move(widgets.paidAmount)),
          m_totalAmount(std::move(widgets.totalAmount)) {}
    ~PsaGemInfoView() override { OnDestroy(); }

    void Initialize(std::shared_ptr<::Brask::Tezra::UI::IPopupView> popupView) { m_popupView = std::move(popupView); }
    Runtime::Task<void> Show(std::string freeAmountText, std::string paidAmountText,
                             std::string totalAmountText) override;
    Runtime::EventSource<>& OnViewDestroyed() override { return m_onViewDestroyed; }
    // Raises OnViewDestroyed once.
    void OnDestroy();

private:
    std::shared_ptr<::Brask::Tezra::UI::Ports::ILabelWidget> m_freeAmount;
    std::shared_ptr<::Brask::Tezra::UI::Ports::ILabelWidget> m_paidAmount;
    std::shared_ptr<::Brask::Tezra::UI::Ports::ILabelWidget> m_totalAmount;
    std::shared_ptr<::Brask::Tezra::UI::IPopupView> m_popupView;
    Runtime::Event<> m_onViewDestroyed;
    bool m_destroyed = false;
};

// The badge on the gem bar and its button.
class PsaGemBarBadgeView final : public IPsaGemBarBadgeView {
public:
    struct Widgets {
        std::shared_ptr<::Brask::Tezra::UI::Ports::IObjectWidget> badge;
        std::shared_ptr<::Brask::Tezra::UI::Ports::IObjectWidget> buttonObject;
        std::shared_ptr<::Brask::Tezra::UI::Ports::IButtonWidget> button;
    };

    explicit PsaGemBarBadgeView(Widgets widgets)
        : m_badge(std::move(widgets.badge)),
          m_buttonObject(std::move(widgets.buttonObject)),
          m_button(std::move(widgets.button)) {}
    ~PsaGemBarBadgeView() override { OnDestroy(); }

    // Activates the badge and the button, whose click raises ButtonClicked
    // and completes at once.
    void Show() override;
    // Deactivates both and clears the button's click handler.
    void Hide() override;
    Runtime::EventSource<>& ButtonClicked() override { return m_buttonClicked; }
    Runtime::EventSource<>& ViewDestroyed() override { return m_viewDestroyed; }
    Runtime::Task<void> ButtonClick();
    // Raises ViewDestroyed once.
    void OnDestroy();

private:
    std::shared_ptr<::Brask::Tezra::UI::Ports::IObjectWidget> m_badge;
    std::shared_ptr<::Brask::Tezra::UI::Ports::IObjectWidget> m_buttonObject;
    std::shared_ptr<::Brask::Tezra::UI::Ports::IButtonWidget> m_button;
    Runtime::Event<> m_buttonClicked;
    Runtime::Event<> m_viewDestroyed;
    bool m_destroyed = false;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI
