// The event bus's Send: the time per handler for 1, 10 and 100 handlers of
// one event type, and a derived event (its own handlers, then those of the
// base) against a plain one with the same number of handlers in all, and the
// ratio of the two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "game/orchestration/events/EventManager.h"

namespace {

using Brask::Tezra::GameStates::EventManager;
using Brask::Tezra::GameStates::GameBaseEventArgs;
using Brask::Tezra::GameStates::MakeHandler;

struct PlainEvent {
    int32_t value = 1;
};

struct DerivedEvent : GameBaseEventArgs {
    int32_t value = 1;
};

struct Sink {
    int64_t total = 0;
    void OnPlain(const PlainEvent& event) { total += event.value; }
    void OnDerived(const DerivedEvent& event) { total += event.value; }
    void OnBase(const GameBaseEventArgs&) { ++total; }
};

void SendPerHandler(benchmark::State& state) {
    EventManager bus;
    Sink sink;
    const auto handlers = state.range(0);
    for (int64_t i = 0; i < handlers; ++i) bus.RegisterHandler(MakeHandler<&Sink::OnPlain>(&sink));
    const PlainEvent event;
    for (auto _ : state) {
        bus.Send(event);
        benchmark::DoNotOptimize(sink.total);
    }
    state.SetItemsProcessed(state.iterations() * handlers);
    state.counters["ns_per_handler"] = benchmark::Counter(static_cast<double>(state.iterations() * handlers),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SendPerHandler)->Arg(1)->Arg(10)->Arg(100);

// Ten handlers in all: five of the plain type, or five of the derived type
// and five of the base.
void SendPlainEvent(benchmark::State& state) {
    EventManager bus;
    Sink sink;
    for (int i = 0; i < 10; ++i) bus.RegisterHandler(MakeHandler<&Sink::OnPlain>(&sink));
    const PlainEvent event;
    for (auto _ : state) {
        bus.Send(event);
        benchmark::DoNotOptimize(sink.total);
    }
}
BENCHMARK(SendPlainEvent);

void SendDerivedEventWithBaseHandlers(benchmark::State& state) {
    EventManager bus;
    Sink sink;
    for (int i = 0; i < 5; ++i) bus.RegisterHandler(MakeHandler<&Sink::OnDerived>(&sink));
    for (int i = 0; i < 5; ++i) bus.RegisterHandler(MakeHandler<&Sink::OnBase>(&sink));
    const DerivedEvent event;
    for (auto _ : state) {
        bus.Send(event);
        benchmark::DoNotOptimize(sink.total);
    }
}
BENCHMARK(SendDerivedEventWithBaseHandlers);

// The two sends above on one bus, timed in batches side by side:
// "derived_over_plain" is the time of a derived event with the base's
// handlers over that of a plain one, ten handlers each.
void DerivedOverPlainSend(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 1000;
    EventManager bus;
    Sink sink;
    for (int i = 0; i < 10; ++i) bus.RegisterHandler(MakeHandler<&Sink::OnPlain>(&sink));
    for (int i = 0; i < 5; ++i) bus.RegisterHandler(MakeHandler<&Sink::OnDerived>(&sink));
    for (int i = 0; i < 5; ++i) bus.RegisterHandler(MakeHandler<&Sink::OnBase>(&sink));
    const PlainEvent plain;
    const DerivedEvent derived;
    Clock::duration plainTime{};
    Clock::duration derivedTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) bus.Send(plain);
        const auto middle = Clock::now();
        for (int i = 0; i < kBatch; ++i) bus.Send(derived);
        const auto end = Clock::now();
        plainTime += middle - start;
        derivedTime += end - middle;
        benchmark::DoNotOptimize(sink.total);
    }
    state.counters["derived_over_plain"] =
        plainTime.count() > 0 ? static_cast<double>(derivedTime.count()) / static_cast<double>(plainTime.count()) : 0.0;
}
BENCHMARK(DerivedOverPlainSend);

}  // namespace
