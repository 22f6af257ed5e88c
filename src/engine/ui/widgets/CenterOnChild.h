#pragma once
// CenterOnChild: on the content object of a scroll view, brings the child
// nearest to the view's centre to the centre with a spring panel whenever a
// drag of the scroll view ends (and when it starts or is enabled). Nearness
// allows for the scroll view's momentum: the point compared is the centre
// minus where the momentum would carry the content. Candidates are the
// active children, in the order of a grid on the same object when there is
// one. With a page threshold, a release that dragged further than it moves
// one page from the child centred last (earlier for a positive drag, later
// for a negative one), stopping at the ends unless a wrap-content component
// sits on the same object, which makes it wrap around.
//
// The centre notification (OnCenter) is raised with the child chosen (null
// when there is nothing to centre on); OnFinished is called when the spring
// has arrived.

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Engine {
class GameObject;
}

namespace Engine::Widgets {

class ScrollView;

class CenterOnChild : public Behaviour {
public:
    CenterOnChild();
    ~CenterOnChild() override;

    float SpringStrength() const noexcept { return m_springStrength; }
    void SetSpringStrength(float strength) noexcept { m_springStrength = strength; }
    // Screen pixels of drag that turn a release into a page move; 0 turns
    // paging off.
    float NextPageThreshold() const noexcept { return m_nextPageThreshold; }
    void SetNextPageThreshold(float threshold) noexcept { m_nextPageThreshold = threshold; }
    const std::function<void()>& OnFinished() const noexcept { return m_onFinished; }
    void SetOnFinished(std::function<void()> callback) { m_onFinished = std::move(callback); }
    Runtime::EventSource<Engine::GameObject*>& OnCenter() noexcept { return m_onCenter; }

    // The child centred last, or null.
    Engine::GameObject* CenteredObject() const { return m_centeredObject.Get(); }
    void Recenter();
    // Brings that transform to the view's centre.
    void CenterOn(Engine::Transform* target);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("springStrength", s.m_springStrength);
        v("nextPageThreshold", s.m_nextPageThreshold);
    }

protected:
    void Start() override { Recenter(); }
    void OnEnable() override;

private:
    bool FindScrollView();
    void CenterOn(Engine::Transform* target, Vector3 panelCenter);

    float m_springStrength = 8.0f;
    float m_nextPageThreshold = 0.0f;
    std::function<void()> m_onFinished;
    Runtime::Event<Engine::GameObject*> m_onCenter;
    Ref<ScrollView> m_scrollView;
    Ref<Engine::GameObject> m_centeredObject;
    Runtime::Connection m_dragFinished;
};

}  // namespace Engine::Widgets
