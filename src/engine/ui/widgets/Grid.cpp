#include "engine/ui/widgets/Grid.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine::Widgets {

Grid::Grid() = default;

Grid::~Grid() = default;

int32_t Grid::SortByName(const Engine::Transform* a, const Engine::Transform* b) {
    return a->Name().compare(b->Name());
}

int32_t Grid::SortHorizontal(const Engine::Transform* a, const Engine::Transform* b) {
    float x = a->LocalPosition().x;
    float y = b->LocalPosition().x;
    return x < y ? -1 : (x > y ? 1 : 0);
}

int32_t Grid::SortVertical(const Engine::Transform* a, const Engine::Transform* b) {
    float x = b->LocalPosition().y;
    float y = a->LocalPosition().y;
    return x < y ? -1 : (x > y ? 1 : 0);
}

std::vector<Engine::Transform*> Grid::GetChildList() const {
    std::vector<Engine::Transform*> list;
    Engine::Transform* transform = Transform();
    for (int32_t i = 0; i < transform->ChildCount(); ++i) {
        Engine::Transform* child = transform->GetChild(i);
        if (!m_hideInactive || child->GameObject()->ActiveInHierarchy()) list.push_back(child);
    }
    Comparison comparison;
    switch (m_sorting) {
        case Sorting::Alphabetic:
            comparison = &SortByName;
            break;
        case Sorting::Horizontal:
            comparison = &SortHorizontal;
            break;
        case Sorting::Vertical:
            comparison = &SortVertical;
            break;
        case Sorting::Custom:
            comparison = m_customSort;
            break;
        case Sorting::None:
            break;
    }
    if (comparison) {
        std::stable_sort(
            list.begin(), list.end(),
            [&comparison](const Engine::Transform* a, const Engine::Transform* b) { return comparison(a, b) < 0; });
    }
    return list;
}

Engine::Transform* Grid::GetChild(int32_t index) const {
    std::vector<Engine::Transform*> list = GetChildList();
    return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

int32_t Grid::GetIndex(const Engine::Transform* child) const {
    std::vector<Engine::Transform*> list = GetChildList();
    auto found = std::find(list.begin(), list.end(), child);
    return found != list.end() ? static_cast<int32_t>(found - list.begin()) : -1;
}

void Grid::Update() {
    if (m_reposition) Reposition();
}

void Grid::Reposition() {
    m_reposition = false;
    ResetPosition(GetChildList());
    m_onReposition.Raise();
}

void Grid::ResetPosition(const std::vector<Engine::Transform*>& list) {
    int32_t x = 0;
    int32_t y = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
    for (Engine::Transform* child : list) {
        Vector3 position = child->LocalPosition();
        if (m_arrangement == Arrangement::CellSnap) {
            if (m_cellWidth > 0.0f) position.x = Mathf::Round(position.x / m_cellWidth) * m_cellWidth;
            if (m_cellHeight > 0.0f) position.y = Mathf::Round(position.y / m_cellHeight) * m_cellHeight;
        } else if (m_arrangement == Arrangement::Horizontal) {
            position = {m_cellWidth * static_cast<float>(x), -m_cellHeight * static_cast<float>(y), position.z};
        } else {
            position = {m_cellWidth * static_cast<float>(y), -m_cellHeight * static_cast<float>(x), position.z};
        }
        child->SetLocalPosition(position);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        if (++x >= m_maxPerLine && m_maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    if (m_pivot == Pivot::TopLeft || m_arrangement == Arrangement::CellSnap) return;
    Vector2 offset = WidgetMath::GetPivotOffset(m_pivot);
    float shiftX = 0.0f;
    float shiftY = 0.0f;
    if (m_arrangement == Arrangement::Horizontal) {
        shiftX = Mathf::Lerp(0.0f, static_cast<float>(maxX) * m_cellWidth, offset.x);
        shiftY = Mathf::Lerp(-static_cast<float>(maxY) * m_cellHeight, 0.0f, offset.y);
    } else {
        shiftX = Mathf::Lerp(0.0f, static_cast<float>(maxY) * m_cellWidth, offset.x);
        shiftY = Mathf::Lerp(-static_cast<float>(maxX) * m_cellHeight, 0.0f, offset.y);
    }
    for (Engine::Transform* child : list) {
        Vector3 position = child->LocalPosition();
        child->SetLocalPosition({position.x - shiftX, position.y - shiftY, position.z});
    }
}

}  // namespace Engine::Widgets
