#pragma once
// UmbrellaPig: while its pig holds the umbrella its prop loader brought, the pig's body has a strong
// air drag, less the more the pig is tilted (never below 0: a negative drag would make the body
// gain speed); losing the umbrella takes the drag away.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Run {

class UmbrellaPig : public KXBehaviour {
public:
    void PropWasAdded(Engine::GameObject* prop);
    void SetUmbrellaPhysics();
    // For the umbrella's owner to call when the umbrella is destroyed.
    void UmbrellaWasKilled();
    void UnequipUmbrella();
    // m_parachuteDrag less the share of the tilt (folded into [0, 180] degrees), at least 0.
    float DragForTilt(float degrees) const;

    bool IsUmbrellaLoaded() const noexcept { return m_isUmbrellaLoaded; }

    float m_parachuteDrag = 6.0f;
    float m_parachuteAngularDrag = 0.2f;
    float m_sensivityToOffAngle = 3.0f;
    Engine::Ref<VisualPropLoader> m_visualPropLoader;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_parachuteDrag", s.m_parachuteDrag);
        v("m_parachuteAngularDrag", s.m_parachuteAngularDrag);
        v("m_sensivityToOffAngle", s.m_sensivityToOffAngle);
        v("m_visualPropLoader", s.m_visualPropLoader);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> m_umbrella;
    bool m_isUmbrellaLoaded = false;
    Runtime::Connection m_propAdded;
};

}  // namespace Brask::Tezra::Run
