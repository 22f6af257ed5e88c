/*
 * Builds a row of page dots under a grid and keeps the lit one in step with a centring component.
 * Init clones the dot graphic once per page and subscribes to centring events, and OnCenter then
 * moves the light and raises the page event. Requests travel the other way: GotoPage only asks the
 * centring component to move, and the index changes when that component reports back. Both
 * directions rely on a page number being a child's sibling index.
 */
#include "ui/toolkit/GUIPageIndicator.h"

#include "engine/scene/Destruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/Grid.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::UI::Toolkit {

void GUIPageIndicatorDot::SetParts(Engine::GameObject* activeIcon, GUI::Button* button,
                                   Engine::BoxCollider* buttonCollider) {
    m_activeIcon = Engine::Ref<Engine::GameObject>(activeIcon);
    m_button = Engine::Ref<GUI::Button>(button);
    m_buttonCollider = Engine::Ref<Engine::BoxCollider>(buttonCollider);
}

// Binds the dot to one page. The click handler is installed even when useButton is false; only the
// collider is switched off in that case.
void GUIPageIndicatorDot::Init(std::shared_ptr<UIInteractionLayer> layer, GUIPageIndicator* pageIndicator,
                               int32_t pageNumber, bool useButton, std::shared_ptr<UICoordinator> coordinator) {
    m_pageIndicator = Engine::Ref<GUIPageIndicator>(pageIndicator);
    m_pageNumber = pageNumber;
    if (GUI::Button* button = m_button.Get()) {
        // The handler captures a Ref rather than the raw pointer, so a click that arrives after
        // the indicator is destroyed finds it empty and still returns a finished operation.
        Engine::Ref<GUIPageIndicator> indicator(pageIndicator);
        button->SetClickDelegate(
            std::move(layer),
            [indicator, pageNumber]() -> std::shared_ptr<UIOperation> {
                if (indicator) indicator.Get()->GotoPage(pageNumber);
                return std::make_shared<FinishedOperation>();
            },
            std::move(coordinator));
    }
    if (!useButton) {
        if (Engine::BoxCollider* collider = m_buttonCollider.Get()) collider->SetEnabled(false);
    }
}

void GUIPageIndicatorDot::SetActive(bool active) {
    if (Engine::GameObject* icon = m_activeIcon.Get()) icon->SetActive(active);
}

bool GUIPageIndicatorDot::IsShownActive() const { return m_activeIcon && m_activeIcon->ActiveSelf(); }

void GUIPageIndicator::SetParts(GUIPageIndicatorDot* indicatorGraphic, Engine::Widgets::Grid* grid,
                                Engine::Widgets::CenterOnChild* centerOnChild) {
    m_indicatorGraphic = Engine::Ref<GUIPageIndicatorDot>(indicatorGraphic);
    m_pageIndicatorGrid = Engine::Ref<Engine::Widgets::Grid>(grid);
    m_centerOnChild = Engine::Ref<Engine::Widgets::CenterOnChild>(centerOnChild);
}

