#pragma once
// The hat-coin shop's view, made from its template under the event popup's shop parent: the
// shop's pages with a centring component, the info button, the countdown label and the
// empty-shop text.
//
// Main thread only.

#include "costumes/costume_chest/shop/ICostumeChestShopView.h"
#include "engine/scene/Ref.h"
#include "store/shop/ShopView.h"

namespace Engine {
class GameObject;
}
namespace Engine::Widgets {
class CenterOnChild;
class Label;
}  // namespace Engine::Widgets
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::CostumeChest {

class CostumeChestShopView : public Shop::ShopView, public ICostumeChestShopView {
public:
    // The template the factory instantiates.
    static constexpr const char* TemplatePath = "UI/CostumeChest/CostumeChestShopView";

    const ClickAsyncHandler& OnInfoButtonClicked() const override { return m_onInfoButtonClicked; }
    void SetOnInfoButtonClicked(ClickAsyncHandler handler) override { m_onInfoButtonClicked = std::move(handler); }
    void SetTimerText(const std::string& text) override;
    void ShowShopIsEmptyText(bool show) override;

    // Binds the info button's click to the handler on the view's interaction layer and UI
    // coordinator; ends at once.
    Runtime::Task<void> Show() override;
    // As the shop does, then the centring component recentres while the view is active.
    void RepositionPages() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Shop::ShopView::SceneFields(v, s);
        v("m_infoButton", s.m_infoButton);
        v("m_timerLabel", s.m_timerLabel);
        v("m_shopIsEmptyText", s.m_shopIsEmptyText);
        v("m_pagesCentering", s.m_pagesCentering);
    }

    Engine::Ref<UI::GUI::Button> m_infoButton;
    Engine::Ref<Engine::Widgets::Label> m_timerLabel;
    Engine::Ref<Engine::GameObject> m_shopIsEmptyText;
    Engine::Ref<Engine::Widgets::CenterOnChild> m_pagesCentering;

private:
    ClickAsyncHandler m_onInfoButtonClicked;
};

// Registers the shop's view and product view by name for their templates.
void RegisterCostumeChestShopComponents();

}  // namespace Brask::Tezra::CostumeChest
