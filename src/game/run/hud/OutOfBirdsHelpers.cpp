/*
 * Answers questions about the current run for the popups shown when birds or rooms run out. The
 * replay controller and the bundle amount ask their function sources anew on each call, while the
 * background factory picks its path provider once, when it is built. Absent inputs have quiet
 * answers: no run or no tuning data means no replay, no asset loader means a null background, and
 * no configuration means the default amount.
 */
#include "game/run/hud/OutOfBirdsHelpers.h"

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/CheckEndlessRun.h"
#include "game/run/IRun.h"
#include "game/run/setup/CurrentRunServices.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/game/screens/config/OutOfBirdsConfiguration.h"

namespace Brask::Tezra::Run {

EndlessRunLastBirdReplayController::EndlessRunLastBirdReplayController(
    std::shared_ptr<Player::IGameDataProvider> gameDataProvider, IRun* currentRun)
    : m_allowLastBirdReplay([gameDataProvider = std::move(gameDataProvider)] {
          // The lambda keeps its own share of the provider, so the provider lives as long as the
          // controller. Without a provider or tuning data the replay is off.
          std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
              gameDataProvider != nullptr ? gameDataProvider->TweakData() : nullptr;
          return tweak != nullptr && tweak->AllowEndlessRunLastBirdReplay;
      }),
      m_currentRun(currentRun) {}

EndlessRunLastBirdReplayController::EndlessRunLastBirdReplayController(std::function<bool()> allowLastBirdReplay,
                                                                       IRun* currentRun)
    : m_allowLastBirdReplay(std::move(allowLastBirdReplay)), m_currentRun(currentRun) {}

bool EndlessRunLastBirdReplayController::IsEndlessRun() const {
    if (m_currentRun == nullptr) return false;
    // Start information of another kind, or none at all, becomes a null info, which is passed on
    // together with the run type.
    const auto* info = dynamic_cast<const GameStates::StartEventRunInfo*>(m_currentRun->StartRunInfo().get());
    return Commons::CheckEndlessRun::IsEndlessRun(m_currentRun->RunType(), info);
}

bool EndlessRunLastBirdReplayController::IsActive() const {
    // The run is checked first, so the tuning value is not read outside endless runs. Calling an
    // empty function would throw, hence the test before the call.
    return IsEndlessRun() && m_allowLastBirdReplay && m_allowLastBirdReplay();
}

bool EndlessRunLastBirdReplayController::IsCardCountAllowed(int32_t numberOfCardsInHand) const {
    // With 2 cards the answer is true at once; with 0 it is true only while the replay is active.
    return numberOfCardsInHand > 0 || IsActive();
}

bool EndlessRunLastBirdReplayController::IsReloadAllowedWhileFastForwardVisible(bool fastForwardIsVisible) const {
    return !fastForwardIsVisible || IsActive();
}

PopupBackgroundFactory::PopupBackgroundFactory(const IRun* currentRun,
                                               std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : m_assetLoader(std::move(assetLoader)) {
    if (RunContextResolver::IsInContext(RunContext::GoldenPigChallenge, currentRun)) {
        m_pathProvider = std::make_unique<GoldenPigChallengePopupBackgroundPathProvider>();
    } else {
        m_pathProvider = std::make_unique<DefaultPopupBackgroundPathProvider>();
    }
}

std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> PopupBackgroundFactory::Create() const {
    if (m_assetLoader == nullptr) return nullptr;
    return m_assetLoader->Load<::Brask::Frameworks::Assets::TextAsset>(m_pathProvider->Get());
}

void OutOfBirdsCenterGraphicSwapper::SetDefault() {
    if (m_threeCardsGraphic) m_threeCardsGraphic->SetActive(true);
    if (m_singleCardWithBird) m_singleCardWithBird->SetActive(false);
}

void OutOfBirdsCenterGraphicSwapper::SetGoldenPigChallenge(const std::string& birdId) {
    // The sprite is set before the card is switched on, so the card does not appear with an
    // earlier bird.
    if (m_cardBirdView) m_cardBirdView->SetSprite(birdId);
    if (m_singleCardWithBird) m_singleCardWithBird->SetActive(true);
    if (m_threeCardsGraphic) m_threeCardsGraphic->SetActive(false);
}

BundleAmountProvider::BundleAmountProvider(ConfigurationProvider outOfBirdsConfigurationProvider)
    : m_outOfBirdsConfigurationProvider(std::move(outOfBirdsConfigurationProvider)) {}

int32_t BundleAmountProvider::BundleAmount() const {
    std::shared_ptr<const RunScreens::OutOfBirdsConfiguration> configuration =
        m_outOfBirdsConfigurationProvider ? m_outOfBirdsConfigurationProvider() : nullptr;
    // A default-constructed configuration supplies the fallback, so the number is kept in one
    // place.
    return configuration != nullptr ? configuration->BundleAmount : RunScreens::OutOfBirdsConfiguration{}.BundleAmount;
}

}  // namespace Brask::Tezra::Run
