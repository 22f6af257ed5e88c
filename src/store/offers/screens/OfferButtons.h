#pragma once
// The start screen's offer button and the small grid buttons of its roll-out bar. The offer
// button counts down to the offer that ends first; with one offer a press opens it, with several
// a press rolls the bar out or in, and each grid button opens its own offer. Both are timed
// buttons. They show only once the store has initialised.
//
// Main thread only. The offer button listens to the controller's changes from Init until it is
// destroyed.

#include <cstdint>
#include <memory>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/sections/store/offers/ActiveOffers.h"
#include "runtime/Event.h"
#include "store/offers/screens/OfferButtonLayout.h"
#include "ui/core/Button.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/Countdowns.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Offers {
class OfferController;
class OfferPopupHandler;
}  // namespace Brask::Tezra::Offers
namespace Brask::Tezra::Payment {
class PaymentController;
}

namespace Brask::Tezra::Offers {

// Whether the store can sell yet, and the news that it can.
class IOfferButtonStore {
public:
    virtual ~IOfferButtonStore() = default;
    virtual bool IsInitialized() const = 0;
    // Raised with the outcome of each initialisation.
    virtual Runtime::EventSource<bool>& Initialized() = 0;
    virtual void Initialize() = 0;
};

// The payment controller as the offer button reads it.
class PaymentControllerOfferButtonStore final : public IOfferButtonStore {
public:
    explicit PaymentControllerOfferButtonStore(std::shared_ptr<Payment::PaymentController> payments);
    bool IsInitialized() const override;
    Runtime::EventSource<bool>& Initialized() override;
    void Initialize() override;

private:
    std::shared_ptr<Payment::PaymentController> m_payments;
};

class GUIGridOfferButton : public UI::GUITimedButton {
public:
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, Shop::IAPScreenEntryPointType entryPoint,
              std::shared_ptr<OfferBase> offer, std::shared_ptr<OfferPopupHandler> offerPopupHandler);
    const std::shared_ptr<OfferBase>& offer() const { return m_offer; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUITimedButton::SceneFields(v, s);
        v("m_buttonSprite", s.m_buttonSprite);
        v("m_button", s.m_button);
    }

    Engine::Ref<Engine::Widgets::Sprite> m_buttonSprite;
    Engine::Ref<UI::GUI::Button> m_button;

private:
    std::shared_ptr<UI::UIOperation> OnPressed();

    std::shared_ptr<OfferBase> m_offer;
    std::shared_ptr<OfferPopupHandler> m_offerPopupHandler;
    Shop::IAPScreenEntryPointType m_entryPoint{};
};

class GUIOfferButton : public UI::GUITimedButton {
public:
    // `store` null means the payment controller of the service locator.
    void Init(std::shared_ptr<OfferController> offerController, std::shared_ptr<OfferPopupHandler> offerPopupHandler,
              Shop::IAPScreenEntryPointType entryPoint, std::shared_ptr<UI::UIInteractionLayer> layer,
              bool excludePromotedOffer, bool addListeners, std::shared_ptr<IOfferButtonStore> store = nullptr);
    void ActiveOffersChanged(const std::vector<std::shared_ptr<OfferBase>>& activeOffers);

    const std::vector<std::shared_ptr<OfferBase>>& Offers() const { return m_offers; }
    std::vector<GUIGridOfferButton*> GridButtons() const;
    const std::shared_ptr<OfferBase>& FocusedOffer() const { return m_focusedOffer; }
    bool IsRolledOut() const { return m_isRolledOut; }

    void Update() override;
    void OnDestroy() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUITimedButton::SceneFields(v, s);
        v("m_buttonSprite", s.m_buttonSprite);
        v("m_button", s.m_button);
        v("m_notificationMarker", s.m_notificationMarker);
        v("m_notificationDelay", s.m_notificationDelay);
        v("m_rollOutTweenGroup", s.m_rollOutTweenGroup);
        v("m_rollOutTweens", s.m_rollOutTweens);
        v("m_grid", s.m_grid);
        v("m_gridButtonTemplate", s.m_gridButtonTemplate);
        v("m_rollOutBar", s.m_rollOutBar);
        v("m_rollOutBarTween", s.m_rollOutBarTween);
        v("m_slideContent", s.m_slideContent);
        v("m_slideDirection", s.m_slideDirection);
    }

    Engine::Ref<Engine::Widgets::Sprite> m_buttonSprite;
    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<Engine::GameObject> m_notificationMarker;
    float m_notificationDelay = 0.0f;
    int32_t m_rollOutTweenGroup = 0;
    // The play-tweens of the roll-out group.
    std::vector<Engine::Ref<Engine::PlayTween>> m_rollOutTweens;
    Engine::Ref<Engine::Widgets::Grid> m_grid;
    Engine::Ref<GUIGridOfferButton> m_gridButtonTemplate;
    Engine::Ref<Engine::GameObject> m_rollOutBar;
    Engine::Ref<Engine::PositionTween> m_rollOutBarTween;
    Engine::Ref<Engine::GameObject> m_slideContent;
    OfferButtonSlideDirection m_slideDirection = OfferButtonSlideDirection::Left;

private:
    void SetUp();
    void SetUpCountdown();
    void PlaceRollOutBar();
    void AddGridButton(const std::shared_ptr<OfferBase>& offer);
    void RemoveOffers(const std::vector<std::shared_ptr<OfferBase>>& offers);
    void AddOffer(const std::shared_ptr<OfferBase>& offer);
    void RollIn();
    std::shared_ptr<OfferBase> ExcludedPromotedOffer() const;
    std::shared_ptr<UI::UIOperation> OnPressed();
    void OnStoreInitialized(bool success);

    std::shared_ptr<OfferController> m_offerController;
    std::shared_ptr<OfferPopupHandler> m_offerPopupHandler;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<IOfferButtonStore> m_store;
    Shop::IAPScreenEntryPointType m_entryPoint{};
    bool m_excludePromotedOffer = false;
    bool m_isSetUp = false;
    bool m_isRolledOut = false;
    int32_t m_listener = 0;
    float m_notificationTimeLeft = 0.0f;
    bool m_notificationTimerStarted = false;
    std::vector<std::shared_ptr<OfferBase>> m_offers;
    std::vector<Engine::Ref<GUIGridOfferButton>> m_gridButtons;
    std::shared_ptr<OfferBase> m_focusedOffer;
    Runtime::Connection m_storeInitialized;
};

// Registers the two buttons by their type names.
void RegisterOfferButtonSceneComponents();

}  // namespace Brask::Tezra::Offers
