// The stereo spreader's filter callback over one stereo block of 1024 frames at 48 000 Hz, and
// the same block copied plainly; the counter "ratio_to_copy" is the callback's time over the
// copy's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "audio/components/StereoSpreader.h"
#include "engine/EngineLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr int kFrames = 1024;

double SecondsPerCopy(std::vector<float>& block, std::vector<float>& target, int64_t iterations) {
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < iterations; ++i) {
        std::copy(block.begin(), block.end(), target.begin());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           static_cast<double>(iterations);
}

void BM_StereoSpreaderBlock(benchmark::State& state) {
    Engine::EngineLoop loop;
    Engine::AudioSystem::SetOutputSampleRate(48000);
    Engine::AudioSystem::SetBlockSize(kFrames);
    auto* spreader = Engine::GameObject::Create("Source")->AddComponent<Brask::Tezra::Audio::StereoSpreader>();
    loop.Step(1.0 / 60.0);
    std::vector<float> block(2 * kFrames);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<float>(i % 97) / 97.0f;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        spreader->OnAudioFilterRead(block, 2);
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    const double spreadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                                 static_cast<double>(state.iterations());
    std::vector<float> target(block.size());
    const double copySeconds = SecondsPerCopy(block, target, state.iterations());
    state.counters["ratio_to_copy"] = copySeconds > 0.0 ? spreadSeconds / copySeconds : 0.0;
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_StereoSpreaderBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
