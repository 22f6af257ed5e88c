#pragma once
// The installers of start-up's own small features, each called once with the
// container builder by the composition root.
//
// ArenaInstaller, AdsInstaller, DailyChallengeInstaller, DailyDealsInstaller
// and DailyQuestsInstaller register nothing. The others register the services
// of other subsystems (terrain loaders, guest birds, avatars, the eraser, the
// backend asset store, the audio hub, achievements, the run modification
// applier); they register what exists so far, the start-up units in their
// places first, and gain the rest as those subsystems land.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Bootstrap::Wirework {

class ArenaInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class AdsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class DailyChallengeInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class DailyDealsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class DailyQuestsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The level terrain loaders and the levels downloader.
class LevelsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The localisation override controller and its start-up unit.
class LocalizationOverrideInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The prioritized guest bird unlock services.
class BirdUnlockInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The guest bird controllers and the bird identifier configuration.
class GuestBirdInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The player avatar id provider, the avatar asset configuration and their
// start-up unit.
class AvatarsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The account data eraser.
class EraserInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The achievement controller and its start-up unit.
class AchievementsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The UI coordinator (as itself and its interaction checker), the UI core (as
// UICore and its interfaces) and the UI core's start-up unit.
class UICoreInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The Tower of Fortune's controller, on the service locator while the container lives (the other
// features ask it there whether the tower can be played).
class TowerOfFortuneControllerInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The run modification applier and its start-up unit.
class RunModificationInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The backend asset store's services: the asset service, the bundle
// providers and the manifest path.
class VantorAssetsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The audio event hub and its start-up unit.
class AudioInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// Puts the score tournament controller's season id on the service locator for the eagle shop, and
// the controller, the bootcamp's ad plays and the player document's cloud sync for its free play.
class ScoreTournamentSeasonInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Bootstrap::Wirework
