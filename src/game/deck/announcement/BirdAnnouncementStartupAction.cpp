/*
 * Runs the bird announcement as a start screen step. ConditionPassed decides from configuration,
 * card ownership and the record of shown announcements; Execute opens the popup, records it and
 * then yields until the presenter reports it closed. Services come either from the locator or from
 * the caller, and both ways pass the same null checks.
 */
#include "game/deck/announcement/BirdAnnouncementStartupAction.h"

#include "commons/system/ServiceLocator.h"
#include "game/deck/repositories/GameCardRepositories.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/game/deck/DeckPersistentSections.h"
#include "player/sections/game/deck/config/BirdAnnouncementConfiguration.h"
#include "runtime/Exception.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Cards::BirdsAnnouncements::StartupActions {

namespace {

// The name completes the error message, as in "The bird announcement needs the bird ids, which is
// not available."
template <class T>
std::shared_ptr<T> FromServiceLocator(const char* name) {
    auto service = ::ServiceLocator<T>::Service();
    if (!service)
        throw Runtime::InvalidOperationException(std::string("The bird announcement needs ") + name +
                                                 ", which is not available.");
    return service;
}

BirdAnnouncementStartupAction::Services FromServiceLocator() {
    auto playerData = FromServiceLocator<Player::PlayerDataController>("the player data controller");
    auto gameData = FromServiceLocator<Player::IGameDataProvider>("the game data provider");
    auto birdIds = FromServiceLocator<GameServer::Common::Models::Costumes::IBirdIdRepository>("the bird ids");
    BirdAnnouncementStartupAction::Services services;
    services.Configuration =
        std::make_shared<Player::ConfigurationDataProvider<BirdAnnouncementConfiguration>>(gameData);
    services.Announcements =
        std::make_shared<Player::PersistentDataProviderUsingPlayerData<BirdAnnouncementPersistentData>>(
            std::static_pointer_cast<Player::IPlayerDataProvider>(playerData));
    // The cast gives null if the created repository does not implement the evaluator; the
    // constructor then throws ArgumentNullException for "cards".
    services.Cards = std::dynamic_pointer_cast<Player::IGameCardAvailabilityEvaluator>(
        GameCard::Repository::GameCardRepositoryFactory(gameData, birdIds).Create(playerData));
    // The same controller backs the announcement data above, so the save in Execute goes to the
    // object that the record was made through.
    services.Storage = playerData;
    return services;
}

}  // namespace

BirdAnnouncementStartupAction::BirdAnnouncementStartupAction() : BirdAnnouncementStartupAction(FromServiceLocator()) {}

BirdAnnouncementStartupAction::BirdAnnouncementStartupAction(Services services) : m_services(std::move(services)) {
    if (!m_services.Configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_services.Announcements) throw Runtime::ArgumentNullException("announcements");
    if (!m_services.Cards) throw Runtime::ArgumentNullException("cards");
    if (!m_services.Storage) throw Runtime::ArgumentNullException("storage");
}

std::string BirdAnnouncementStartupAction::ConfiguredBirdId() const {
    const BirdAnnouncementConfiguration configuration = m_services.Configuration->GetConfiguration();
    // An unset id and an empty one are treated alike.
    if (!configuration.BirdId || configuration.BirdId->empty())
        throw Runtime::InvalidOperationException("BirdId is not provided in BirdAnnouncementConfiguration");
    return *configuration.BirdId;
}

bool BirdAnnouncementStartupAction::ConditionPassed() {
    // This test comes first so that a disabled configuration may leave out the bird id without
    // causing an exception.
    if (!m_services.Configuration->GetConfiguration().IsEnabled) return false;
    const std::string birdId = ConfiguredBirdId();
    return m_services.Cards->HasCard(birdId) && !m_services.Announcements->Value()->HasShownAnnouncement(birdId);
}

Engine::Routine BirdAnnouncementStartupAction::Execute(std::shared_ptr<StartScreen::StartupActionContext>) {
    const std::string birdId = ConfiguredBirdId();
    std::shared_ptr<BirdAnnouncementPresenter> presenter = m_presenterFactory.Create();
    // An unusable artwork configuration throws here, before anything is shown or recorded, so the
    // bird is not marked as announced.
    presenter->SetBirdId(birdId);
    // The task is kept in a local so that it lives in the routine's frame while the popup is open.
    // It is not awaited: the end of the routine depends on IsClosed alone.
    Runtime::Task<void> shown = presenter->ShowAsync();
    m_services.Announcements->Value()->AddShownAnnouncement(birdId);
    // Saving has to follow the record above, and both precede the wait; otherwise quitting with
    // the popup open would lose the record.
    m_services.Storage->SaveToLocalStorage();
    while (!presenter->IsClosed()) co_yield nullptr;
}

}  // namespace Brask::Tezra::Cards::BirdsAnnouncements::StartupActions
