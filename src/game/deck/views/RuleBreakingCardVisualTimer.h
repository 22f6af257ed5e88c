#pragma once
// The countdown on a rule-breaking card: the time left until the player's rule-breaking bird expires.
// The card view activates it for the card's bird, deactivates it with the card's front and queues its
// panel. The bird inventory, the server clock and the time-label presenter factory come from the
// service locator; without them, or for a bird not owned, Activate changes nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Panel.h"
#include "runtime/time/DateTime.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::Run {

class RuleBreakingCardVisualTimer : public KXBehaviour {
public:
    // Shows the timer counting down to the bird's expiry; nothing when the bird is not owned.
    virtual void Activate(const std::string& birdId);
    void StartTimer(Runtime::DateTime end);
    virtual void Deactivate() { GameObject()->SetActive(false); }
    virtual void SetRenderQueue(int32_t renderQueue) {
        if (Engine::Widgets::Panel* found = panel.Get()) found->SetStartingRenderQueue(renderQueue);
    }

    Engine::Ref<Engine::Widgets::Panel> panel;
    Engine::Ref<UI::Components::TimeLabelView> timeLabelView;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("panel", s.panel);
        v("timeLabelView", s.timeLabelView);
    }

private:
    std::shared_ptr<UI::Components::TimeLabelPresenter> m_presenter;
};

}  // namespace Brask::Tezra::Run