// Can run again with another page count: earlier dots are destroyed and the index restarts at
// startPageIndex. That index is stored unchecked; outside 0 to numOfPages - 1 it simply leaves
// every dot unlit.
void GUIPageIndicator::Init(std::shared_ptr<UIInteractionLayer> layer, int32_t numOfPages, int32_t startPageIndex,
                            std::shared_ptr<UICoordinator> coordinator) {
    Engine::Widgets::Grid* grid = m_pageIndicatorGrid.Get();
    if (grid != nullptr) {
        // Children are collected before any is destroyed, because immediate destruction shifts
        // sibling indices. Destroying A at index 0 inside the first loop would move B to 0, and
        // the step to index 1 would skip it.
        std::vector<Engine::GameObject*> children;
        for (int32_t i = 0; i < grid->Transform()->ChildCount(); ++i) {
            children.push_back(grid->Transform()->GetChild(i)->GameObject());
        }
        for (Engine::GameObject* child : children) Engine::Object::DestroyImmediate(child);
    }
    m_currentIndex = startPageIndex;
    m_pageIndicators.clear();
    if (numOfPages > 1 && grid != nullptr && m_indicatorGraphic) {
        for (int32_t page = 0; page < numOfPages; ++page) {
            GUIPageIndicatorDot* dot = Engine::Object::Instantiate(m_indicatorGraphic.Get(), grid->Transform());
            dot->Transform()->SetLocalScale(Engine::Vector3::One());
            dot->Init(layer, this, page, false, coordinator);
            // With 4 pages and a start index of 2, only the third dot is lit.
            dot->SetActive(page == startPageIndex);
            m_pageIndicators.emplace_back(dot);
        }
        // Laid out once, after the last dot has been added.
        grid->Reposition();
    }
    if (Engine::Widgets::CenterOnChild* center = m_centerOnChild.Get()) {
        // The callback holds a raw this, so the connection is kept in m_centerSubscriptions and
        // dropped in OnDestroy.
        m_centerSubscriptions.push_back(
            center->OnCenter().Subscribe([this](Engine::GameObject* centered) { OnCenter(centered); }));
    }
}

// Answers null for a page without a dot. That is the normal case for a single page, where OnCenter
// still tracks the index and raises the event.
GUIPageIndicatorDot* GUIPageIndicator::Dot(int32_t page) const {
    if (page < 0 || page >= static_cast<int32_t>(m_pageIndicators.size())) return nullptr;
    return m_pageIndicators[static_cast<size_t>(page)].Get();
}

void GUIPageIndicator::OnCenter(Engine::GameObject* centered) {
    if (centered == nullptr) return;
    const int32_t page = centered->Transform()->GetSiblingIndex();
    // Centring the same child again stops here, so listeners hear only real changes.
    if (page == m_currentIndex) return;
    if (GUIPageIndicatorDot* dot = Dot(page)) dot->SetActive(true);
    if (GUIPageIndicatorDot* dot = Dot(m_currentIndex)) dot->SetActive(false);
    // Stored before the event is raised, so a listener that reads CurrentIndex sees the new page.
    // Going from 0 to 2 lights dot 2, darkens dot 0, stores 2 and raises 2.
    m_currentIndex = page;
    m_onPageChanged.Raise(page);
}

// Leaves m_currentIndex and the dots alone; OnCenter updates them once the child is centred. The
// upper limit is the number of children under the centring component, not the number of dots.
void GUIPageIndicator::GotoPage(int32_t pageNumber) {
    if (pageNumber == m_currentIndex) return;
    Engine::Widgets::CenterOnChild* center = m_centerOnChild.Get();
    if (center == nullptr || pageNumber < 0 || pageNumber >= center->Transform()->ChildCount()) return;
    center->CenterOn(center->Transform()->GetChild(pageNumber));
}

void GUIPageIndicator::Clear() {
    // A dot that goes down with a screen being destroyed is left to that destruction: it can no
    // longer be re-parented, and it needs no destroy of its own.
    for (const Engine::Ref<GUIPageIndicatorDot>& dot : m_pageIndicators) {
        if (!dot || Engine::IsBeingDestroyed(*dot->GameObject())) continue;
        // Detached before the destroy, which need not take effect at once, so that the Reposition
        // below no longer counts this dot.
        dot->Transform()->SetParent(nullptr, false);
        Engine::Object::Destroy(dot->GameObject());
    }
    m_pageIndicators.clear();
    Engine::Widgets::Grid* grid = m_pageIndicatorGrid.Get();
    if (grid != nullptr && !Engine::IsBeingDestroyed(*grid->GameObject())) grid->Reposition();
}

void GUIPageIndicator::OnDestroy() {
    // Subscriptions go first, so no centring event can reach this object while its dots are being
    // removed.
    m_centerSubscriptions.clear();
    Clear();
}

}  // namespace Brask::Tezra::UI::Toolkit
