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
#include "runtime/File.h"
#include "runtime/crypto/Aes.h"
#include "runtime/crypto/SecureRandom.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Utf.h"

namespace {

using namespace Brask::Tezra::Player::Storage;
using Clock = std::chrono::steady_clock;

struct Bench {
    Bench() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tezra-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        auto impl = std::make_shared<DefaultFileSystemImpl>(folder);
        auto local = std::make_shared<LocalClientStorageProvider>(
            std::make_shared<FileSystem<DefaultFileSystemImpl>>(impl), nullptr, nullptr, impl);
        controller = std::make_shared<StorageController>(
            local, std::make_shared<StorageWithNoConnectivity>(), MakeFixedVersionInformation("1.0.0"),
            MakeLocatedPatchSources(), nullptr,
            std::make_shared<StorageControllerErrorHandler>(nullptr, nullptr, nullptr, nullptr));
        document = std::make_shared<PlayerData>();
        // About 1 MB of section text: many small entries, as a long-played save has.
        auto& kept = document->SeasonPassData->UnknownData().Get();
        for (int i = 0; i < 14000; ++i)
            kept["Entry" + std::to_string(i)] = {
                {"Level", i}, {"Claimed", i % 3 == 0}, {"Id", "reward-" + std::to_string(i)}};
        combined = document->GetCombinedPlayerDataJson();
        tree = nlohmann::ordered_json::parse(combined);
        key = Runtime::Crypto::SecureRandom::GetBytes(32);
        iv = Runtime::Crypto::SecureRandom::GetBytes(16);
        rawPath = folder + "/raw.bin";
    }
    ~Bench() { std::filesystem::remove_all(folder); }

    size_t RawSave() {
        const std::string text = tree.dump();
        std::vector<uint8_t> plain;
        for (char16_t unit : Runtime::Utf8ToUtf16(text)) {
            plain.push_back(static_cast<uint8_t>(unit));
            plain.push_back(static_cast<uint8_t>(unit >> 8));
        }
        Runtime::Crypto::Aes aes(key, iv);
        std::vector<uint8_t> body;
        auto encryptor = aes.CreateEncryptor();
        encryptor->Update(plain, body);
        encryptor->Final(body);
        Runtime::File::WriteAllBytes(rawPath, body);
        return body.size();
    }

    void RawLoad() {
        const auto body = Runtime::File::ReadAllBytes(rawPath);
        Runtime::Crypto::Aes aes(key, iv);
        std::vector<uint8_t> plain;
        auto decryptor = aes.CreateDecryptor();
        decryptor->Update(body, plain);
        decryptor->Final(plain);
        std::u16string units(plain.size() / 2, u'\0');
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
    state.counters["save/raw"] = controllerTime / rawTime;
    state.counters["bytes_written"] = static_cast<double>(written);
    state.counters["combined_text_bytes"] = static_cast<double>(bench.combined.size());
}
BENCHMARK(BM_PlayerSave)->Unit(benchmark::kMillisecond);

void BM_PlayerLoad(benchmark::State& state) {
    Bench bench;
    bench.controller->SaveToLocalStorage(bench.document, nullptr);
    bench.RawSave();
    double controllerTime = 0;
    double rawTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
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

}  // namespace
