#pragma once
// The run and room already placed in a scene opened for a test run: the first Run and Room
// components of the loaded scenes, as the run states drive them.
//
// Main thread only.

#include <memory>

#include "game/run/RunStateContracts.h"

namespace Brask::Tezra::Run {

class SceneTestRunScene final : public ITestRunScene {
public:
    std::shared_ptr<IRunStateRun> FindRun() override;
    IRunStateRoom* FindRoom() override;
};

}  // namespace Brask::Tezra::Run
