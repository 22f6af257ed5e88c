/*
 * Picks the child nearest to the centre of a scroll view's panel and springs the panel until that
 * child is centred. Recenter runs on enabling and after each finished drag; it chooses a child,
 * possibly a neighbour when the drag was long enough, and hands it to CenterOn, which records it,
 * starts the spring and raises the centring event. Both rely on FindScrollView to find the parent
 * scroll view and subscribe to its drags on first use.
 */
#include "engine/ui/widgets/CenterOnChild.h"

#include <limits>
#include <vector>

#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/SpringPanel.h"
#include "engine/ui/widgets/WidgetMath.h"
#include "engine/ui/widgets/WrapContent.h"

namespace Engine::Widgets {

CenterOnChild::CenterOnChild() = default;

CenterOnChild::~CenterOnChild() = default;

// Does nothing until a scroll view is known; the search is left to the first Recenter or CenterOn
// call.
void CenterOnChild::OnEnable() {
    if (ScrollView* scrollView = m_scrollView.Get()) {
        scrollView->SetCenterOnChild(this);
        Recenter();
    }
}

// Returns at once when the view is already known, so the drag subscription is made only once per
// view found. Without a parent scroll view the component warns and disables itself.
bool CenterOnChild::FindScrollView() {
    if (m_scrollView) return true;
    ScrollView* scrollView = GetComponentInParent<ScrollView>();
    if (scrollView == nullptr) {
        Debug::LogWarning(Type().Name() + " requires " + ComponentType::Of<ScrollView>().Name() +
                          " on a parent object in order to work");
        SetEnabled(false);
        return false;
    }
    m_scrollView = Ref<ScrollView>(scrollView);
    scrollView->SetCenterOnChild(this);
    m_dragFinished = scrollView->OnDragFinished().Subscribe([this] {
        // The subscription outlasts disabling, hence the check.
        if (IsActiveAndEnabled()) Recenter();
    });
    return true;
}

void CenterOnChild::Recenter() {
    if (!FindScrollView()) return;
    ScrollView* scrollView = m_scrollView.Get();
    Panel* panel = scrollView->GetPanel();
    Engine::Transform* transform = Transform();
    if (panel == nullptr || transform->ChildCount() == 0) return;

    std::array<Vector3, 4> corners = panel->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the panel's centre.
    Vector3 panelCenter = (corners[2] + corners[0]) * 0.5f;
    Vector3 momentum = scrollView->CurrentMomentum() * scrollView->MomentumAmount();
    Vector3 carried = WidgetMath::SpringDampen(momentum, 9.0f, 2.0f);
    // Shifting the point against the remaining momentum favours children on the side the momentum
    // comes from, rather than the one nearest the centre at this instant.
    Vector3 pickingPoint = panelCenter - carried * 0.01f;

    std::vector<Engine::Transform*> candidates;
    if (Grid* grid = GetComponent<Grid>()) {
        candidates = grid->GetChildList();
    } else {
        for (int32_t i = 0; i < transform->ChildCount(); ++i) candidates.push_back(transform->GetChild(i));
    }
    // Inactive children are removed before the search so that the neighbours taken below by index
    // are active ones too. With a Grid, its list decides that order.
    std::vector<Engine::Transform*> active;
    for (Engine::Transform* candidate : candidates) {
        if (candidate->GameObject()->ActiveInHierarchy()) active.push_back(candidate);
    }
    if (active.empty()) return;
    Engine::Transform* closest = nullptr;
    size_t closestIndex = 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < active.size(); ++i) {
        float distance = (active[i]->Position() - pickingPoint).SqrMagnitude();
        // The strict comparison lets the earlier child win a tie.
        if (distance < nearest) {
            nearest = distance;
            closest = active[i];
            closestIndex = i;
        }
    }

    PointerTouch* touch = EventSystem::CurrentTouch();
    // Applies only when a pointer is current and the nearest child is still the centred one, that
    // is, when the drag alone did not reach another child.
    if (m_nextPageThreshold > 0.0f && touch != nullptr && m_centeredObject &&
        m_centeredObject.Get() == closest->GameObject()) {
        Vector3 dragged = transform->Rotation() * Vector3(touch->totalDelta);
        float amount = 0.0f;
        switch (scrollView->GetMovement()) {
            case Movement::Horizontal:
                amount = dragged.x;
                break;
            case Movement::Vertical:
                // Negated so that an upward drag gives a negative amount and leads to the next
                // child.
                amount = -dragged.y;
                break;
            default:
                amount = dragged.Magnitude();
                break;
        }
        bool wraps = GetComponent<WrapContent>() != nullptr;
        // With a threshold of 50, a horizontal drag of 80 picks the previous child and one of -80
        // the next; 30 keeps the current one. At either end the choice stays put unless a
        // WrapContent lets it go round.
        if (amount > m_nextPageThreshold) {
            if (closestIndex > 0) {
                closest = active[closestIndex - 1];
            } else if (wraps) {
                closest = active.back();
            }
        } else if (amount < -m_nextPageThreshold) {
            if (closestIndex + 1 < active.size()) {
                closest = active[closestIndex + 1];
            } else if (wraps) {
                closest = active.front();
            }
        }
    }
    CenterOn(closest, panelCenter);
}

void CenterOnChild::CenterOn(Engine::Transform* target) {
    if (!FindScrollView()) return;
    Panel* panel = m_scrollView->GetPanel();
    if (panel == nullptr) return;
    std::array<Vector3, 4> corners = panel->WorldCorners();
    CenterOn(target, (corners[2] + corners[0]) * 0.5f);
}

void CenterOnChild::CenterOn(Engine::Transform* target, Vector3 panelCenter) {
    ScrollView* scrollView = m_scrollView.Get();
    Panel* panel = scrollView != nullptr ? scrollView->GetPanel() : nullptr;
    if (target != nullptr && panel != nullptr) {
        Engine::Transform* panelTransform = panel->Transform();
        m_centeredObject = Ref<Engine::GameObject>(target->GameObject());
        // Both points are taken into the panel's local space, so the offset can be limited to the
        // axes that may scroll.
        Vector3 offset = panelTransform->InverseTransformPoint(target->Position()) -
                         panelTransform->InverseTransformPoint(panelCenter);
        if (!scrollView->CanMoveHorizontally()) offset.x = 0.0f;
        if (!scrollView->CanMoveVertically()) offset.y = 0.0f;
        offset.z = 0.0f;
        // The panel moves opposite to the offset: at local x 30 with the child 120 to the right of
        // the centre, the spring's target is -90.
        SpringPanel* spring =
            SpringPanel::Begin(panel->GameObject(), panelTransform->LocalPosition() - offset, m_springStrength);
        spring->SetOnFinished(m_onFinished);
    } else {
        m_centeredObject.Reset();
    }
    // Raised in both cases, with null when there was no target or panel, and also when the same
    // child is centred again.
    m_onCenter.Raise(m_centeredObject.Get());
}

}  // namespace Engine::Widgets
