// A save file and the index of the hashed layer as the device gives them back,
// perhaps edited: the first line is the index text kept under "fidx" (none
// when empty), the rest the file's bytes. Reading, the integrity check and
// the revert either work or fail with the runtime's errors; nothing is ever
// written outside the save folder.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "QuietLog.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/filesystem/HashedFileSystem.h"
#include "runtime/Exception.h"

namespace {

class MemoryStore final : public IObjectStore {
public:
    void SetString(const std::string& key, const std::string& data) override { strings[key] = data; }
    std::string GetString(const std::string& key) override { return GetString(key, {}); }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        auto found = strings.find(key);
        return found == strings.end() ? fallback : found->second;
    }
    int32_t GetInt(const std::string&, int32_t fallback) override { return fallback; }
    void SetInt(const std::string&, int32_t) override {}
    bool HasKey(const std::string& key) override { return strings.contains(key); }
    void Persist() override {}
    void DeleteKey(const std::string& key) override { strings.erase(key); }

    std::map<std::string, std::string> strings;
};

// Records every path written, to check that all stay under "save/".
class WatchedFiles final : public IFileSystemImpl {
public:
    void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& data) override {
        if (path.rfind("save/", 0) != 0) __builtin_trap();
        files.WriteAllBytes(path, data);
    }
    std::vector<uint8_t> ReadAllBytes(const std::string& path) override { return files.ReadAllBytes(path); }
    bool Exists(const std::string& path) override { return files.Exists(path); }
    bool IsDir(const std::string& path) override { return files.IsDir(path); }
    void CreateDir(const std::string& path) override { files.CreateDir(path); }
    std::vector<std::string> GetAllFilesInDir(const std::string& path) override { return files.GetAllFilesInDir(path); }
    void DeleteFile(const std::string& path) override { files.DeleteFile(path); }

    MemoryFileSystemImpl files;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string index(input.TakeLine());
    const std::vector<uint8_t> file = input.RestBytes();

    (void)FileHeader::HasFileHeader(file);
    try {
        (void)FileHeader::Deserialize(file);
    } catch (const Runtime::Exception&) {
    }

    auto device = std::make_shared<WatchedFiles>();
    device->files.WriteAllBytes("save/a", file);
    auto store = std::make_shared<MemoryStore>();
    if (!index.empty()) store->strings["fidx"] = index;
    auto bus = std::make_shared<Brask::Tezra::GameStates::EventManager>();
    Brask::Tezra::FileSystems::HashedFileSystem<WatchedFiles> files(device, store, bus);
    try {
        files.ReadAllBytes("save/a");
    } catch (const Runtime::Exception&) {
    }
    (void)files.CheckFileSystemIntegrity();
    try {
        files.RevertAndDisable();
    } catch (const Runtime::Exception&) {
    }
    return 0;
}
