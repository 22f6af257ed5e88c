#pragma once
// The online walks through the tower climb's screen: its button on the start screen, the screen
// while it is shown, and a floor's run played from it to a win (see OnlineWalk.h).
//
// Include after the game-server model headers, as OnlineWalk.h.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "client/LevelPlayer.h"
#include "client/ShotPlan.h"
#include "client/tests/OnlineWalk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "events/tower_climb/views/PowerGrindEventView.h"

namespace ClientTests {

class TowerClimbWalkTest : public OnlineWalkTest {
protected:
    using OnlineWalkTest::OnlineWalkTest;

    // The climb's button on the start screen while it shows.
    static Engine::GameObject* EventButton() {
        Engine::GameObject* button = Engine::GameObject::Find("EventButton(Clone)");
        return button != nullptr && button->ActiveInHierarchy() ? button : nullptr;
    }
    // The climb's screen while it is shown.
    static Brask::Tezra::Events::PowerGrind::UI::PowerGrindEventView* Screen() {
        auto* view = Engine::Object::FindObjectOfType<Brask::Tezra::Events::PowerGrind::UI::PowerGrindEventView>();
        return view != nullptr && view->GameObject()->ActiveInHierarchy() ? view : nullptr;
    }
    static bool InEventRun() { return InState(Code::System::GameState::EventRun); }

    // Plays the floor's run under way with the default shot plan until it ends, and checks that it
    // ended won. The start screen's requests may still be under way: the run's frames leave the
    // server its time. The climb's screen follows over the hidden run, still in the event run's
    // state.
    void WinTheFloorRun() {
        auto bus = container->Resolve<Brask::Tezra::GameStates::IEventManager>();
        std::optional<Brask::Tezra::Play::PlayResult> result;
        {
            Brask::Tezra::Play::LevelPlayer player(
                bus, input, 0, Brask::Tezra::Play::ParseShotPlan(Brask::Tezra::Play::DefaultShotPlan()),
                [](const std::string&) {});
            player.StartInRun();
            for (int frame = 0; frame < 20000 && InEventRun() && !player.Result(); ++frame) {
                ServerFrame();
                player.AfterFrame();
            }
            result = player.Result();
        }
        ASSERT_TRUE(result.has_value()) << "the run ended";
        EXPECT_TRUE(result->Completed) << "the floor is won";
    }
};

}  // namespace ClientTests
