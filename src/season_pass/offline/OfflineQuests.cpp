/*
 * Turns reported quest actions into JSON values and keeps them in a queue that is read from
 * storage once and then served from memory. Adding, listing and deleting start at LoadState, while
 * SaveState replaces the cached state outright. A change is made in the cache first and the
 * complete state is then handed to the repository. ToStored shapes an argument on its way in,
 * Convert repairs record arguments after a load, and ToArgumentText gives the text back. Record
 * mappings are shared by the whole process and applied only during a load, so a feature must
 * register its record before the queue is first used.
 */
#include "season_pass/offline/OfflineQuests.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/filesystem/IFileSystem.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "season_pass/quests/QuestActionProcessor.h"

namespace Brask::Tezra::SeasonPass {

TEZRA_JSON_RECORD_IMPL(OfflineQuestSaveState)

namespace {

using Quests::QuestActionArgumentKind;
using Quests::QuestActionArgumentKinds;

// A function-local static is built on first use, so a record can be registered during static
// initialisation of another source file.
std::map<std::string, OfflineQuestArgumentConverter::RecordMapping>& Records() {
    static std::map<std::string, OfflineQuestArgumentConverter::RecordMapping> records;
    return records;
}

// Rethrowing is the only portable way to reach the exception behind the pointer; anything not
// derived from std::exception gets a fixed text.
std::string OfflineQuestsMessage(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

// --- argument conversion ---

void OfflineQuestArgumentConverter::RegisterRecord(const std::string& typeName, RecordMapping mapping) {
    if (!QuestActionArgumentKinds::FromTypeName(typeName))
        throw Runtime::ArgumentException("Not an argument type name: " + typeName, "typeName");
    Records()[typeName] = std::move(mapping);
}

void OfflineQuestArgumentConverter::UnregisterRecord(const std::string& typeName) { Records().erase(typeName); }

// One bad entry does not stop the rest: an unknown type name, a missing record or a failing
// mapping leaves that entry's argument as it was read.
void OfflineQuestArgumentConverter::Convert(OfflineQuestSaveState& state, Commons::Logging::IDebugLogger& logger) {
    for (const OfflineQuestActionPtr& action : state.OfflineQuestActions) {
        if (!action) continue;
        if (!QuestActionArgumentKinds::FromTypeName(action->ArgumentType)) {
            logger.LogError("Failed to find type: " + action->ArgumentType);
            continue;
        }
        // Only objects can be records; numbers, bools and strings already have their final form.
        if (!action->Argument || !action->Argument->Get().is_object()) continue;
        auto record = Records().find(action->ArgumentType);
        if (record == Records().end()) continue;  // a general object stays as read
        try {
            std::string text = record->second(action->Argument->Get().dump());
            // The assignment comes after both the mapping and the parse have succeeded, so an
            // exception cannot leave a half-converted argument.
            action->Argument = Runtime::Json::JsonValue(nlohmann::ordered_json::parse(text));
        } catch (const std::exception& error) {
            logger.LogError("Failed to read argument as " + action->ArgumentType + ": " + error.what());
        }
    }
}

// A text that does not fit its kind is kept as a JSON string instead of being dropped, so no
// report is lost here. An unknown type name is handled like Object.
std::optional<Runtime::Json::JsonValue> OfflineQuestArgumentConverter::ToStored(
    const std::string& typeName, const std::optional<std::string>& argument) {
    if (!argument) return std::nullopt;
    const std::string& text = *argument;
    switch (QuestActionArgumentKinds::FromTypeName(typeName).value_or(QuestActionArgumentKind::Object)) {
        case QuestActionArgumentKind::Integer: {
            int64_t number = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            // The number must use up the whole text: "42" is stored as 42, while "42a", an empty
            // text or a value beyond 64 bits stays a string.
            if (error == std::errc() && end == text.data() + text.size())
                return Runtime::Json::JsonValue(nlohmann::ordered_json(number));
            break;
        }
        case QuestActionArgumentKind::Boolean:
            // Both spellings become a JSON bool, so "True" comes back from ToArgumentText as
            // "true".
            if (text == "true" || text == "True") return Runtime::Json::JsonValue(nlohmann::ordered_json(true));
            if (text == "false" || text == "False") return Runtime::Json::JsonValue(nlohmann::ordered_json(false));
            break;
        case QuestActionArgumentKind::ReachFloor: {
            // With exceptions turned off, a malformed text yields a discarded value, which fails
            // the object test and falls through to the string form.
            nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
            if (parsed.is_object()) return Runtime::Json::JsonValue(std::move(parsed));
            break;
        }
        default:
            break;
    }
    return Runtime::Json::JsonValue(nlohmann::ordered_json(text));
}

std::optional<std::string> OfflineQuestArgumentConverter::ToArgumentText(
    const std::optional<Runtime::Json::JsonValue>& argument) {
    if (!argument || argument->IsNull()) return std::nullopt;
    const nlohmann::ordered_json& value = argument->Get();
    if (value.is_null()) return std::nullopt;
    // Strings are returned without going through dump(), which would add quotes and escapes: the
    // stored "abc" must come back as abc.
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// --- queue ---

const std::string& OfflineQuestStateHandler::FilePath() {
    static const std::string path = "secure/season-pass-quest-state.txt";
    return path;
}

const std::string& OfflineQuestStateHandler::SetAsidePath() {
    static const std::string path = FilePath() + ".unreadable";
    return path;
}

OfflineQuestStateHandler::OfflineQuestStateHandler(
    std::shared_ptr<Repository> repository, std::shared_ptr<::Brask::Frameworks::FileSystem::IFileSystem> fileSystem,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_repository(std::move(repository)), m_fileSystem(std::move(fileSystem)), m_logger(std::move(logger)) {}

OfflineQuestSaveState& OfflineQuestStateHandler::LoadState() {
    // After the first call the file is not read again, so entries keep their identity, which
    // DeleteQuests relies on.
    if (m_cachedState) return *m_cachedState;
    OfflineQuestSaveState state;
    try {
        if (m_repository->TryGet(FilePath(), state)) {
            // Exactly 10000 entries still load; 10001 throw and are treated like an unreadable
            // file.
            if (state.OfflineQuestActions.size() > MaxQueuedActions)
                throw Runtime::InvalidOperationException("The offline quest queue holds too many actions");
            // A JSON null in the array would become an empty pointer, which users of the queue
            // would have to check for.
            std::erase(state.OfflineQuestActions, nullptr);
            OfflineQuestArgumentConverter::Convert(state, *m_logger);
        }
    } catch (...) {
        SetAside(std::current_exception());
        // TryGet may have filled part of the state before failing, so it is reset before being
        // cached.
        state = OfflineQuestSaveState{};
    }
    m_cachedState = std::move(state);
    return *m_cachedState;
}

void OfflineQuestStateHandler::SetAside(const std::exception_ptr& failure) {
    m_logger->LogError("[Offline Season Pass] Unreadable quest queue, set aside: " + OfflineQuestsMessage(failure));
    try {
        // The copy keeps the file's bytes as stored; it is for inspection only.
        m_fileSystem->WriteAllBytes(SetAsidePath(), m_fileSystem->ReadAllBytes(FilePath()));
    } catch (...) {
        m_logger->LogException(std::current_exception());
    }
    // The delete has its own try block, so it is attempted whether or not the copy succeeded.
    try {
        m_fileSystem->Delete(FilePath());
    } catch (...) {
        m_logger->LogException(std::current_exception());
    }
}

void OfflineQuestStateHandler::AddQuest(OfflineQuestAction action) {
    AddQuest(std::make_shared<OfflineQuestAction>(std::move(action)));
}

void OfflineQuestStateHandler::AddQuest(OfflineQuestActionPtr action) {
    if (!action) throw Runtime::ArgumentNullException("action");
    OfflineQuestSaveState& state = LoadState();
    state.OfflineQuestActions.push_back(std::move(action));
    m_repository->Set(FilePath(), state);
}

const std::vector<OfflineQuestActionPtr>& OfflineQuestStateHandler::LoadQuests() {
    return LoadState().OfflineQuestActions;
}

// Pass a separate list, not the reference returned by LoadQuests: erasing would change the vector
// this loop walks over. The file is written once, after all removals.
void OfflineQuestStateHandler::DeleteQuests(const std::vector<OfflineQuestActionPtr>& actions) {
    OfflineQuestSaveState& state = LoadState();
    for (const OfflineQuestActionPtr& action : actions) {
        auto found = std::find(state.OfflineQuestActions.begin(), state.OfflineQuestActions.end(), action);
        if (found != state.OfflineQuestActions.end()) state.OfflineQuestActions.erase(found);
    }
    m_repository->Set(FilePath(), state);
}

void OfflineQuestStateHandler::SaveState(OfflineQuestSaveState state) {
    m_cachedState = std::move(state);
    m_repository->Set(FilePath(), *m_cachedState);
}

}  // namespace Brask::Tezra::SeasonPass
