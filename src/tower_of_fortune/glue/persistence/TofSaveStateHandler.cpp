/*
 * Keeps a tower climb resumable by holding three things in step: the file, a cached copy and the
 * current run id in the player document. Saving maps the state, stamps it with id, player and
 * server time, then updates file, cache and document in that order. Loading tries the cached run
 * first and the file second, both through the same validity check. A claimed run leaves through
 * ConsumeSaveState, which leaves storing the document to the caller, while Clear stores it itself.
 */
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"

#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/Exception.h"
#include "runtime/File.h"

namespace Brask::Tezra::RezidEdUrereru::SaveState {

RezidEdUrereruDataProvider::RezidEdUrereruDataProvider(std::shared_ptr<Player::IPlayerDataProvider> playerDataProvider)
    : m_playerDataProvider(std::move(playerDataProvider)) {
    if (!m_playerDataProvider) throw Runtime::ArgumentNullException("playerDataProvider");
}

std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentToFData>> RezidEdUrereruDataProvider::Get() {
    return std::make_shared<Player::PersistentDataProviderUsingPlayerData<PersistentToFData>>(m_playerDataProvider);
}

TofSaveStateValidityChecker::TofSaveStateValidityChecker(
    std::shared_ptr<Backend::Vantor::ISessionManager> sessionManager,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<RezidEdUrereruConfiguration>> tofConfiguration,
    std::shared_ptr<IRezidEdUrereruDataProvider> tofDataProvider)
    : m_sessionManager(std::move(sessionManager)),
      m_serverTime(std::move(serverTime)),
      m_tofDataProvider(std::move(tofDataProvider)),
      m_tofConfiguration(std::move(tofConfiguration)) {
    // The members are tested because the parameters have already been moved from and are null
    // here.
    if (!m_sessionManager) throw Runtime::ArgumentNullException("sessionManager");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_tofConfiguration) throw Runtime::ArgumentNullException("tofConfiguration");
    if (!m_tofDataProvider) throw Runtime::ArgumentNullException("tofDataProvider");
}

bool TofSaveStateValidityChecker::IsValid(const std::optional<PersistenceSaveState>& saveState) {
    // The has_value test must come first: the later checks dereference the record, and && stops
    // before them when there is none.
    return saveState.has_value() && CheckKillSwitch() && CheckPlayerId(saveState->PlayerId) &&
           CheckSaveTime(saveState->SaveTime) && CheckIfStateIdMatchesCurrentIdOnPlayerData(saveState->Id) &&
           CheckIfStateIdWasConsumedOnPlayerData(saveState->Id);
}

bool TofSaveStateValidityChecker::CheckKillSwitch() { return m_tofConfiguration->GetConfiguration().UseSaveData; }

bool TofSaveStateValidityChecker::CheckPlayerId(const std::optional<std::string>& playerId) {
    return playerId.has_value() && *playerId == m_sessionManager->PlayerId();
}

bool TofSaveStateValidityChecker::CheckSaveTime(Runtime::DateTime saveTime) {
    const Runtime::DateTime now = m_serverTime->Now();
    // Without this test a time in the future would pass, since its negative age is below any
    // positive limit.
    if (saveTime > now) return false;
    const double validMinutes = m_tofConfiguration->GetConfiguration().SaveDataValidityTimeInMinutes;
    // With a limit of 60 minutes, a run saved 59.5 minutes ago passes and one saved exactly 60
    // minutes ago fails. A limit of 0 refuses every run.
    return (now - saveTime).TotalMinutes() < validMinutes;
}

bool TofSaveStateValidityChecker::CheckIfStateIdMatchesCurrentIdOnPlayerData(const Runtime::Guid& stateId) {
    auto data = TowerData();
    return data && stateId == data->CurrentSaveStateId;
}

// True when the run has not been claimed, so IsValid can join it with the other checks. Without a
// tower section it is false, which makes the run invalid.
bool TofSaveStateValidityChecker::CheckIfStateIdWasConsumedOnPlayerData(const Runtime::Guid& stateId) {
    auto data = TowerData();
    return data && stateId != data->LastSaveStateClaimedId;
}

// May return null; both id checks count that as a failed check, whereas the handler's own
// TowerData throws.
std::shared_ptr<PersistentToFData> TofSaveStateValidityChecker::TowerData() {
    return m_tofDataProvider->Get()->Value();
}

TofSaveStateHandler::TofSaveStateHandler(
    std::shared_ptr<Backend::Vantor::ISessionManager> sessionManager,
    std::shared_ptr<::Brask::Frameworks::Persistence::IRepository<PersistenceSaveState>> jsonRepository,
    std::shared_ptr<Persistence::SaveState::PersistenceSaveStateMapper> saveStateMapper,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<TofSaveStateValidityChecker> validityChecker,
    std::shared_ptr<IRezidEdUrereruDataProvider> tofDataProvider,
    std::shared_ptr<Player::IPlayerDataStorageController> playerDataStorage)
    : m_sessionManager(std::move(sessionManager)),
      m_jsonRepository(std::move(jsonRepository)),
      m_saveStateMapper(std::move(saveStateMapper)),
      m_serverTime(std::move(serverTime)),
      m_validityChecker(std::move(validityChecker)),
      m_tofDataProvider(std::move(tofDataProvider)),
      m_playerDataStorage(std::move(playerDataStorage)) {
    if (!m_sessionManager) throw Runtime::ArgumentNullException("sessionManager");
    if (!m_jsonRepository) throw Runtime::ArgumentNullException("jsonRepository");
    if (!m_saveStateMapper) throw Runtime::ArgumentNullException("saveStateMapper");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_validityChecker) throw Runtime::ArgumentNullException("validityChecker");
    if (!m_tofDataProvider) throw Runtime::ArgumentNullException("tofDataProvider");
    if (!m_playerDataStorage) throw Runtime::ArgumentNullException("playerDataStorage");
}

