#pragma once
// Scene components that recording and viewing rigs carry by name; they hold
// nothing and do nothing.

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::Analytics::Debug {

class DebugCompactRecordViewer final : public KXBehaviour {};
class DebugGameDirector final : public KXBehaviour {};
class RecordingBirdTrajectory final : public KXBehaviour {};
class RecordingVisualizer final : public KXBehaviour {};

}  // namespace Brask::Tezra::Analytics::Debug
