#pragma once
// What leaving level zero asks of the rest of the game (GameStates::IFtueRunServices), bound here
// where every owner is in reach: the boss states, the first-time funnel, the player's document and
// its local save, the avatar-frame assets and the audio manager's replacement.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/orchestration/runstates/FtueRunState.h"
#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Run {
class IBossStateController;
}
namespace Brask::Tezra::Social {
class IFtueFunnelManager;
}
namespace Brask::Tezra::Player {
class IPlayerDocumentProvider;
class IPlayerDataStorageController;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Commons::Vantor {
class FrameAssetManager;
}
namespace Brask::Tezra::Audio {
class IAudioManagerInstaller;
}

namespace Brask::Tezra::Wirework {

// The frame-asset manager's share of the bundles the first level needs.
class FrameAssetRequirements final : public GameStates::IFrameAssetRequirements {
public:
    explicit FrameAssetRequirements(std::shared_ptr<Commons::Vantor::FrameAssetManager> frames);
    void AddRequiredAssetsTo(std::vector<std::string>& assets) override;

private:
    std::shared_ptr<Commons::Vantor::FrameAssetManager> m_frames;
};

class FtueRunServices final : public GameStates::IFtueRunServices {
public:
    using Interfaces = std::tuple<GameStates::IFtueRunServices>;

    struct Owners {
        std::shared_ptr<Run::IBossStateController> Bosses;
        std::shared_ptr<Social::IFtueFunnelManager> Funnel;
        std::shared_ptr<Player::IPlayerDocumentProvider> Player;
        std::shared_ptr<Player::IPlayerDataStorageController> Storage;
        std::shared_ptr<Commons::Vantor::FrameAssetManager> Frames;
        std::shared_ptr<Audio::IAudioManagerInstaller> Audio;
    };

    explicit FtueRunServices(Owners owners);

    // When no boss list holds that boss, the error is logged and the run goes on.
    void SetActiveBossBrakkel() override;
    void TrackLevel0NextButtonClicked() override;
    // From the document's progress section; without one: no scores, level 0.
    bool HasLevelScores() override;
    int32_t LevelPlayerIsAt() override;
    // Without a progress section the id cannot be kept: the error is logged.
    void SetLastPlayedLevelID(const std::string& levelId) override;
    void SaveToLocalStorage() override;
    // Downloads the live events' art through the event controller; without one the task is
    // complete at once.
    Runtime::Task<void> InitializeEventController() override;
    Runtime::Task<void> InitializeFrameAssets() override;
    // Until the deferred download of the game's bundles (the asset-download subsystem) shows its
    // progress popup, there is none to destroy.
    void DestroyDownloadProgressPopup() override {}
    bool HasLoadedTutorialAudio() override;
    void KillAudioManager() override;
    Runtime::Task<void> InstallAudioManager() override;

private:
    Owners m_owners;
};

// Registers FtueRunServices over the container's services; the first-time run state takes it.
class FtueRunWiringInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Wirework
