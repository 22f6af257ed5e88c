#pragma once
// The confirmation popup of a direct evolution purchase: the hat's evolution name, its mannequins
// (the event shop's evolution confirmation content, made under m_mannequinParent), the price in
// the affordable or the not-affordable colour, a buy button and the dialog's back button. Its
// presenter rules it; the popup only forwards.
//
// The popup keeps its presenter alive; the presenter holds it by handle. When the popup is
// destroyed it tells the presenter, so a confirmation still open ends.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "server/model/costumes/CostumeId.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Engine {
class Transform;
}
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::Events {
class IEventShopEvolutionConfirmationView;
}

namespace Brask::Tezra::Costumes::Evolution {

class EvolutionDirectPurchasePresenter;

class IEvolutionDirectPurchaseView {
public:
    using CostumeEvolutionTier = ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier;

    virtual ~IEvolutionDirectPurchaseView() = default;

    virtual int32_t RenderQueue() const = 0;
    virtual void Show() = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetPriceText(const std::string& text) = 0;
    virtual void SetPriceColor(bool isAffordable) = 0;
    virtual void ActivateMannequinComponent(const CostumePartId& part, CostumeEvolutionTier mannequinTier,
                                            CostumeEvolutionTier targetTier,
                                            const std::string& flockPowerMultiplierText) = 0;
    virtual void HideMannequinFlockpower(CostumeEvolutionTier mannequinTier) = 0;
    // Completes when the popup has left with its back tween (cancelled when it is destroyed first).
    virtual Runtime::Task<void> HideAsync() = 0;
};

class EvolutionDirectPurchaseView : public UI::GUIPopup, public IEvolutionDirectPurchaseView {
public:
    // The back button and the buy button call the presenter's close and buy handlers on the
    // popup's layer: each click hands the handler an operation that keeps the layer busy until the
    // presenter finishes it.
    void SetPresenter(std::shared_ptr<EvolutionDirectPurchasePresenter> presenter);
    // The content the mannequin calls go to; without one they do nothing.
    void SetMannequinContent(std::shared_ptr<::Brask::Tezra::Events::IEventShopEvolutionConfirmationView> content);

    int32_t RenderQueue() const override { return GetRenderQueue(); }
    // The popup's own Show (with its completion callback) stays callable beside the view's.
    using UI::GUIPopup::Show;
    void Show() override { UI::GUIPopup::Show(); }
    void SetTitle(const std::string& text) override;
    void SetPriceText(const std::string& text) override;
    void SetPriceColor(bool isAffordable) override;
    void ActivateMannequinComponent(const CostumePartId& part, CostumeEvolutionTier mannequinTier,
                                    CostumeEvolutionTier targetTier,
                                    const std::string& flockPowerMultiplierText) override;
    void HideMannequinFlockpower(CostumeEvolutionTier mannequinTier) override;
    Runtime::Task<void> HideAsync() override;

    UI::GUI::Button* BuyButton() const { return m_buyButton.Get(); }
    Engine::Widgets::Label* TitleLabel() const { return m_titleLabel.Get(); }
    Engine::Widgets::Label* PriceLabel() const { return m_priceLabel.Get(); }
    Engine::Transform* MannequinParent() const { return m_mannequinParent.Get(); }
    const Engine::Color& AffordablePriceColor() const noexcept { return m_affordablePriceColor; }
    const Engine::Color& NotAffordablePriceColor() const noexcept { return m_notAffordablePriceColor; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_buyButton", s.m_buyButton);
        v("m_titleLabel", s.m_titleLabel);
        v("m_priceLabel", s.m_priceLabel);
        v("m_mannequinParent", s.m_mannequinParent);
        v("m_affordablePriceColor", s.m_affordablePriceColor);
        v("m_notAffordablePriceColor", s.m_notAffordablePriceColor);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<UI::GUI::Button> m_buyButton;
    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    Engine::Ref<Engine::Widgets::Label> m_priceLabel;
    Engine::Ref<Engine::Transform> m_mannequinParent;
    Engine::Color m_affordablePriceColor{0.0313f, 0.4392f, 0.4431f, 1.0f};
    Engine::Color m_notAffordablePriceColor{1.0f, 0.19f, 0.0f, 1.0f};
    std::shared_ptr<EvolutionDirectPurchasePresenter> m_presenter;
    std::shared_ptr<::Brask::Tezra::Events::IEventShopEvolutionConfirmationView> m_mannequins;
};

// Registers the popup with the component registry and the UI configuration's type table.
void RegisterEvolutionDirectPurchaseSceneComponents();

}  // namespace Brask::Tezra::Costumes::Evolution
