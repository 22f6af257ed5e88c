// Saving and loading a player document of about 1 MB of combined text through
// the storage controller and the device store, against the raw cost of the
// same bytes: writing the same tree as JSON, enciphering its UTF-16LE text
// with AES-256-CBC and writing the file (and the reverse for a load). The
// counters give controller/raw for both and the bytes each save writes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <stdlib.h>

#include "player/document/PlayerData.h"
#include "player/storage/FileSystem.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/StorageController.h"
#include "player/storage/StorageNeighbours.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "runtime/File.h"
#include "runtime/crypto/Aes.h"
#include "runtime/crypto/SecureRandom.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Utf.h"

namespace {

using namespace Brask::Tezra::Player::Storage;
using Clock = std::chrono::steady_clock;

// Holds one temporary folder with a controller working in it, plus what the raw side needs to
// handle the same content by itself. Each benchmark builds its own, so their files never meet.
// Don't copy one: the first copy to end would delete the folder under the other.
struct Bench {
    Bench() {
        // mkdtemp writes the chosen name over the six X's, so the pattern has to be a writable
        // string, not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "tezra-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        auto impl = std::make_shared<DefaultFileSystemImpl>(folder);
        // The provider gets the same impl twice, wrapped and bare, so both routes end in one
        // folder.
        auto local = std::make_shared<LocalClientStorageProvider>(
            std::make_shared<FileSystem<DefaultFileSystemImpl>>(impl), nullptr, nullptr, impl);
        controller = std::make_shared<StorageController>(
            local, std::make_shared<StorageWithNoConnectivity>(), MakeFixedVersionInformation("1.0.0"),
            MakeLocatedPatchSources(), nullptr,
            std::make_shared<StorageControllerErrorHandler>(nullptr, nullptr, nullptr, nullptr));
        document = std::make_shared<PlayerData>();
        // About 1 MB of section text: many small entries, as a long-played save has.
        auto& kept = document->SeasonPassData->UnknownData().Get();
        // Each inner pair starts with a string, so the braces become a JSON object: i = 3 gives
        // Entry3 with Level 3, Claimed true and Id reward-3.
        for (int i = 0; i < 14000; ++i)
            kept["Entry" + std::to_string(i)] = {
                {"Level", i}, {"Claimed", i % 3 == 0}, {"Id", "reward-" + std::to_string(i)}};
        // Taken only after the entries are in, since the tree is parsed from this text. Later
        // changes to the document reach neither, so the raw side writes the same text every time.
        combined = document->GetCombinedPlayerDataJson();
        tree = nlohmann::ordered_json::parse(combined);
        // 32 bytes make the 256-bit key, and the IV is one 16-byte AES block. Both stay fixed for
        // the life of the Bench, because RawLoad has to decipher what RawSave wrote.
        key = Runtime::Crypto::SecureRandom::GetBytes(32);
        iv = Runtime::Crypto::SecureRandom::GetBytes(16);
        rawPath = folder + "/raw.bin";
    }
    ~Bench() { std::filesystem::remove_all(folder); }

    // Turns the tree into text anew on each call, so that cost counts as part of the raw save.
    // Returns the length of the enciphered bytes, not of the text.
    size_t RawSave() {
        const std::string text = tree.dump();
        std::vector<uint8_t> plain;
        for (char16_t unit : Runtime::Utf8ToUtf16(text)) {
            // Low byte first, as UTF-16LE wants: the euro sign, 0x20AC, goes in as AC 20.
            plain.push_back(static_cast<uint8_t>(unit));
            plain.push_back(static_cast<uint8_t>(unit >> 8));
        }
        Runtime::Crypto::Aes aes(key, iv);
        std::vector<uint8_t> body;
        auto encryptor = aes.CreateEncryptor();
        encryptor->Update(plain, body);
        // Has to run before the write and before the size is taken, as it appends the end of the
        // enciphered data.
        encryptor->Final(body);
        Runtime::File::WriteAllBytes(rawPath, body);
        return body.size();
    }

    // Needs an earlier RawSave on the same Bench, for both the file and the key and IV that fit
    // it.
    void RawLoad() {
        const auto body = Runtime::File::ReadAllBytes(rawPath);
        Runtime::Crypto::Aes aes(key, iv);
        std::vector<uint8_t> plain;
        auto decryptor = aes.CreateDecryptor();
        decryptor->Update(body, plain);
        decryptor->Final(plain);
        std::u16string units(plain.size() / 2, u'\0');
        // Joins the byte pairs again; the shift binds tighter than the or, so AC 20 gives 0x20AC.
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(plain[2 * i] | plain[2 * i + 1] << 8);
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(Runtime::Utf16ToUtf8(units)));
    }

