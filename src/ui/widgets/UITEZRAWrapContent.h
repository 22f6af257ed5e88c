#pragma once
// UITEZRAWrapContent: on the parent of equally sized rows inside a toolkit
// scroll view, moves a row that leaves the panel's extent on one side to the
// other end, so that a few rows show an endless (minIndex == maxIndex) or
// index-bounded list. Each placed row is handed to onInitializeItem with its
// wrap index and its real index (its position along the scroll axis divided
// by itemSize, rounded halves to even), renamed after its real index, and
// every animated button under it is reset. While a row is held back at a
// range end the scroll view is restricted to its content.
//
// It sorts and wraps when it starts (Init) and whenever the panel's clipping
// moves. Without a scroll view above it, or with one that moves along
// neither axis alone, it does nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}
namespace Engine::Widgets {
class Panel;
class ScrollView;
}  // namespace Engine::Widgets

namespace Brask::Tezra::UI::Widgets {

class UITEZRAWrapContent : public Engine::Behaviour {
public:
    using OnInitializeItem = std::function<void(Engine::GameObject* item, int32_t wrapIndex, int32_t realIndex)>;

    int32_t ItemSize() const noexcept { return itemSize; }
    // Positive (else ArgumentOutOfRangeException).
    void SetItemSize(int32_t size);
    int32_t MinIndex() const noexcept { return minIndex; }
    int32_t MaxIndex() const noexcept { return maxIndex; }
    // maxIndex is raised to minIndex when lower.
    void SetRange(int32_t min, int32_t max) noexcept;
    OnInitializeItem onInitializeItem;

    virtual void Init();
    void SortBasedOnScrollMovement();
    void SortAlphabetically();
    void WrapContent();
    virtual void UpdateItem(Engine::Transform* item, int32_t index);
    // ArgumentException while itemSize is not positive.
    virtual int32_t GetRealIndex(const Engine::Transform* item) const;
    // The row at the list position nearest to (itemSize × virtualIndex − the
    // panel's local position) ÷ itemSize, or null outside the list.
    virtual Engine::Transform* GetRealElement(int32_t virtualIndex) const;
    virtual void UpdateVisibleItems() {}

    std::vector<Engine::Transform*> Children() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("itemSize", s.itemSize);
        v("minIndex", s.minIndex);
        v("maxIndex", s.maxIndex);
    }

protected:
    void Start() override { Init(); }
    virtual void OnMove(Engine::Widgets::Panel& panel);

private:
    bool CacheScrollView();
    void Sort(bool byName);
    void ResetChildPositions();
    void RequirePositiveItemSize() const;

    int32_t itemSize = 100;
    int32_t minIndex = 0;
    int32_t maxIndex = 0;
    Engine::Ref<Engine::Widgets::Panel> mPanel;
    Engine::Ref<Engine::Widgets::ScrollView> mScroll;
    bool mHorizontal = false;
    bool mFirstTime = true;
    std::vector<Engine::Ref<Engine::Transform>> mChildren;
};

}  // namespace Brask::Tezra::UI::Widgets
