/*
 * Checks that an upload of flock power takes both powers from a calculator factory, sends them to
 * the backend controller and gives back the server's error, if there is one. The fakes return
 * fixed powers, count the calculators they create and record what is sent. A single test runs
 * three uploads over the same fakes, so its counts and the backend's error carry over from one
 * step to the next. After each upload it runs the main thread dispatcher before it reads the
 * outcome.
 */
#include "events/core/bracket/BracketTournamentInstaller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "player/account/BackendPlayerController.h"
#include "runtime/Exception.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tests/TaskTestSupport.h"

namespace Brask::Tezra::Events::Wirework {
namespace {

// Only the overload without arguments gives the configured value. The others give 0, so an upload
// that used one of them would send 0 and not 120.
class BracketInstallerTotal final : public Flock::ITotalFlockPowerCalculator {
public:
    explicit BracketInstallerTotal(int32_t value) : m_value(value) {}
    int32_t Calculate() override { return m_value; }
    int32_t Calculate(const std::vector<std::string>&) override { return 0; }
    int32_t Calculate(const std::string&) override { return 0; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }

private:
    int32_t m_value;
};

class BracketInstallerHidden final : public Flock::IHiddenFlockPowerCalculator {
public:
    explicit BracketInstallerHidden(int32_t value) : m_value(value) {}
    int32_t Calculate() override { return m_value; }

private:
    int32_t m_value;
};

class BracketInstallerCalculators final : public Flock::IFlockPowerCalculatorFactory {
public:
    // Counts both kinds together: an upload adds 2, one total and one hidden, so two uploads make
    // 4.
    int created = 0;
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() override {
        ++created;
        return std::make_shared<BracketInstallerTotal>(120);
    }
    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() override {
        ++created;
        return std::make_shared<BracketInstallerHidden>(30);
    }
};

class BracketInstallerBackend final : public Player::BackendPlayers::IBackendPlayerFlockpowerController {
public:
    std::vector<std::pair<int32_t, int32_t>> sent;
    // Empty means success. Once set, it is copied into the response of every later call.
    std::optional<Online::DetailedErrorResponse> error;
    Runtime::Task<Online::HttpResponse<std::string>> UpdatePlayerFlockpowerAsync(int32_t flockPower,
                                                                                 int32_t hiddenFlockPower) override {
        // Recorded before the response is built, so a refused upload counts as sent too.
        sent.emplace_back(flockPower, hiddenFlockPower);
        Online::HttpResponse<std::string> response;
        response.Error = error;
        return Runtime::FromResult(std::move(response));
    }
};

TEST(BracketTournamentInstallerTest, TheFlockPowerUploadSendsTheTotalAndHiddenPowersAndGivesTheServersError) {
    auto backend = std::make_shared<BracketInstallerBackend>();
    auto calculators = std::make_shared<BracketInstallerCalculators>();
    auto sent = UploadBracketTournamentFlockPower(backend, calculators);
    Runtime::MainThreadDispatcher::RunPending();
    ASSERT_TRUE(sent.IsCompleted());
    EXPECT_FALSE(sent.Result().has_value());
    EXPECT_EQ(backend->sent, (std::vector<std::pair<int32_t, int32_t>>{{120, 30}}));

    Online::DetailedErrorResponse refused;
    refused.errorCode = Online::ErrorCode::BadArgument;
    refused.message = "flock power out of range";
    backend->error = refused;
    auto failed = UploadBracketTournamentFlockPower(backend, calculators);
    Runtime::MainThreadDispatcher::RunPending();
    ASSERT_TRUE(failed.Result().has_value());
    EXPECT_EQ(failed.Result()->message, "flock power out of range");
    // Each upload reads fresh calculators.
    EXPECT_EQ(calculators->created, 4);

    // A missing controller faults the task and does not throw from the call itself; the exception
    // comes out when the result is read.
    auto unbound = UploadBracketTournamentFlockPower(nullptr, calculators);
    Runtime::MainThreadDispatcher::RunPending();
    ASSERT_TRUE(unbound.IsFaulted());
    EXPECT_THROW(unbound.Result(), Runtime::AggregateException);
    // Still the two earlier uploads, the refused one included: the unbound one reached no backend.
    EXPECT_EQ(backend->sent.size(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Wirework
