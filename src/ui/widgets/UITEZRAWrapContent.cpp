/*
 * Lays out the child rows in a line, one itemSize apart, and recycles them as the panel scrolls.
 * Sort has CacheScrollView find the panel, scroll view and axis, refills mChildren and places the
 * rows; WrapContent then works from that cached state, so a sort has to come first. After Init,
 * each clip movement comes back through OnMove to WrapContent. A row's place is its only record of
 * which entry it shows, as GetRealIndex reads the index back from the local position.
 */
#include "ui/widgets/UITEZRAWrapContent.h"

#include <algorithm>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::UI::Widgets {

using Engine::Vector3;

void UITEZRAWrapContent::SetItemSize(int32_t size) {
    if (size <= 0) throw Runtime::ArgumentOutOfRangeException("size", "The item size must be positive.");
    itemSize = size;
}

// Equal ends mean no bounds to WrapContent, so a call such as (5, 2), stored as 5 to 5, gives an
// endless list.
void UITEZRAWrapContent::SetRange(int32_t min, int32_t max) noexcept {
    minIndex = min;
    maxIndex = std::max(min, max);
}

// The scene field writes itemSize without passing through SetItemSize, so the methods that divide
// by it check it again.
void UITEZRAWrapContent::RequirePositiveItemSize() const {
    if (itemSize <= 0) throw Runtime::ArgumentException("The item size must be positive.", "itemSize");
}

void UITEZRAWrapContent::Init() {
    SortBasedOnScrollMovement();
    WrapContent();
    if (mScroll && mPanel) mPanel->SetOnClipMove([this](Engine::Widgets::Panel& panel) { OnMove(panel); });
    // Cleared only after the first wrap, because that pass uses the flag to fill the rows that
    // already lie inside the extents and do not move.
    mFirstTime = false;
}

void UITEZRAWrapContent::OnMove(Engine::Widgets::Panel&) { WrapContent(); }

bool UITEZRAWrapContent::CacheScrollView() {
    mPanel = Engine::Ref<Engine::Widgets::Panel>(Engine::Widgets::Panel::Find(Transform()->Parent()));
    mScroll = Engine::Ref<Engine::Widgets::ScrollView>(
        mPanel ? mPanel->GameObject()->GetComponent<Engine::Widgets::ScrollView>() : nullptr);
    if (!mScroll) return false;
    switch (mScroll->GetMovement()) {
        case Engine::Widgets::Movement::Horizontal:
            mHorizontal = true;
            return true;
        case Engine::Widgets::Movement::Vertical:
            mHorizontal = false;
            return true;
        default:
            return false;
    }
}

void UITEZRAWrapContent::SortBasedOnScrollMovement() { Sort(false); }

void UITEZRAWrapContent::SortAlphabetically() { Sort(true); }

void UITEZRAWrapContent::Sort(bool byName) {
    if (!CacheScrollView()) return;
    mChildren.clear();
    Engine::Transform* transform = Transform();
    for (int32_t i = 0; i < transform->ChildCount(); ++i) mChildren.emplace_back(transform->GetChild(i));
    auto compare = byName
                       ? &Engine::Widgets::Grid::SortByName
                       : (mHorizontal ? &Engine::Widgets::Grid::SortHorizontal : &Engine::Widgets::Grid::SortVertical);
    // The stable sort keeps rows that compare equal in their child order.
    std::stable_sort(mChildren.begin(), mChildren.end(),
                     [compare](const Engine::Ref<Engine::Transform>& a, const Engine::Ref<Engine::Transform>& b) {
                         return compare(a.Get(), b.Get()) < 0;
                     });
    ResetChildPositions();
}

// Leaves out rows whose reference gives null, so the rows after them move up one index in all
// methods that number rows through this list.
std::vector<Engine::Transform*> UITEZRAWrapContent::Children() const {
    std::vector<Engine::Transform*> children;
    for (const Engine::Ref<Engine::Transform>& child : mChildren) {
        if (Engine::Transform* transform = child.Get()) children.push_back(transform);
    }
    return children;
}

