#pragma once
// The server clock of the tests: a reading that moves only when the test sets
// or advances it, a settable synchronisation state, and synchronisations that
// answer at once or wait until the test answers them.
//
// Threads: the test's.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Commons::ServerTime::Testing {

class FakeServerTime : public IServerTime {
public:
    FakeServerTime() = default;
    explicit FakeServerTime(Runtime::DateTime start) : now(start) {}

    // The universal reading.
    Runtime::DateTime now{2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc};
    // Hours from universal to local time. With none the conversions return the
    // time unchanged; with some they move it and mark it local (or universal).
    int32_t localUtcOffsetHours = 0;
    // What IsSyncedWithServer reports and what every synchronisation answers.
    bool synced = true;
    // While set, a synchronisation asked with a callback waits in `pending`
    // until Answer; the task form always answers at once.
    bool holdSyncs = false;
    std::vector<std::function<void(bool)>> pending;

    void Advance(Runtime::TimeSpan by) { now += by; }

    // Answers every waiting synchronisation with `success`, oldest first; one
    // asked from inside an answer waits for the next call.
    void Answer(bool success) {
        std::vector<std::function<void(bool)>> answers = std::move(pending);
        pending.clear();
        for (std::function<void(bool)>& answer : answers) {
            if (answer) answer(success);
        }
    }

    Runtime::DateTime Now() const override { return now; }
    Runtime::DateTime LocalNow() const override { return UtcToLocal(now); }
    Runtime::DateTime UtcToLocal(Runtime::DateTime time) const override {
        if (localUtcOffsetHours == 0) return time;
        return Runtime::DateTime::SpecifyKind(time.AddHours(localUtcOffsetHours), Runtime::DateTimeKind::Local);
    }
    Runtime::DateTime LocalToUtc(Runtime::DateTime time) const override {
        if (localUtcOffsetHours == 0) return time;
        return Runtime::DateTime::SpecifyKind(time.AddHours(-localUtcOffsetHours), Runtime::DateTimeKind::Utc);
    }
    bool IsSyncedWithServer() const override { return synced; }
    void SyncWithServer(std::function<void(bool)> callback) override {
        if (holdSyncs) {
            pending.push_back(std::move(callback));
        } else if (callback) {
            callback(synced);
        }
    }
    Runtime::Task<bool> SyncWithServer() override { return Runtime::FromResult(synced); }
    // The sortable form, "yyyy-MM-ddTHH:mm:ss".
    std::string NowAsString() const override { return now.ToString("s"); }
};

}  // namespace Brask::Tezra::Commons::ServerTime::Testing
