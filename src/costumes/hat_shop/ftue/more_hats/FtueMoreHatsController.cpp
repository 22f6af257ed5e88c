/*
 * Decides whether the more-hats tutorial is pending and which hat it should have the player put
 * on. Two filters over the costume data, one for owned parts and one for worn parts, narrow it to
 * the tutorial's bird; the hat count and the hat choice are built on them. The on/off switch lives
 * in FtueMoreHatsRepository, while the flags of the two other hat-shop tutorials matter only when
 * switching on. The factory places both repositories over the same Director.
 */
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsController.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/hat_shop/ftue/HatShopFtueRepository.h"
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsRepository.h"
#include "game/orchestration/directors/Director.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "player/sections/costumes/config/HatShopConfiguration.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::HatShop::Ftue {

namespace MoreHatsCostumes = ::Brask::Tezra::Costumes;

FtueMoreHatsController::FtueMoreHatsController(std::shared_ptr<FtueMoreHatsRepository> repository,
                                               std::shared_ptr<IHatShopFtueRepository> hatShopFtueRepository,
                                               std::shared_ptr<Configuration> configuration,
                                               std::shared_ptr<CostumeData> costumeData)
    : m_repository(std::move(repository)),
      m_hatShopFtueRepository(std::move(hatShopFtueRepository)),
      m_configuration(std::move(configuration)),
      m_costumeData(std::move(costumeData)) {
    if (!m_repository) throw Runtime::ArgumentNullException("repository");
    if (!m_hatShopFtueRepository) throw Runtime::ArgumentNullException("hatShopFtueRepository");
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_costumeData) throw Runtime::ArgumentNullException("costumeData");
}

void FtueMoreHatsController::EnableWhenApplicable() {
    // Either flag is enough to stop here. The return leaves the switch as it was, so a switch
    // turned on earlier stays on even if a flag is set later; only Disable turns it off.
    if (m_hatShopFtueRepository->HasSeenOld() || m_hatShopFtueRepository->HasSeenNew()) return;
    m_repository->SetEnabled(true);
}

void FtueMoreHatsController::Disable() { m_repository->SetEnabled(false); }

bool FtueMoreHatsController::IsEnabled() {
    // The switch alone does not make the tutorial pending. A player enabled with one hat gets
    // false, and the answer becomes true when a second hat arrives, with no further call to
    // EnableWhenApplicable.
    return m_configuration->GetConfiguration().FtueEnabled && m_repository->GetEnabled() && HasEnoughHats();
}

// Counts inventory entries, not copies: a single entry with Amount 3 gives size 1 and false, while
// two entries with Amount 1 give size 2 and true.
bool FtueMoreHatsController::HasEnoughHats() { return GetOwnedParts().size() > 1; }

// Searches the owned parts from the back for a set that is not worn. With owned sets A, B, C and C
// worn, C is passed over and B is returned.
MoreHatsCostumes::CostumePartId FtueMoreHatsController::GetHatToEquip() {
    const std::vector<MoreHatsCostumes::OwnedCostumePart> owned = GetOwnedParts();
    const std::vector<MoreHatsCostumes::CostumePartId> equipped = GetEquippedPartIds();
    const auto notWorn = [&equipped](const MoreHatsCostumes::OwnedCostumePart& part) {
        // Comparing the set alone is enough because both lists already hold only this bird's
        // parts. With nothing worn, none_of is true for an empty list, so the last owned part is
        // chosen.
        return std::none_of(equipped.begin(), equipped.end(),
                            [&part](const MoreHatsCostumes::CostumePartId& worn) { return worn.SetId == part.SetId; });
    };
    const auto last = std::find_if(owned.rbegin(), owned.rend(), notWorn);
    // Reached when the bird has no owned parts or when each owned set is also worn.
    if (last == owned.rend())
        throw Runtime::InvalidOperationException(std::string("The player owns no hat of ") + MoreHatsBirdId +
                                                 " that is not worn.");
    return last->ToCostumePartId();
}

std::vector<MoreHatsCostumes::OwnedCostumePart> FtueMoreHatsController::GetOwnedParts() {
    std::vector<MoreHatsCostumes::OwnedCostumePart> parts;
    // The local shared pointer keeps the costume data alive while the loop walks its parts.
    const std::shared_ptr<MoreHatsCostumes::PersistentCostumeData> data = m_costumeData->Value();
    // Missing costume data counts as owning nothing: HasEnoughHats then gives false and
    // GetHatToEquip throws.
    if (!data) return parts;
    for (const MoreHatsCostumes::OwnedCostumePart& part : data->OwnedParts) {
        // Entries can remain in the list with Amount 0, and those are skipped. Appending in loop
        // order keeps the stored order, which GetHatToEquip relies on to find the last part.
        if (part.Amount >= 1 && part.BirdId == MoreHatsBirdId) parts.push_back(part);
    }
    return parts;
}

std::vector<MoreHatsCostumes::CostumePartId> FtueMoreHatsController::GetEquippedPartIds() {
    std::vector<MoreHatsCostumes::CostumePartId> parts;
    const std::shared_ptr<MoreHatsCostumes::PersistentCostumeData> data = m_costumeData->Value();
    // Missing data reads as nothing worn, which rules out no owned part.
    if (!data) return parts;
    for (const MoreHatsCostumes::CostumePartId& part : data->EquippedParts) {
        if (part.BirdId == MoreHatsBirdId) parts.push_back(part);
    }
    return parts;
}

// Looks up all three services before building anything, so a missing one throws with a message
// naming it and no half-built controller is left.
std::shared_ptr<FtueMoreHatsController> FtueMoreHatsControllerFactory::Create() {
    std::shared_ptr<::Brask::Tezra::GameStates::Director> director =
        ::ServiceLocator<::Brask::Tezra::GameStates::Director>::Service();
    if (!director)
        throw Runtime::InvalidOperationException("The more-hats tutorial needs the Director, which is not registered.");
    std::shared_ptr<::Brask::Tezra::Player::IGameDataProvider> gameData =
        ::ServiceLocator<::Brask::Tezra::Player::IGameDataProvider>::Service();
    if (!gameData)
        throw Runtime::InvalidOperationException(
            "The more-hats tutorial needs the game data provider, which is not registered.");
    std::shared_ptr<::Brask::Tezra::Player::IPlayerDataProvider> playerData =
        ::ServiceLocator<::Brask::Tezra::Player::IPlayerDataProvider>::Service();
    if (!playerData)
        throw Runtime::InvalidOperationException(
            "The more-hats tutorial needs the player data provider, which is not registered.");
    // The Director is copied into both repositories so that they share one flag store. The other
    // two providers each have a single user and are moved.
    return std::make_shared<FtueMoreHatsController>(
        std::make_shared<FtueMoreHatsRepository>(director), std::make_shared<HatShopFtueRepository>(director),
        std::make_shared<::Brask::Tezra::Player::ConfigurationDataProvider<MoreHatsCostumes::HatShopConfiguration>>(
            std::move(gameData)),
        std::make_shared<
            ::Brask::Tezra::Player::PersistentDataProviderUsingPlayerData<MoreHatsCostumes::PersistentCostumeData>>(
            std::move(playerData)));
}

}  // namespace Brask::Tezra::HatShop::Ftue
