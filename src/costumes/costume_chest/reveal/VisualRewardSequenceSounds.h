#pragma once
// The sounds of the reveal sequence, by name through the UI's audio port: play, stop every
// instance, post with the Ignore action, and play after a delay.
//
// Main thread only.

#include <string>

namespace Engine {
class Behaviour;
}

namespace Brask::Tezra::CostumeChest {

class VisualRewardSequenceSounds {
public:
    VisualRewardSequenceSounds() = delete;

    static void Post(const std::string& eventName);
    static void StopAll(const std::string& eventName);
    static void PostIgnore(const std::string& eventName);
    // Plays the event `delaySeconds` of game time from now, on a routine of `owner` (nothing
    // plays when the owner's routines end first). At once for a delay of 0 or less.
    static void PostAfter(Engine::Behaviour& owner, const std::string& eventName, float delaySeconds);
};

}  // namespace Brask::Tezra::CostumeChest