    std::string folder;
    std::shared_ptr<StorageController> controller;
    std::shared_ptr<PlayerData> document;
    std::string combined;
    nlohmann::ordered_json tree;
    std::vector<uint8_t> key;
    std::vector<uint8_t> iv;
    std::string rawPath;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Each iteration times a controller save and then a raw save with its own clock readings. The
// library's own time for this benchmark covers both together, so the ratio has to come from the
// two sums.
void BM_PlayerSave(benchmark::State& state) {
    Bench bench;
    double controllerTime = 0;
    double rawTime = 0;
    size_t written = 0;
    int32_t gems = 0;
    for (auto _ : state) {
        bench.document->Wallet->Gems = ++gems;  // a change, so that every save writes
        const auto t0 = Clock::now();
        bench.controller->SaveToLocalStorage(bench.document, nullptr);
        const auto t1 = Clock::now();
        written = bench.RawSave();
        const auto t2 = Clock::now();
        controllerTime += Seconds(t1 - t0);
        rawTime += Seconds(t2 - t1);
    }
    // A ratio of totals, not a mean of ratios: 30 ms against 20 ms gives 1.5. The byte count below
    // is the raw file's size from the last iteration.
    state.counters["save/raw"] = controllerTime / rawTime;
    state.counters["bytes_written"] = static_cast<double>(written);
    state.counters["combined_text_bytes"] = static_cast<double>(bench.combined.size());
}
BENCHMARK(BM_PlayerSave)->Unit(benchmark::kMillisecond);

void BM_PlayerLoad(benchmark::State& state) {
    Bench bench;
    // Both files must exist before the loop; these two saves are not timed.
    bench.controller->SaveToLocalStorage(bench.document, nullptr);
    bench.RawSave();
    double controllerTime = 0;
    double rawTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // The result is taken before the second clock reading, so the time runs until the loaded
        // data is there.
        auto loaded = bench.controller->LoadLocalDataFromDiskAsync(nullptr).Result();
        const auto t1 = Clock::now();
        bench.RawLoad();
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(loaded);
        controllerTime += Seconds(t1 - t0);
        rawTime += Seconds(t2 - t1);
    }
    state.counters["load/raw"] = controllerTime / rawTime;
}
BENCHMARK(BM_PlayerLoad)->Unit(benchmark::kMillisecond);

// The saves of one level play of a new player: per frame with saves, the values written (0 the
// index, 1 a small value, 2 the player document, 3 another value) and the other preference saves.
struct LevelSaveFrame {
    // Each number picks a size in LevelSaveBytes, so it must be 0 to 3; a repeated number is a
    // further write in the same frame.
    std::vector<int> values;
    int preferenceSaves;
};
const std::vector<LevelSaveFrame>& LevelSaveFrames() {
    // Adds up to 17 frames with 15 value writes and 18 other preference saves. Both level
    // benchmarks replay this one list, so a change here moves both.
    static const std::vector<LevelSaveFrame> frames{
        {{0, 1, 2, 2, 2}, 4}, {{}, 1},  {{2, 3}, 2}, {{2}, 0}, {{}, 1},  {{}, 1}, {{2}, 1}, {{}, 1}, {{}, 1}, {{2}, 0},
        {{2, 2}, 1},          {{2}, 1}, {{2}, 1},    {{}, 1},  {{2}, 0}, {{}, 1}, {{}, 1}};
    return frames;
}

// The first byte carries the round, modulo 256, so a value's bytes differ from one round to the
// next; repeated writes within a round are identical.
std::vector<uint8_t> LevelSaveBytes(int value, int round) {
    static const size_t sizes[] = {56, 16, 23104, 240};
    std::vector<uint8_t> bytes(sizes[value], static_cast<uint8_t>(value));
    bytes[0] = static_cast<uint8_t>(round);
    return bytes;
}

std::string LevelSaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tezra-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

// The file layer's index: every write is recorded in the preferences, which it saves.
class LevelSaveIndexedFiles final : public IFileSystem {
public:
    explicit LevelSaveIndexedFiles(std::shared_ptr<DefaultFileSystemImpl> impl) : m_impl(std::move(impl)) {}
    // The file goes first, then its index entry. The entry is the size plus the first byte, so 240
    // bytes starting with 3 record 243, and new content of the same size can still change it. The
    // data must not be empty.
    void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& data) override {
        m_impl->WriteAllBytes(path, data);
        Engine::PlayerPrefs::SetString("fidx-" + path, std::to_string(data.size() + data[0]));
        Engine::PlayerPrefs::Save();
    }
    // From here on calls are passed straight through; only writes touch the preferences.
    std::vector<uint8_t> ReadAllBytes(const std::string& path) override { return m_impl->ReadAllBytes(path); }
    bool Exists(const std::string& path) override { return m_impl->Exists(path); }
    bool IsDir(const std::string& path) override { return m_impl->IsDir(path); }
    void CreateDir(const std::string& path) override { m_impl->CreateDir(path); }
    std::vector<std::string> GetAllFilesInDir(const std::string& path) override {
        return m_impl->GetAllFilesInDir(path);
    }
    void DeleteFile(const std::string& path) override { m_impl->DeleteFile(path); }

