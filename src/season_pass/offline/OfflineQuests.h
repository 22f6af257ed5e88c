#pragma once
// The quest actions kept while offline season-pass play is on.
//
// OfflineQuestStateHandler keeps the queue in "secure/season-pass-quest-state.txt" (compact JSON,
// one OfflineQuestActions array, oldest first) and rewrites the whole file on every change.
// Entries are removed by identity, so actions queued while a send is running stay queued. A file
// that cannot be read is logged, set aside next to itself and replaced by an empty queue.
//
// ArgumentType is one of the fixed argument kind names of the quest action processor, never a
// type name taken from the running program. OfflineQuestArgumentConverter restores record
// arguments through the records registered under those names (a feature registers its own
// record, e.g. the tower's "ReachFloorActionContext"); an unknown name is logged and the JSON
// object is kept.
//
// OfflineQuestSender sends the queue through the online processor. There is one sender for the
// application, so its guard keeps two sends from delivering the same snapshot twice. A sender owned
// by a shared pointer keeps itself (and so the queue) while a send of its runs: the answer may come
// after its owners let it go, when the application that started the send has ended.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/filesystem/IRepository.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/Fwd.h"
#include "server/client/http/OfflineModeConfiguration.h"

namespace Brask::Frameworks::FileSystem {
class IFileSystem;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}
namespace Brask::Tezra::SeasonPass::Quests {
class QuestActionProcessor;
}

namespace Brask::Tezra::SeasonPass {

struct OfflineQuestAction {
    std::string ActionId;
    std::string ArgumentType;
    // A number, a bool, a string (an enumeration by its name) or an object (a record).
    std::optional<Runtime::Json::JsonValue> Argument;
    int32_t Count = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ActionId", s.ActionId);
        v("ArgumentType", s.ArgumentType);
        v("Argument", s.Argument);
        v("Count", s.Count);
    }
};

using OfflineQuestActionPtr = std::shared_ptr<OfflineQuestAction>;

struct OfflineQuestSaveState {
    std::vector<OfflineQuestActionPtr> OfflineQuestActions;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("OfflineQuestActions", s.OfflineQuestActions);
    }
};
TEZRA_JSON_RECORD(OfflineQuestSaveState);

class IOfflineQuestStateHandler {
public:
    virtual ~IOfflineQuestStateHandler() = default;
    // Appends the action to the saved queue.
    virtual void AddQuest(OfflineQuestAction action) = 0;
};

class OfflineQuestArgumentConverter {
public:
    // Reads a JSON object's text as the record registered under the name and writes it back.
    using RecordMapping = std::function<std::string(const std::string&)>;

    // Registers (or replaces) the record read back for `typeName`, which must be a name of the
    // argument kind table; ArgumentException otherwise.
    static void RegisterRecord(const std::string& typeName, RecordMapping mapping);
    template <class T>
    static void RegisterRecord(const std::string& typeName) {
        RegisterRecord(typeName, [](const std::string& text) {
            return Runtime::Json::Serialize(Runtime::Json::Deserialize<T>(text));
        });
    }
    static void UnregisterRecord(const std::string& typeName);

    // Restores the record arguments of a loaded state in place.
    static void Convert(OfflineQuestSaveState& state, Commons::Logging::IDebugLogger& logger);

    // The stored form of a reported argument of the named kind: a number for an integer, a bool
    // for a Boolean, the parsed object for a record, the text for anything else.
    static std::optional<Runtime::Json::JsonValue> ToStored(const std::string& typeName,
                                                            const std::optional<std::string>& argument);
    // The text the online processor takes back: numbers in decimal, "true"/"false", strings as
    // they are, objects as compact JSON.
    static std::optional<std::string> ToArgumentText(const std::optional<Runtime::Json::JsonValue>& argument);
};

class OfflineQuestStateHandler final : public IOfflineQuestStateHandler {
public:
    using Repository = ::Brask::Frameworks::Persistence::IRepository<OfflineQuestSaveState>;
    using Interfaces = std::tuple<IOfflineQuestStateHandler>;
    using Dependencies =
        std::tuple<std::shared_ptr<Repository>, std::shared_ptr<::Brask::Frameworks::FileSystem::IFileSystem>,
                   std::shared_ptr<Commons::Logging::IDebugLogger>>;

    static const std::string& FilePath();      // "secure/season-pass-quest-state.txt"
    static const std::string& SetAsidePath();  // FilePath() + ".unreadable"
    static constexpr size_t MaxQueuedActions = 10000;

    OfflineQuestStateHandler(std::shared_ptr<Repository> repository,
                             std::shared_ptr<::Brask::Frameworks::FileSystem::IFileSystem> fileSystem,
                             std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    void AddQuest(OfflineQuestAction action) override;
    void AddQuest(OfflineQuestActionPtr action);
    // The live queue: later appends show in it.
    const std::vector<OfflineQuestActionPtr>& LoadQuests();
    // Removes each given entry by identity; entries not queued are ignored.
    void DeleteQuests(const std::vector<OfflineQuestActionPtr>& actions);
    void SaveState(OfflineQuestSaveState state);

private:
    OfflineQuestSaveState& LoadState();
    void SetAside(const std::exception_ptr& failure);

    std::shared_ptr<Repository> m_repository;
    std::shared_ptr<::Brask::Frameworks::FileSystem::IFileSystem> m_fileSystem;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::optional<OfflineQuestSaveState> m_cachedState;
};

class OfflineQuestSender final : public IOfflineQuestSender, public std::enable_shared_from_this<OfflineQuestSender> {
public:
    using OfflineModeProvider = Backend::Vantor::IOfflineModeConfigurationProvider;
    using SeasonPassProvider = Commons::Configuration::IConfigurationDataProvider<SeasonPassConfiguration>;
    using Interfaces = std::tuple<IOfflineQuestSender>;
    using Dependencies =
        std::tuple<std::shared_ptr<OfflineModeProvider>, std::shared_ptr<SeasonPassProvider>,
                   std::shared_ptr<Quests::QuestActionProcessor>, std::shared_ptr<OfflineQuestStateHandler>,
                   std::shared_ptr<Backend::Vantor::IOfflineModeChecker>,
                   std::shared_ptr<Commons::Logging::IDebugLogger>>;

    OfflineQuestSender(std::shared_ptr<OfflineModeProvider> offlineModeConfiguration,
                       std::shared_ptr<SeasonPassProvider> seasonPassConfiguration,
                       std::shared_ptr<Quests::QuestActionProcessor> onlineProcessor,
                       std::shared_ptr<OfflineQuestStateHandler> stateHandler,
                       std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker,
                       std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    // Sends what is queued when offline mode (the provider's IsOfflineModeEnabled) and offline
    // season-pass play are on and the session is connected; a send already running is waited for in 100 ms steps.
    // Cancellation reaches the caller; any other failure is one warning and the queue is kept.
    Runtime::Task<void> SendAsync(Runtime::CancellationTokenSource* cancellation) override;

private:
    std::shared_ptr<OfflineModeProvider> m_offlineModeConfiguration;
    std::shared_ptr<SeasonPassProvider> m_seasonPassConfiguration;
    std::shared_ptr<Quests::QuestActionProcessor> m_onlineProcessor;
    std::shared_ptr<OfflineQuestStateHandler> m_stateHandler;
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_offlineModeChecker;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    bool m_isSendingRequest = false;
};

}  // namespace Brask::Tezra::SeasonPass
