/*
 * Carries out the audio, season-pass and frame-asset steps of the launch, each offered as a task.
 * Audio and frame assets run as frame routines that RoutineHelper turns into tasks, while the
 * season pass works with tasks throughout. Audio is installed and muted as stored before the
 * chapter music is announced; the season pass is set up before its three follow-up jobs start side
 * by side. The constructors reject null collaborators, so the steps use them unchecked.
 */
#include "shell/launch/LaunchStateSteps.h"

#include <string>
#include <utility>
#include <vector>

#include "game/ports/audio/LaunchAudioEventHandler.h"
#include "backend/config/AudioHelper.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "commons/assets/IAssetDownloader.h"
#include "engine/routines/Routine.h"
#include "flock/avatars/Avatars.h"
#include "flock/birds/Sparkles.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/WhenAll.h"
#include "season_pass/core/LaunchSeasonPass.h"

namespace Launch::GameState {

namespace {

// Takes the handler by value, so the coroutine frame shares ownership of it while the installation
// is suspended.
Engine::Routine InstallAudio(bool useNullAudioManager, bool isTutorial,
                             std::shared_ptr<Brask::Tezra::Audio::ILaunchAudioEventHandler> handler) {
    if (useNullAudioManager) {
        Brask::Tezra::Commons::Vantor::AudioHelper::InstallNullAudioManager();
    } else {
        // The real manager is installed by a routine of its own; yielding it makes this one wait
        // for its end, whereas the null manager needs only a plain call.
        co_yield std::make_shared<Engine::Routine>(
            Brask::Tezra::Commons::Vantor::AudioHelper::InstallAudioManager(isTutorial));
    }
    // Placed after both branches, so the mute states are applied once a manager is installed.
    co_yield handler->InitAudioMute();
}

Engine::Routine NoFrameAssets() { co_return; }

}  // namespace

LaunchStateAudioInitializer::LaunchStateAudioInitializer(
    std::shared_ptr<Brask::Tezra::Audio::ILaunchAudioEventHandler> audioEventHandler,
    std::shared_ptr<Brask::Tezra::Player::IGameDataProvider> gameDataProvider)
    : m_audioEventHandler(std::move(audioEventHandler)), m_gameDataProvider(std::move(gameDataProvider)) {
    if (!m_audioEventHandler) throw Runtime::ArgumentNullException("audioEventHandler");
    if (!m_gameDataProvider) throw Runtime::ArgumentNullException("gameDataProvider");
}

Runtime::Task<void> LaunchStateAudioInitializer::InitializeAsync(bool isTutorial) {
    auto tweak = m_gameDataProvider->TweakData();
    // Without tweak data the real manager is chosen.
    const bool useNullAudioManager = tweak != nullptr && tweak->UseNullAudioManager;
    // Local copies keep both objects alive across the await; nothing after it touches a member of
    // this initializer.
    auto handler = m_audioEventHandler;
    auto gameData = m_gameDataProvider;
    co_await ::RoutineHelper::RunRoutineAsTask(
        std::make_shared<Engine::Routine>(InstallAudio(useNullAudioManager, isTutorial, handler)));

    std::vector<std::string> chapterMusicEvents;
    // Without level resources the list stays empty, and the handler is still called with it.
    if (auto levels = gameData->LevelResources()) {
        for (const auto& chapter : levels->m_chapters) {
            // Null chapters and empty names are skipped, but duplicates stay: of four chapters,
            // one null, one unnamed and two sharing a name, two equal entries remain.
            if (chapter && !chapter->MenuMusicEventName.empty())
                chapterMusicEvents.push_back(chapter->MenuMusicEventName);
        }
    }
    handler->PrepareForCustomChapterMusicEvents(std::move(chapterMusicEvents));
}

LaunchStateSeasonPassInitializer::LaunchStateSeasonPassInitializer(
    std::shared_ptr<Brask::Tezra::SeasonPass::ILaunchSeasonPass> seasonPass,
    std::shared_ptr<Brask::Tezra::Flock::Avatars::IAvatarAssetConfigurationProvider> avatarAssetConfigurationProvider,
    std::shared_ptr<Brask::Tezra::SeasonPass::IOfflineQuestSender> offlineQuestSender,
    std::shared_ptr<Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> assetDownloader,
    std::shared_ptr<SeasonPassConfigurationProvider> seasonPassConfiguration)
    : m_seasonPass(std::move(seasonPass)),
      m_avatarAssetConfigurationProvider(std::move(avatarAssetConfigurationProvider)),
      m_offlineQuestSender(std::move(offlineQuestSender)),
      m_assetDownloader(std::move(assetDownloader)),
      m_seasonPassConfiguration(std::move(seasonPassConfiguration)) {
    if (!m_seasonPass) throw Runtime::ArgumentNullException("seasonPass");
    if (!m_avatarAssetConfigurationProvider) throw Runtime::ArgumentNullException("avatarAssetConfigurationProvider");
    if (!m_offlineQuestSender) throw Runtime::ArgumentNullException("offlineQuestSender");
    if (!m_assetDownloader) throw Runtime::ArgumentNullException("assetDownloader");
    if (!m_seasonPassConfiguration) throw Runtime::ArgumentNullException("seasonPassConfiguration");
}

Runtime::Task<void> LaunchStateSeasonPassInitializer::InitializeAsync(Runtime::CancellationToken cancellationToken) {
    // Held by value across the await, so the set-up and the IsEnabled test below use the same
    // snapshot even if the provider's configuration changes meanwhile.
    Brask::Tezra::SeasonPass::SeasonPassConfiguration configuration = m_seasonPassConfiguration->GetConfiguration();
    // Awaited on its own first: if it fails, neither the downloads nor the offline quests are
    // started.
    co_await m_seasonPass->InitializeSeasonPassAsync(configuration, cancellationToken);
    std::vector<Runtime::Task<>> together;
    together.push_back(DownloadAvatarAssetsAsync());
    // A disabled season pass skips only this job; the set-up, the avatars and the offline quests
    // run regardless.
    together.push_back(DownloadSeasonAssetsAsync(configuration.IsEnabled));
    together.push_back(SendOfflineQuestsAsync());
    co_await Runtime::WhenAll(together);
}

Runtime::Task<void> LaunchStateSeasonPassInitializer::SendOfflineQuestsAsync() {
    // Not a coroutine: the sender's own task is returned without a wrapper.
    return m_offlineQuestSender->SendAsync(nullptr);
}

Runtime::Task<void> LaunchStateSeasonPassInitializer::DownloadAvatarAssetsAsync() {
    // The copy keeps the provider alive during the download, after which no member is used.
    auto avatars = m_avatarAssetConfigurationProvider;
    const bool downloaded = co_await m_assetDownloader->TryDownloadAssetBundleAsync(AvatarsBundleName);
    // A false result ends the job normally, while an exception from the download fails it.
    if (downloaded) co_await avatars->LoadAvatarBundleAsync();
}

Runtime::Task<void> LaunchStateSeasonPassInitializer::DownloadSeasonAssetsAsync(bool seasonPassEnabled) {
    if (!seasonPassEnabled) co_return;
    auto seasonPass = m_seasonPass;
    Brask::Tezra::Flock::Sparkles::BundleDependenciesDownloader sparklePacks(m_assetDownloader);
    for (const Brask::Tezra::SeasonPass::SeasonAssets& season : seasonPass->GetAllSeasonAssets()) {
        // Downloads run one at a time, the skin before the sparkle pack, and the first failure
        // ends the loop. A season with a skin but no sparkle id causes one download, a season with
        // neither causes none.
        if (!season.SkinAsset.empty()) co_await seasonPass->DownloadSeasonAssetAsync(season.SkinAsset);
        if (!season.SparkleId.empty()) co_await sparklePacks.DownloadAsync(season.SparkleId);
    }
}

Runtime::Task<void> LaunchStateFrameAssetInitializer::InitializeAsync() {
    co_await ::RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(NoFrameAssets()));
}

}  // namespace Launch::GameState
