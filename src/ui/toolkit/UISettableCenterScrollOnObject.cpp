/*
 * Picks the page of a scroll view that should rest on a reference object and moves the view's
 * panel there. Start, a later enable and the end of a drag all lead to Recenter, which finds the
 * scroll view, chooses a page and hands it to CenterOn. CenterOn shifts the panel at once or
 * through a spring, and both ways end in Finish. Recenter alone fills the scroll view handle, so a
 * CenterOn call before it has no panel to move and reports no object.
 */
#include "ui/toolkit/UISettableCenterScrollOnObject.h"

#include <limits>
#include <vector>

#include "engine/Debug.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/SpringPanel.h"
#include "engine/ui/widgets/WidgetMath.h"
#include "engine/ui/widgets/WrapContent.h"
#include "runtime/Exception.h"
#include "ui/widgets/UITEZRAWrapContent.h"

namespace Brask::Tezra::UI::Toolkit {

using Engine::Vector3;

void UISettableCenterScrollOnObject::OnEnable() {
    // The first centring comes from Start.
    if (m_started) Recenter();
}

bool UISettableCenterScrollOnObject::FindScrollView() {
    // A held scroll view means the drag subscription exists too, so it is made once per view.
    if (m_scrollView) return true;
    auto* scrollView = GetComponentInParent<Engine::Widgets::ScrollView>();
    if (scrollView == nullptr) {
        Engine::Debug::LogWarning(Type().Name() + " requires " +
                                  Engine::ComponentType::Of<Engine::Widgets::ScrollView>().Name() +
                                  " on a parent object in order to work");
        SetEnabled(false);
        return false;
    }
    m_scrollView = Engine::Ref<Engine::Widgets::ScrollView>(scrollView);
    m_dragFinished = scrollView->OnDragFinished().Subscribe([this] {
        // The subscription stays while this component is disabled, hence the check.
        if (IsActiveAndEnabled()) Recenter();
    });
    return true;
}

Vector3 UISettableCenterScrollOnObject::ReferencePoint() const {
    if (!m_objectToCenterOn) {
        throw Runtime::NullReferenceException("The object to centre on of " + GameObject()->Name() + " is not set.");
    }
    return m_objectToCenterOn->Position();
}

void UISettableCenterScrollOnObject::Recenter() {
    // Set before the search, so a component disabled for want of a scroll view tries again when it
    // is re-enabled.
    m_started = true;
    if (!FindScrollView()) return;
    Engine::Widgets::ScrollView* scrollView = m_scrollView.Get();
    Engine::Transform* content = Transform();
    if (scrollView->GetPanel() == nullptr || content->ChildCount() == 0) return;

    Vector3 momentum = scrollView->CurrentMomentum() * scrollView->MomentumAmount();
    Vector3 carried = Engine::Widgets::WidgetMath::SpringDampen(momentum, 9.0f, 2.0f);
    // Content moving right brings a page from the left onto the reference, so the picking point
    // moves against the momentum: a carry of 500 moves it by 5.
    const Vector3 pickingPoint = ReferencePoint() - carried * 0.01f;

    std::vector<Engine::Transform*> candidates;
    if (auto* grid = GetComponent<Engine::Widgets::Grid>()) {
        candidates = grid->GetChildList();
    } else {
        for (int32_t i = 0; i < content->ChildCount(); ++i) candidates.push_back(content->GetChild(i));
    }
    // Inactive pages are dropped before any index is taken, so stepping to a neighbour passes over
    // them.
    std::vector<Engine::Transform*> active;
    for (Engine::Transform* candidate : candidates) {
        if (candidate->GameObject()->ActiveInHierarchy()) active.push_back(candidate);
    }
    if (active.empty()) return;
    size_t activeIndex = 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < active.size(); ++i) {
        float distance = (active[i]->Position() - pickingPoint).SqrMagnitude();
        if (distance < nearest) {
            nearest = distance;
            activeIndex = i;
        }
    }
    Engine::Transform* closest = active[activeIndex];

