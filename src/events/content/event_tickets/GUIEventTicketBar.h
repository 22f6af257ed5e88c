#pragma once
// The event-ticket bar of the player info: shows an event's ticket icon ("Ticket_" + the event
// type's name) and count, and when tickets are handed out slides in, counts up once fully in,
// stays a moment (real time, also while the game is paused) and slides out. The anchor's value 1
// is hidden, 0 fully in.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "rewards/ports/events/EventTicketBar.h"
#include "profile/info_bars/GUIInfoBar.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/CounterLabels.h"

namespace Engine::Widgets {
class Sprite;
}

namespace Brask::Tezra::Events::EventTickets {

class GUIEventTicketBar : public Profile::InfoBars::GUIInfoBar, public IEventTicketBar {
public:
    static constexpr const char* IconPrefix = "Ticket_";

    // The icon becomes "Ticket_" + the name (callers pass the event type's name).
    void UpdateIcon(const std::string& iconName);
    // Stops the running sequences, shows `value` at once and holds the bar itself.
    void Show(int32_t value, bool animate) override;
    // Lets go of the bar's own hold; it slides out when no other owner holds it.
    void Hide(bool animate) override;
    // Nothing when both are equal; else shows `from` at once and, when animated, runs the
    // given-tickets sequence towards `to`.
    void UpdateTickets(int32_t from, int32_t to, bool animate);

    // The handout's face of the bar.
    void ShowIcon(const std::string& iconName) override { UpdateIcon(iconName); }
    void AnimateCount(int32_t from, int32_t to) override { UpdateTickets(from, to, true); }

    // Slides in when it gains its first owner and out when it loses its last.
    void AddDependency(UI::DependencyOwner owner, bool animate) override;
    void RemoveDependency(UI::DependencyOwner owner, bool animate) override;

    // Scene wiring (the template's fields).
    void Configure(UI::AnimatedAnchor* anchor, UI::AnimatedCounterLabel* counter, float durationToStayWhenTicketsGiven);
    const std::string& IconSpriteName() const noexcept { return m_iconSpriteName; }
    int32_t ShownTickets() const;
    float DurationToStayWhenTicketsGiven() const noexcept { return m_durationToStayWhenTicketsGiven; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Profile::InfoBars::GUIInfoBar::SceneFields(v, s);
        v("icon", s.m_icon);
        v("anchor", s.m_anchor);
        v("counter", s.m_counter);
        v("durationToStayWhenTicketsGiven", s.m_durationToStayWhenTicketsGiven);
    }

protected:
    // While it lives, the bar is the service locator's event-ticket bar (the handout's reward and
    // the event screens read it there), through a handle that follows its life.
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine AnimateTicketsGiven(int32_t correctAmount);
    void SetShown(bool shown, bool animate);

    Engine::Ref<Engine::Widgets::Sprite> m_icon;
    Engine::Ref<UI::AnimatedAnchor> m_anchor;
    Engine::Ref<UI::AnimatedCounterLabel> m_counter;
    float m_durationToStayWhenTicketsGiven = 0.8f;
    std::string m_iconSpriteName;
    std::shared_ptr<IEventTicketBar> m_located;
};

// Registers the bar with the component registry (by class name).
void RegisterEventTicketSceneComponents();

}  // namespace Brask::Tezra::Events::EventTickets
