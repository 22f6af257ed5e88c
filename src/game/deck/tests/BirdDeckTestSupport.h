/*
 * Stands in for the services with in-memory objects whose public fields a test fills before the
 * call and reads after it. The bird id fake answers from two name lists, while the card and
 * section fakes hand out shared pointers to what they hold, so a change made through either side
 * is seen by the other. The save fake stores nothing and just counts the requests. The helper
 * functions build a fresh object at each call, so tests that use them share no state through it.
 */
#pragma once
// Fakes of the services the deck-building, bird power and unlock tests stand on: bird ids, a
// player's cards, configuration records, document sections and the local save.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/KXDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/flock/cards/PlayerCardRepository.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Cardgame::Testing {

class FakeBirdIds final : public GameServer::Common::Models::Costumes::IBirdIdRepository {
public:
    using BirdType = GameServer::Common::Models::Costumes::BirdType;
    FakeBirdIds(std::vector<std::string> core, std::vector<std::string> guest)
        : core(std::move(core)), guest(std::move(guest)) {}
    std::vector<GameServer::Common::Models::Costumes::BirdId> Get() override {
        // Core ids come first and guest ids follow, each list in its given order; the default
        // birds give seven core ids, then five guest ids.
        auto all = Get(BirdType::Core);
        for (auto& id : Get(BirdType::Guest)) all.push_back(id);
        return all;
    }
    std::vector<GameServer::Common::Models::Costumes::BirdId> Get(BirdType type) override {
        std::vector<GameServer::Common::Models::Costumes::BirdId> ids;
        // Any type other than Core reads the guest list, and each id is tagged with the type that
        // was asked for.
        for (const auto& id : type == BirdType::Core ? core : guest) ids.push_back({id, type});
        return ids;
    }
    std::vector<std::string> core, guest;
};

// The default core and guest birds, in the configured order.
inline std::shared_ptr<FakeBirdIds> DefaultBirdIds() {
    return std::make_shared<FakeBirdIds>(
        std::vector<std::string>{"DarEzid", "ZoruDevu", "VudariZizu", "DazizOvev", "PurpleBird", "RadirEvar",
                                 "BrumbleBird"},
        std::vector<std::string>{"PinkBird", "GreenBird", "OrangeBird", "SnortleyBird", "LyssaBird"});
}

inline std::shared_ptr<Cards::Card> MakeLevelledCard(const std::string& id, Kind kind, int32_t level) {
    auto card = std::make_shared<Cards::Card>(MakeTemplate(id, kind), 50, 0, &Configuration());
    // The level is set after construction because none of the constructor arguments carries it.
    card->ForceSetLevel(level);
    return card;
}

class FakePlayerCards final : public Cards::IPlayerCardRepository {
public:
    std::vector<std::shared_ptr<Cards::Card>> GetCoreBirdCards() override { return core; }
    std::vector<std::shared_ptr<Cards::Card>> GetGuestBirdCards() override { return guest; }
    std::vector<std::shared_ptr<Cards::Card>> GetSpellCards() override { return spells; }
    std::vector<std::shared_ptr<Cards::Card>> core, guest, spells;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

template <class T>
class FakeSection final : public Commons::Persistence::IPersistentDataProvider<T> {
public:
    // Although the method is const, the pointer gives write access to the held section. It is
    // non-null from the start, since the field begins with a default-constructed T, until a test
    // replaces it.
    std::shared_ptr<T> Value() const override { return value; }
    std::shared_ptr<T> value = std::make_shared<T>();
};

// Errors go to the engine log, where a test declares the ones it expects.
inline std::shared_ptr<Commons::Logging::IDebugLogger> TestLogger() {
    return std::make_shared<Commons::Logging::KXDebugLogger>();
}

class CountingSave final : public Player::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override { ++saves; }
    int saves = 0;
};

}  // namespace Brask::Tezra::Cardgame::Testing
