/*
 * Runs a shop's row of pages and passes closing, the interaction layer and the coordinator through
 * to the popup given to Initialize. Pages are added by CreatePage, get their x from
 * RepositionPages and go in ClearPages, all over the shared m_pages list. Without a popup, closing
 * only hides the view's own object.
 */
#include "store/shop/ShopView.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Shop {

ShopView::ShopView() = default;
ShopView::~ShopView() = default;

// The popup is kept as a plain pointer and not owned, so it must stay alive until OnDestroy clears
// it.
void ShopView::Initialize(UI::IPopupView& popupView) { m_popupView = &popupView; }

Runtime::Task<void> ShopView::Show() {
    // SetOnCloseButtonClicked only stores the handler and this is where the popup receives it, so
    // set it before calling Show.
    if (m_popupView != nullptr && m_onCloseButtonClicked)
        m_popupView->SetBackClickAsyncDelegate(m_onCloseButtonClicked);
    GameObject()->SetActive(true);
    return Runtime::CompletedTask();
}

Engine::Transform* ShopView::PagesParent() { return m_pagesParent ? m_pagesParent.Get() : Transform(); }

void ShopView::RepositionPages() {
    float x = 0.0f;
    for (const auto& page : m_pages) {
        // A page whose object is gone takes no slot: at width 1024 with the second of three pages
        // gone, the others sit at 0 and 1024.
        if (Engine::Transform* transform = page.Get()) {
            transform->SetLocalPosition(Engine::Vector3{x, 0.0f, 0.0f});
            x += m_pageWidth;
        }
    }
}

void ShopView::ClearPages() {
    Engine::Transform* holder = PagesParent();
    for (const auto& page : m_pages) {
        Engine::Transform* transform = page.Get();
        if (transform == nullptr) continue;
        // Each reparenting shortens the child list, so index 0 is always the next product. Moving
        // products to the holder keeps them from being destroyed along with their page.
        while (transform->ChildCount() > 0) {
            Engine::Transform* product = transform->GetChild(0);
            product->SetParent(holder, false);
            product->GameObject()->SetActive(false);
        }
        Engine::Object::Destroy(transform->GameObject());
    }
    m_pages.clear();
}

Engine::Transform* ShopView::CreatePage() {
    Engine::GameObject* page = Engine::GameObject::Create("Page" + std::to_string(m_pages.size() + 1));
    page->Transform()->SetParent(PagesParent(), false);
    m_pages.emplace_back(page->Transform());
    return page->Transform();
}

void ShopView::CreatePageIndicator(int32_t pageCount) {
    UI::Toolkit::GUIPageIndicator* indicator = m_pageIndicator.Get();
    if (indicator == nullptr) return;
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("PopupView not initialized.");
    // The old index is clamped to the new range: index 4 with 3 pages gives 2, and 0 pages gives
    // 0.
    indicator->Init(m_popupView->GetInteractionLayer(), pageCount,
                    std::max(0, std::min(pageCount - 1, indicator->CurrentIndex())), m_popupView->GetUICoordinator());
}

void ShopView::BackAfterTween() {
    if (m_popupView != nullptr) {
        (void)m_popupView->BackAfterTweenAsync();
        return;
    }
    GameObject()->SetActive(false);
}

std::shared_ptr<UI::UIInteractionLayer> ShopView::GetUIInteractionLayer() const {
    return m_popupView != nullptr ? m_popupView->GetInteractionLayer() : nullptr;
}

std::shared_ptr<UI::UICoordinator> ShopView::GetUICoordinator() const {
    return m_popupView != nullptr ? m_popupView->GetUICoordinator() : nullptr;
}

void ShopView::OnDestroy() {
    m_popupView = nullptr;
    if (m_destroyedRaised) return;
    // Set before raising, so a listener that leads back here cannot raise the event twice.
    m_destroyedRaised = true;
    m_destroyed.Raise();
}

}  // namespace Brask::Tezra::Shop
