#pragma once
// The saved tower run: its file in the encrypted area, the checks that make a stored run
// resumable, and the tower's section of the player document that ties a run to the document.
//
// A run keeps one id from its first save until it is cleared. A stored run is resumable when the
// saved runs are switched on, it belongs to the session's player, it was saved less than the
// validity time ago and not in the future, it is the document's current run and it was not
// claimed. A file that fails these checks, or cannot be read at all, is deleted the first time a
// load meets it. The player document is stored locally after the first save of a run and after
// every clear, so a killed app still finds the document that names its run.
//
// Main thread only; the file is read and written inside the calls.

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/filesystem/IRepository.h"
#include "player/sections/tower_of_fortune/PersistentToFData.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "tower_of_fortune/glue/persistence/PersistenceMappers.h"
#include "tower_of_fortune/glue/persistence/PersistenceSaveState.h"
#include "tower_of_fortune/model/RezidEdUrereruGameState.h"

namespace Brask::Tezra::Player {
class IPlayerDataStorageController;
}

namespace Brask::Tezra::RezidEdUrereru::SaveState {

using Persistence::SaveState::PersistenceSaveState;
using TowerOfFortune::PersistentToFData;

class IRezidEdUrereruDataProvider {
public:
    virtual ~IRezidEdUrereruDataProvider() = default;
    // The tower's section of the player document held at the time of each Value().
    virtual std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentToFData>> Get() = 0;
};

class RezidEdUrereruDataProvider final : public IRezidEdUrereruDataProvider {
public:
    using Interfaces = std::tuple<IRezidEdUrereruDataProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Player::IPlayerDataProvider>>;

    explicit RezidEdUrereruDataProvider(std::shared_ptr<Player::IPlayerDataProvider> playerDataProvider);

    // A new provider over the player data provider on every call.
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentToFData>> Get() override;

private:
    std::shared_ptr<Player::IPlayerDataProvider> m_playerDataProvider;
};

class TofSaveStateValidityChecker {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Backend::Vantor::ISessionManager>, std::shared_ptr<Commons::ServerTime::IServerTime>,
                   std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<RezidEdUrereruConfiguration>>,
                   std::shared_ptr<IRezidEdUrereruDataProvider>>;

    TofSaveStateValidityChecker(
        std::shared_ptr<Backend::Vantor::ISessionManager> sessionManager,
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<RezidEdUrereruConfiguration>>
            tofConfiguration,
        std::shared_ptr<IRezidEdUrereruDataProvider> tofDataProvider);

    // The checks below in order; the first that fails makes the run invalid. None is invalid.
    bool IsValid(const std::optional<PersistenceSaveState>& saveState);

    // Saved runs are switched on.
    bool CheckKillSwitch();
    // The session's player, compared exactly.
    bool CheckPlayerId(const std::optional<std::string>& playerId);
    // Not later than now, and strictly less than the validity time ago.
    bool CheckSaveTime(Runtime::DateTime saveTime);
    bool CheckIfStateIdMatchesCurrentIdOnPlayerData(const Runtime::Guid& stateId);
    bool CheckIfStateIdWasConsumedOnPlayerData(const Runtime::Guid& stateId);

private:
    std::shared_ptr<PersistentToFData> TowerData();

    std::shared_ptr<Backend::Vantor::ISessionManager> m_sessionManager;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<IRezidEdUrereruDataProvider> m_tofDataProvider;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<RezidEdUrereruConfiguration>> m_tofConfiguration;
};

class TofSaveStateHandler {
public:
    static constexpr const char* SAVE_STATE_FILE_NAME = "TofSaveState";

    using Dependencies =
        std::tuple<std::shared_ptr<Backend::Vantor::ISessionManager>,
                   std::shared_ptr<::Brask::Frameworks::Persistence::IRepository<PersistenceSaveState>>,
                   std::shared_ptr<Persistence::SaveState::PersistenceSaveStateMapper>,
                   std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<TofSaveStateValidityChecker>,
                   std::shared_ptr<IRezidEdUrereruDataProvider>, std::shared_ptr<Player::IPlayerDataStorageController>>;

    // `playerDataStorage` stores the player document locally after the first save of a run and
    // after a clear.
    TofSaveStateHandler(
        std::shared_ptr<Backend::Vantor::ISessionManager> sessionManager,
        std::shared_ptr<::Brask::Frameworks::Persistence::IRepository<PersistenceSaveState>> jsonRepository,
        std::shared_ptr<Persistence::SaveState::PersistenceSaveStateMapper> saveStateMapper,
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
        std::shared_ptr<TofSaveStateValidityChecker> validityChecker,
        std::shared_ptr<IRezidEdUrereruDataProvider> tofDataProvider,
        std::shared_ptr<Player::IPlayerDataStorageController> playerDataStorage);

    // Saves the run under its id (a new one for the first save of a run), the session's player,
    // the two pig flags given and the server time now.
    void Save(const Persistence::SaveState::RezidEdUrereruGameState& state, bool pigHasBeenDrawnOnCurrentFloor,
              bool pigHasBeenSkippedOnCurrentFloor);
    // Writes the record over the file, caches it and makes it the document's current run.
    void Save(const PersistenceSaveState& saveState);
    // True, with the run, when the cached or stored run is valid; otherwise the empty record. An
    // invalid or unreadable file is deleted.
    bool TryLoad(PersistenceSaveState& saveState);
    bool HasValidSaveState();
    // Deletes the file, empties the cache and the document's current run.
    void Clear();
    // Records the cached run as claimed and clears; nothing without a cached run.
    void ConsumeSaveState();
    // "secure/TofSaveState".
    std::string GetSaveStateFilePath() const;

private:
    std::shared_ptr<PersistentToFData> TowerData();
    void SaveDocumentLocally();

    std::shared_ptr<Backend::Vantor::ISessionManager> m_sessionManager;
    std::shared_ptr<::Brask::Frameworks::Persistence::IRepository<PersistenceSaveState>> m_jsonRepository;
    std::shared_ptr<Persistence::SaveState::PersistenceSaveStateMapper> m_saveStateMapper;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<TofSaveStateValidityChecker> m_validityChecker;
    std::shared_ptr<IRezidEdUrereruDataProvider> m_tofDataProvider;
    std::shared_ptr<Player::IPlayerDataStorageController> m_playerDataStorage;
    std::optional<PersistenceSaveState> m_currentState;
};

}  // namespace Brask::Tezra::RezidEdUrereru::SaveState
