#pragma once
// The saga map's feature pods: the launch service (also what the map's pods, points, avatar,
// unlock popup and the saga controller find in the service locator) over the pod launchers of
// the Tower of Fortune and the eagle bootcamp, which build on the saga map, and the hatchling's
// launcher. Installed by the game's lifetime scope.
//
// Main thread only.

#include <memory>

#include "runtime/di/IInstaller.h"
#include "saga/ports/competitive/BootcampLauncher.h"
#include "saga/ports/tower_of_fortune/TowerOfFortuneLauncher.h"

namespace Brask::Tezra::Wirework {

// A Tower of Fortune pod opens the tower's entry screen over the full-screen popup stack, with no
// origin; the tower's launch finishes the operation.
class TowerOfFortunePodLauncher final : public RezidEdUrereru::IRezidEdUrereruPodLauncher {
public:
    Runtime::Task<void> LaunchAsync(std::shared_ptr<UI::AsyncOperation> operation) override;
};

// An eagle bootcamp pod goes to the daily score challenge's lobby, with no origin.
class BootcampPodLauncher final : public Competitive::IDailyScoreChallengePodLauncher {
public:
    Runtime::Task<void> GoToDailyScoreChallengeAsync() override;
};

class FeaturePodWiringInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Wirework
