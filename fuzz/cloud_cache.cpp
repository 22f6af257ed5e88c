// Cached cloud texts read as the records their callers want: reading never throws; text that does
// not read (JSON null and blank text included) gives the default record and exactly one error
// line, text that reads gives what the JSON reader gives, and an empty text gives the default
// silently.

#include <optional>
#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "backend/config/VersionInformation.h"
#include "bootstrap/commons/helpers/AssetsConfiguration.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "engine/Debug.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonValue.h"

namespace Platform = Brask::Tezra::Platform;
namespace Vantor = Brask::Tezra::Commons::Vantor;

namespace {

int g_errors = 0;

class TextCache final : public Platform::ICloudAssetLoader {
public:
    std::string text;
    std::optional<std::string> GetCachedAssetPath(const std::string&) override { return std::nullopt; }
    void PrepareCache(const std::vector<std::string>&, std::function<void(bool)>,
                      std::function<void(const Platform::CloudAssetError&)>, std::function<void(float)>) override {}
    void DownloadAssets(const std::vector<std::string>&, LoadSuccessDelegate, LoadErrorDelegate,
                        std::function<void(float)>) override {}
    std::string LoadTextFromCachedAsset(const std::string&) override { return text; }
};

template <class T>
void Check(TextCache& cache) {
    g_errors = 0;
    T loaded;
    try {
        loaded = cache.LoadFromCache<T>("asset.txt");
    } catch (...) {
        Fuzz::Fail("reading a cached asset threw");
    }
    bool reads = true;
    T expected;
    try {
        if (!cache.text.empty()) {
            // Blank text and a JSON null hold no record: they count as unreadable.
            reads = !Runtime::Json::Deserialize<Runtime::Json::JsonValue>(cache.text).IsNull();
            if (reads) expected = Runtime::Json::Deserialize<T>(cache.text);
        }
    } catch (...) {
        reads = false;
    }
    const int wanted = reads ? 0 : 1;
    if (g_errors != wanted) Fuzz::Fail("a cached asset logged the wrong number of error lines");
    if (Runtime::Json::Serialize(loaded) != Runtime::Json::Serialize(expected)) {
        Fuzz::Fail("a cached asset read differently from the JSON reader");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetSink([](Engine::LogType type, std::string_view, std::string_view) {
        if (type == Engine::LogType::Error) ++g_errors;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t kind = input.TakeByte();
    TextCache cache;
    cache.text = std::string(input.Rest());
    switch (kind % 3) {
        case 0:
            Check<Vantor::ServerVersionInformation>(cache);
            break;
        case 1:
            Check<Vantor::ServerCardLevelInformation>(cache);
            break;
        default:
            Check<Brask::Tezra::Commons::Assets::AssetsConfiguration>(cache);
            break;
    }
    return 0;
}
