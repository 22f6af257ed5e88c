/*
 * Collects the facts about a player from two sources: the document gives birds, costume sets and
 * progress, the services give flock power, clan and hatchling. Create handles each source on its
 * own, so a missing one affects its own field and the rest are still filled.
 */
#include "events/content/player_status/PlayerStatusFactory.h"

#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/deck/ports/pet/HatchlingScoreMultiplier.h"
#include "game/ports/social/FeatureAccess.h"
#include "player/document/PlayerData.h"

namespace Brask::Tezra::Events {
namespace {

// Returns an empty list, not null, for a missing collection, so callers can dereference the
// result. Null cards are skipped, so the list may be shorter than the collection.
PlayerStatus::IdList PlayerStatusFactoryTemplateNames(
    const std::shared_ptr<Brask::Tezra::Cards::CardSpecificationCollection>& collection) {
    auto names = std::make_shared<std::vector<std::string>>();
    if (!collection) return names;
    for (const auto& card : collection->CardSpecifications())
        if (card) names->push_back(card->CardTemplateName());
    return names;
}

}  // namespace

PlayerStatusFactory::Services PlayerStatusFactory::Services::FromServiceLocator() {
    return {::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service(),
            ::ServiceLocator<Social::IClanController>::Service(),
            ::ServiceLocator<Hatchlings::IHatchlingController>::Service()};
}

PlayerStatusFactory::PlayerStatusFactory(const ::PlayerData& playerData, Services services)
    : m_playerData(playerData), m_services(std::move(services)) {}

PlayerStatus PlayerStatusFactory::Create() const {
    PlayerStatus status;
    status.BirdsIds = PlayerStatusFactoryTemplateNames(m_playerData.CardSpecCollection);
    status.GuestBirdsId = PlayerStatusFactoryTemplateNames(m_playerData.GuestBirdCollection);
    // Appends to the list a new PlayerStatus already holds, while the other three lists are
    // assigned here. Duplicates stay: parts of Pirate, Pirate and Ninja give three entries.
    if (m_playerData.CostumeData)
        for (const auto& part : m_playerData.CostumeData->OwnedParts) status.HatSetsIds->push_back(part.SetId);
    status.ClanEventsIds = std::make_shared<std::vector<std::string>>();

    // Only a missing factory is logged. A factory that returns no calculator leaves FlockPower at
    // its initial value without a message.
    if (!m_services.FlockPower)
        Engine::Debug::LogWarning("No flock-power calculators: the player status reports a flock power of 0.");
    else if (auto calculator = m_services.FlockPower->CreateTotalFlockPowerCalculator())
        status.FlockPower = calculator->Calculate();
    // The null check comes first, so without the service the player counts as being in no clan;
    // the hatchling line works the same way.
    status.IsInAClan = m_services.Clans && m_services.Clans->Clan().has_value();
    status.HasHatchlingHatched = m_services.Hatchling && m_services.Hatchling->HasHatchling();
    status.LastLevelUnlocked = m_playerData.PlayerProgress ? m_playerData.PlayerProgress->LastLevelUnlocked() : 0;
    return status;
}

}  // namespace Brask::Tezra::Events
