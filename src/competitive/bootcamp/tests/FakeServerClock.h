/*
 * Gives the code under test a server time that moves only when a test assigns it. Synchronising
 * succeeds at once in both forms, by callback and by task, and conversions between local time and
 * UTC return their argument unchanged, so results do not depend on the machine's time zone.
 */
#pragma once
// A server clock for the bootcamp tests: it reads `now`, which a test sets; local time is UTC.

#include <functional>
#include <string>

#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::ScoreTournament::Testing {

class FakeServerClock final : public Commons::ServerTime::IServerTime {
public:
    Runtime::DateTime now = Runtime::DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
    Runtime::DateTime Now() const override { return now; }
    Runtime::DateTime LocalNow() const override { return now; }
    Runtime::DateTime UtcToLocal(Runtime::DateTime time) const override { return time; }
    Runtime::DateTime LocalToUtc(Runtime::DateTime time) const override { return time; }
    bool IsSyncedWithServer() const override { return true; }
    void SyncWithServer(std::function<void(bool)> callback) override {
        // An empty std::function would throw when called, so the callback may be left out.
        if (callback) callback(true);
    }
    Runtime::Task<bool> SyncWithServer() override { return Runtime::FromResult(true); }
    std::string NowAsString() const override { return now.ToString(); }
};

}  // namespace Brask::Tezra::ScoreTournament::Testing
