/*
 * Lays the child rows out in a line and reports each placement through one callback. Both sorts
 * take the same path: find the panel, scroll view and axis, refill m_children, order it, then
 * place the rows from the origin. Wrap works from what that path left in m_panel, m_horizontal and
 * m_children, so a sort has to run before it. Start does one sort and one Wrap while m_firstTime
 * is set, and hooks OnMove to the panel so that later clip moves run Wrap again.
 */
#include "engine/ui/widgets/WrapContent.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"

namespace Engine::Widgets {

WrapContent::WrapContent() = default;

WrapContent::~WrapContent() = default;

void WrapContent::Start() {
    SortBasedOnScrollMovement();
    Wrap();
    if (m_scroll && m_panel) {
        m_panel->SetOnClipMove([this](Panel& panel) { OnMove(panel); });
    }
    // Cleared only after the first Wrap: until then Wrap also reports rows it leaves in place,
    // afterwards only those it moves.
    m_firstTime = false;
}

void WrapContent::OnMove(Panel&) { Wrap(); }

bool WrapContent::CacheScrollView() {
    // The scroll view has to sit on the same object as the panel found. Both members keep what was
    // found even when this returns false; m_horizontal then keeps its earlier value.
    m_panel = Ref<Panel>(Panel::Find(Transform()));
    m_scroll = Ref<ScrollView>(m_panel ? m_panel->GetComponent<ScrollView>() : nullptr);
    if (!m_scroll) return false;
    if (m_scroll->GetMovement() == Movement::Horizontal) {
        m_horizontal = true;
    } else if (m_scroll->GetMovement() == Movement::Vertical) {
        m_horizontal = false;
    } else {
        return false;
    }
    return true;
}

std::vector<Engine::Transform*> WrapContent::Children() const {
    std::vector<Engine::Transform*> children;
    for (const Ref<Engine::Transform>& child : m_children) {
        // Rows whose reference gives null are skipped, so the wrap indexes of the rows behind them
        // close up.
        if (Engine::Transform* transform = child.Get()) children.push_back(transform);
    }
    return children;
}

void WrapContent::TakeChildren() {
    m_children.clear();
    Engine::Transform* transform = Transform();
    for (int32_t i = 0; i < transform->ChildCount(); ++i) {
        Engine::Transform* child = transform->GetChild(i);
        if (m_hideInactive && !child->GameObject()->ActiveInHierarchy()) continue;
        m_children.emplace_back(child);
    }
}

void WrapContent::SortBasedOnScrollMovement() {
    if (!CacheScrollView()) return;
    TakeChildren();
    auto compare = m_horizontal ? &Grid::SortHorizontal : &Grid::SortVertical;
    std::stable_sort(m_children.begin(), m_children.end(),
                     [compare](const Ref<Engine::Transform>& a, const Ref<Engine::Transform>& b) {
                         return compare(a.Get(), b.Get()) < 0;
                     });
    ResetChildPositions();
}

void WrapContent::SortAlphabetically() {
    if (!CacheScrollView()) return;
    TakeChildren();
    std::stable_sort(m_children.begin(), m_children.end(),
                     [](const Ref<Engine::Transform>& a, const Ref<Engine::Transform>& b) {
                         return Grid::SortByName(a.Get(), b.Get()) < 0;
                     });
    ResetChildPositions();
}

void WrapContent::ResetChildPositions() {
    std::vector<Engine::Transform*> children = Children();
    for (size_t i = 0; i < children.size(); ++i) {
        float place = static_cast<float>(static_cast<int32_t>(i) * m_itemSize);
        // Horizontal rows run towards positive x, vertical ones towards negative y: with an item
        // size of 100 the third row lands at x 200 or y -200.
        children[i]->SetLocalPosition(m_horizontal ? Vector3(place, 0.0f, 0.0f) : Vector3(0.0f, -place, 0.0f));
        UpdateItem(children[i], static_cast<int32_t>(i));
    }
}

void WrapContent::UpdateItem(Engine::Transform* item, int32_t index) {
    if (!m_onInitializeItem) return;
    ScrollView* scroll = m_scroll.Get();
    bool vertical = scroll != nullptr && scroll->GetMovement() == Movement::Vertical;
    float along = vertical ? item->LocalPosition().y : item->LocalPosition().x;
    // The real index comes from the position, not from the wrap index, so a vertical list counts
    // downwards: y -300 with size 100 gives -3. Rounding absorbs small float drift.
    int32_t realIndex = Mathf::RoundToInt(along / static_cast<float>(m_itemSize));
    m_onInitializeItem(item->GameObject(), index, realIndex);
}

void WrapContent::Wrap() {
    Panel* panel = m_panel.Get();
    ScrollView* scroll = m_scroll.Get();
    if (panel == nullptr || m_itemSize == 0) return;
    std::vector<Engine::Transform*> children = Children();
    float size = static_cast<float>(m_itemSize);
    // Half the length of all rows together. Five rows of 100 give extents 250 and span 500, so a
    // row 260 before the centre moves to 240 after it.
    float extents = size * static_cast<float>(children.size()) * 0.5f;
    std::array<Vector3, 4> corners = panel->WorldCorners();
    // Row positions are local to this object, so the corners are brought into the same space
    // before they are compared.
    for (Vector3& corner : corners) corner = Transform()->InverseTransformPoint(corner);
    Vector3 center = Vector3::Lerp(corners[0], corners[2], 0.5f);
    bool allWithinRange = true;
    float span = extents * 2.0f;
    int32_t axis = m_horizontal ? 0 : 1;
    float low = corners[0][axis] - size;
    float high = corners[2][axis] + size;
    bool bounded = m_minIndex != m_maxIndex;
    for (size_t i = 0; i < children.size(); ++i) {
        Engine::Transform* child = children[i];
        Vector3 position = child->LocalPosition();
        float distance = position[axis] - center[axis];
        if (distance < -extents || distance > extents) {
            position[axis] += distance < -extents ? span : -span;
            distance = position[axis] - center[axis];
            int32_t realIndex = Mathf::RoundToInt(position[axis] / size);
            // With a range of 0 to 9, a row at x 400 while the centre is at 0 would go to -100,
            // real index -1: the move is refused, the row stays at 400 and allWithinRange turns
            // false.
            if (!bounded || (m_minIndex <= realIndex && realIndex <= m_maxIndex)) {
                child->SetLocalPosition(position);
                UpdateItem(child, static_cast<int32_t>(i));
            } else {
                allWithinRange = false;
            }
        } else if (m_firstTime) {
            UpdateItem(child, static_cast<int32_t>(i));
        }
        if (m_cullContent) {
            Vector2 clipOffset = panel->ClipOffset();
            distance += (axis == 0 ? clipOffset.x : clipOffset.y) - Transform()->LocalPosition()[axis];
            if (!EventSystem::IsPressed(child->GameObject())) {
                child->GameObject()->SetActive(distance > low && distance < high);
            }
        }
    }
    if (scroll != nullptr) scroll->SetRestrictWithinPanel(!allWithinRange);
}

}  // namespace Engine::Widgets
