#pragma once
// InfiniteListPopulator: shows a long list of data items in a toolkit scroll
// view with a small pool of row objects (the visible rows plus an extra
// buffer, whatever the item count). A row that scrolls out of sight reports
// it (ItemIsInvisible) and is moved to the other end of the visible run and
// rebound to the item that comes into view there.
//
// Rows derive their component from InfiniteItemBehavior and fill their
// widgets in Refresh; items derive from BaseInfiniteElementData. The tracker
// maps each shown data index to the pool row showing it: for every key k the
// row it names is active, shows item k and has DataTrackerIndex k.
//
// A missing row template or a cell size of 0 is logged and builds nothing.
// Rows test their visibility only while the scroll view moves, and only once
// the table's routine has put them in their cells. Screens that
// show new data in the same list call Clear first. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Widget.h"

namespace Brask::Tezra::UI::Widgets {

class InfiniteListPopulator;

class BaseInfiniteElementData {
public:
    virtual ~BaseInfiniteElementData() = default;
    int32_t DataListIndex = 0;
};

using InfiniteElementList = std::vector<std::shared_ptr<BaseInfiniteElementData>>;

class InfiniteItemBehavior : public KXBehaviour {
public:
    // Fills the row's widgets; empty here.
    virtual void Refresh(const std::shared_ptr<BaseInfiniteElementData>& data) { (void)data; }

    void Init(std::shared_ptr<BaseInfiniteElementData> data, int32_t itemNumber, int32_t dataTrackerIndex,
              InfiniteListPopulator* infiniteListPopulator, Engine::Widgets::ScrollView* draggablePanel);
    // Whether the panel shows the element widget.
    bool VerifyVisibility() const;
    // Checks visibility now; a row that became invisible tells the populator.
    void CheckVisibility();
    bool IsVisible() const noexcept { return m_isVisible; }
    void SetElementWidget(Engine::Widgets::Widget* widget) {
        m_elementWidget = Engine::Ref<Engine::Widgets::Widget>(widget);
    }

    int32_t ItemNumber = 0;
    int32_t DataTrackerIndex = 0;
    std::shared_ptr<BaseInfiniteElementData> BaseContext;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_elementWidget", s.m_elementWidget);
    }

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Widgets::Widget> m_elementWidget;
    bool m_isVisible = true;
    Engine::Ref<Engine::Widgets::ScrollView> m_panel;
    Engine::Ref<InfiniteListPopulator> m_listPopulator;
    bool m_initedBase = false;
};

// A row kind for section headings: its label's visibility switches its
// collider, and it reports leaving the panel like a list row.
class InfiniteSectionBehavior : public KXBehaviour {
public:
    void Init(int32_t itemNumber, int32_t itemDataIndex, InfiniteListPopulator* listPopulator,
              Engine::Widgets::ScrollView* panel);
    void SetLabel(Engine::Widgets::Label* label);
    void SetCollider(Engine::BoxCollider* collider);

    int32_t ItemNumber = 0;
    int32_t ItemDataIndex = 0;

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Widgets::Label> m_label;
    bool m_isVisible = true;
    Engine::Ref<Engine::BoxCollider> m_thisCollider;
    Engine::Ref<Engine::Widgets::ScrollView> m_panel;
    Engine::Ref<InfiniteListPopulator> m_listPopulator;
};

class InfiniteListPopulator : public KXBehaviour {
public:
    Engine::Ref<Engine::Widgets::Grid> Grid;
    Engine::Ref<Engine::Widgets::ScrollView> DraggablePanel;
    bool IsHorizontal = false;
    bool EnableLog = true;

