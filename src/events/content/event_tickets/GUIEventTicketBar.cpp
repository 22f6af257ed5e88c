/*
 * Shows the ticket bar while an owner holds it and plays the count-up when tickets are given.
 * Show, Hide and the AnimateTicketsGiven routine add or remove the bar itself as an owner;
 * AddDependency and RemoveDependency turn the outcome into a slide of the anchor through SetShown.
 * Awake publishes the bar in the service locator and OnDestroy withdraws it.
 */
#include "events/content/event_tickets/GUIEventTicketBar.h"

#include <memory>

#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"

namespace Brask::Tezra::Events::EventTickets {

namespace {

// The bar as the service locator holds it: calls after the bar has gone do nothing.
class LocatedEventTicketBar final : public IEventTicketBar {
public:
    explicit LocatedEventTicketBar(GUIEventTicketBar* bar) : m_bar(bar) {}

    void ShowIcon(const std::string& iconName) override {
        if (auto* bar = m_bar.Get()) bar->ShowIcon(iconName);
    }
    void AnimateCount(int32_t from, int32_t to) override {
        if (auto* bar = m_bar.Get()) bar->AnimateCount(from, to);
    }
    void Show(int32_t value, bool animate) override {
        if (auto* bar = m_bar.Get()) bar->Show(value, animate);
    }
    void Hide(bool animate) override {
        if (auto* bar = m_bar.Get()) bar->Hide(animate);
    }

private:
    // Users of the service can keep this handle longer than the bar lives, so the bar is looked up
    // again on each call.
    Engine::Ref<GUIEventTicketBar> m_bar;
};

}  // namespace

void GUIEventTicketBar::Awake() {
    Profile::InfoBars::GUIInfoBar::Awake();
    m_located = std::make_shared<LocatedEventTicketBar>(this);
    ::ServiceLocator<IEventTicketBar>::SetService(m_located);
}

void GUIEventTicketBar::Configure(UI::AnimatedAnchor* anchor, UI::AnimatedCounterLabel* counter,
                                  float durationToStayWhenTicketsGiven) {
    m_anchor = anchor;
    m_counter = counter;
    m_durationToStayWhenTicketsGiven = durationToStayWhenTicketsGiven;
}

int32_t GUIEventTicketBar::ShownTickets() const {
    return m_counter.Get() ? m_counter.Get()->CurrentDisplayedAmount() : 0;
}

void GUIEventTicketBar::UpdateIcon(const std::string& iconName) {
    m_iconSpriteName = IconPrefix + iconName;
    if (Engine::Widgets::Sprite* icon = m_icon.Get()) icon->SetSpriteName(m_iconSpriteName);
}

void GUIEventTicketBar::Show(int32_t value, bool animate) {
    // A count-up left running would later set its own amount and then release the hold taken
    // below, sliding the bar out.
    StopAllCoroutines();
    if (m_counter.Get()) m_counter.Get()->SetAmount(value, false);
    AddDependency(this, animate);
}

void GUIEventTicketBar::Hide(bool animate) { RemoveDependency(this, animate); }

void GUIEventTicketBar::UpdateTickets(int32_t from, int32_t to, bool animate) {
    if (from == to) return;
    if (m_counter.Get()) m_counter.Get()->SetAmount(from, false);
    if (!animate) return;
    GameObject()->SetActive(true);
    // A stopped routine no longer reaches its own RemoveDependency; the new one ends with that
    // call for the same owner.
    StopAllCoroutines();
    StartCoroutine(AnimateTicketsGiven(to));
}

void GUIEventTicketBar::AddDependency(UI::DependencyOwner owner, bool animate) {
    Profile::InfoBars::GUIInfoBar::AddDependency(owner, animate);
    // Asked after the base has taken in the owner. A further owner just sends the anchor the same
    // target again.
    if (IsShown()) SetShown(true, animate);
}

void GUIEventTicketBar::RemoveDependency(UI::DependencyOwner owner, bool animate) {
    Profile::InfoBars::GUIInfoBar::RemoveDependency(owner, animate);
    if (!IsShown()) SetShown(false, animate);
}

void GUIEventTicketBar::SetShown(bool shown, bool animate) {
    if (m_anchor.Get()) m_anchor.Get()->SetToValue(shown ? 0.0f : 1.0f, animate);
}

// For a change from 5 to 8 the label already reads 5 when this starts: the bar slides in, the
// counter runs to 8, and the bar lets go after the stay. The stay is timed from the start of the
// count, as the routine does not wait for the counter to finish. Without an anchor the wait for
// the slide ends at once.
Engine::Routine GUIEventTicketBar::AnimateTicketsGiven(int32_t correctAmount) {
    AddDependency(this, true);
    while (m_anchor.Get() && m_anchor.Get()->Value > 0.0f) co_yield nullptr;
    if (m_counter.Get()) m_counter.Get()->SetAmount(correctAmount, true);
    co_yield Engine::WaitForSecondsRealtime(m_durationToStayWhenTicketsGiven);
    RemoveDependency(this, true);
}

void GUIEventTicketBar::OnDestroy() {
    // Another bar may have registered itself since; clearing the service without this comparison
    // would remove that bar's handle.
    if (m_located && ::ServiceLocator<IEventTicketBar>::Service() == m_located)
        ::ServiceLocator<IEventTicketBar>::SetService(nullptr);
    m_located = nullptr;
    StopAllCoroutines();
    Profile::InfoBars::GUIInfoBar::OnDestroy();
}

void RegisterEventTicketSceneComponents() {
    Engine::ComponentRegistry::Register<GUIEventTicketBar>("GUIEventTicketBar");
}

}  // namespace Brask::Tezra::Events::EventTickets
