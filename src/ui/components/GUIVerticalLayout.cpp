/*
 * Layout elements report a size, taken from an override or from their widget, and the vertical
 * layout uses it to place them and to set its own height. A layout pass collects the elements,
 * sorts them, then walks upward with a running y. Separately, a grid follower subscribes to a
 * grid's reposition event while enabled and recomputes its target widget's size on each one.
 */
#include "ui/components/GUIVerticalLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Widget.h"

namespace Brask::Tezra::UI::Components {

using Engine::Widgets::Pivot;

Engine::Widgets::Widget* GUILayoutElement::Widget() const {
    // The lookup is cached on first use and repeated while the reference is empty, so sizes can be
    // asked for before OnEnable has run.
    if (!m_widget)
        m_widget = Engine::Ref<Engine::Widgets::Widget>(GameObject()->GetComponent<Engine::Widgets::Widget>());
    return m_widget.Get();
}

float GUILayoutElement::Width() const {
    if (overrideWidth) return customWidth;
    const Engine::Widgets::Widget* widget = Widget();
    return widget != nullptr ? static_cast<float>(widget->Width()) : 0.0f;
}

float GUILayoutElement::Height() const {
    if (overrideHeight) return customHeight;
    const Engine::Widgets::Widget* widget = Widget();
    return widget != nullptr ? static_cast<float>(widget->Height()) : 0.0f;
}

void GUILayoutElement::OnEnable() {
    // AlignCenter computes the lower left corner of an element, so any other pivot would shift it.
    if (Engine::Widgets::Widget* widget = Widget()) widget->SetPivot(Pivot::BottomLeft);
}

void GUIVerticalLayout::OnEnable() {
    m_widget = Engine::Ref<Engine::Widgets::Widget>(GameObject()->GetComponent<Engine::Widgets::Widget>());
}

void GUIVerticalLayout::Update() {
    if (Engine::Widgets::Widget* widget = m_widget.Get()) widget->SetPivot(Pivot::BottomLeft);
    if (m_isDirty) UpdatePositions();
}

void GUIVerticalLayout::AlignCenter(GUILayoutElement& element, Engine::Vector2 position) {
    float layoutWidth = m_widget ? static_cast<float>(m_widget->Width()) : 0.0f;
    // Splits the free width evenly on both sides. With a layout width of 200, paddings of 10 and
    // 30 and an element of 60, x is 10 + (200 - 40 - 60) / 2 = 60. An element wider than the space
    // gets a negative share and overhangs equally.
    float x = position.x + (layoutWidth - static_cast<float>(padding.left + padding.right) - element.Width()) * 0.5f;
    element.Transform()->SetLocalPosition(Engine::Vector3(x, position.y, 0.0f));
}

void GUIVerticalLayout::UpdatePositions() {
    m_elementsBuffer.clear();
    for (GUILayoutElement* element : GameObject()->GetComponentsInChildren<GUILayoutElement>()) {
        // An element on the layout's own object is skipped, so the layout does not stack itself.
        if (element->GameObject() != GameObject()) m_elementsBuffer.push_back(element);
    }
    // Sibling indices count within one parent, so elements under different parents can tie; the
    // stable sort keeps those in the order they were found.
    std::stable_sort(m_elementsBuffer.begin(), m_elementsBuffer.end(),
                     [](const GUILayoutElement* a, const GUILayoutElement* b) {
                         return a->Transform()->GetSiblingIndex() < b->Transform()->GetSiblingIndex();
                     });
    float x = static_cast<float>(padding.left);
    float y = static_cast<float>(padding.bottom);
    float total = static_cast<float>(padding.top + padding.bottom);
    // With bottom and top padding 5, spacing 2 and heights 30 and 40, the elements sit at y 5 and
    // 37 and the total is 10 + 32 + 42 = 84. An ignored element takes neither height nor spacing.
    for (GUILayoutElement* element : m_elementsBuffer) {
        if (element->IgnoreLayout()) continue;
        AlignCenter(*element, Engine::Vector2(x, y));
        y += element->Height() + spacing;
        total += element->Height() + spacing;
    }
    if (Engine::Widgets::Widget* widget = m_widget.Get()) widget->SetHeight(static_cast<int32_t>(total));
}

void FollowGridSize::SetSourceGrid(Engine::Widgets::Grid* grid) {
    m_sourceGrid = Engine::Ref<Engine::Widgets::Grid>(grid);
    // Running OnEnable again moves the subscription to the new grid; while disabled, that waits
    // for the next enable.
    if (IsActiveAndEnabled()) OnEnable();
}

void FollowGridSize::OnEnable() {
    // The previous connection is dropped first, so enabling again without a grid leaves no old
    // subscription behind. The size is not computed here but on the next reposition.
    m_reposition = {};
    if (Engine::Widgets::Grid* grid = m_sourceGrid.Get()) {
        m_reposition = grid->OnReposition().Subscribe([this] { UpdateSize(); });
    }
}

void FollowGridSize::OnDisable() { m_reposition = {}; }

void FollowGridSize::UpdateSize() {
    Engine::Widgets::Grid* grid = m_sourceGrid.Get();
    Engine::Widgets::Widget* widget = m_targetWidget.Get();
    if (grid == nullptr || widget == nullptr) return;
    int32_t count = grid->Transform()->ChildCount();
    int32_t lines = 1;
    // A limit of 0 means a single line, and testing it first also guards the division. Seven
    // children with a limit of 4 give (7 + 3) / 4 = 2 lines of 4 cells: 4 wide and 2 high, or the
    // reverse when the arrangement is vertical.
    if (grid->MaxPerLine() != 0 && grid->MaxPerLine() < count) {
        lines = (count + grid->MaxPerLine() - 1) / grid->MaxPerLine();
        count = grid->MaxPerLine();
    }
    const bool vertical = grid->GetArrangement() == Engine::Widgets::Arrangement::Vertical;
    int32_t width = Engine::Mathf::RoundToInt(grid->CellWidth() * static_cast<float>(vertical ? lines : count));
    int32_t height = Engine::Mathf::RoundToInt(grid->CellHeight() * static_cast<float>(vertical ? count : lines));
    // Padding is added before the minimum is applied, so the minimum bounds the padded size.
    width = std::max(width + m_padWidth, m_minWidth);
    height = std::max(height + m_padHeight, m_minHeight);
    if (width != widget->Width() || height != widget->Height()) widget->SetDimensions(width, height);
}

}  // namespace Brask::Tezra::UI::Components
