// The offline quest queue file ("secure/season-pass-quest-state.txt") as its state handler reads
// it: the JSON repository, the bound on its list, the argument restoration through the closed
// table of argument kinds (with a record registered as the tower's floor context), the set-aside
// of an unreadable file, and the argument texts a send hands the online processor. After one more
// action is queued, the rewritten file must read back with exactly one entry more.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "QuietLog.h"
#include "bootstrap/commons/json/JsonSerializerAdapter.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/filesystem/IFileSystem.h"
#include "commons/filesystem/JsonRepository.h"
#include "runtime/json/JsonRecord.h"
#include "season_pass/offline/OfflineQuests.h"

namespace {

namespace SeasonPass = Brask::Tezra::SeasonPass;
using Brask::Frameworks::FileSystem::IFileSystem;

class Files final : public IFileSystem {
public:
    void Delete(const std::string& path) override { files.erase(path); }
    void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& content) override { files[path] = content; }
    std::vector<uint8_t> ReadAllBytes(const std::string& path) override {
        auto found = files.find(path);
        if (found == files.end()) throw std::runtime_error("no such file");
        return found->second;
    }
    bool Exists(const std::string& path) override { return files.count(path) > 0; }
    std::map<std::string, std::vector<uint8_t>> files;
};

class QuietLogger final : public Brask::Tezra::Commons::Logging::IDebugLogger {
public:
    void Log(std::string_view) override {}
    void Log(std::string_view, const std::vector<Runtime::FormatArg>&) override {}
    void LogWarning(std::string_view, const std::vector<Runtime::FormatArg>&) override {}
    void LogError(std::string_view) override {}
    void LogException(const std::exception_ptr&) override {}
};

struct FloorContext {
    int32_t Floor = 0;
    bool UsingExpressTicket = false;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Floor", s.Floor);
        v("UsingExpressTicket", s.UsingExpressTicket);
    }
};

std::shared_ptr<SeasonPass::OfflineQuestStateHandler> Handler(const std::shared_ptr<Files>& files) {
    static auto serializer = std::make_shared<Brask::Tezra::Commons::Json::JsonSerializerAdapter>();
    static auto logger = std::make_shared<QuietLogger>();
    auto repository =
        std::make_shared<Brask::Frameworks::FileSystem::JsonRepository<SeasonPass::OfflineQuestSaveState>>(serializer,
                                                                                                           files);
    return std::make_shared<SeasonPass::OfflineQuestStateHandler>(repository, files, logger);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SilenceLog();
    static const bool registered = [] {
        SeasonPass::OfflineQuestArgumentConverter::RegisterRecord<FloorContext>("ReachFloorActionContext");
        return true;
    }();
    (void)registered;
    Fuzz::Input input(data, size);
    auto files = std::make_shared<Files>();
    files->files[SeasonPass::OfflineQuestStateHandler::FilePath()] = input.RestBytes();

    auto handler = Handler(files);
    const auto& queued = handler->LoadQuests();
    if (queued.size() > SeasonPass::OfflineQuestStateHandler::MaxQueuedActions) __builtin_trap();
    for (const SeasonPass::OfflineQuestActionPtr& action : queued) {
        if (!action) __builtin_trap();
        (void)SeasonPass::OfflineQuestArgumentConverter::ToArgumentText(action->Argument);
    }
    const size_t before = queued.size();

    SeasonPass::OfflineQuestAction added;
    added.ActionId = "OpenChest";
    added.ArgumentType = "GachaType";
    added.Argument = SeasonPass::OfflineQuestArgumentConverter::ToStored(added.ArgumentType, "Free");
    added.Count = 1;
    handler->AddQuest(std::move(added));

    // A fresh handler reads the rewritten file, as the next launch would.
    if (Handler(files)->LoadQuests().size() != before + 1) __builtin_trap();
    return 0;
}
