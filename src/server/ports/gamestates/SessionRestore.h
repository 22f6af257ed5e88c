#pragma once
// What the silent connection check asks of the game's session handling: start a session
// restore (it logs in again only when a restorable session exists and nobody is logged in).
// The game root implements it. Main thread only.

namespace Brask::Tezra::GameStates {

class ISessionRestore {
public:
    virtual ~ISessionRestore() = default;
    virtual void StartSessionRestore() = 0;
};

}  // namespace Brask::Tezra::GameStates
