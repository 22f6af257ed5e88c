#pragma once
// The camera's move from one room to the next, as the objects that ride along with it hear it.
// Stand-in of the pigs, hazards and level objects subsystem (13), whose game camera runs the
// transition and sends CameraRoomTransitionEventArgs when it starts and when it completes.

#include <cstdint>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

class CameraRoomTransition {
public:
    // The transform of the camera being moved.
    Engine::Ref<Engine::Transform> m_cameraTransform;
};

enum class CameraRoomTransitionEventType : int32_t { Started = 0, Completed = 1 };
TEZRA_ENUM(CameraRoomTransitionEventType, Started, Completed)

struct CameraRoomTransitionEventArgs {
    const ::Brask::Tezra::Run::CameraRoomTransition* CameraRoomTransition = nullptr;
    CameraRoomTransitionEventType Type = CameraRoomTransitionEventType::Started;
};

}  // namespace Brask::Tezra::Run
