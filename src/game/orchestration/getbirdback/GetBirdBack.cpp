/*
 * Turns tweak data, the run and the player's level record into one GetBirdBackLogic. Init looks up
 * the services, picks a configuration, decides on the help and passes the results to the logic's
 * constructor, which registers with the event manager. The static functions take their input as
 * arguments and keep no state, so they can be called without a component.
 */
#include "game/orchestration/getbirdback/GetBirdBack.h"

#include "commons/system/ServiceLocator.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/root/Game.h"
#include "game/run/IRun.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerStateViews.h"

namespace Brask::Tezra::Run {

Configuration::GetBirdBackConfig GetBirdBack::ChooseConfig(const Configuration::TweakDataConfiguration& tweak,
                                                           RunType runType,
                                                           const std::optional<std::string>& eventRunType) {
    std::optional<EventRunType> eventType;
    // A missing name and a name that fails to parse both leave eventType empty, so the helper sees
    // no difference between them.
    if (EventRunType parsed{}; eventRunType && ::Runtime::EnumTryParse(*eventRunType, parsed)) eventType = parsed;
    return Birds::BirdBackConfigHelper(runType, eventType, tweak).Config();
}

Configuration::GetBirdBackConfig GetBirdBack::ConfigFor(const IRun& run,
                                                        const Configuration::TweakDataConfiguration& tweak) {
    return Birds::BirdBackConfigHelper(run, tweak).Config();
}

int32_t GetBirdBack::GetNumberOfFailsBeforeGettingHelp(const std::vector<int32_t>& helpLimits, int32_t helpDifficulty) {
    if (helpDifficulty < 0 || static_cast<size_t>(helpDifficulty) >= helpLimits.size()) return kNoHelp;
    return helpLimits[static_cast<size_t>(helpDifficulty)];
}

bool GetBirdBack::PlayerShouldGetFailedRunAttemptsHelp(Player::ILevelProgress& levelProgress,
                                                       const std::vector<int32_t>& helpLimits,
                                                       const Level::LevelDefinition& levelDefinition) {
    if (levelProgress.HasCompletedLevel(levelDefinition.ID)) return false;
    // The limit is inclusive: with an entry of 4 the fourth failure already gives help, and an
    // entry of 0 gives it before the first failure.
    return levelProgress.NumberOfTimesLevelFailed(levelDefinition.ID) >=
           GetNumberOfFailsBeforeGettingHelp(helpLimits, levelDefinition.m_numberOfFailsBeforeGettingExtraTNT);
}

void GetBirdBack::Init(IRun* run) {
    if (StartScreen::SingletonComponent<GameStates::Game>::IsApplicationQuitting()) return;
    auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto tweak = provider ? provider->TweakData() : nullptr;
    // Default data stands in for a missing provider or a null result, so the dereferences below
    // hold.
    if (!tweak) tweak = std::make_shared<Configuration::TweakDataConfiguration>();
    Configuration::GetBirdBackConfig config = tweak->DefaultBirdBackConfig;
    std::shared_ptr<StartRunInfo> info = run != nullptr ? run->StartRunInfo() : nullptr;
    if (run != nullptr) config = ConfigFor(*run, *tweak);
    auto levelProgress = ::ServiceLocator<Player::ILevelProgress>::Service();
    const bool help = levelProgress && info && info->LevelDefinition &&
                      PlayerShouldGetFailedRunAttemptsHelp(*levelProgress, tweak->HelpLimits, *info->LevelDefinition);
    // The old logic goes first so that its handlers are off the bus before the new one registers;
    // assignment alone would build the new one while the old one still listens.
    m_logic.reset();
    m_logic = std::make_unique<GetBirdBackLogic>(config, run, std::move(levelProgress),
                                                 ::ServiceLocator<GameStates::IEventManager>::Service(), help);
}

Engine::GameObject* GetBirdBack::RequestPossibleDestructoMeterPigTemplate() {
    // A granted request is already counted by the logic, so call this only when the pig will be
    // placed.
    if (!m_logic || !m_logic->RequestPossibleDestructoMeterPigTemplate()) return nullptr;
    return DestructoMeterPigTemplate();
}

void GetBirdBack::OnDestroy() { m_logic.reset(); }

}  // namespace Brask::Tezra::Run
