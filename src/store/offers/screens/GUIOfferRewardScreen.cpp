/*
 * Hands out a bought offer's rewards in a popup of its own. Init clones the reward panel, requests
 * the info bars, picks the product by offer type and starts the panel, whose done action closes
 * the screen through BackAfterTween. Two flags remember which bars were requested, and both
 * closing and destruction go through ReleaseBars, which reads them.
 */
#include "store/offers/screens/GUIOfferRewardScreen.h"

#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/Exception.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Offers {

void GUIOfferRewardScreen::Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
                                UI::FullScreenPopupStack& popupStack) {
    // A null or foreign context throws here, before the base or the bars are touched.
    auto rewardContext = std::dynamic_pointer_cast<InitContext>(context);
    if (!rewardContext) throw Runtime::InvalidCastException("The offer reward screen needs its own init context");
    UI::GUIFullscreenPopup::Init(context, popupStack);
    m_surroundings = rewardContext->ScreenServices.Surroundings;

    if (m_contentTemplate && m_contentParent) {
        Engine::GameObject* made = Engine::Object::Instantiate(m_contentTemplate->GameObject(), m_contentParent.Get());
        made->Transform()->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
        made->Transform()->SetLocalPosition(Engine::Vector3{0.0f, 0.0f, 0.0f});
        made->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
        made->SetActive(true);
        m_content = made->GetComponent<GUIFeatureOfferContentReward>();
    }
    SetBlockAndroidBackButton(true);
    if (m_surroundings) {
        m_surroundings->RequestGemsBar(GameObject());
        m_gemsBar = true;
    }

    const std::shared_ptr<OfferBase>& offer = rewardContext->Offer;
    if (!offer || !offer->Template()) return;
    OfferProduct product;
    bool food = false;
    switch (offer->OfferType()) {
        case OfferType::NormalOffer: {
            auto single = std::dynamic_pointer_cast<Offer>(offer);
            if (!single) return;
            product = single->Template()->OfferProduct;
            food = m_surroundings && m_surroundings->IsFoodOffer(*single);
            break;
        }
        case OfferType::SetOffer: {
            product = rewardContext->OfferProduct;
            const FeatureOfferContentServices& content = rewardContext->ScreenServices.Content;
            // Without a FoodAmount function a set product counts as no food, so no food bar is
            // requested for it.
            food = content.FoodAmount && content.FoodAmount(product) > 0;
            break;
        }
        default:
            return;
    }
    if (food && m_surroundings) {
        m_surroundings->RequestFoodBar(GameObject());
        m_foodBar = true;
    }
    if (m_content) {
        // The services go in before Init, because Init starts the handout that works with them.
        m_content->SetServices(rewardContext->ScreenServices.Content);
        // The done action runs only at the end of the handout, when the screen may already be
        // gone, so it holds a reference it can test instead of a bare this.
        Engine::Ref<GUIOfferRewardScreen> self(this);
        m_content->Init(offer, std::move(product), rewardContext->ProductArtId, [self] {
            if (self) self->BackAfterTween();
        });
    }
    if (m_backgroundSprite) {
        const OfferColor& tint = offer->Template()->BackgroundColorTint;
        m_backgroundSprite->SetColor(Engine::Color{tint.r, tint.g, tint.b, tint.a});
    }
}

void GUIOfferRewardScreen::ReleaseBars() {
    if (!m_surroundings) return;
    // Each flag is cleared as it is read, so a bar is released once per request: after
    // BackAfterTween has released both, the call from OnDestroy finds false twice and does
    // nothing.
    if (std::exchange(m_foodBar, false)) m_surroundings->ReleaseFoodBar(GameObject());
    if (std::exchange(m_gemsBar, false)) m_surroundings->ReleaseGemsBar(GameObject());
}

// The bars are given back as the closing starts, without waiting for the screen to be destroyed.
std::shared_ptr<UI::UIOperation> GUIOfferRewardScreen::BackAfterTween() {
    if (m_surroundings) m_surroundings->HideAdvisor();
    ReleaseBars();
    return UI::GUIFullscreenPopup::BackAfterTween();
}

void GUIOfferRewardScreen::OnDestroy() {
    // A screen taken down with its stack still gives the bars back.
    ReleaseBars();
    UI::GUIFullscreenPopup::OnDestroy();
}

void RegisterOfferRewardScreenSceneComponents() {
    Engine::ComponentRegistry::Register<GUIOfferRewardScreen>("GUIOfferRewardScreen");
    (void)UI::TypeRef::Of<GUIOfferRewardScreen>();
}

}  // namespace Brask::Tezra::Offers
