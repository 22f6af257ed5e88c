#pragma once
// WrapContent: on the parent of equally spaced rows inside a horizontal or
// vertical scroll view, moves a row that scrolled out on one side to the far
// end of the others, so that a few rows show a long (or endless) list.
// Rows sit ItemSize() apart; a row's real index is its position divided by
// the item size (rounded, halves to even). With MinIndex() equal to
// MaxIndex() the list is endless; otherwise rows only move to real indexes
// in that range, and the scroll view is restricted to its content while a
// row is held back at an end. With CullContent() rows well outside the
// panel are deactivated (never one that a pointer presses).
//
// It sorts and wraps when it starts and again whenever the panel's clipping
// moves (it takes the panel's clipping-moved callback). OnInitializeItem is
// called with (row object, wrap index, real index) for every row it places.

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

class WrapContent : public Behaviour {
public:
    using InitializeItem = std::function<void(Engine::GameObject* item, int32_t wrapIndex, int32_t realIndex)>;

    WrapContent();
    ~WrapContent() override;

    int32_t ItemSize() const noexcept { return m_itemSize; }
    void SetItemSize(int32_t size) noexcept { m_itemSize = size; }
    bool CullContent() const noexcept { return m_cullContent; }
    void SetCullContent(bool cull) noexcept { m_cullContent = cull; }
    int32_t MinIndex() const noexcept { return m_minIndex; }
    void SetMinIndex(int32_t index) noexcept { m_minIndex = index; }
    int32_t MaxIndex() const noexcept { return m_maxIndex; }
    void SetMaxIndex(int32_t index) noexcept { m_maxIndex = index; }
    bool HideInactive() const noexcept { return m_hideInactive; }
    void SetHideInactive(bool hide) noexcept { m_hideInactive = hide; }
    const InitializeItem& OnInitializeItem() const noexcept { return m_onInitializeItem; }
    void SetOnInitializeItem(InitializeItem callback) { m_onInitializeItem = std::move(callback); }

    // Takes the rows in scroll order (by position along the scroll axis) or
    // by name, and puts them ItemSize() apart from the origin.
    virtual void SortBasedOnScrollMovement();
    virtual void SortAlphabetically();
    // The wrapping pass.
    virtual void Wrap();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("itemSize", s.m_itemSize);
        v("cullContent", s.m_cullContent);
        v("minIndex", s.m_minIndex);
        v("maxIndex", s.m_maxIndex);
        v("hideInactive", s.m_hideInactive);
    }

protected:
    void Start() override;
    virtual void OnMove(Panel& panel);
    virtual void UpdateItem(Engine::Transform* item, int32_t index);
    // Finds the panel and scroll view above; false when there is no scroll
    // view or it moves along neither axis alone.
    virtual bool CacheScrollView();
    void ResetChildPositions();
    bool IsHorizontal() const noexcept { return m_horizontal; }
    bool IsFirstTime() const noexcept { return m_firstTime; }
    Panel* GetPanel() const { return m_panel.Get(); }
    ScrollView* GetScrollView() const { return m_scroll.Get(); }
    std::vector<Engine::Transform*> Children() const;

private:
    void TakeChildren();

    int32_t m_itemSize = 100;
    bool m_cullContent = true;
    int32_t m_minIndex = 0;
    int32_t m_maxIndex = 0;
    bool m_hideInactive = false;
    InitializeItem m_onInitializeItem;

    Ref<Panel> m_panel;
    Ref<ScrollView> m_scroll;
    bool m_horizontal = false;
    bool m_firstTime = true;
    std::vector<Ref<Engine::Transform>> m_children;
};

}  // namespace Engine::Widgets
