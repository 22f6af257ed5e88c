#pragma once
// The full-screen popup that shows what a bought offer or offer set gave and hands it out through
// its feature offer reward panel, then closes by itself when the panel is done. The back key
// cannot close it. It keeps the gems bar (and, for a food product, the food bar) shown while it
// lives and releases both when it closes.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "store/offers/screens/FeatureOfferContent.h"
#include "store/offers/screens/OfferScreenPresenter.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Engine::Widgets {
class Widget;
}

namespace Brask::Tezra::Offers {

class GUIOfferRewardScreen final : public UI::GUIFullscreenPopup {
public:
    struct Services {
        // The advisor and the info bars; the screen runs without them when missing.
        std::shared_ptr<IOfferScreenSurroundings> Surroundings;
        FeatureOfferContentServices Content;
    };

    struct InitContext final : UI::GUIFullscreenPopup::InitContextBase {
        InitContext() : UI::GUIFullscreenPopup::InitContextBase(nullptr) {}
        std::shared_ptr<OfferBase> Offer;
        // The product handed out for a set; a single offer hands out its template's product.
        Offers::OfferProduct OfferProduct;
        // Passed by the opener, not read.
        int32_t NumGems = 0;
        int32_t ProductArtId = 0;
        GUIOfferRewardScreen::Services ScreenServices;
    };

    void Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
              UI::FullScreenPopupStack& popupStack) override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;

    GUIFeatureOfferContentReward* Content() const { return m_content.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_contentTemplate", s.m_contentTemplate);
        v("m_contentParent", s.m_contentParent);
        v("m_backgroundSprite", s.m_backgroundSprite);
    }

    Engine::Ref<GUIFeatureOfferContentReward> m_contentTemplate;
    Engine::Ref<Engine::Transform> m_contentParent;
    Engine::Ref<Engine::Widgets::Widget> m_backgroundSprite;

protected:
    void OnDestroy() override;

private:
    void ReleaseBars();

    std::shared_ptr<IOfferScreenSurroundings> m_surroundings;
    Engine::Ref<GUIFeatureOfferContentReward> m_content;
    bool m_gemsBar = false;
    bool m_foodBar = false;
};

void RegisterOfferRewardScreenSceneComponents();

}  // namespace Brask::Tezra::Offers
