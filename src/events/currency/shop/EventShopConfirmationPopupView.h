#pragma once
// The shop's purchase confirmation popup: the item as a plain reward, as a costume on its bird or
// as the evolution steps of a costume, its title, description, price and purchases left, and the
// buy button that runs the slot presenter's purchase flow (the button's operation blocks the
// popup's layer until the flow has ended).
//
// The popup holds its slot presenter weakly; the presenter reaches the popup through an adapter
// that holds it by Engine::Ref. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite2D.h"
#include "events/currency/shop/EventShopEvolutionConfirmation.h"
#include "events/currency/shop/EventShopItemPresenter.h"
#include "flock/power/FlockPowerInfo.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Brask::Tezra::UI {
class IConnectingPopup;
class IPopupView;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Events::Currency::Shop {

class EventShopConfirmationPopupView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

    static constexpr int32_t BirdFlockRenderQueue = 3850;

    void Initialize(UI::IPopupView& popupView) override;
    // Keeps the slot presenter, enables the buy button and binds it, hides the purchases left.
    void Init(EventShopConfirmationContext context);

    void NormalSetup(Rewards::RewardPtr reward);
    void CostumeSetup(Rewards::RewardPtr costumeReward, bool duplicateCostume, const std::string& flockpowerValue);
    void EvolutionEventSetup(Rewards::RewardPtr evolutionReward, CostumeEvolutionTier targetEvolution,
                             const std::vector<int32_t>& flockpowerBoosts);
    void SetTexts(const std::string& title, const std::string& description);
    void SetPrice(const std::string& price, std::shared_ptr<::Engine::Sprite> currencySprite, bool canBuy);
    void ShowPurchasesLeftLabel(const std::string& text);
    void SetAdditionalFlockpowerForDuplicates(const std::string& text);
    void ShowAdvisoryBird(const std::string& text, float seconds);
    void HideItem();
    void ShowConnectingPopup();
    Runtime::Task<void> CloseConnectingPopup();
    Runtime::Task<void> BackAfterTween();
    Runtime::Task<void> ShowAndWaitUntilClosedAsync();

    Engine::GameObject* CurrentContainer() const { return m_currentContainer.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_titleLabel", s.m_titleLabel);
        v("m_descriptionLabel", s.m_descriptionLabel);
        v("m_flockpowerBadge", s.m_flockpowerBadge);
        v("m_purchaseParticles", s.m_purchaseParticles);
        v("m_costLabel", s.m_costLabel);
        v("m_currencyBadge", s.m_currencyBadge);
        v("m_costumeItemParent", s.m_costumeItemParent);
        v("m_itemParent", s.m_itemParent);
        v("m_buyButton", s.m_buyButton);
        v("m_birdFlock", s.m_birdFlock);
        v("m_duplicateHatElements", s.m_duplicateHatElements);
        v("m_purchasesLeftLabel", s.m_purchasesLeftLabel);
        v("m_additionalFlockpowerLabel", s.m_additionalFlockpowerLabel);
        v("m_standardContainer", s.m_standardContainer);
        v("m_evolutionView", s.m_evolutionView);
        v("m_cannotAffordColor", s.m_cannotAffordColor);
        v("m_canAffordColor", s.m_canAffordColor);
    }

    Engine::Ref<Engine::Widgets::Label> m_titleLabel;
    Engine::Ref<Engine::Widgets::Label> m_descriptionLabel;
    Engine::Ref<::Brask::Tezra::BuildYourDeck::GUIFlockpowerBadge> m_flockpowerBadge;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_purchaseParticles;
    Engine::Ref<Engine::Widgets::Label> m_costLabel;
    Engine::Ref<Engine::Widgets::Sprite2D> m_currencyBadge;
    Engine::Ref<Engine::Transform> m_costumeItemParent;
    Engine::Ref<Engine::Transform> m_itemParent;
    Engine::Ref<UI::GUI::Button> m_buyButton;
    Engine::Ref<UI::VisualBirdFlock> m_birdFlock;
    Engine::Ref<Engine::GameObject> m_duplicateHatElements;
    Engine::Ref<Engine::Widgets::Label> m_purchasesLeftLabel;
    Engine::Ref<Engine::Widgets::Label> m_additionalFlockpowerLabel;
    Engine::Ref<Engine::GameObject> m_standardContainer;
    Engine::Ref<EventShopEvolutionConfirmationView> m_evolutionView;
    ::Engine::Color m_cannotAffordColor{1.0f, 0.19f, 0.0f, 1.0f};
    ::Engine::Color m_canAffordColor{0.0313f, 0.4392f, 0.4431f, 1.0f};

protected:
    void OnDestroy() override;

private:
    void ShowStandardContainer(bool standard);

    UI::IPopupView* m_popupView = nullptr;
    std::weak_ptr<EventShopItemPresenter> m_itemPresenter;
    Engine::Ref<Engine::GameObject> m_currentContainer;
    std::shared_ptr<UI::IConnectingPopup> m_connectingPopup;
    bool m_closing = false;
};

// The slot presenter's side of the popup.
class EventShopConfirmationPopupViewAdapter final : public IEventShopConfirmationPopupView {
public:
    explicit EventShopConfirmationPopupViewAdapter(Engine::Ref<EventShopConfirmationPopupView> view)
        : m_view(std::move(view)) {}
    void NormalSetup(Rewards::RewardPtr reward) override;
    void CostumeSetup(Rewards::RewardPtr costumeReward, bool duplicateCostume,
                      const std::string& flockpowerValue) override;
    void EvolutionEventSetup(Rewards::RewardPtr evolutionReward, CostumeEvolutionTier targetEvolution,
                             const std::vector<int32_t>& flockpowerBoosts) override;
    void SetTexts(const std::string& title, const std::string& description) override;
    void SetPrice(const std::string& price, std::shared_ptr<::Engine::Sprite> currencySprite, bool canBuy) override;
    void ShowPurchasesLeftLabel(const std::string& text) override;
    void SetAdditionalFlockpowerForDuplicates(const std::string& text) override;
    void ShowAdvisoryBird(const std::string& text, float seconds) override;
    void HideItem() override;
    void ShowConnectingPopup() override;
    Runtime::Task<void> CloseConnectingPopup() override;
    Runtime::Task<void> BackAfterTween() override;
    Runtime::Task<void> ShowAndWaitUntilClosedAsync() override;

private:
    Engine::Ref<EventShopConfirmationPopupView> m_view;
};

// Creates and initialises the confirmation popup on the UI's popup stack without showing it;
// null, logged, when it cannot be made.
std::shared_ptr<IEventShopConfirmationPopupView> CreateEventShopConfirmationPopup(EventShopConfirmationContext context);

void RegisterEventShopConfirmationPopupSceneComponents();

}  // namespace Brask::Tezra::Events::Currency::Shop