    // Steps a page only if the nearest one is still the page centred last; if the drag has already
    // brought another page nearest, that one is taken as it is. With a threshold of 40, a
    // horizontal drag of 50 on the third page picks the second, and one of -50 the fourth.
    Engine::Widgets::PointerTouch* touch = Engine::Widgets::EventSystem::CurrentTouch();
    if (m_nextPageThreshold > 0.0f && touch != nullptr && m_centeredObject &&
        m_centeredObject.Get() == closest->GameObject()) {
        Vector3 dragged = content->Rotation() * Vector3(touch->totalDelta);
        float amount = 0.0f;
        switch (scrollView->GetMovement()) {
            case Engine::Widgets::Movement::Horizontal:
                amount = dragged.x;
                break;
            case Engine::Widgets::Movement::Vertical:
                amount = -dragged.y;
                break;
            default:
                amount = dragged.Magnitude();
                break;
        }
        const bool wraps = GetComponent<Engine::Widgets::WrapContent>() != nullptr ||
                           GetComponent<Widgets::UITEZRAWrapContent>() != nullptr;
        if (amount > m_nextPageThreshold) {
            if (activeIndex > 0) {
                closest = active[activeIndex - 1];
            } else if (wraps) {
                closest = active.back();
            }
        } else if (amount < -m_nextPageThreshold) {
            if (activeIndex + 1 < active.size()) {
                closest = active[activeIndex + 1];
            } else if (wraps) {
                closest = active.front();
            }
        }
    }
    CenterOn(closest);
}

void UISettableCenterScrollOnObject::CenterOn(Engine::Transform* target) { CenterOn(target, ReferencePoint()); }

void UISettableCenterScrollOnObject::Finish() {
    m_isCentered = true;
    if (onFinished) onFinished();
}

void UISettableCenterScrollOnObject::CenterOn(Engine::Transform* target, Vector3 centerPoint) {
    Engine::Widgets::ScrollView* scrollView = m_scrollView.Get();
    Engine::Widgets::Panel* panel = scrollView != nullptr ? scrollView->GetPanel() : nullptr;
    if (target != nullptr && panel != nullptr) {
        m_centeredObject = Engine::Ref<Engine::GameObject>(target->GameObject());
        Engine::Transform* panelTransform = panel->Transform();
        // With the target at 300 and the centre at 100 in the panel's space, the offset is 200:
        // the panel moves by -200 and the clip offset by +200, so the visible window stays put
        // while the content slides under it.
        Vector3 offset = panelTransform->InverseTransformPoint(target->Position()) -
                         panelTransform->InverseTransformPoint(centerPoint);
        if (!scrollView->CanMoveHorizontally()) offset.x = 0.0f;
        if (!scrollView->CanMoveVertically()) offset.y = 0.0f;
        offset.z = 0.0f;
        if (m_instant) {
            panelTransform->SetLocalPosition(panelTransform->LocalPosition() - offset);
            Engine::Vector2 clip = panel->ClipOffset();
            panel->SetClipOffset({clip.x + offset.x, clip.y + offset.y});
            Finish();
        } else {
            Engine::Widgets::SpringPanel* spring = Engine::Widgets::SpringPanel::Begin(
                panel->GameObject(), panelTransform->LocalPosition() - offset, m_springStrength);
            // The spring may outlive this component, so its callback holds a handle and does
            // nothing once the component is gone.
            Engine::Ref<UISettableCenterScrollOnObject> self(this);
            spring->SetOnFinished([self] {
                if (self) self.Get()->Finish();
            });
        }
    } else {
        m_centeredObject = {};
    }
    // On an instant jump onFinished has already run by now; with a spring it waits for the
    // spring's end.
    if (onCenter) onCenter(m_centeredObject.Get());
}

}  // namespace Brask::Tezra::UI::Toolkit
