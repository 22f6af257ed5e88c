#pragma once
// GUIPageIndicator: one dot per page of a paged toolkit scroll view, laid out
// by a toolkit grid, following the view's centre-on-child component: the
// centred child's sibling index is the current page, whose dot shows its
// active marker. With one page or none no dots appear. GotoPage asks the
// centring component to centre on that page.
//
// GUIPageIndicatorDot: a dot; its button goes to its page (a click answers a
// finished operation), and its collider is off when the dot is display only.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/Grid.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::UI::Toolkit {

class GUIPageIndicator;

class GUIPageIndicatorDot : public Engine::Behaviour {
public:
    void SetParts(Engine::GameObject* activeIcon, GUI::Button* button, Engine::BoxCollider* buttonCollider);
    void Init(std::shared_ptr<UIInteractionLayer> layer, GUIPageIndicator* pageIndicator, int32_t pageNumber,
              bool useButton, std::shared_ptr<UICoordinator> coordinator);
    void SetActive(bool active);
    int32_t PageNumber() const noexcept { return m_pageNumber; }
    bool IsShownActive() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_activeIcon", s.m_activeIcon);
        v("m_button", s.m_button);
        v("m_buttonCollider", s.m_buttonCollider);
    }

private:
    Engine::Ref<Engine::GameObject> m_activeIcon;
    Engine::Ref<GUI::Button> m_button;
    Engine::Ref<Engine::BoxCollider> m_buttonCollider;
    Engine::Ref<GUIPageIndicator> m_pageIndicator;
    int32_t m_pageNumber = 0;
};

class GUIPageIndicator : public Engine::Behaviour {
public:
    void SetParts(GUIPageIndicatorDot* indicatorGraphic, Engine::Widgets::Grid* grid,
                  Engine::Widgets::CenterOnChild* centerOnChild);

    void Init(std::shared_ptr<UIInteractionLayer> layer, int32_t numOfPages, int32_t startPageIndex,
              std::shared_ptr<UICoordinator> coordinator = nullptr);
    void GotoPage(int32_t pageNumber);
    void Clear();
    void ClearPageIndicators() { Clear(); }
    int32_t CurrentIndex() const noexcept { return m_currentIndex; }
    const std::vector<Engine::Ref<GUIPageIndicatorDot>>& Dots() const noexcept { return m_pageIndicators; }
    Runtime::EventSource<int32_t>& OnPageChanged() noexcept { return m_onPageChanged; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_indicatorGraphic", s.m_indicatorGraphic);
        v("m_pageIndicatorGrid", s.m_pageIndicatorGrid);
        v("m_centerOnChild", s.m_centerOnChild);
    }

protected:
    void OnDestroy() override;

private:
    void OnCenter(Engine::GameObject* centered);
    GUIPageIndicatorDot* Dot(int32_t page) const;

    Engine::Ref<GUIPageIndicatorDot> m_indicatorGraphic;
    Engine::Ref<Engine::Widgets::Grid> m_pageIndicatorGrid;
    std::vector<Engine::Ref<GUIPageIndicatorDot>> m_pageIndicators;
    Engine::Ref<Engine::Widgets::CenterOnChild> m_centerOnChild;
    Runtime::Event<int32_t> m_onPageChanged;
    int32_t m_currentIndex = 0;
    std::vector<Runtime::Connection> m_centerSubscriptions;
};

}  // namespace Brask::Tezra::UI::Toolkit
