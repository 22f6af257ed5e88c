// The stereo spreader's filter callback over one stereo block of 1024 frames at 48 000 Hz, and
// the same block copied plainly; the counter "ratio_to_copy" is the callback's time over the
// copy's. Both are timed the same way, one after the other, over the same number of blocks.
// The block and the copy's target start on a cache line: the library copy of this machine is
// several times slower when source and target are not aligned alike, so heap placement alone
// would otherwise decide the copy's time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <span>

#include "audio/components/StereoSpreader.h"
#include "engine/EngineLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr int kFrames = 1024;

struct alignas(64) Block {
    float samples[2 * kFrames];
};

template <class F>
double SecondsPerBlock(int64_t iterations, F&& process) {
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < iterations; ++i) process();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           static_cast<double>(iterations);
}

void BM_StereoSpreaderBlock(benchmark::State& state) {
    Engine::EngineLoop loop;
    Engine::AudioSystem::SetOutputSampleRate(48000);
    Engine::AudioSystem::SetBlockSize(kFrames);
    auto* spreader = Engine::GameObject::Create("Source")->AddComponent<Brask::Tezra::Audio::StereoSpreader>();
    loop.Step(1.0 / 60.0);
    auto block = std::make_unique<Block>();
    auto target = std::make_unique<Block>();
    for (int i = 0; i < 2 * kFrames; ++i) block->samples[i] = static_cast<float>(i % 97) / 97.0f;
    const std::span<float> samples(block->samples);
    const auto spread = [&] {
        spreader->OnAudioFilterRead(samples, 2);
        benchmark::DoNotOptimize(block->samples);
        benchmark::ClobberMemory();
    };
    const auto copy = [&] {
        std::copy(std::begin(block->samples), std::end(block->samples), target->samples);
        benchmark::DoNotOptimize(target->samples);
        benchmark::ClobberMemory();
    };
    int64_t blocks = 0;
    for (auto _ : state) {
        spread();
        ++blocks;
    }
    const double spreadSeconds = SecondsPerBlock(blocks, spread);
    const double copySeconds = SecondsPerBlock(blocks, copy);
    state.counters["ratio_to_copy"] = copySeconds > 0.0 ? spreadSeconds / copySeconds : 0.0;
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_StereoSpreaderBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
