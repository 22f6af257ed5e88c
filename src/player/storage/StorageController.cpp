/*
 * Saves the player document to the device or the cloud, loads it back, and settles conflicts
 * between the two copies. A save stamps the metadata, turns the document into one combined text
 * and hands it to a store; a load parses that text into sections, patches the result, and sends
 * unreadable input through one common error path. Cloud pushes repeat on a conflict, reloading and
 * merging in between, and end with a device save. The metadata hash works as a switch: zero forces
 * the next device write. Once a load is aborted, m_cloudPushesRefused keeps later pushes from
 * starting.
 */
#include "player/storage/StorageController.h"

#include <random>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/document/ObjectConvert.h"
#include "player/document/PlayerDataPatcher.h"
#include "player/storage/StorageNeighbours.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Player::Storage {

namespace {

// The whole document is one value under CombinedKey, so loading, saving and keeping a value aside
// must use this same key. PublicKey is only written here, by SavePublicPlayerData.
const std::string CombinedKey(PlayerData::PRIVATE_DATA_KEY);
const std::string PublicKey(PlayerData::PUBLIC_DATA_KEY);

// The generator is seeded once, on the first call, and then shared by later calls; it has no lock,
// which fits use from one thread.
int32_t NewSecret() {
    // Uniform over [-2147483648, 2147483647).
    static std::mt19937 random{std::random_device{}()};
    // The distribution includes both of its bounds, so the upper one is lowered by one to leave
    // INT32_MAX out. The draw is made in 64 bits and always fits the cast below.
    std::uniform_int_distribution<int64_t> draw(INT32_MIN, static_cast<int64_t>(INT32_MAX) - 1);
    return static_cast<int32_t>(draw(random));
}

// The digest of the section texts of a combined text: everything before the
// metadata entry, which the document always writes last. Inside the section
// texts every quote is escaped, so the last unescaped key is the metadata's.
Runtime::Crypto::Sha256Digest DigestOfSections(const std::string& combined) {
    // The leading comma means the metadata entry is only found behind at least one other section.
    static const std::string marker = ",\"" + PlayerData::GetKeyForProperty("Metadata") + "\":";
    const size_t end = combined.rfind(marker);
    // Metadata is left out because a save changes its secret, sequence number and date even when
    // no progress changed; with it included, two saves would hardly ever compare equal. Without
    // the marker the whole text is hashed.
    return Runtime::Crypto::Sha256(
        std::string_view(combined).substr(0, end == std::string::npos ? combined.size() : end));
}

// Throws on text that cannot be parsed, so callers run it inside a try block. The ordered tree
// keeps the entries in the order of the text.
nlohmann::ordered_json StorageControllerParseTree(std::string_view text) {
    return Runtime::Json::Deserialize<Runtime::Json::JsonValue>(text).Get();
}

// Makes a document from the configuration alone. createdAfterLoadingError tells a new player's
// document from one that stands in for a copy that could not be read.
PlayerDataPtr NewDocument(const PlayerDataConfigurationPtr& config, bool createdAfterLoadingError) {
    return std::make_shared<PlayerData>(config, false, createdAfterLoadingError);
}

std::string NewGuidText() { return Runtime::Guid::NewGuid().ToString("D"); }

}  // namespace

// --- Error handler.

StorageControllerErrorHandler::StorageControllerErrorHandler(
    std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger, std::shared_ptr<IStoragePopups> popups,
    std::shared_ptr<StorageConfigurationProvider> configurationDataProvider,
    std::shared_ptr<ICustomerIdSource> customerId)
    : m_debugLogger(std::move(debugLogger)),
      m_uiCore(std::move(popups)),
      m_configurationDataProvider(std::move(configurationDataProvider)),
      m_customerId(std::move(customerId)) {}

// Only logs; whether loading goes on is decided by ShouldBlockLoadingUponError. Without a logger
// it does nothing.
void StorageControllerErrorHandler::HandleLoadProgressException(const std::exception_ptr& exception, bool isCloudData) {
    if (!m_debugLogger) return;
    std::string message = Runtime::MessageOf(exception);
    std::string trace;
    try {
        // Rethrowing is the way to get at the type behind an exception_ptr. Only a
        // Runtime::Exception brings a stack trace; for anything else the trace stays empty and the
        // message is still logged.
        std::rethrow_exception(exception);
    } catch (const Runtime::Exception& error) {
        trace = error.StackTrace();
    } catch (...) {
    }
    m_debugLogger->LogError(std::string("Exception while loading ") + (isCloudData ? "cloud" : "local") +
                            " CombinedPlayerData. Message: " + message + ". Stacktrace: " + trace + ".");
}