private:
    std::shared_ptr<DefaultFileSystemImpl> m_impl;
};

// Call it after the loop, when the iteration count is final; one iteration is one level.
void ReportLevelSaves(benchmark::State& state, uint64_t flushes, double seconds) {
    const double levels = static_cast<double>(state.iterations());
    state.counters["flushes_per_level"] = static_cast<double>(flushes) / levels;
    state.counters["seconds_per_level"] = seconds / levels;
}

// Writes every file durably at once. Each value goes to two files, each followed by a preference
// save of two more, so a level makes 15 * 2 * 3 + 18 * 2 = 126 durable writes.
void BM_LevelSaves_Before(benchmark::State& state) {
    const std::string folder = LevelSaveFolder();
    std::filesystem::create_directories(folder + "/save");
    using Runtime::File::Sync;
    std::string preferences = "{}";
    auto savePreferences = [&] {
        // Makes the text new for each save. It grows by 48 characters a level: 30 saves after
        // value files and 18 others.
        preferences += "x";
        Runtime::File::WriteAllText(folder + "/PlayerPrefs.json.last-good", preferences, Sync::Durable);
        Runtime::File::WriteAllText(folder + "/PlayerPrefs.json", preferences, Sync::Durable);
    };
    uint64_t flushes = 0;
    double seconds = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        // The count keeps running, so only the difference over the level is used.
        const uint64_t before = Runtime::File::FlushCount();
        const auto t0 = Clock::now();
        for (const LevelSaveFrame& frame : LevelSaveFrames()) {
            for (int value : frame.values) {
                const std::string path = folder + "/save/value" + std::to_string(value);
                // The last-good copy is finished before the main file is touched, so the two are
                // never half written together.
                for (const std::string& file : {path + ".last-good", path}) {
                    Runtime::File::WriteAllBytes(file, LevelSaveBytes(value, round), Sync::Durable);
                    savePreferences();
                }
            }
            for (int i = 0; i < frame.preferenceSaves; ++i) savePreferences();
        }
        seconds += Seconds(Clock::now() - t0);
        flushes += Runtime::File::FlushCount() - before;
    }
    ReportLevelSaves(state, flushes, seconds);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LevelSaves_Before)->Unit(benchmark::kMillisecond);

// Replays the same frames through the store, the preferences and the engine loop. The data path is
// set and the preferences unloaded before any of these are used, so the work lands in this
// benchmark's folder.
void BM_LevelSaves_After(benchmark::State& state) {
    const std::string folder = LevelSaveFolder();
    Engine::Application::SetPersistentDataPath(folder);
    Engine::PlayerPrefs::Unload();
    uint64_t flushes = 0;
    double seconds = 0;
    int round = 0;
    {
        // The inner block ends the store and then the loop before the preferences are unloaded and
        // the folder is removed.
        Engine::EngineLoop loop;
        auto impl = std::make_shared<DefaultFileSystemImpl>(folder);
        LocalClientStorageProvider store(std::make_shared<LevelSaveIndexedFiles>(impl), nullptr, nullptr, impl);
        // One step ahead of the timing, so the loop's first step isn't charged to the first level.
        loop.Step(1.0 / 60);
        for (auto _ : state) {
            ++round;
            const uint64_t before = Runtime::File::FlushCount();
            const auto t0 = Clock::now();
            for (const LevelSaveFrame& frame : LevelSaveFrames()) {
                for (int value : frame.values) {
                    const auto bytes = LevelSaveBytes(value, round);
                    // The string is built from a range, which keeps zero bytes; value 0 consists
                    // mostly of them.
                    store.SaveSync("value" + std::to_string(value), std::string(bytes.begin(), bytes.end()), false);
                }
                for (int i = 0; i < frame.preferenceSaves; ++i) {
                    // Round 2 stores 200 to 203 in the first frame, so saves within a frame and
                    // across rounds carry different numbers.
                    Engine::PlayerPrefs::SetInt("other", round * 100 + i);
                    Engine::PlayerPrefs::Save();
                }
                // Ends the frame inside the timed span, so writes left to the step are counted in
                // both the time and the flushes.
                loop.Step(1.0 / 60);
            }
            seconds += Seconds(Clock::now() - t0);
            flushes += Runtime::File::FlushCount() - before;
        }
    }
    ReportLevelSaves(state, flushes, seconds);
    Engine::PlayerPrefs::Unload();
    Engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LevelSaves_After)->Unit(benchmark::kMillisecond);

}  // namespace
