#pragma once
// The base of a dialog's debug tools: a component beside a GUIPopup that
// takes that popup when it wakes and sets itself up when _Init is called.
//
// Main thread only.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::UI {

class GUIPopupDebugBase : public Engine::Behaviour {
public:
    void _Init() { Init(); }

protected:
    void Awake() override { m_popup = GetComponent<GUIPopup>(); }
    virtual void Init() = 0;

    // The GUIPopup on this component's own object (none when there is none).
    Engine::Ref<GUIPopup> m_popup;
};

}  // namespace Brask::Tezra::UI