// Without a provider the defaults of StorageConfiguration apply: an unreadable cloud copy blocks
// loading, an unreadable device copy does not.
bool StorageControllerErrorHandler::ShouldBlockLoadingUponError(bool isCloudData) {
    const Configuration::StorageConfiguration config = m_configurationDataProvider
                                                           ? m_configurationDataProvider->GetConfiguration()
                                                           : Configuration::StorageConfiguration{};
    return isCloudData ? config.ShowBlockingPopupUponCloudProgressLoadError
                       : config.ShowBlockingPopupUponLocalProgressLoadError;
}

// The result is true for retry and false for abort. Without popups it is false at once, so
// WaitForTheBlockedLoad takes the abort path instead of waiting for an answer that cannot come.
Runtime::Task<bool> StorageControllerErrorHandler::ShowErrorPopup(bool isCloudData) {
    if (!m_uiCore) return Runtime::FromResult(false);
    const std::string customerId = m_customerId ? m_customerId->CustomerId() : std::string();
    std::string body = std::string("Your ") + (isCloudData ? "cloud" : "saved") +
                       " progress could not be loaded. Please contact Player Support. \n\n" + customerId;
    return m_uiCore->ShowRetryAbortAsync("Error", std::move(body));
}

// --- Document id.

std::string MetadataIdInitializer::GetMetadataId(PlayerData& data) {
    // With ten or more tournament entries the id is computed from the first ten, so the same
    // entries give the same id again. With fewer, the id is random.
    const auto& stars = data.ArenaPlayerState->StarsEarnedInTournament;
    if (stars.size() < 10) return NewGuidText();
    int64_t sum = 0;
    int64_t dates = 0;
    int64_t i = 0;
    for (const auto& entry : stars) {
        if (i == 10) break;
        const Runtime::DateTime date = Runtime::DateTime::Parse(entry.first);
        // Ten entries of 3 stars give 30 plus 1000 * (0 + 1 + ... + 9) = 45000, together 45030.
        sum += static_cast<int64_t>(entry.second) + 1000 * i;
        // Year and day of year share one number: 1 February 2021 gives 32 + 2021000 = 2021032, and
        // as the third entry (i = 2) it adds 22021032.
        dates += static_cast<int64_t>(date.DayOfYear()) + 1000 * static_cast<int64_t>(date.Year()) + 10000000 * i;
        ++i;
    }
    // The sum fills bytes 0 to 7 and the dates bytes 8 to 15, lowest byte first: 45030 is 0xAFE6,
    // so byte 0 is 0xE6 and byte 1 is 0xAF. The shift is done on unsigned values so that it also
    // holds for a negative sum.
    std::array<uint8_t, 16> bytes{};
    for (int b = 0; b < 8; ++b) {
        bytes[b] = static_cast<uint8_t>(static_cast<uint64_t>(sum) >> (8 * b));
        bytes[8 + b] = static_cast<uint8_t>(static_cast<uint64_t>(dates) >> (8 * b));
    }
    return Runtime::Guid(bytes).ToString("D");
}

// An id that is already set is never replaced. An entry key that does not parse as a date makes
// GetMetadataId throw, and the document then gets a random id rather than failing the save.
void MetadataIdInitializer::TryInitializeMetadataId(PlayerData& data) {
    if (!data.Metadata->Id.empty()) return;
    try {
        data.Metadata->Id = GetMetadataId(data);
    } catch (const std::exception&) {
        data.Metadata->Id = NewGuidText();
    }
}

// --- The controller.

