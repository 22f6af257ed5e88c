#pragma once
// Makes the joints of a tower's record: finds the joint object and the connected body under the
// tower root by name (without "(Clone)") and local position (within 0.1 on each axis), adds the
// kind of joint named and sets it up. Fixed joints are made switched off; the tower's
// EnablePhysics switches them on. A free hinge gets a hinge breaker once.
//
// Main thread only.

#include <string>
#include <unordered_set>

namespace Engine {
class GameObject;
class Joint2D;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Level {

struct TowerJointData;

// Destroys every joint on the object and below it, active or not.
void KillAllJointsOf(Engine::GameObject* object);

class SaveLoadJoint {
public:
    static constexpr const char* m_distanceJoint = "DistanceJoint";
    static constexpr const char* m_springJoint = "SpringJoint";
    static constexpr const char* m_hingeJoint = "HingeJoint";
    static constexpr const char* m_sliderJoint = "SliderJoint";
    static constexpr const char* m_fixedJoint = "FixedJoint";

    // The joint made, or null when its bodies are not found or its kind is unknown.
    Engine::Joint2D* Load(const TowerJointData& towerJointData, Engine::Transform* parentTransform);
    // The text before the first " (" when that starts after the first character.
    static std::string StripAllFromFirstParenthesis(const std::string& str);

private:
    std::unordered_set<const Engine::Joint2D*> m_jointsWithBreakers;
};

}  // namespace Brask::Tezra::Level
