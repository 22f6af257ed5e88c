#pragma once
// The launch steps of the late launch initialisation: the launch audio (also run by the early
// tutorial check before it starts the first tutorial level), the season pass with the assets
// around it, and the frame assets, which have nothing to do.
//
// Main thread only; the steps interleave as tasks and frame routines and create no thread.

#include <memory>
#include <tuple>

#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Frameworks::Assets::AssetBundles {
class IAssetDownloader;
}
namespace Brask::Tezra::Audio {
class ILaunchAudioEventHandler;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Flock::Avatars {
class IAvatarAssetConfigurationProvider;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
}
namespace Brask::Tezra::SeasonPass {
class ILaunchSeasonPass;
class IOfflineQuestSender;
struct SeasonPassConfiguration;
}  // namespace Brask::Tezra::SeasonPass

namespace Launch::GameState {

// Installs the audio manager (the silent one when the tuning asks for it), applies the stored mute
// states and tells the menu music about the chapters' own music events.
class LaunchStateAudioInitializer final : public Brask::Tezra::StartScreen::ILaunchStateAudioInitializer {
public:
    using Dependencies = std::tuple<std::shared_ptr<Brask::Tezra::Audio::ILaunchAudioEventHandler>,
                                    std::shared_ptr<Brask::Tezra::Player::IGameDataProvider>>;
    using Interfaces = std::tuple<Brask::Tezra::StartScreen::ILaunchStateAudioInitializer>;

    // ArgumentNullException for a null argument.
    LaunchStateAudioInitializer(std::shared_ptr<Brask::Tezra::Audio::ILaunchAudioEventHandler> audioEventHandler,
                                std::shared_ptr<Brask::Tezra::Player::IGameDataProvider> gameDataProvider);

    // Completes when audio is ready; `isTutorial` is true when the first tutorial level is (or is
    // about to be) played. A failing install fails the task.
    Runtime::Task<void> InitializeAsync(bool isTutorial) override;

private:
    std::shared_ptr<Brask::Tezra::Audio::ILaunchAudioEventHandler> m_audioEventHandler;
    std::shared_ptr<Brask::Tezra::Player::IGameDataProvider> m_gameDataProvider;
};

// Sets the season pass up, then fetches the avatars, each season's skin and sparkle pack, and sends
// the quest progress made offline, the three together.
class LaunchStateSeasonPassInitializer final {
public:
    using SeasonPassConfigurationProvider = Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<
        Brask::Tezra::SeasonPass::SeasonPassConfiguration>;
    using Dependencies = std::tuple<std::shared_ptr<Brask::Tezra::SeasonPass::ILaunchSeasonPass>,
                                    std::shared_ptr<Brask::Tezra::Flock::Avatars::IAvatarAssetConfigurationProvider>,
                                    std::shared_ptr<Brask::Tezra::SeasonPass::IOfflineQuestSender>,
                                    std::shared_ptr<Brask::Frameworks::Assets::AssetBundles::IAssetDownloader>,
                                    std::shared_ptr<SeasonPassConfigurationProvider>>;

    static constexpr const char* AvatarsBundleName = "avatars";

    // ArgumentNullException for a null argument.
    LaunchStateSeasonPassInitializer(
        std::shared_ptr<Brask::Tezra::SeasonPass::ILaunchSeasonPass> seasonPass,
        std::shared_ptr<Brask::Tezra::Flock::Avatars::IAvatarAssetConfigurationProvider>
            avatarAssetConfigurationProvider,
        std::shared_ptr<Brask::Tezra::SeasonPass::IOfflineQuestSender> offlineQuestSender,
        std::shared_ptr<Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> assetDownloader,
        std::shared_ptr<SeasonPassConfigurationProvider> seasonPassConfiguration);

    // The token reaches only the season-pass set-up, not the downloads. A failing download or
    // set-up fails the task; an avatars bundle that cannot be had only leaves the avatar
    // configuration unloaded.
    Runtime::Task<void> InitializeAsync(Runtime::CancellationToken cancellationToken);
    Runtime::Task<void> SendOfflineQuestsAsync();

private:
    Runtime::Task<void> DownloadAvatarAssetsAsync();
    Runtime::Task<void> DownloadSeasonAssetsAsync(bool seasonPassEnabled);

    std::shared_ptr<Brask::Tezra::SeasonPass::ILaunchSeasonPass> m_seasonPass;
    std::shared_ptr<Brask::Tezra::Flock::Avatars::IAvatarAssetConfigurationProvider> m_avatarAssetConfigurationProvider;
    std::shared_ptr<Brask::Tezra::SeasonPass::IOfflineQuestSender> m_offlineQuestSender;
    std::shared_ptr<Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> m_assetDownloader;
    std::shared_ptr<SeasonPassConfigurationProvider> m_seasonPassConfiguration;
};

// The frame-asset step: a frame routine with no steps, so the task completes at once.
class LaunchStateFrameAssetInitializer final {
public:
    Runtime::Task<void> InitializeAsync();
};

}  // namespace Launch::GameState
