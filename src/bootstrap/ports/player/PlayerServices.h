#pragma once
// What start-up reads of the player state and the master configuration; the game data provider
// (player/controller) implements the level-resources port.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/saga/LevelResources.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Player {

// Section of the master configuration for the launch flow (key "LaunchStateConfiguration").
struct LaunchStateConfiguration {
    // Carried in the record; no launch decision reads it.
    int32_t StartInSagaMapLevelMax = -1;
    // True: the first tutorial run waits until start-up has completed.
    bool CompleteInitializationBeforeTutorial = false;
    // True: the app configuration is fetched again after the consents before the first tutorial run.
    bool ReloadConfigAfterConsents = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("StartInSagaMapLevelMax", s.StartInSagaMapLevelMax);
        v("CompleteInitializationBeforeTutorial", s.CompleteInitializationBeforeTutorial);
        v("ReloadConfigAfterConsents", s.ReloadConfigAfterConsents);
    }
};

// The level resources that start-up reads, as the game data provider holds them once the master
// data is set up (its getter raises "GameDataProvider is not initialized." before that).
class ILevelResourcesProvider {
public:
    virtual ~ILevelResourcesProvider() = default;
    virtual std::shared_ptr<const Saga::LevelResources> LevelResources() const = 0;
};

// What start-up reads of the player document (the document itself belongs
// to the player state subsystem, which implements this).
class IPlayerDataLoadState {
public:
    virtual ~IPlayerDataLoadState() = default;
    // True when the document was created anew after the stored one failed to load.
    virtual bool CreatedAfterLoadingError() const = 0;
};

class IPlayerDataProvider {
public:
    virtual ~IPlayerDataProvider() = default;
    virtual std::shared_ptr<IPlayerDataLoadState> GetPlayerData() = 0;
};

// The player's bird cards.
class IGameCardRepository {
public:
    virtual ~IGameCardRepository() = default;
    // Every owned bird card (core, then guest birds), in the repository's order.
    // InvalidOperationException from a repository that cannot list its cards.
    virtual std::vector<std::shared_ptr<Cards::Card>> GetAllBirdCards() {
        throw Runtime::InvalidOperationException("The player's card repository cannot list the player's cards.");
    }
};

class IPlayerController {
public:
    virtual ~IPlayerController() = default;
    // "unknown" when the player has no id yet.
    virtual std::string CustomerId() const = 0;
    virtual std::shared_ptr<IGameCardRepository> CardRepository() = 0;
};

}  // namespace Brask::Tezra::Player