void TofSaveStateHandler::Save(const Persistence::SaveState::RezidEdUrereruGameState& state,
                               bool pigHasBeenDrawnOnCurrentFloor, bool pigHasBeenSkippedOnCurrentFloor) {
    // The cached run lends its id without a validity check, so later saves continue the same run.
    // After Clear or ConsumeSaveState the cache is empty and the next save starts a new id.
    const Runtime::Guid runId = m_currentState ? m_currentState->Id : Runtime::Guid::NewGuid();
    PersistenceSaveState record = m_saveStateMapper->Map(state);
    record.Id = runId;
    record.PlayerId = m_sessionManager->PlayerId();
    record.PigHasBeenDrawnOnCurrentFloor = pigHasBeenDrawnOnCurrentFloor;
    record.PigHasBeenSkippedOnCurrentFloor = pigHasBeenSkippedOnCurrentFloor;
    // Each save restarts the validity time: with a 60 minute limit, a run saved at 10:00 and again
    // at 10:40 stays within it until just before 11:40.
    record.SaveTime = m_serverTime->Now();
    Save(record);
}

void TofSaveStateHandler::Save(const PersistenceSaveState& saveState) {
    m_jsonRepository->Set(GetSaveStateFilePath(), saveState);
    m_currentState = saveState;
    auto data = TowerData();
    // Compared before the assignment below, which would make the two ids equal. If the document
    // holds A, saving run B gives true, and the next save of B gives false.
    const bool newRun = data->CurrentSaveStateId != saveState.Id;
    data->CurrentSaveStateId = saveState.Id;
    // The document names a new run: store it now, or a kill before the next document save would
    // leave a file that no longer matches and lose the run.
    if (newRun) SaveDocumentLocally();
}

bool TofSaveStateHandler::TryLoad(PersistenceSaveState& saveState) {
    // A cached run is checked again on each load, because it can expire or stop matching the
    // document while in memory. If it fails, the file gets its turn.
    if (m_currentState && HasValidSaveState()) {
        saveState = *m_currentState;
        return true;
    }
    PersistenceSaveState stored;
    bool found = false;
    try {
        found = m_jsonRepository->TryGet(GetSaveStateFilePath(), stored);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(
            std::string("[TofSaveStateHandler] The saved tower run cannot be read and is removed: ") + error.what());
        Clear();
        saveState = PersistenceSaveState{};
        return false;
    }
    if (found) {
        // Cached before the check because HasValidSaveState judges only the cached run; Clear
        // empties it again on failure.
        m_currentState = stored;
        if (HasValidSaveState()) {
            saveState = *m_currentState;
            return true;
        }
        Clear();
    }
    saveState = PersistenceSaveState{};
    return false;
}

bool TofSaveStateHandler::HasValidSaveState() { return m_validityChecker->IsValid(m_currentState); }

// Works without a file or cached run too. The last claimed id is kept, so a claimed run stays
// refused.
void TofSaveStateHandler::Clear() {
    if (m_jsonRepository->Exists(GetSaveStateFilePath())) m_jsonRepository->Delete(GetSaveStateFilePath());
    m_currentState.reset();
    TowerData()->CurrentSaveStateId = Runtime::Guid::Empty();
    SaveDocumentLocally();
}

void TofSaveStateHandler::ConsumeSaveState() {
    if (!m_currentState) return;
    // Comes before the deletion: TowerData throws when the section is missing, and the file and
    // cache are then still intact. The id must also be read before the cache is reset.
    TowerData()->LastSaveStateClaimedId = m_currentState->Id;
    // The document is stored by the caller once the loot is granted: stored before, a kill in
    // between would lose both the run and its loot.
    if (m_jsonRepository->Exists(GetSaveStateFilePath())) m_jsonRepository->Delete(GetSaveStateFilePath());
    m_currentState.reset();
    TowerData()->CurrentSaveStateId = Runtime::Guid::Empty();
}

std::string TofSaveStateHandler::GetSaveStateFilePath() const {
    return Runtime::File::Combine("secure", SAVE_STATE_FILE_NAME);
}

std::shared_ptr<PersistentToFData> TofSaveStateHandler::TowerData() {
    auto data = m_tofDataProvider->Get()->Value();
    // Callers dereference the result directly, so a missing section ends in an exception instead
    // of a null access.
    if (!data) throw Runtime::InvalidOperationException("The player document has no tower section.");
    return data;
}

void TofSaveStateHandler::SaveDocumentLocally() { m_playerDataStorage->SaveToLocalStorage(); }

}  // namespace Brask::Tezra::RezidEdUrereru::SaveState
