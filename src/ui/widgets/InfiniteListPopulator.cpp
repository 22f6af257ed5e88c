/*
 * Shows a long list through a limited pool of rows that are bound to new data as they leave the
 * view. Init sizes the pool and picks the first item, InitTable binds rows and fills
 * m_dataTracker, and the PlaceRows routine positions them later and then sets m_placed. From then
 * on moving rows check their own visibility and report to ItemIsInvisible, which sends far rows to
 * the other end through MoveRow. m_dataTracker maps a list index to a pool number, and must agree
 * with the DataTrackerIndex kept in the row. A row's ItemNumber is its pool number and stays the
 * same when it is bound again.
 */
#include "ui/widgets/InfiniteListPopulator.h"

#include <algorithm>
#include <string>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Widget.h"

namespace Brask::Tezra::UI::Widgets {

using Engine::Vector3;

namespace {

bool IsMoving(const Engine::Widgets::ScrollView& scroll) {
    Vector3 momentum = scroll.CurrentMomentum();
    // A scroll view without a drag effect counts as moving even when its momentum is zero, so its
    // rows keep checking their visibility.
    return momentum.x + momentum.y != 0.0f || scroll.GetDragEffect() == Engine::Widgets::DragEffect::None;
}

std::string ItemName(int32_t index) { return "item" + std::to_string(index); }

}  // namespace

// Runs on each rebinding, not just once per row. itemNumber names the pool slot and
// dataTrackerIndex the key in the populator's tracker; the two differ as soon as the list starts
// past its first item.
void InfiniteItemBehavior::Init(std::shared_ptr<BaseInfiniteElementData> data, int32_t itemNumber,
                                int32_t dataTrackerIndex, InfiniteListPopulator* infiniteListPopulator,
                                Engine::Widgets::ScrollView* draggablePanel) {
    ItemNumber = itemNumber;
    DataTrackerIndex = dataTrackerIndex;
    m_listPopulator = Engine::Ref<InfiniteListPopulator>(infiniteListPopulator);
    m_panel = Engine::Ref<Engine::Widgets::ScrollView>(draggablePanel);
    m_initedBase = true;
    Transform()->SetLocalScale(Vector3::One());
    // The context is stored before Refresh because data has been moved from, and because the
    // populator later finds rows by their BaseContext.
    BaseContext = std::move(data);
    Refresh(BaseContext);
}

bool InfiniteItemBehavior::VerifyVisibility() const {
    const Engine::Widgets::ScrollView* scroll = m_panel.Get();
    const Engine::Widgets::Panel* panel = scroll != nullptr ? scroll->GetPanel() : nullptr;
    const Engine::Widgets::Widget* widget = m_elementWidget.Get();
    // A row missing its scroll view, panel or widget counts as not visible.
    return panel != nullptr && widget != nullptr && panel->IsVisible(*widget);
}

void InfiniteItemBehavior::CheckVisibility() {
    bool visible = VerifyVisibility();
    // Only a change of state has an effect, so a row that stays out of view is not reported again
    // on each frame.
    if (visible == m_isVisible) return;
    m_isVisible = visible;
    if (visible) {
        if (Engine::Widgets::Widget* widget = m_elementWidget.Get()) widget->MarkAsChanged();
    } else if (InfiniteListPopulator* populator = m_listPopulator.Get()) {
        // Passes the pool number, which the populator resolves back to this row and its tracker
        // index.
        populator->ItemIsInvisible(ItemNumber);
    }
}

void InfiniteItemBehavior::Update() {
    // Rows placed by the table's routine only: recycling a row before it
    // sits in its cell would leave it in the wrong place.
    if (m_initedBase && m_panel && IsMoving(*m_panel) && m_listPopulator && m_listPopulator->IsPlaced()) {
        CheckVisibility();
    }
}

void InfiniteSectionBehavior::Init(int32_t itemNumber, int32_t itemDataIndex, InfiniteListPopulator* listPopulator,
                                   Engine::Widgets::ScrollView* panel) {
    ItemNumber = itemNumber;
    ItemDataIndex = itemDataIndex;
    m_listPopulator = Engine::Ref<InfiniteListPopulator>(listPopulator);
    m_panel = Engine::Ref<Engine::Widgets::ScrollView>(panel);
}

void InfiniteSectionBehavior::SetLabel(Engine::Widgets::Label* label) {
    m_label = Engine::Ref<Engine::Widgets::Label>(label);
}

void InfiniteSectionBehavior::SetCollider(Engine::BoxCollider* collider) {
    m_thisCollider = Engine::Ref<Engine::BoxCollider>(collider);
}

void InfiniteSectionBehavior::Update() {
    Engine::Widgets::ScrollView* scroll = m_panel.Get();
    InfiniteListPopulator* populator = m_listPopulator.Get();
    if (scroll == nullptr || populator == nullptr) return;
    Vector3 momentum = scroll->CurrentMomentum();
    // Only momentum along the list's own axis matters here; movement across it cannot bring a
    // section in or out.
    if ((populator->IsHorizontal ? momentum.x : momentum.y) == 0.0f) return;
    const Engine::Widgets::Panel* panel = scroll->GetPanel();
    // The label stands for the whole section, and a section without one counts as not visible.
    bool visible = panel != nullptr && m_label && panel->IsVisible(*m_label);
    if (visible == m_isVisible) return;
    m_isVisible = visible;
    // The collider follows the label's visibility, so a section outside the view takes no hits.
    if (Engine::BoxCollider* collider = m_thisCollider.Get()) collider->SetEnabled(visible);
    if (!visible) populator->ItemIsInvisible(ItemNumber);
}

float InfiniteListPopulator::ClipMeasure() const {
    const Engine::Widgets::ScrollView* scroll = DraggablePanel.Get();
    const Engine::Widgets::Panel* panel = scroll != nullptr ? scroll->GetPanel() : nullptr;
    // A measure of 0 makes the visible count 0, which leaves a pool of just the extra buffer.
    if (panel == nullptr) return 0.0f;
    Engine::Vector4 clip = panel->BaseClipRegion();
    return IsHorizontal ? clip.z : clip.w;
}

// Returns null for a number outside the pool, a destroyed row or a row without the behaviour, so
// callers test the result instead of checking ranges.
InfiniteItemBehavior* InfiniteListPopulator::Row(int32_t poolNumber) const {
    if (poolNumber < 0 || poolNumber >= static_cast<int32_t>(m_itemsPool.size())) return nullptr;
    Engine::Transform* row = m_itemsPool[static_cast<size_t>(poolNumber)].Get();
    return row != nullptr ? row->GameObject()->GetComponent<InfiniteItemBehavior>() : nullptr;
}

InfiniteItemBehavior* InfiniteListPopulator::RowShowing(int32_t dataIndex) const {
    auto found = m_dataTracker.find(dataIndex);
    return found != m_dataTracker.end() ? Row(found->second) : nullptr;
}

// Keeps the pool's order and length; the entry of a destroyed row is null.
std::vector<Engine::Transform*> InfiniteListPopulator::GetPoolObjects() const {
    std::vector<Engine::Transform*> pool;
    for (const Engine::Ref<Engine::Transform>& row : m_itemsPool) pool.push_back(row.Get());
    return pool;
}

// The caller must pass a dataIndex inside m_dataList, as it is not checked here. The row keeps its
// own ItemNumber.
void InfiniteListPopulator::Bind(InfiniteItemBehavior& row, int32_t dataIndex, int32_t trackerIndex) {
    row.Init(m_dataList[static_cast<size_t>(dataIndex)], row.ItemNumber, trackerIndex, this, DraggablePanel.Get());
}

void InfiniteListPopulator::Init(const InfiniteElementList& dataList, int32_t startIndex, bool tryCenter) {
    if (!m_itemTemplate) {
        Engine::Debug::LogError("InfiniteListPopulator on " + GameObject()->Name() +
                                ": the row template (m_itemTemplate) is not assigned; the list is not built.");
        return;
    }
    Engine::Widgets::Grid* grid = Grid.Get();
    if (grid == nullptr || !DraggablePanel) {
        Engine::Debug::LogError("InfiniteListPopulator on " + GameObject()->Name() +
                                ": the grid or the scroll view is not assigned; the list is not built.");
        return;
    }
    if (m_inferGridSize) {
        // The cell takes the size of the first box collider found in the template, and this must
        // precede reading m_cellMeasure below.
        if (auto* collider = m_itemTemplate->GetComponentInChildren<Engine::BoxCollider>(true)) {
            grid->SetCellWidth(collider->Size().x);
            grid->SetCellHeight(collider->Size().y);
        }
    }
    m_cellMeasure = IsHorizontal ? grid->CellWidth() : grid->CellHeight();
    // Later divisions use this value, and the negated test also refuses NaN.
    if (!(m_cellMeasure > 0.0f)) {
        Engine::Debug::LogError("InfiniteListPopulator on " + GameObject()->Name() +
                                ": the grid's cell size along the list is not positive; the list is not built.");
        return;
    }
    const int32_t count = static_cast<int32_t>(dataList.size());
    // Tests the index as requested, before centring shifts it.
    if (startIndex == count - 1) m_itemsAdditionalPadding = m_paddingToStartFromLastItem;
    // Cells that fit only in part are cut off: a clip of 500 with cells of 120 gives 4.
    const int32_t visible = static_cast<int32_t>(ClipMeasure() / m_cellMeasure);
    if (tryCenter) startIndex -= visible / 2;
    m_poolSize = visible + m_extraBuffer;
    // Stops the view from starting so late that its end stays empty. With 20 items and 4 visible,
    // a start of 18 becomes 16; with 3 items the limit is -1 and the result is 0.
    const int32_t display = std::max(0, std::min(startIndex, count - visible));
    m_dataList = dataList;
    // Half the pool lies before the first displayed item. For a display start of 8 and a pool of
    // 8, binding begins at item 4, so rows are ready in both directions.
    InitTable(display - m_poolSize / 2, display);
}

void InfiniteListPopulator::RefreshPool() {
    const int32_t size = m_extraBuffer + static_cast<int32_t>(ClipMeasure() / m_cellMeasure);
    // The same sum as m_poolSize in Init, so a matching pool is reused and its rows are merely
    // bound again.
    if (static_cast<int32_t>(m_itemsPool.size()) == size) return;
    if (EnableLog) Engine::Debug::Log("REFRESH POOL SIZE:::" + std::to_string(size));
    for (const Engine::Ref<Engine::Transform>& row : m_itemsPool) {
        if (row) Engine::Object::Destroy(row->GameObject());
    }
    m_itemsPool.clear();
    Engine::Transform* parent = Grid->Transform();
    for (int32_t i = 0; i < m_poolSize; ++i) {
        Engine::GameObject* row = Engine::Object::Instantiate(m_itemTemplate.Get(), parent);
        // New rows stay inactive until InitTable gives them data, so a list shorter than the pool
        // leaves the surplus hidden.
        row->SetActive(false);
        row->SetName(ItemName(i));
        row->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
        // The pool position is what a row later reports, so it must equal the index at which the
        // row is stored.
        if (auto* item = row->GetComponent<InfiniteItemBehavior>()) item->ItemNumber = i;
        m_itemsPool.emplace_back(row->Transform());
    }
}

void InfiniteListPopulator::InitTable(int32_t start, int32_t displayStart) {
    // Cleared first so that rows do not recycle themselves between this binding and their
    // placement by the routine.
    m_placed = false;
    RefreshPool();
    m_startIndex = std::max(start, 0);
    m_dataTracker.clear();
    m_displayStartIndex = displayStart;
    const int32_t count = DataCount();
    // Near the end the window slides back to stay full: with 10 items and a pool of 8, a start of
    // 5 becomes 2. Lists shorter than the pool start at 0.
    if (count - m_poolSize < m_startIndex) m_startIndex = std::max(count - m_poolSize, 0);
    const int32_t end = std::min(m_startIndex + m_poolSize, count);
    for (int32_t i = 0; m_startIndex + i < end && i < static_cast<int32_t>(m_itemsPool.size()); ++i) {
        InfiniteItemBehavior* row = Row(i);
        if (row == nullptr) continue;
        const int32_t dataIndex = m_startIndex + i;
        row->GameObject()->SetActive(true);
        Bind(*row, dataIndex, dataIndex);
        row->GameObject()->SetName(ItemName(dataIndex));
        // At this point tracker key, data index and row name are all the same number, while the
        // value is the pool number.
        m_dataTracker[dataIndex] = i;
    }
    RoutineHelper::RunRoutine(PlaceRows(Engine::Ref<InfiniteListPopulator>(this)));
}

// The populator may be destroyed while the routine is suspended, so self is tested after each
// yield before a member is touched.
Engine::Routine InfiniteListPopulator::PlaceRows(Engine::Ref<InfiniteListPopulator> self) {
    co_yield nullptr;
    if (!self) co_return;
    // The number of rows placed ahead of the first displayed one. Binding from 4 with display at 8
    // gives 4, so pool row 4 lands at place 0 and row 0 at -4.
    const float offset = static_cast<float>(m_displayStartIndex - m_startIndex);
    for (size_t i = 0; i < m_itemsPool.size(); ++i) {
        Engine::Transform* row = m_itemsPool[i].Get();
        if (row == nullptr) continue;
        Vector3 position = row->LocalPosition();
        const float place = static_cast<float>(i) - offset;
        if (IsHorizontal) {
            position.x = m_itemsAdditionalPadding + m_cellMeasure * place;
        } else {
            // Vertical lists grow downwards: with cells of 120 and no padding, place -4 is at y
            // 480 and place 1 at -120.
            position.y = -place * m_cellMeasure - m_itemsAdditionalPadding;
        }
        row->SetLocalPosition(position);
    }
    co_yield nullptr;
    if (!self || !Grid) co_return;
    if (offset == 0.0f) Grid->Reposition();
    Grid->Transform()->SetLocalPosition(Grid->Transform()->LocalPosition() + m_startingPadding);
    co_yield nullptr;
    if (!self) co_return;
    // Must precede RefreshVisibility's effects in later frames: from here on the rows' own Update
    // may recycle them.
    m_placed = true;
    RefreshVisibility();
    GameObject()->SetActive(false);
    GameObject()->SetActive(true);
}

void InfiniteListPopulator::RefreshVisibility() {
    if (!Grid) return;
    Engine::Transform* grid = Grid->Transform();
    for (int32_t i = 0; i < grid->ChildCount(); ++i) {
        Engine::GameObject* child = grid->GetChild(i)->GameObject();
        // Inactive rows hold no place in the view, so they must not report themselves as having
        // left it.
        if (!child->ActiveInHierarchy()) continue;
        if (auto* row = child->GetComponent<InfiniteItemBehavior>()) row->CheckVisibility();
        if (auto* panel = child->GetComponent<Engine::Widgets::Panel>()) {
            for (Engine::Widgets::Widget* widget : panel->Widgets()) widget->MarkAsChanged();
        }
    }
}

void InfiniteListPopulator::RefreshItemIfVisible(const std::shared_ptr<BaseInfiniteElementData>& baseContext) {
    for (int32_t i = 0; i < static_cast<int32_t>(m_itemsPool.size()); ++i) {
        InfiniteItemBehavior* row = Row(i);
        // Matches by pointer, not by content. A bound row outside the view is refreshed too, so it
        // is up to date when it scrolls in.
        if (row != nullptr && row->BaseContext == baseContext) row->Refresh(baseContext);
    }
}

// The data list is kept. Since the pool is now empty, the next RefreshPool builds the rows anew.
void InfiniteListPopulator::Clear() {
    for (const Engine::Ref<Engine::Transform>& row : m_itemsPool) {
        if (row) Engine::Object::Destroy(row->GameObject());
    }
    m_itemsPool.clear();
    m_dataTracker.clear();
}

void InfiniteListPopulator::ItemIsInvisible(int32_t itemNumber) {
    const int32_t count = DataCount();
    // When the pool covers the whole list, each item has its row and there is nothing to recycle.
    if (m_poolSize >= count) return;
    InfiniteItemBehavior* self = Row(itemNumber);
    if (self == nullptr) return;
    const int32_t k = self->DataTrackerIndex;
    const int32_t half = m_extraBuffer / 2;
    auto visibleAt = [this](int32_t index) {
        InfiniteItemBehavior* row = RowShowing(index);
        return row != nullptr && row->IsVisible();
    };
    // A visible successor means the row left at the start side. With a pool of 8 on items 4 to 11,
    // a buffer of 4 and row 6 leaving, half is 2, so the walk begins at 4 and moves that row to
    // 12. Rows 5 and 6 stay as a margin for scrolling back.
    if (m_dataTracker.contains(k + 1) && visibleAt(k + 1) && m_dataTracker.contains(k - half)) {
        for (int32_t j = k - half; j >= 0 && m_dataTracker.contains(j); --j) {
            if (!visibleAt(j) && j + m_poolSize < count) MoveRow(j, j + m_poolSize);
        }
    }
    // The mirror case, for a row that left at the end side. With items 6 to 13 bound and row 11
    // leaving, row 13 moves to 5. Indices below 0 are never bound.
    if (m_dataTracker.contains(k - 1) && visibleAt(k - 1) && m_dataTracker.contains(k + half)) {
        for (int32_t j = k + half; j < count && m_dataTracker.contains(j); ++j) {
            if (!visibleAt(j) && j - m_poolSize >= 0) MoveRow(j, j - m_poolSize);
        }
    }
}

void InfiniteListPopulator::MoveRow(int32_t oldIndex, int32_t newIndex) {
    // at() throws for an untracked index; ItemIsInvisible tests for the key before calling.
    const int32_t poolNumber = m_dataTracker.at(oldIndex);
    InfiniteItemBehavior* row = Row(poolNumber);
    if (row == nullptr) return;
    row->GameObject()->SetActive(true);
    // A jump of the pool size lands just beyond the other end of the bound window: 8 cells of 120
    // shift the row by 960.
    AdjustPosition(newIndex > oldIndex, row->Transform(), m_poolSize);
    Bind(*row, newIndex, newIndex);
    row->GameObject()->SetName(ItemName(newIndex));
    m_dataTracker[newIndex] = poolNumber;
    m_dataTracker.erase(oldIndex);
}

void InfiniteListPopulator::AdjustPosition(bool forward, Engine::Transform* item, int32_t steps) const {
    Vector3 position = item->LocalPosition();
    const float distance = m_cellMeasure * static_cast<float>(steps);
    if (IsHorizontal) {
        // Forward means to the right in a horizontal list and downwards, to smaller y, in a
        // vertical one.
        position.x += forward ? distance : -distance;
    } else {
        position.y += forward ? -distance : distance;
    }
    item->SetLocalPosition(position);
}

// Binds the row to another item and gives it the last tracker key, closing the gap it leaves. The
// tracker index and the data index are separate arguments because they may differ. The row's
// position is not changed here.
void InfiniteListPopulator::MoveToEnd(InfiniteItemBehavior& item, int32_t newDataTrackerIndex, int32_t newDataListIndex,
                                      int32_t oldDataTrackerIndex) {
    if (newDataListIndex < 0 || newDataListIndex >= DataCount()) return;
    item.Init(m_dataList[static_cast<size_t>(newDataListIndex)], item.ItemNumber, newDataTrackerIndex, this,
              DraggablePanel.Get());
    item.GameObject()->SetName(ItemName(newDataTrackerIndex));
    // Moving from 3 to 6 shifts the rows at 4, 5 and 6 to 3, 4 and 5. Ascending order is needed,
    // since each entry must be read before the next pass overwrites it.
    for (int32_t key = oldDataTrackerIndex; key < newDataTrackerIndex; ++key) {
        auto next = m_dataTracker.find(key + 1);
        if (next == m_dataTracker.end()) continue;
        m_dataTracker[key] = next->second;
        if (InfiniteItemBehavior* moved = Row(next->second)) moved->DataTrackerIndex = key;
    }
    m_dataTracker[newDataTrackerIndex] = item.ItemNumber;
}

void InfiniteListPopulator::MoveToStart(InfiniteItemBehavior& item, int32_t newDataTrackerIndex,
                                        int32_t newDataListIndex, int32_t oldDataTrackerIndex) {
    if (newDataListIndex < 0 || newDataListIndex >= DataCount()) return;
    item.Init(m_dataList[static_cast<size_t>(newDataListIndex)], item.ItemNumber, newDataTrackerIndex, this,
              DraggablePanel.Get());
    item.GameObject()->SetName(ItemName(newDataTrackerIndex));
    // Descending for the same reason: moving from 6 to 3 shifts the rows at 5, 4 and 3 to 6, 5 and
    // 4, starting with the key being vacated.
    for (int32_t key = oldDataTrackerIndex; key > newDataTrackerIndex; --key) {
        auto previous = m_dataTracker.find(key - 1);
        if (previous == m_dataTracker.end()) continue;
        m_dataTracker[key] = previous->second;
        if (InfiniteItemBehavior* moved = Row(previous->second)) moved->DataTrackerIndex = key;
    }
    m_dataTracker[newDataTrackerIndex] = item.ItemNumber;
    // All keys then drop by one, so in that example the moved row ends at 2. A second map is
    // filled because changing keys in the map being walked could overwrite entries not yet read.
    std::unordered_map<int32_t, int32_t> lowered;
    for (const auto& [key, poolNumber] : m_dataTracker) {
        lowered[key - 1] = poolNumber;
        if (InfiniteItemBehavior* row = Row(poolNumber)) row->DataTrackerIndex = key - 1;
    }
    m_dataTracker = std::move(lowered);
}

void InfiniteListPopulator::RemoveAt(int32_t r) {
    const int32_t n = DataCount();
    if (n == 0 || r < 0 || r >= n) return;
    // Runs last in each path, because the rebinding below reads neighbours by their old indices.
    // Items after the removed one are renumbered in place, so other holders of these shared
    // elements see the new DataListIndex.
    auto removeItem = [this, r] {
        m_dataList.erase(m_dataList.begin() + r);
        for (size_t i = static_cast<size_t>(r); i < m_dataList.size(); ++i) {
            if (m_dataList[i]) --m_dataList[i]->DataListIndex;
        }
    };
    if (n == 1) {
        if (!m_dataList.front() || m_dataList.front()->DataListIndex != r) return;
        for (const Engine::Ref<Engine::Transform>& row : m_itemsPool) {
            if (row) row->GameObject()->SetActive(false);
        }
        removeItem();
        return;
    }
    // Shown here means bound to a pool row, not necessarily inside the clip region.
    bool firstShown = false;
    bool lastShown = false;
    for (int32_t i = 0; i < static_cast<int32_t>(m_itemsPool.size()); ++i) {
        InfiniteItemBehavior* row = Row(i);
        if (row == nullptr || !row->BaseContext) continue;
        firstShown = firstShown || row->BaseContext->DataListIndex == 0;
        lastShown = lastShown || row->BaseContext->DataListIndex == n - 1;
    }
    auto activeRows = [this] {
        std::vector<InfiniteItemBehavior*> rows;
        for (int32_t i = 0; i < static_cast<int32_t>(m_itemsPool.size()); ++i) {
            InfiniteItemBehavior* row = Row(i);
            if (row != nullptr && row->GameObject()->ActiveSelf() && row->BaseContext) rows.push_back(row);
        }
        return rows;
    };
    // Closes the gap from behind: rows at or after r take the following item. With 20 items, rows
    // on 4 to 11 and r = 6, rows 6 to 11 take items 7 to 12, which are renumbered 6 to 11. The
    // tracker keys therefore stay right.
    if ((r != 0 && firstShown) || (r != n - 1 && !lastShown) || n <= m_poolSize) {
        for (InfiniteItemBehavior* row : activeRows()) {
            const int32_t i = row->BaseContext->DataListIndex;
            if (i < r) continue;
            // With the whole list bound there is no further item to pull in: removing item 2 of 5
            // shifts two rows and hides the last.
            if (firstShown && i == n - 1) {
                row->GameObject()->SetActive(false);
            } else if (i + 1 < n) {
                row->Init(m_dataList[static_cast<size_t>(i + 1)], row->ItemNumber, row->DataTrackerIndex, this,
                          DraggablePanel.Get());
            } else {
                // Nothing follows the last item: the row would show the removed one.
                row->GameObject()->SetActive(false);
            }
        }
    } else if ((lastShown && r != n - 1) || (r != 0 && !firstShown)) {
        // Closes the gap from the front when the end of the list is bound. With 20 items, rows on
        // 12 to 19 and r = 15, rows 12 to 15 take items 11 to 14 and the later rows keep theirs.
        for (InfiniteItemBehavior* row : activeRows()) {
            const int32_t i = row->BaseContext->DataListIndex;
            if (i > r) continue;
            if (firstShown && i == 0) {
                row->GameObject()->SetActive(false);
            } else if (i >= 1) {
                row->Init(m_dataList[static_cast<size_t>(i - 1)], row->ItemNumber, row->DataTrackerIndex, this,
                          DraggablePanel.Get());
            } else {
                row->GameObject()->SetActive(false);
            }
        }
        // The bound window now begins one item earlier, 11 to 18 in that example, so keys and the
        // rows' DataTrackerIndex all drop by one.
        std::unordered_map<int32_t, int32_t> lowered;
        for (const auto& [key, poolNumber] : m_dataTracker) {
            lowered[key - 1] = poolNumber;
            if (InfiniteItemBehavior* row = Row(poolNumber)) row->DataTrackerIndex = key - 1;
        }
        m_dataTracker = std::move(lowered);
    }
    removeItem();
}

}  // namespace Brask::Tezra::UI::Widgets
