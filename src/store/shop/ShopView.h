#pragma once
// A shop screen's view: its popup side, its pages of products and the interaction layer its
// buttons run on. A shop's own view derives from ShopView.
//
// Main thread only.

#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UICoordinator.h"
#include "ui/toolkit/GUIPageIndicator.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI {
class IPopupView;
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Shop {

class IShopView {
public:
    virtual ~IShopView() = default;
    // Ends when the view is shown.
    virtual Runtime::Task<void> Show() = 0;
    // Lays the pages out again after their products changed.
    virtual void RepositionPages() = 0;
    // Removes every page; the products' views are taken out of them first.
    virtual void ClearPages() = 0;
    // A new empty page at the end; its products hang under the returned transform.
    virtual Engine::Transform* CreatePage() = 0;
    virtual int32_t ItemsPerPage() const = 0;
    // Closes the shop's popup with its closing tween.
    virtual void BackAfterTween() = 0;
    virtual std::shared_ptr<UI::UIInteractionLayer> GetUIInteractionLayer() const = 0;
    virtual std::shared_ptr<UI::UICoordinator> GetUICoordinator() const = 0;
    // Raised once when the view's object is destroyed.
    virtual Runtime::EventSource<>& OnDestroyed() = 0;
    // The close button's and the back key's handler.
    virtual void SetOnCloseButtonClicked(UI::ClickAsyncDelegate handler) = 0;
    // The page indicator for `pageCount` pages; the page shown before stays selected while it exists.
    virtual void CreatePageIndicator(int32_t pageCount) = 0;
};

class ShopView : public KXBehaviour, public virtual IShopView {
public:
    static constexpr int32_t DefaultItemsPerPage = 8;

    ShopView();
    ~ShopView() override;

    // The popup the shop lives in (the shop may be a part of a bigger popup).
    void Initialize(UI::IPopupView& popupView);

    // Shows the view's object and hands the close handler to the popup (its back button and the
    // back key); ends at once.
    Runtime::Task<void> Show() override;
    // Places the pages side by side, one page width apart, from the first.
    void RepositionPages() override;
    void ClearPages() override;
    Engine::Transform* CreatePage() override;
    int32_t ItemsPerPage() const override { return m_itemsPerPage > 0 ? m_itemsPerPage : DefaultItemsPerPage; }
    // Without a popup the view's object is deactivated.
    void BackAfterTween() override;
    std::shared_ptr<UI::UIInteractionLayer> GetUIInteractionLayer() const override;
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override;
    Runtime::EventSource<>& OnDestroyed() override { return m_destroyed; }
    void SetOnCloseButtonClicked(UI::ClickAsyncDelegate handler) override {
        m_onCloseButtonClicked = std::move(handler);
    }
    // Nothing without an indicator (a shop whose template has none); InvalidOperationException
    // "PopupView not initialized." before Initialize.
    void CreatePageIndicator(int32_t pageCount) override;

    void OnDestroy() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pagesParent", s.m_pagesParent);
        v("m_itemsPerPage", s.m_itemsPerPage);
        v("m_pageWidth", s.m_pageWidth);
        v("pageIndicator", s.m_pageIndicator);
    }

    // The pages hang under it (the view's own object when unset).
    Engine::Ref<Engine::Transform> m_pagesParent;
    int32_t m_itemsPerPage = DefaultItemsPerPage;
    float m_pageWidth = 1024.0f;
    Engine::Ref<UI::Toolkit::GUIPageIndicator> m_pageIndicator;

protected:
    UI::IPopupView* PopupView() const noexcept { return m_popupView; }
    const std::vector<Engine::Ref<Engine::Transform>>& Pages() const noexcept { return m_pages; }

private:
    Engine::Transform* PagesParent();

    UI::IPopupView* m_popupView = nullptr;
    UI::ClickAsyncDelegate m_onCloseButtonClicked;
    std::vector<Engine::Ref<Engine::Transform>> m_pages;
    Runtime::Event<> m_destroyed;
    bool m_destroyedRaised = false;
};

}  // namespace Brask::Tezra::Shop
