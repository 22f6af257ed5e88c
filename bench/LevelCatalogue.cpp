// The level catalogue: building a 1,000-level catalogue of 60 chapters from metadata held in
// memory (no level definition is read), and one lookup by total level number.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "saga/levels/LevelCatalogue.h"

namespace {

namespace Assets = ::Brask::Frameworks::Assets;

// Serves assets from a map filled before the catalogue is built, so neither benchmark waits on the
// disk.
class MemoryAssets final : public Assets::IAssetLoader {
public:
    std::map<std::string, std::string> texts;

    // The asset type is ignored: the key alone decides. An unknown key gives null, and a known one
    // a new asset built from a fresh copy of its bytes on every call.
    std::shared_ptr<Assets::Asset> LoadAsset(const std::string& key, Assets::AssetType) override {
        auto found = texts.find(key);
        if (found == texts.end()) return nullptr;
        return Assets::TextAsset::Create(key, std::vector<uint8_t>(found->second.begin(), found->second.end()));
    }
    // The key is taken by value so that the coroutine's frame owns it, even if the body runs after
    // the caller's string is gone.
    Runtime::Task<std::shared_ptr<Assets::Asset>> LoadAssetAsync(std::string key, Assets::AssetType type) override {
        co_return LoadAsset(key, type);
    }
    void ReleaseAsset(const std::shared_ptr<Assets::Asset>&) override {}
    std::vector<std::shared_ptr<Assets::Asset>> LoadAllAssets(const std::string&, Assets::AssetType) override {
        return {};
    }
};

// 1,000 levels over 60 chapters: the first 40 chapters of 17 levels, the last 20 of 16.
std::shared_ptr<MemoryAssets> Content() {
    auto assets = std::make_shared<MemoryAssets>();
    std::string chapters;
    std::string offsets;
    std::string metadata;
    int total = 0;
    for (int c = 0; c < 60; ++c) {
        const std::string name = "Chapters/C" + std::to_string(c + 1);
        chapters += (c > 0 ? ", \"" : "\"") + name + "\"";
        // Taken before this chapter's levels are counted, so it is the number of levels in earlier
        // chapters: 0 for C1, 17 for C2, 680 for C41, 984 for C60.
        offsets += (c > 0 ? ", " : "") + std::to_string(total);
        std::string levels;
        const int length = c < 40 ? 17 : 16;
        for (int j = 0; j < length; ++j) {
            // Numbering runs on across chapters, from L1 to L1000 (40 * 17 + 20 * 16).
            const std::string id = "L" + std::to_string(++total);
            levels += (j > 0 ? ", \"Levels/" : "\"Levels/") + id + "\"";
            // The separator depends on the whole list being empty, not on j, because this one list
            // spans all chapters.
            metadata += std::string(metadata.empty() ? "" : ", ") + R"({"ID": ")" + id + R"(", "RunType": 0})";
        }
        // Stored under the same name that the chapter list carries, so the two must stay equal.
        assets->texts[name] = R"({"ID": "C)" + std::to_string(c + 1) + R"(", "LevelDefinitions": [)" + levels + "]}";
    }
    assets->texts["ReferenceFiles/Levels/LevelMetadata"] = R"({"Chapters": [)" + chapters +
                                                           R"(], "ChapterIndexOffset": [)" + offsets +
                                                           R"(], "Metadata": [)" + metadata + "]}";
    assets->texts[Brask::Tezra::Saga::LevelCatalogue::kLevelZeroPath] = R"({"ID": "L0", "m_roomDefinitions": [{}]})";
    assets->texts["ReferenceFiles/Levels/ThemeDefinitionCollection"] = R"({"Themes": [{"ThemeId": "Meadow"}]})";
    return assets;
}

void BuildCatalogue(benchmark::State& state) {
    // Made once outside the loop; each timed pass covers the catalogue's construction, the count
    // and its destruction.
    auto assets = Content();
    for (auto _ : state) {
        Brask::Tezra::Saga::LevelCatalogue catalogue(assets);
        benchmark::DoNotOptimize(catalogue.TotalLevelCount());
    }
}
BENCHMARK(BuildCatalogue)->Unit(benchmark::kMillisecond);

void GetLevel(benchmark::State& state) {
    Brask::Tezra::Saga::LevelCatalogue catalogue(Content());
    int32_t number = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalogue.GetLevel(number));
        // Cycles through 1 to 1000: 999 gives 1000, and 1000 gives 1 again, so the number stays
        // within the built levels.
        number = number % 1000 + 1;
    }
}
BENCHMARK(GetLevel);

}  // namespace
