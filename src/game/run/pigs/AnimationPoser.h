#pragma once
// An authoring aid for characters: freezes (or runs) the animator in a chosen one-shot behaviour
// from a chosen moment, and keeps a list of saved poses.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/run/AIControllerPig.h"

namespace Engine {
class Animator;
}

namespace Brask::Tezra::Run {

struct AnimationPose {
    Tezra::Run::FunctionalPigsBehaviour m_functionalEvent = Tezra::Run::FunctionalPigsBehaviour::None;
    float m_normalizedTime = 0.0f;
};

class AnimationPoser : public KXBehaviour {
public:
    void Awake() override;

    // Appends a copy of the current pose.
    void SavePose() { m_poses.push_back(m_currentPose); }
    // Applies the current pose and lets it run.
    void RunPose();
    // Applies the current pose frozen.
    void SetPose();
    // Applies the saved pose at m_poseIndex frozen; an index outside the list does nothing.
    void SetPoseWithIndex();
    // Logs the current pose's behaviour and the animator's normalised time.
    void PrintInfo() const;

    int32_t m_poseIndex = 0;
    bool m_pauseOnRun = false;
    AnimationPose m_currentPose;
    std::vector<AnimationPose> m_poses;

private:
    Engine::Routine Apply(AnimationPose pose, float speed);

    Engine::Ref<Engine::Animator> m_animator;
};

}  // namespace Brask::Tezra::Run