StorageController::StorageController(std::shared_ptr<StorageProvider> localStorage,
                                     std::shared_ptr<StorageProvider> cloudStorage,
                                     std::shared_ptr<IVersionInformation> versionInformation,
                                     std::shared_ptr<IPlayerDataPatchSources> gameDataProvider,
                                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                     std::shared_ptr<IStorageControllerErrorHandler> errorHandler,
                                     std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                                     std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_localStorage(std::move(localStorage)),
      m_cloudStorage(std::move(cloudStorage)),
      m_versionInformation(std::move(versionInformation)),
      m_gameDataProvider(std::move(gameDataProvider)),
      m_serverTime(std::move(serverTime)),
      m_errorHandler(std::move(errorHandler)),
      m_logger(std::move(logger)),
      m_eventManager(std::move(eventManager)) {
    // Only the two stores are required. The other collaborators may be null and are checked where
    // they are used.
    if (!m_localStorage) throw Runtime::ArgumentException("Local storage must be set but isn't");
    if (!m_cloudStorage) throw Runtime::ArgumentException("Cloud storage must be set but isn't");
}

void StorageController::LogError(const std::string& message) const {
    if (m_logger) m_logger->LogError("[StorageController] " + message);
}

// Stamps the metadata, serialises, skips the write if the device already holds the same sections,
// and otherwise reports through onDone when the store answers. A metadata hash of zero on entry
// marks a forced save: it is not counted and never skipped. The data pointer must not be null,
// while onDone may be.
void StorageController::Save(PlayerDataPtr data, std::shared_ptr<StorageProvider> to, bool isSavingToCloudStorage,
                             std::function<void(SaveResult)> onDone) {
    PlayerData& document = *data;
    auto& metadata = *document.Metadata;
    document.PlayerProgress->OnPreSerialization();
    // The hash and secret are read before anything below changes the metadata; the secret is
    // needed to undo a counted save.
    const int64_t oldHash = metadata.PlayerDataHash();
    const int32_t oldSecret = metadata.Local().Secret;
    MetadataIdInitializer::TryInitializeMetadataId(document);
    // Only a device save with a non-zero hash counts as a new local state. A cloud push sends the
    // present state, so it keeps the secret and sequence number.
    const bool counted = oldHash != 0 && !isSavingToCloudStorage;
    // Must come before serialising, because the secret and sequence number are part of the written
    // text.
    if (counted) {
        metadata.SetNewLocalSecret(NewSecret());
        metadata.IncrementLocalSequenceNumber();
    }
    // Server time is preferred; without that service the device's UTC clock is used. Handlers and
    // metadata get the same instant.
    const Runtime::DateTime now = m_serverTime ? m_serverTime->Now() : Runtime::DateTime::UtcNow();
    document.InvokePreSaveHandlers(now);
    metadata.SetLastSaveDate(now);

    std::string json = document.GetCombinedPlayerDataJson();
    const Runtime::Crypto::Sha256Digest sections = DigestOfSections(json);
    const bool toDevice = to == m_localStorage;
    // The sections equal those last written to the device, so the count is taken back and the
    // store is not touched: a sequence number of 7 went to 8 above and returns to 7. The
    // conditions imply that the save was counted, so the decrement always has its increment. The
    // caller still gets Success.
    if (!isSavingToCloudStorage && oldHash != 0 && toDevice && m_lastWrittenSections == sections) {
        metadata.DecrementLocalSequenceNumber();
        metadata.SetNewLocalSecret(oldSecret);
        if (onDone) onDone(SaveResult::Success);
        return;
    }

    // The entry written into this text: what the cloud holds once it succeeds.
    const PlayerDataMetadata::PlayerDataEntry written = metadata.Local();
    // The cloud store answers later: the callbacks hold what they use.
    auto onSuccess = [this, onDone, data, written, isSavingToCloudStorage, toDevice, sections](const std::string&) {
        // Uses the entry copied before the push, not the document's present one: a device save
        // made while the cloud was answering may already have moved the local entry on.
        if (isSavingToCloudStorage) data->Metadata->SetLastSeenRemote(written);
        // Remembered only after the device store has confirmed the write, as the skip above relies
        // on this text really being stored.
        if (toDevice && !isSavingToCloudStorage) m_lastWrittenSections = sections;
        if (onDone) onDone(SaveResult::Success);
    };
    auto onError = [this, onDone, data, counted, oldSecret, isSavingToCloudStorage](
                       const std::string&, StorageErrorCode code, const std::string&, const std::string&) {
        // A conflict is passed on without logging, as the callers handle it: the cloud loops
        // reload and push again, SaveToLocalStorage throws.
        if (code == StorageErrorCode::ConflictError) {
            if (onDone) onDone(SaveResult::Conflict);
            return;
        }
        if (isSavingToCloudStorage) {
            // The push goes on with the local save. The offline mode answers every cloud save with
            // ServiceNotAvailableError by design: nothing failed then, so nothing is logged.
            if (code != StorageErrorCode::ServiceNotAvailableError) {
                LogError("Saving to the cloud failed with " + ToString(code) + ".");
            }
            // Success tells the caller that there is no conflict to resolve. LastSeenRemote is
            // left as it was, since the cloud did not confirm this entry.
            if (onDone) onDone(SaveResult::Success);
            return;
        }
        auto& meta = *data->Metadata;
        // The numbers raised for this save were never stored, so they are taken back.
        if (counted) {
            meta.DecrementLocalSequenceNumber();
            meta.SetNewLocalSecret(oldSecret);
        }
        // The zero hash and the cleared digest each keep the next device save from being skipped
        // as unchanged.
        meta.SetPlayerDataHash(0);
        m_lastWrittenSections.reset();
        LogError("Saving the player document to the device failed with " + ToString(code) + ".");
        if (onDone) onDone(SaveResult::Failed);
    };
    to->Save(CombinedKey, json, onSuccess, onError, true);
}

// The device store is not expected to report a conflict, so one is raised as an exception instead
// of being given to onDone. onDone may be null; a failed write is then only logged.
void StorageController::SaveToLocalStorage(PlayerDataPtr playerData, std::function<void(SaveResult)> onDone) {
    Save(std::move(playerData), m_localStorage, false, [onDone = std::move(onDone)](SaveResult result) {
        if (result == SaveResult::Conflict) {
            throw Runtime::InvalidOperationException("Unhandled failure when saving to local storage");
        }
        if (onDone) onDone(result);
    });
}

// Writes the text under the key as given, without touching any document's metadata or the digest
// used to skip unchanged saves. It is therefore not meant for CombinedKey.
void StorageController::SaveToLocalStorage(const std::string& key, const std::string& data,
                                           StorageProvider::SaveSuccessDelegate onSuccess,
                                           StorageProvider::SaveErrorDelegate onError) {
    m_localStorage->Save(key, data, std::move(onSuccess), std::move(onError), true);
}

void StorageController::ReadFromLocalStorage(const std::string& key, StorageProvider::LoadSuccessDelegate onSuccess,
                                             StorageProvider::LoadErrorDelegate onError) {
    m_localStorage->Load(key, std::move(onSuccess), std::move(onError), true);
}

// Turns section texts into typed sections. A section that cannot be read is left out and its key
// added to failedKeys, if given, so one bad section does not cost the others.
std::map<std::string, std::shared_ptr<Commons::Persistence::ConflictHandlingData>>
StorageController::ToConflictHandlingData(
    const std::vector<std::pair<std::string, PlayerData::SectionType>>& keysAndTypes,
    const Runtime::OrderedDictionary<std::string, std::string>& keysAndData, std::vector<std::string>* failedKeys) {
    std::map<std::string, std::shared_ptr<Commons::Persistence::ConflictHandlingData>> sections;
    auto convert = [&](const std::string& key, const PlayerData::SectionType& type,
                       const std::string& text) -> std::shared_ptr<Commons::Persistence::ConflictHandlingData> {
        try {
            return type.Read(StorageControllerParseTree(text));
        } catch (const std::exception&) {
            if (failedKeys) failedKeys->push_back(key);
            return nullptr;
        }
    };
    for (const auto& [key, type] : keysAndTypes) {
        auto found = keysAndData.find(key);
        if (found != keysAndData.end()) {
            // An empty text counts as absent, not as a failure: no section is made and no key is
            // reported.
            if (found->second.empty()) continue;
            if (auto section = convert(key, type, found->second)) sections.emplace(key, std::move(section));
            continue;
        }
        // The search below is only for a wallet key that is missing altogether. A wallet stored
        // under its own key but empty or unreadable has already been dealt with above.
        if (key.find("PD_Wallet") == std::string::npos) continue;
        // No wallet under its own key: the richest of the wallets stored under similar keys.
        auto best = std::make_shared<Wallet>();
        for (const auto& [storedKey, text] : keysAndData) {
            if (storedKey.find("PD_Wallet") == std::string::npos || text.empty()) continue;
            auto wallet = std::dynamic_pointer_cast<Wallet>(convert(storedKey, type, text));
            // Strictly greater, so the first of equals wins: stored wallets of 50, 120 and 120
            // gems give the first 120, if a default wallet holds fewer. When none beats the
            // default, the default wallet itself becomes the section.
            if (wallet && wallet->Gems > best->Gems) best = wallet;
        }
        sections.emplace(key, best);
    }
    return sections;
}

// Runs once on each document built from stored sections, before the caller sees it. Without a
// version source the app version is an empty text, and without patch sources the located ones are
// used. The callback announces a patch as an event, if there is an event manager.
void StorageController::CheckVersionAndPatchDataIfNeeded(PlayerData& data) {
    const std::string app = m_versionInformation ? m_versionInformation->AppVersion() : std::string();
    auto sources = m_gameDataProvider ? m_gameDataProvider : MakeLocatedPatchSources();
    PlayerDataPatcher::PatchFreshlyReadDocument(data, app, sources->LevelResources(), sources->CardProvider(),
                                                sources->CostumePatcher(),
                                                [this](const std::string& from, const std::string& to) {
                                                    if (m_eventManager)
                                                        m_eventManager->Send(PlayerDataPatchedEventArgs{from, to});
                                                });
}

// Every path ends in onDone with a document, or in the blocking popup, which calls it later. Any
// load error from the cloud, and any but Unknown from the device, is answered with a new document.
void StorageController::LoadData(std::shared_ptr<StorageProvider> from, PlayerDataConfigurationPtr configIfNoData,
                                 bool isCloudData, std::function<void(PlayerDataPtr)> onDone) {
    const bool fromDevice = from == m_localStorage;
    from->Load(
        CombinedKey,
        [this, from, configIfNoData, isCloudData, onDone](const std::string&, const std::string& text) {
            AnswerLoadedText(text, from, configIfNoData, isCloudData, onDone);
        },
        [this, from, configIfNoData, isCloudData, onDone, fromDevice](const std::string&, StorageErrorCode code) {
            // The device store answers Unknown for a value that is there but
            // cannot be read: that is a loading error, not a new player.
            if (fromDevice && code == StorageErrorCode::Unknown) {
                HandleUnreadable(
                    std::make_exception_ptr(Runtime::IOException("The stored player document cannot be read.")), from,
                    configIfNoData, isCloudData, onDone);
                return;
            }
            onDone(NewDocument(configIfNoData, false));
        },
        true);
}

// Parses the combined text, builds the document and patches it. Whatever throws on the way,
// patching included, ends in HandleUnreadable, so onDone never sees a half-built document.
void StorageController::AnswerLoadedText(const std::string& text, std::shared_ptr<StorageProvider> from,
                                         PlayerDataConfigurationPtr configIfNoData, bool isCloudData,
                                         std::function<void(PlayerDataPtr)> onDone) {
    PlayerDataPtr document;
    try {
        // The device never stores an empty document: an empty one is an emptied file (and copy).
        if (text.empty() && from == m_localStorage && !isCloudData) {
            throw Runtime::IOException("The stored player document is empty.");
        }
        const nlohmann::ordered_json parsed = StorageControllerParseTree(text);
        // A JSON null means that no document is stored. It gives a new one without the error
        // handler or popup, but from the cloud it also sets the flag that stops
        // SavePublicPlayerData.
        if (parsed.is_null()) {
            if (isCloudData) m_failedToParsePlayerDataFromCloud = true;
            document = NewDocument(configIfNoData, false);
        } else {
            if (!parsed.is_object()) {
                throw Runtime::FormatException("The player document is not a JSON object of section texts.");
            }
            Runtime::OrderedDictionary<std::string, std::string> texts;
            std::vector<std::string> failedKeys;
            for (auto it = parsed.begin(); it != parsed.end(); ++it) {
                // Each section is a JSON text held inside a JSON string, to be parsed a second
                // time. A null entry is ignored like a missing one; a number, array or object is
                // reported as a failed section.
                if (it.value().is_string()) {
                    texts.insert({it.key(), it.value().get<std::string>()});
                } else if (!it.value().is_null()) {
                    failedKeys.push_back(it.key());
                }
            }
            auto sections = ToConflictHandlingData(PlayerData::GetAllKeys(), texts, &failedKeys);
            // A document with no metadata entry passes this check. One whose metadata text is
            // empty or unreadable does not: the key is among the texts but yielded no section.
            if (sections.find(PlayerData::GetKeyForProperty("Metadata")) == sections.end() &&
                texts.contains(PlayerData::GetKeyForProperty("Metadata"))) {
                // Without its metadata a document cannot be told apart from a new one.
                throw Runtime::FormatException("The player document's metadata cannot be read.");
            }
            for (const auto& key : failedKeys) {
                LogError("The section " + key + " of the " + (isCloudData ? "cloud" : "device") +
                         " player document cannot be read; it keeps its default.");
            }
            // Done before the caller gets the document, because its next save under the same key
            // would write the default sections over the unreadable text.
            if (!failedKeys.empty()) from->KeepStoredValueAside(CombinedKey);
            document = std::make_shared<PlayerData>(sections, isCloudData);
            CheckVersionAndPatchDataIfNeeded(*document);
        }
    } catch (...) {
        HandleUnreadable(std::current_exception(), from, configIfNoData, isCloudData, onDone);
        return;
    }
    // The caller's continuation runs outside the handling above.
    onDone(document);
}

// The common end for an unreadable copy: log it, set the cloud flag, have the stored value kept
// aside, then either wait for the popup or go on with a new document marked as created after a
// loading error. Keeping aside comes before both, since either may lead to a save over the old
// text.
void StorageController::HandleUnreadable(std::exception_ptr error, std::shared_ptr<StorageProvider> from,
                                         PlayerDataConfigurationPtr configIfNoData, bool isCloudData,
                                         std::function<void(PlayerDataPtr)> onDone) {
    if (m_errorHandler) m_errorHandler->HandleLoadProgressException(error, isCloudData);
    if (isCloudData) m_failedToParsePlayerDataFromCloud = true;
    from->KeepStoredValueAside(CombinedKey);
    if (m_errorHandler && m_errorHandler->ShouldBlockLoadingUponError(isCloudData)) {
        WaitForTheBlockedLoad(from, configIfNoData, isCloudData, std::move(onDone));
        return;
    }
    onDone(std::make_shared<PlayerData>(configIfNoData, false, true));
}

// A coroutine that outlives its caller, hence the parameters by value. Its task is not awaited by
// HandleUnreadable; the result goes out through onDone alone. It needs an error handler, which the
// caller has checked.
Runtime::Task<void> StorageController::WaitForTheBlockedLoad(std::shared_ptr<StorageProvider> from,
                                                             PlayerDataConfigurationPtr configIfNoData,
                                                             bool isCloudData,
                                                             std::function<void(PlayerDataPtr)> onDone) {
    Runtime::Task<bool> popup = m_errorHandler->ShowErrorPopup(isCloudData);
    const bool retry = co_await popup;
    if (retry) {
        // Starts the whole load again. If the copy is still unreadable, this can lead to another
        // popup.
        LoadData(from, configIfNoData, isCloudData, onDone);
        co_return;
    }
    // Abort: go on without the stored copy, and never let this run's
    // document replace the one in the cloud.
    m_cloudPushesRefused = true;
    LogError("Loading was aborted; the cloud copy will not be replaced during this run.");
    onDone(isCloudData ? NewDocument(configIfNoData, false)
                       : std::make_shared<PlayerData>(configIfNoData, false, true));
}

// Wraps the callback form in a task. The lambda holds its own copy of the completion source, which
// shares its state with the one here, so the task still completes after this function has
// returned.
Runtime::Task<PlayerDataPtr> StorageController::LoadDataAsync(std::shared_ptr<StorageProvider> from,
                                                              PlayerDataConfigurationPtr configIfNoData,
                                                              bool isCloudData) {
    Runtime::TaskCompletionSource<PlayerDataPtr> source;
    LoadData(std::move(from), std::move(configIfNoData), isCloudData,
             [source](PlayerDataPtr document) mutable { source.TrySetResult(std::move(document)); });
    return source.Task();
}

Runtime::Task<PlayerDataPtr> StorageController::LoadLocalDataFromDiskAsync(PlayerDataConfigurationPtr configIfNoData) {
    return LoadDataAsync(m_localStorage, std::move(configIfNoData), false);
}

Runtime::Task<SaveResult> StorageController::SaveAsync(PlayerDataPtr data, std::shared_ptr<StorageProvider> to,
                                                       bool isCloud) {
    Runtime::TaskCompletionSource<SaveResult> source;
    Save(std::move(data), std::move(to), isCloud, [source](SaveResult result) mutable { source.TrySetResult(result); });
    return source.Task();
}

namespace {
// Resolves with an empty context: no player ids, networks unknown and no account merge flags. The
// task stays open while the resolver waits for an answer, for example from the popup.
Runtime::Task<PlayerDataMergeOutcome> ResolveAsync(std::shared_ptr<IPlayerDataMergeResolver> resolver,
                                                   PlayerDataPtr local, PlayerDataPtr remote) {
    Runtime::TaskCompletionSource<PlayerDataMergeOutcome> source;
    resolver->Resolve(
        std::move(local), std::move(remote),
        [source](PlayerDataMergeOutcome outcome) mutable { source.TrySetResult(std::move(outcome)); },
        PlayerDataMergeContext{});
    return source.Task();
}

// The chosen document as the caller continues with it.
void AdjustSelected(PlayerDataMergeOutcome& outcome) {
    auto& selected = outcome.SelectedPlayerData;
    if (!selected) return;
    // A chosen document that was never counted starts at 1 instead of 0.
    if (selected->Metadata->Local().SequenceNumber == 0) selected->Metadata->IncrementLocalSequenceNumber();
    // Compared by pointer: only the cloud copy itself is marked as seen. A merged document is a
    // new object and is not.
    if (selected == outcome.RemotePlayerData) selected->Metadata->SetThisAsLastSeenRemote();
}
}  // namespace

// Pushes the document, merging on conflict, then saves the outcome on the device. Callers must
// continue with the returned document, since a merge may have replaced the one passed in. When
// pushes are refused only the device save is done.
Runtime::Task<PlayerDataPtr> StorageController::SynchronizeWithCloudAsync(PlayerDataPtr localPlayerData) {
    PlayerDataPtr document = std::move(localPlayerData);
    if (m_cloudPushesRefused) {
        LogError("The cloud push is refused for this run; the document is saved on the device only.");
    } else {
        for (int32_t attempt = 0;; ++attempt) {
            Runtime::Task<SaveResult> save = SaveAsync(document, m_cloudStorage, true);
            const SaveResult result = co_await save;
            if (result != SaveResult::Conflict) break;
            // Attempt 0 is the first push, so there are at most MaxConflictRetries + 1 pushes
            // before this throws.
            if (attempt == MaxConflictRetries) {
                throw Runtime::InvalidOperationException(
                    "[StorageController] The cloud kept reporting conflicts; gave up after " +
                    std::to_string(MaxConflictRetries) + " retries.");
            }
            auto emptyConfiguration = std::make_shared<const Player::PlayerDataConfiguration>();
            Runtime::Task<PlayerDataPtr> load = LoadDataAsync(m_cloudStorage, emptyConfiguration, true);
            PlayerDataPtr cloud = co_await load;
            if (m_cloudPushesRefused) {
                LogError("The cloud copy could not be read and loading was aborted; the push stops.");
                break;
            }
            // Without a resolver the same document is pushed again after the reload. An undecided
            // outcome likewise keeps the present document.
            if (m_conflictResolver) {
                Runtime::Task<PlayerDataMergeOutcome> resolve = ResolveAsync(m_conflictResolver, document, cloud);
                PlayerDataMergeOutcome outcome = co_await resolve;
                AdjustSelected(outcome);
                if (outcome.SelectedPlayerData) document = outcome.SelectedPlayerData;
            }
            // The wait doubles with each conflict: attempt 0 waits FirstRetryDelayMilliseconds,
            // attempt 1 twice that, attempt 2 four times.
            Runtime::Task<> wait = Runtime::Delay(FirstRetryDelayMilliseconds << attempt);
            co_await wait;
        }
    }
    // The zero hash makes the device save below a forced one: it is written even if the sections
    // are unchanged, and it does not raise the sequence number that the cloud was just given.
    document->Metadata->SetPlayerDataHash(0);
    SaveToLocalStorage(document, nullptr);
    co_return document;
}

// onDone is called only when the push completes; an exception, such as too many conflicts, goes to
// the log instead.
void StorageController::SynchronizeWithCloud(PlayerDataPtr localPlayerData, std::function<void(PlayerDataPtr)> onDone) {
    Runtime::Task<PlayerDataPtr> push = SynchronizeWithCloudAsync(std::move(localPlayerData));
    push.ContinueWith([this, onDone](Runtime::Task<PlayerDataPtr> done) {
        if (done.IsCompletedSuccessfully()) {
            if (onDone) onDone(done.Result());
        } else if (m_logger) {
            m_logger->LogException(done.Exception());
        }
    });
}

// Pushes the given document until there is no conflict, without merging. The result is false when
// pushes are refused or the retries run out. Save reports other cloud errors as Success, so true
// means that no conflict was left. Nothing is saved on the device here.
Runtime::Task<bool> StorageController::ForceUploadAsync(PlayerDataPtr playerDataToBeForceSaved) {
    if (m_cloudPushesRefused) {
        LogError("The forced upload is refused for this run.");
        co_return false;
    }
    for (int32_t attempt = 0;; ++attempt) {
        Runtime::Task<SaveResult> save = SaveAsync(playerDataToBeForceSaved, m_cloudStorage, true);
        const SaveResult result = co_await save;
        if (result != SaveResult::Conflict) co_return true;
        if (attempt == MaxConflictRetries) {
            LogError("The forced upload kept conflicting; gave up after " + std::to_string(MaxConflictRetries) +
                     " retries.");
            co_return false;
        }
        // Reloaded only so that the next push is accepted; not merged.
        auto emptyConfiguration = std::make_shared<const Player::PlayerDataConfiguration>();
        Runtime::Task<PlayerDataPtr> load = LoadDataAsync(m_cloudStorage, emptyConfiguration, true);
        co_await load;
        if (m_cloudPushesRefused) {
            LogError("The cloud copy could not be read and loading was aborted; the forced upload stops.");
            co_return false;
        }
        Runtime::Task<> wait = Runtime::Delay(FirstRetryDelayMilliseconds << attempt);
        co_await wait;
    }
}

// Nobody waits for the task, so the outcome shows only in the log.
void StorageController::UnsafeForceUploadProgressToCloudWithoutMerging(PlayerDataPtr playerDataToBeForceSaved) {
    ForceUploadAsync(std::move(playerDataToBeForceSaved));
}

// Loads the device copy, then the cloud copy, lets the resolver choose, saves the choice on the
// device and calls onDone. The steps are nested callbacks, so each starts only when the one before
// has answered.
void StorageController::LoadLocalDataFromDiskAndMergeWithCloud(PlayerDataConfigurationPtr configIfNoData,
                                                               MergeDoneCallback onDone,
                                                               std::shared_ptr<IPlayerDataMergeResolver> resolver,
                                                               PlayerDataMergeContext context) {
    LoadData(m_localStorage, configIfNoData, false,
             [this, configIfNoData, onDone, resolver, context](PlayerDataPtr local) {
                 LoadDataFromCloudAndMerge(
                     local, configIfNoData,
                     [this, onDone](PlayerDataMergeOutcome outcome) {
                         if (outcome.SelectedPlayerData) {
                             // Forces the write: the chosen document has to reach the device even
                             // if it looks unchanged. An undecided outcome saves nothing and is
                             // passed on as it is.
                             outcome.SelectedPlayerData->Metadata->SetPlayerDataHash(0);
                             SaveToLocalStorage(outcome.SelectedPlayerData, nullptr);
                         }
                         onDone(std::move(outcome));
                     },
                     resolver, context);
             });
}

// Merges without saving; a caller that wants the choice on the device has to save it. The resolver
// must not be null.
void StorageController::LoadDataFromCloudAndMerge(PlayerDataPtr localPlayerData,
                                                  PlayerDataConfigurationPtr configIfNoData, MergeDoneCallback onDone,
                                                  std::shared_ptr<IPlayerDataMergeResolver> resolver,
                                                  PlayerDataMergeContext context) {
    LoadData(m_cloudStorage, configIfNoData, true, [localPlayerData, onDone, resolver, context](PlayerDataPtr cloud) {
        resolver->Resolve(
            localPlayerData, cloud,
            [onDone](PlayerDataMergeOutcome outcome) {
                AdjustSelected(outcome);
                onDone(std::move(outcome));
            },
            context);
    });
}

// Skipped after a failed cloud read or an aborted load, when this run's document may lack progress
// that the cloud holds.
void StorageController::SavePublicPlayerData(PlayerDataPtr playerData) {
    if (m_failedToParsePlayerDataFromCloud || m_cloudPushesRefused) return;
    // The outcome is not looked at; the stores call their delegates, so both are given.
    m_cloudStorage->Save(
        PublicKey, playerData->GetPublicPlayerDataJson(), [](const std::string&) {},
        [](const std::string&, StorageProvider::ErrorCode, const std::string&, const std::string&) {}, true);
}

// The Storage:: prefix picks the free function; the bare name would find this member and call
// itself without end.
PlayerDataPtr StorageController::LegacyMerge(const PlayerDataPtr& localData, const PlayerDataPtr& cloudData,
                                             const PlayerDataMergeContext& context) {
    return Storage::LegacyMerge(localData, cloudData, context);
}

}  // namespace Brask::Tezra::Player::Storage
