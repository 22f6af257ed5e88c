#pragma once
// What deck building uses of the flock's deck repositories, which builds on the game module:
// deck entries, the selected, unselected and locked decks of a player and the card-id sources they
// are built from. Declared and served here, in the owner's namespace, until the flock subsystem
// takes them over.
//
// A selected deck reads the saved ids, keeps the released birds without repeats, orders them by the
// all-bird order and cuts them to MaxDeckSize; a deck of another size is refilled from the owned
// birds. The writable repository saves a corrected deck locally.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/sections/flock/DeckPersistentData.h"
#include "player/sections/flock/config/BuildYourDeckConfiguration.h"
#include "runtime/Enum.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Player {
class IPlayerDataStorageController;
}

namespace Brask::Tezra::BuildYourDeck {

enum class CardType : int32_t { Unknown = 0, Bird = 1, Spell = 2 };
TEZRA_ENUM(CardType, Unknown, Bird, Spell)

struct Card {
    std::string Id;
    CardType Type = CardType::Unknown;
    bool operator==(const Card&) const = default;
};

struct Deck {
    std::vector<Card> Cards;
    std::vector<std::string> Ids() const;
};

class IReadOnlyDeckRepository {
public:
    virtual ~IReadOnlyDeckRepository() = default;
    virtual Deck Load() = 0;
};

class IDeckRepository : public IReadOnlyDeckRepository {
public:
    virtual void Save(const Deck& deck) = 0;
};

class ICardIdsRepository {
public:
    virtual ~ICardIdsRepository() = default;
    virtual std::vector<std::string> GetCardIds() = 0;
};

class DeckRepositoryFactory final {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Flock::BuildYourDeckConfiguration>;
    using DeckDataProvider = Commons::Persistence::IPersistentDataProvider<Flock::DeckPersistentData>;

    DeckRepositoryFactory(std::shared_ptr<ConfigurationProvider> configuration,
                          std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                          std::shared_ptr<DeckDataProvider> deckData, std::shared_ptr<ICardIdsRepository> ownedIds,
                          std::shared_ptr<ICardIdsRepository> allIds,
                          std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds);

    std::shared_ptr<IDeckRepository> CreateSelectedDeckRepository(
        std::shared_ptr<Player::IPlayerDataStorageController> storageController) const;
    std::shared_ptr<IReadOnlyDeckRepository> CreateReadOnlySelectedDeckRepository() const;
    // Every released bird minus the read-only selected deck, in all-ids order.
    std::shared_ptr<IReadOnlyDeckRepository> CreateUnselectedDeckRepository() const;
    // Every released bird minus the owned ones.
    std::shared_ptr<IReadOnlyDeckRepository> CreateLockedDeckRepository() const;
    // The owned ids as a deck, unvalidated.
    std::shared_ptr<IReadOnlyDeckRepository> CreateCardIdsDeckRepository() const;

    // The deck entry of an id: Bird for a released bird, else Unknown (logged).
    Card ToCard(const std::string& id) const;
    // Released birds only, without repeats, in all-ids order, at most MaxDeckSize.
    Deck Validate(const std::vector<std::string>& ids) const;
    int32_t MaxDeckSize() const;
    // The selected deck; `save` (may be null) stores a corrected or refilled deck.
    Deck LoadSelected(Player::IPlayerDataStorageController* save) const;
    void SaveSelected(const Deck& deck, Player::IPlayerDataStorageController* save) const;
    std::vector<std::string> AllIds() const { return m_allIds->GetCardIds(); }
    std::vector<std::string> OwnedIds() const { return m_ownedIds->GetCardIds(); }

private:
    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<DeckDataProvider> m_deckData;
    std::shared_ptr<ICardIdsRepository> m_ownedIds;
    std::shared_ptr<ICardIdsRepository> m_allIds;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
};

}  // namespace Brask::Tezra::BuildYourDeck
