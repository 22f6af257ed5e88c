#pragma once
// What the run's destructibles and their neighbours announce on the event bus
// that the run statistics count.

#include <cstdint>
#include <memory>
#include <string>

#include "player/sections/game/run/DestructibleKinds.h"
#include "runtime/Enum.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Run {

class Destructible;
class IPig;

// DestructibleType and DestructibleMaterial: player/sections/game/run/DestructibleKinds.h.

// The base of the events of one destructible.
struct DestructibleEventArgs {
    Destructible* Sender = nullptr;
};

// Every counted contact: the length of the destructible's cached velocity.
struct DestructibleCollidedEventArgs : DestructibleEventArgs {
    float Velocity = 0.0f;
};

// The destructible entered another damage state.
struct DestructibleChangedDamagedStateEventArgs : DestructibleEventArgs {};

// Sent when a destructible dies with score generation on.
struct DestructibleDiedEventArgs : DestructibleEventArgs {
    // The dying destructible's kind and material.
    DestructibleType Type = DestructibleType::Default;
    DestructibleMaterial Material = DestructibleMaterial::Wood;
    // The pig component of the dying object, or null.
    IPig* Pig = nullptr;
    bool DeathFromFalling = false;
    float DamageOnKillingBlow = 0.0f;
};

// A boss-material object started in total level 1000: the sound event to play on it.
struct LevelThousandBossAudioEventArgs {
    std::string EventName;
    Engine::GameObject* go = nullptr;
};

// A TNT box started (SceneObject: the box).
struct TNTCreatedEventArgs {
    Engine::GameObject* SceneObject = nullptr;
};

// Sent when a TNT box explodes (SceneObject: the box).
struct TNTExplodeEventArgs {
    Engine::GameObject* SceneObject = nullptr;
};

// Sent when the get-bird-back meter gives a bird back.
struct GotBirdBackEventArgs {
    // The card template identifier of the shootable that filled the meter.
    std::string ShootableName;
    std::string OverridingCostumeSetId;
    // The card put back into play.
    std::shared_ptr<Cards::Card> RedrawnCard = nullptr;
};

}  // namespace Brask::Tezra::Run
