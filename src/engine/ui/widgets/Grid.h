#pragma once
// Grid: lays its children out in cells of a fixed size, line by line:
// Horizontal fills rows left to right (MaxPerLine() cells each, 0 for one
// row) going downwards, Vertical fills columns top to bottom going right, and
// CellSnap only rounds each child's position to the cells. Child (0, 0) sits
// at the grid's origin, which is the layout's top-left corner unless the
// pivot says otherwise (the layout is then shifted so the pivot of the
// occupied cells lies at the origin).
//
// The children taken and their order (GetChildList): the direct children,
// without inactive ones when HideInactive() is set, sorted by the sorting
// rule: by name, by local x (Horizontal), by local y from the top down
// (Vertical), by a custom comparison, or not at all. Sorting is stable.
//
// The grid lays out when it starts and, after SetRepositionNow(true), in its
// next Update; Reposition() does it at once. OnReposition is raised after
// every layout.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/widgets/WidgetMath.h"
#include "runtime/Enum.h"
#include "runtime/Event.h"

namespace Engine::Widgets {

enum class Arrangement : int32_t {
    Horizontal = 0,
    Vertical = 1,
    CellSnap = 2,
};
TEZRA_ENUM(Arrangement, Horizontal, Vertical, CellSnap)

enum class Sorting : int32_t {
    None = 0,
    Alphabetic = 1,
    Horizontal = 2,
    Vertical = 3,
    Custom = 4,
};
TEZRA_ENUM(Sorting, None, Alphabetic, Horizontal, Vertical, Custom)

class Grid : public Behaviour {
public:
    // Negative, zero or positive, as a comparison answers.
    using Comparison = std::function<int32_t(const Engine::Transform* a, const Engine::Transform* b)>;

    Grid();
    ~Grid() override;

    Engine::Widgets::Arrangement GetArrangement() const noexcept { return m_arrangement; }
    void SetArrangement(Engine::Widgets::Arrangement arrangement) noexcept { m_arrangement = arrangement; }
    Engine::Widgets::Sorting GetSorting() const noexcept { return m_sorting; }
    void SetSorting(Engine::Widgets::Sorting sorting) noexcept { m_sorting = sorting; }
    Engine::Widgets::Pivot GetPivot() const noexcept { return m_pivot; }
    void SetPivot(Engine::Widgets::Pivot pivot) noexcept { m_pivot = pivot; }
    int32_t MaxPerLine() const noexcept { return m_maxPerLine; }
    void SetMaxPerLine(int32_t cells) noexcept { m_maxPerLine = cells; }
    float CellWidth() const noexcept { return m_cellWidth; }
    void SetCellWidth(float width) noexcept { m_cellWidth = width; }
    float CellHeight() const noexcept { return m_cellHeight; }
    void SetCellHeight(float height) noexcept { m_cellHeight = height; }
    bool HideInactive() const noexcept { return m_hideInactive; }
    void SetHideInactive(bool hide) noexcept { m_hideInactive = hide; }
    const Comparison& OnCustomSort() const noexcept { return m_customSort; }
    void SetOnCustomSort(Comparison comparison) { m_customSort = std::move(comparison); }

    bool RepositionNow() const noexcept { return m_reposition; }
    void SetRepositionNow(bool reposition) noexcept { m_reposition = reposition; }
    void Reposition();

    std::vector<Engine::Transform*> GetChildList() const;
    // The child at that place of GetChildList, or null.
    Engine::Transform* GetChild(int32_t index) const;
    // Its place in GetChildList, or -1.
    int32_t GetIndex(const Engine::Transform* child) const;

    Runtime::EventSource<>& OnReposition() noexcept { return m_onReposition; }

    static int32_t SortByName(const Engine::Transform* a, const Engine::Transform* b);
    static int32_t SortHorizontal(const Engine::Transform* a, const Engine::Transform* b);
    static int32_t SortVertical(const Engine::Transform* a, const Engine::Transform* b);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("arrangement", s.m_arrangement);
        v("sorting", s.m_sorting);
        v("pivot", s.m_pivot);
        v("maxPerLine", s.m_maxPerLine);
        v("cellWidth", s.m_cellWidth);
        v("cellHeight", s.m_cellHeight);
        v("hideInactive", s.m_hideInactive);
    }

protected:
    void Start() override { Reposition(); }
    void Update() override;

private:
    void ResetPosition(const std::vector<Engine::Transform*>& list);

    Engine::Widgets::Arrangement m_arrangement = Engine::Widgets::Arrangement::Horizontal;
    Engine::Widgets::Sorting m_sorting = Engine::Widgets::Sorting::None;
    Engine::Widgets::Pivot m_pivot = Engine::Widgets::Pivot::TopLeft;
    int32_t m_maxPerLine = 0;
    float m_cellWidth = 200.0f;
    float m_cellHeight = 200.0f;
    bool m_hideInactive = true;
    Comparison m_customSort;
    bool m_reposition = false;
    Runtime::Event<> m_onReposition;
};

}  // namespace Engine::Widgets
