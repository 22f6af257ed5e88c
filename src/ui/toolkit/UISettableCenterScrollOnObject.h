#pragma once
// UISettableCenterScrollOnObject: on the content root of a toolkit scroll
// view (whose children are the pages), brings the child nearest to a
// reference object to rest on it, springing (or jumping when instant) the
// panel, whenever it starts, is enabled, or a drag of the scroll view ends.
//
// Nearness allows for the view's momentum: the picking point is the
// reference position minus 0.01 times where the dampened momentum would
// carry the content. Candidates are the active children, in the grid's
// order when a grid sits on the content root; on equal distances the earlier
// one wins. With a page threshold, a release that dragged further than it
// from the page centred last moves one page (backwards for a positive drag),
// stopping at the ends unless a wrap-content component sits on the content
// root. onCenter hears every centring (none when there was nothing to
// centre on), onFinished when one comes to rest.
//
// Without a scroll view above it, it logs a warning and disables itself.
// Main thread only.

#include <functional>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "engine/scene/Transform.h"

namespace Engine {
class GameObject;
}
namespace Engine::Widgets {
class ScrollView;
}

namespace Brask::Tezra::UI::Toolkit {

class UISettableCenterScrollOnObject : public Engine::Behaviour {
public:
    using OnCenterCallback = std::function<void(Engine::GameObject* centered)>;

    std::function<void()> onFinished;
    OnCenterCallback onCenter;

    void SetSpringStrength(float strength) noexcept { m_springStrength = strength; }
    void SetNextPageThreshold(float threshold) noexcept { m_nextPageThreshold = threshold; }
    void SetObjectToCenterOn(Engine::Transform* reference) {
        m_objectToCenterOn = Engine::Ref<Engine::Transform>(reference);
    }
    void SetInstant(bool instant) noexcept { m_instant = instant; }
    bool IsCentered() const noexcept { return m_isCentered; }
    void SetIsCentered(bool centered) noexcept { m_isCentered = centered; }
    Engine::GameObject* CenteredObject() const { return m_centeredObject.Get(); }

    void Recenter();
    // Centres on `target` at the reference object's world position.
    void CenterOn(Engine::Transform* target);
    void CenterOn(Engine::Transform* target, Engine::Vector3 centerPoint);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_springStrength", s.m_springStrength);
        v("m_nextPageThreshold", s.m_nextPageThreshold);
        v("m_objectToCenterOn", s.m_objectToCenterOn);
        v("m_instant", s.m_instant);
    }

protected:
    void Start() override { Recenter(); }
    void OnEnable() override;

private:
    bool FindScrollView();
    Engine::Vector3 ReferencePoint() const;
    void Finish();

    float m_springStrength = 8.0f;
    float m_nextPageThreshold = 0.0f;
    Engine::Ref<Engine::Transform> m_objectToCenterOn;
    bool m_instant = false;
    bool m_isCentered = false;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<Engine::GameObject> m_centeredObject;
    Runtime::Connection m_dragFinished;
    bool m_started = false;
};

}  // namespace Brask::Tezra::UI::Toolkit
