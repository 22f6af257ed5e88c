/*
 * Drives the ticket bar frame by frame through an engine loop and checks when it slides in,
 * counts, stays and slides out, and who may keep it in. The fixture builds the bar with an anchor
 * and a counter as children, and reads the anchor's value as 0 for slid in and 1 for slid out.
 * Frames last 0.05 s unless a test asks otherwise, so 20 of them make a second.
 */
#include "events/content/event_tickets/GUIEventTicketBar.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"

namespace Brask::Tezra::Events::EventTickets {
namespace {

// Wires the bar's "icon" field to the given sprite, as the scene template does.
struct GUIEventTicketBarTestsIconWire {
    Engine::Widgets::Sprite* sprite;
    // Takes the fields of other types and leaves them unset; for a sprite field the plain overload
    // below is the better match.
    template <class T>
    void operator()(const char*, T&) {}
    void operator()(const char* name, Engine::Ref<Engine::Widgets::Sprite>& field) {
        if (std::string(name) == "icon") field = sprite;
    }
};

class GUIEventTicketBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::SetTimeScale(1.0f);
        Engine::GameObject* object = Engine::GameObject::Create("ticketBar");
        auto* anchorObject = Engine::GameObject::Create("anchor");
        anchorObject->Transform()->SetParent(object->Transform());
        auto* counterObject = Engine::GameObject::Create("counter");
        counterObject->Transform()->SetParent(object->Transform());
        anchor = anchorObject->AddComponent<UI::AnimatedAnchor>();
        // Slides in 0.2 s.
        anchor->Configure({Engine::Vector3(), Engine::Vector3(0.0f, 100.0f, 0.0f),
                           Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 0.2f, false, nullptr});
        counter = counterObject->AddComponent<UI::AnimatedCounterLabel>();
        counter->Configure({nullptr, 0.1f, Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), nullptr});
        bar = object->AddComponent<GUIEventTicketBar>();
        bar->Configure(anchor, counter, 0.8f);
        // Each test starts with the bar slid out.
        anchor->SetToValue(1.0f, false);
    }
    void TearDown() override {
        bar->GameObject()->SetActive(false);
        // The time scale is global, and a paused test would otherwise leave it at 0 for the next
        // one.
        Engine::Time::SetTimeScale(1.0f);
    }
    void Frames(int count, double seconds = 0.05) {
        for (int i = 0; i < count; ++i) loop.Step(seconds);
    }

    Engine::EngineLoop loop;
    UI::AnimatedAnchor* anchor = nullptr;
    UI::AnimatedCounterLabel* counter = nullptr;
    GUIEventTicketBar* bar = nullptr;
};

TEST_F(GUIEventTicketBarTest, GivenTicketsCountOnlyOnceSlidInAndStayInRealTimeWhilePaused) {
    auto* icon = Engine::GameObject::Create("icon")->AddComponent<Engine::Widgets::Sprite>();
    GUIEventTicketBarTestsIconWire wire{icon};
    // The icon is wired before ShowIcon, so that the sprite name can reach it.
    GUIEventTicketBar::SceneFields(wire, *bar);
    bar->ShowIcon("JetpackRun");
    EXPECT_EQ(bar->IconSpriteName(), "Ticket_JetpackRun");
    EXPECT_EQ(icon->SpriteName(), "Ticket_JetpackRun") << "the icon shows the event's ticket";
    Engine::Time::SetTimeScale(0.0f);  // paused: the stay still ends
    bar->AnimateCount(5, 8);
    EXPECT_EQ(bar->ShownTickets(), 5);
    EXPECT_TRUE(bar->IsShown());
    // 0.1 s of the 0.2 s slide.
    Frames(2);
    EXPECT_GT(anchor->Value, 0.0f) << "still sliding in";
    EXPECT_EQ(bar->ShownTickets(), 5) << "no count before the bar is in";
    Frames(6);
    EXPECT_EQ(anchor->Value, 0.0f);
    // 12 frames, 0.6 s, have run by the end of this step.
    Frames(4);
    EXPECT_EQ(bar->ShownTickets(), 8);
    EXPECT_TRUE(bar->IsShown()) << "stays 0.8 s";
    // 0.7 s more brings the total to 1.3 s, past the 0.2 s slide and the 0.8 s stay.
    Frames(14);
    EXPECT_FALSE(bar->IsShown());
    // 0.3 s covers the 0.2 s slide out.
    Frames(6);
    EXPECT_EQ(anchor->Value, 1.0f) << "slid out";
}

TEST_F(GUIEventTicketBarTest, EqualCountsChangeNothingAndAnotherOwnerKeepsTheBarIn) {
    bar->Show(4, false);
    bar->UpdateTickets(4, 4, true);
    // 2 and 2 differ from the 4 on the label, so it is the two arguments that are compared, not
    // the shown count.
    bar->UpdateTickets(2, 2, true);
    EXPECT_EQ(bar->ShownTickets(), 4) << "not even the label";
    // Only the address matters here, as the owner's identity.
    const int owner = 0;
    bar->AddDependency(&owner, false);
    bar->Hide(true);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(anchor->Value, 0.0f);
    // With the last owner gone the bar leaves at once: no frame runs before the anchor is expected
    // at 1.
    bar->RemoveDependency(&owner, false);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(anchor->Value, 1.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Events::EventTickets
