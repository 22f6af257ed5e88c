#pragma once
// What the force zones and their neighbours use of the level objects of the level construction that are not
// built yet: the trajectory prediction's view of a zone and the floater mark.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Engine {
class Collider2D;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {

// A level object whose force trajectory prediction adds to the predicted flight.
class IPredictable {
public:
    virtual ~IPredictable() = default;
    virtual Engine::Collider2D* PredictableCollider() const = 0;
    virtual Engine::Transform* PredictableTransform() const = 0;
};

// An object that floats; a wind tunnel limited to shootables that have not collided still takes it.
class Floater : public KXBehaviour {};

}  // namespace Brask::Tezra::Run
