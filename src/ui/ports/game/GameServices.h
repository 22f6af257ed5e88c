#pragma once
// What the UI uses of the game states and run orchestration besides the event
// bus: quitting the application after one frame and marking a server
// notification as seen. Stand-ins until that subsystem (9) brings its game
// singleton and director.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::GameStates {

class Game {
public:
    Game() = delete;
    // Quits the application after the next frame.
    static void StartQuitSequence();
};

class Director {
public:
    Director() = delete;
    // Device preference "Server-Notification-" + id set to 1, then saved.
    static void SetUserHasSeenServerNotification(const std::string& id);
};

}  // namespace Brask::Tezra::GameStates