void UITEZRAWrapContent::ResetChildPositions() {
    std::vector<Engine::Transform*> children = Children();
    for (size_t i = 0; i < children.size(); ++i) {
        float place = static_cast<float>(static_cast<int32_t>(i) * itemSize);
        // Vertical rows run downwards along negative y. With itemSize 100 the third row stands at
        // y = -200 and has real index -2, so a bounded vertical list needs a range such as -9 to 0
        // for ten entries.
        children[i]->SetLocalPosition(mHorizontal ? Vector3(place, 0.0f, 0.0f) : Vector3(0.0f, -place, 0.0f));
    }
}

void UITEZRAWrapContent::WrapContent() {
    Engine::Widgets::Panel* panel = mPanel.Get();
    if (panel == nullptr || itemSize <= 0) return;
    std::vector<Engine::Transform*> children = Children();
    const float size = static_cast<float>(itemSize);
    const float extents = size * static_cast<float>(children.size()) * 0.5f;
    std::array<Vector3, 4> corners = panel->WorldCorners();
    // The corners are brought into this object's local space, where the rows' positions are
    // measured.
    for (Vector3& corner : corners) corner = Transform()->InverseTransformPoint(corner);
    const Vector3 center = Vector3::Lerp(corners[0], corners[2], 0.5f);
    const int32_t axis = mHorizontal ? 0 : 1;
    const bool unbounded = minIndex == maxIndex;
    bool allWithinRange = true;
    for (size_t i = 0; i < children.size(); ++i) {
        Engine::Transform* child = children[i];
        Vector3 position = child->LocalPosition();
        float distance = position[axis] - center[axis];
        if (distance < -extents || distance > extents) {
            // The jump is the length of the whole row line. With five rows of 100 the extents are
            // 250; if the centre is at x = 300, a row at 0 has distance -300, moves to 500 and
            // gets real index 5.
            position[axis] += distance < -extents ? extents * 2.0f : -extents * 2.0f;
            int32_t realIndex = Engine::Mathf::RoundToInt(position[axis] / size);
            if (unbounded || (minIndex <= realIndex && realIndex <= maxIndex)) {
                child->SetLocalPosition(position);
                // Comes after the move, since UpdateItem takes the real index from the row's new
                // position. The callback still sees the old name.
                UpdateItem(child, static_cast<int32_t>(i));
                child->GameObject()->SetName(std::to_string(realIndex));
            } else {
                allWithinRange = false;
            }
        } else if (mFirstTime) {
            UpdateItem(child, static_cast<int32_t>(i));
        }
    }
    if (Engine::Widgets::ScrollView* scroll = mScroll.Get()) scroll->SetRestrictWithinPanel(!allWithinRange);
}

void UITEZRAWrapContent::UpdateItem(Engine::Transform* item, int32_t index) {
    if (!onInitializeItem) return;
    onInitializeItem(item->GameObject(), index, GetRealIndex(item));
    for (GUI::AnimatedButton* button : item->GameObject()->GetComponentsInChildren<GUI::AnimatedButton>(true)) {
        button->ResetButton();
    }
}

int32_t UITEZRAWrapContent::GetRealIndex(const Engine::Transform* item) const {
    RequirePositiveItemSize();
    const bool vertical = mScroll && mScroll->GetMovement() == Engine::Widgets::Movement::Vertical;
    float along = vertical ? item->LocalPosition().y : item->LocalPosition().x;
    return Engine::Mathf::RoundToInt(along / static_cast<float>(itemSize));
}

Engine::Transform* UITEZRAWrapContent::GetRealElement(int32_t virtualIndex) const {
    RequirePositiveItemSize();
    const Engine::Widgets::Panel* panel = mPanel.Get();
    if (panel == nullptr) return nullptr;
    const bool vertical = mScroll && mScroll->GetMovement() == Engine::Widgets::Movement::Vertical;
    float p = vertical ? panel->Transform()->LocalPosition().y : panel->Transform()->LocalPosition().x;
    const float size = static_cast<float>(itemSize);
    // With itemSize 100, virtualIndex 5 and the panel at 300, this gives (500 - 300) / 100 = 2,
    // the third row in sorted order.
    int32_t place = Engine::Mathf::RoundToInt((size * static_cast<float>(virtualIndex) - p) / size);
    std::vector<Engine::Transform*> children = Children();
    if (place < 0 || place >= static_cast<int32_t>(children.size())) return nullptr;
    return children[static_cast<size_t>(place)];
}

}  // namespace Brask::Tezra::UI::Widgets