    void SetItemTemplate(Engine::GameObject* itemTemplate) {
        m_itemTemplate = Engine::Ref<Engine::GameObject>(itemTemplate);
    }
    void SetExtraBuffer(int32_t rows) noexcept { m_extraBuffer = rows; }
    void SetStartingPadding(Engine::Vector3 padding) noexcept { m_startingPadding = padding; }
    void SetInferGridSize(bool infer) noexcept { m_inferGridSize = infer; }
    void SetPaddingToStartFromLastItem(float padding) noexcept { m_paddingToStartFromLastItem = padding; }
    int32_t PoolSize() const noexcept { return m_poolSize; }
    float ItemsAdditionalPadding() const noexcept { return m_itemsAdditionalPadding; }
    int32_t StartIndex() const noexcept { return m_startIndex; }
    int32_t DisplayStartIndex() const noexcept { return m_displayStartIndex; }
    const InfiniteElementList& DataList() const noexcept { return m_dataList; }
    // The pool row showing data index `dataIndex`, or null.
    InfiniteItemBehavior* RowShowing(int32_t dataIndex) const;
    const std::unordered_map<int32_t, int32_t>& DataTracker() const noexcept { return m_dataTracker; }
    // The rows of the last Init sit in their cells (the table's routine ended).
    bool IsPlaced() const noexcept { return m_placed; }

    void Init(const InfiniteElementList& dataList, int32_t startIndex = 0, bool tryCenter = false);
    void RefreshItemIfVisible(const std::shared_ptr<BaseInfiniteElementData>& baseContext);
    void RemoveAt(int32_t dataListIndexToReplace);
    void Clear();
    void ItemIsInvisible(int32_t itemNumber);
    std::vector<Engine::Transform*> GetPoolObjects() const;
    void SetStartIndex(int32_t index) noexcept { m_startIndex = index; }
    void SetData(const InfiniteElementList& list) { m_dataList = list; }
    void DisableDragStartDuringInitialization() { m_dragStart.reset(); }
    void AdjustPosition(bool forward, Engine::Transform* item, int32_t steps = 1) const;
    void MoveToEnd(InfiniteItemBehavior& item, int32_t newDataTrackerIndex, int32_t newDataListIndex,
                   int32_t oldDataTrackerIndex);
    void MoveToStart(InfiniteItemBehavior& item, int32_t newDataTrackerIndex, int32_t newDataListIndex,
                     int32_t oldDataTrackerIndex);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Grid", s.Grid);
        v("DraggablePanel", s.DraggablePanel);
        v("IsHorizontal", s.IsHorizontal);
        v("EnableLog", s.EnableLog);
        v("m_itemTemplate", s.m_itemTemplate);
        v("m_extraBuffer", s.m_extraBuffer);
        v("m_startingPadding", s.m_startingPadding);
        v("m_inferGridSize", s.m_inferGridSize);
        v("m_paddingToStartFromLastItem", s.m_paddingToStartFromLastItem);
    }

private:
    void InitTable(int32_t start, int32_t displayStart);
    void RefreshPool();
    Engine::Routine PlaceRows(Engine::Ref<InfiniteListPopulator> self);
    void RefreshVisibility();
    float ClipMeasure() const;
    InfiniteItemBehavior* Row(int32_t poolNumber) const;
    void Bind(InfiniteItemBehavior& row, int32_t dataIndex, int32_t trackerIndex);
    void MoveRow(int32_t oldIndex, int32_t newIndex);
    int32_t DataCount() const noexcept { return static_cast<int32_t>(m_dataList.size()); }

    Engine::Ref<Engine::GameObject> m_itemTemplate;
    int32_t m_extraBuffer = 10;
    Engine::Vector3 m_startingPadding;
    bool m_inferGridSize = false;
    float m_paddingToStartFromLastItem = 0.0f;
    int32_t m_poolSize = 0;
    float m_cellMeasure = 0.0f;
    std::vector<Engine::Ref<Engine::Transform>> m_itemsPool;
    int32_t m_startIndex = 0;
    std::unordered_map<int32_t, int32_t> m_dataTracker;
    InfiniteElementList m_dataList;
    std::optional<Engine::Vector2> m_dragStart = Engine::Vector2::Zero();
    int32_t m_displayStartIndex = 0;
    float m_itemsAdditionalPadding = 0.0f;
    bool m_placed = false;
};

}  // namespace Brask::Tezra::UI::Widgets
