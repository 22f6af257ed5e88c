#pragma once
// Tap detection: a press of the primary pointer button becomes a tap on every tap interactor
// under the pointer (each handed every transform hit), or a destructible-tapped event for a block
// or pig without one. The level's detector casts the main camera's ray; the pet screens' detector
// casts the widget toolkit's camera's ray.
//
// Main thread only.

#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/run/DestructibleEvents.h"

namespace Engine {
class Transform;
struct Ray;
}  // namespace Engine

namespace Brask::Tezra::Run {

// A block or pig without a tap interactor was tapped (Sender: its destructible).
struct DestructibleTappedEventArgs : DestructibleEventArgs {};

// Collects what a ray hits: at most 10 objects of the 2D physics world, then at most 10 3D
// colliders, nearest first within each.
class InteractionDetector {
public:
    static constexpr int32_t kMaxHits = 10;
    std::vector<Engine::Transform*> Get(const Engine::Ray& ray) const;
};

class TapInteractionDetector : public KXBehaviour {
public:
    void CheckForInteractions();

protected:
    void Update() override { CheckForInteractions(); }

private:
    InteractionDetector m_detector;
};

class HatchlingTapDetector : public KXBehaviour {
public:
    void CheckForInteractions();

protected:
    void Update() override { CheckForInteractions(); }

private:
    InteractionDetector m_detector;
};

}  // namespace Brask::Tezra::Run
