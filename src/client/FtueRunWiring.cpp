/*
 * Carries out the requests the first-time run state makes of other systems, by forwarding each one
 * to the object that owns the matter. The installer registers two factories; when the container
 * runs them, they resolve the owners and hand them to the two adapters. The adapters keep no game
 * state of their own: progress is fetched from the player's document at each call, and the event
 * controller is looked up in the service locator.
 */
#include "client/FtueRunWiring.h"

#include <utility>

#include "backend/config/PlatformHelpers.h"
#include "backend/ports/social/FtueFunnel.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/core/controller/EventController.h"
#include "game/birds/BossStates.h"
#include "game/ports/audio/AudioServices.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Wirework {

FrameAssetRequirements::FrameAssetRequirements(std::shared_ptr<Commons::Vantor::FrameAssetManager> frames)
    : m_frames(std::move(frames)) {}

void FrameAssetRequirements::AddRequiredAssetsTo(std::vector<std::string>& assets) {
    // Without a manager the list stays as the caller passed it.
    if (m_frames) m_frames->AddRequiredAssetsTo(assets);
}

// Every owner must be set, since the methods call through these pointers without a null check.
FtueRunServices::FtueRunServices(Owners owners) : m_owners(std::move(owners)) {}

void FtueRunServices::SetActiveBossBrakkel() {
    try {
        // Only InvalidOperationException is absorbed here; any other exception reaches the caller.
        m_owners.Bosses->SetActiveBoss(Run::BossType::Brakkel);
    } catch (const Runtime::InvalidOperationException& error) {
        // No boss list holds it (the default list is a shipped asset): level zero is played
        // without choosing its boss rather than not at all.
        Engine::Debug::LogError("[FtueRunServices.SetActiveBossBrakkel()] " + error.Message());
    }
}

void FtueRunServices::TrackLevel0NextButtonClicked() {
    m_owners.Funnel->TrackFunnelStepIfValid(Social::FtueFunnelStep::Level0NextButtonClicked);
}

bool FtueRunServices::HasLevelScores() {
    auto progress = m_owners.Player->GetProgress();
    // A single new score is enough: a count of 0 gives false, 1 gives true. The null test has to
    // come first because the count is read through the pointer.
    return progress && progress->NewLevelScores.Count() >= 1;
}

int32_t FtueRunServices::LevelPlayerIsAt() {
    auto progress = m_owners.Player->GetProgress();
    return progress ? progress->LevelPlayerIsAt() : 0;
}

void FtueRunServices::SetLastPlayedLevelID(const std::string& levelId) {
    auto progress = m_owners.Player->GetProgress();
    if (!progress) {
        Engine::Debug::LogError("[FtueRunServices.SetLastPlayedLevelID()] The player has no progress to keep \"" +
                                levelId + "\" in.");
        return;
    }
    // This changes the progress object and does not ask the storage to save; SaveToLocalStorage is
    // a separate call.
    progress->LastPlayedLevelID = levelId;
}

void FtueRunServices::SaveToLocalStorage() { m_owners.Storage->SaveToLocalStorage(); }

Runtime::Task<void> FtueRunServices::InitializeEventController() {
    // The events installer puts the controller into the service locator while the container lives.
    auto controller = ::ServiceLocator<Events::EventController>::Service();
    return controller ? controller->Initialize() : Runtime::CompletedTask();
}

Runtime::Task<void> FtueRunServices::InitializeFrameAssets() {
    // This runs before the task exists, so an exception from it leaves the call directly and is
    // not carried by the returned task.
    m_owners.Frames->Initialize();
    return Runtime::CompletedTask();
}

bool FtueRunServices::HasLoadedTutorialAudio() { return m_owners.Audio->HasLoadedTutorialAudio(); }

void FtueRunServices::KillAudioManager() { m_owners.Audio->KillAudioManager(); }

// The installer's own task is handed back, so the caller waits for the installation itself.
Runtime::Task<void> FtueRunServices::InstallAudioManager() { return m_owners.Audio->InstallAudioManager(); }

void FtueRunWiringInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<FtueRunServices>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The owners are resolved when the factory runs, not during Install, so their own
                // installers may come later in the scope's configuration.
                FtueRunServices::Owners owners;
                owners.Bosses = resolver.Resolve<Run::IBossStateController>();
                owners.Funnel = resolver.Resolve<Social::IFtueFunnelManager>();
                owners.Player = resolver.Resolve<Player::IPlayerDocumentProvider>();
                owners.Storage = resolver.Resolve<Player::IPlayerDataStorageController>();
                owners.Frames = resolver.Resolve<Commons::Vantor::FrameAssetManager>();
                owners.Audio = resolver.Resolve<Audio::IAudioManagerInstaller>();
                return std::make_shared<FtueRunServices>(std::move(owners));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder
        .Register<FrameAssetRequirements>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<FrameAssetRequirements>(resolver.Resolve<Commons::Vantor::FrameAssetManager>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<GameStates::IFrameAssetRequirements>();
}

}  // namespace Brask::Tezra::Wirework
