#pragma once
// The feats at run time: built from the feats configuration and the player's saved feat data, one
// game feat per feat reporting values, tiers advanced as targets are reached, the models of the
// feats screen and badge, claims marked in the saved data, changes announced on the event bus.
//
// Configurations need a distinct Id: a repeat fails construction (ArgumentException); one without
// an Id is left out with one error line. A feat id without a game feat in the table fails with
// NotImplementedException "X not implemented.". Saved data is changed in place; storing it is the
// player data's work. The proxy creates the real controller or the null twin at start-up and
// fails every call before that with "The Feats Controller has not initialized.".
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "player/sections/progression/PersistentFeatsData.h"
#include "player/sections/progression/config/FeatsConfiguration.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Feats {

struct GameFeatContext {
    std::string FeatId;
    std::string Parameter;
    int32_t Value = 0;
    int32_t TargetValue = 0;
};

// A feat's listener in the game: it reports values through UpdateFeat.
class IGameFeat {
public:
    virtual ~IGameFeat() = default;
    // Takes the context and resolves the feat with it (which may report a value).
    virtual void SetContext(GameFeatContext context) = 0;
    virtual void Resolve() = 0;
    virtual void Dispose() = 0;
};

// The game feat classes by feat id. Every id of the game is listed; an id without a creation
// function runs without a live game feat. A game feat reports to the controller it is made for.
class GameFeatFactory {
public:
    using Create = std::function<std::unique_ptr<IGameFeat>(IFeatsController&)>;

    // The ids of the game, none with a creation function yet.
    GameFeatFactory();
    // Lists `featId` with its creation function (replacing any).
    void Set(const std::string& featId, Create create);
    bool Knows(const std::string& featId) const { return m_table.count(featId) != 0; }
    // None for a listed id without a class; NotImplementedException "X not implemented." for an
    // id not listed.
    std::unique_ptr<IGameFeat> CreateFeat(const std::string& featId, IFeatsController& controller) const;

private:
    std::map<std::string, Create> m_table;
};

struct FeatsServices {
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Progression::PersistentFeatsData>> Data;
    std::shared_ptr<GameStates::IEventManager> EventManager;
    std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    std::shared_ptr<const GameFeatFactory> GameFeats;
    // The text of a localisation key; the key itself when none is given.
    std::function<std::string(const std::string&)> Localize;
};

class FeatsController final : public IFeatsController {
public:
    // ArgumentNullException without saved data, event manager or game feats.
    FeatsController(const Progression::FeatsConfiguration& config, FeatsServices services);
    ~FeatsController() override;

    void Shutdown() override;
    bool HasUnclaimedRewards() override;
    // False without saved data, for a tier index outside the saved tiers (a negative one
    // included), a claimed tier, or a value below the target.
    bool ClaimReward(const std::string& featId, int32_t tierIndex) override;
    // Claimable, then in progress (by share of the target, highest first, ties in configuration
    // order), then finished.
    std::vector<std::shared_ptr<FeatModel>> GetFeats() override;
    std::shared_ptr<FeatModel> GetFeat(const std::string& featId) override;
    // InvalidOperationException "Invalid tierIndex N" when the saved index is past the saved
    // tiers by more than one.
    void UpdateFeat(const std::string& featId, int32_t value) override;
    void RefreshFeats() override;

private:
    Progression::PersistentFeatData* SavedFeat(const std::string& featId) const;
    // None while the player's document is not loaded: the feats then have no saved data.
    Progression::PersistentFeatsData* Saved() const;
    void LimitTierIndex(const Progression::FeatConfiguration& config, Progression::PersistentFeatData& data);
    void CreateGameFeats();

    std::vector<Progression::FeatConfiguration> m_configs;
    std::map<std::string, size_t> m_configDictionary;
    FeatsServices m_services;
    std::map<std::string, std::unique_ptr<IGameFeat>> m_gameFeats;
};

class NullFeatsController final : public IFeatsController {
public:
    void Shutdown() override {}
    bool HasUnclaimedRewards() override { return false; }
    bool ClaimReward(const std::string&, int32_t) override { return false; }
    std::vector<std::shared_ptr<FeatModel>> GetFeats() override { return {}; }
    std::shared_ptr<FeatModel> GetFeat(const std::string&) override { return nullptr; }
    void UpdateFeat(const std::string&, int32_t) override {}
    void RefreshFeats() override {}
};

class FeatsControllerProxy final : public IFeatsController {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Progression::FeatsConfiguration>;

    // Builds the controller (the null twin when feats are off); with progress sent at start-up,
    // one FeatProgressEventArgs per feat of GetFeats in order.
    void Initialize(ConfigurationProvider& configuration, FeatsServices services);
    const std::shared_ptr<IFeatsController>& FeatsController() const { return m_controller; }

    void Shutdown() override { Controller().Shutdown(); }
    bool HasUnclaimedRewards() override { return Controller().HasUnclaimedRewards(); }
    bool ClaimReward(const std::string& featId, int32_t tierIndex) override {
        return Controller().ClaimReward(featId, tierIndex);
    }
    std::vector<std::shared_ptr<FeatModel>> GetFeats() override { return Controller().GetFeats(); }
    std::shared_ptr<FeatModel> GetFeat(const std::string& featId) override { return Controller().GetFeat(featId); }
    void UpdateFeat(const std::string& featId, int32_t value) override { Controller().UpdateFeat(featId, value); }
    void RefreshFeats() override { Controller().RefreshFeats(); }

private:
    IFeatsController& Controller() const;

    std::shared_ptr<IFeatsController> m_controller;
};

}  // namespace Brask::Tezra::Feats
