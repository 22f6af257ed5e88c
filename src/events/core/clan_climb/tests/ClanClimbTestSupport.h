/*
 * Builds the object graph that clan climb tests run against and supplies hand-driven doubles at
 * its edges. A test usually makes an event with MakeClanClimb, installs it with Run, sets the
 * exchange's answer with Progress, then drives the provider through Fetch. The doubles are held by
 * shared pointer both here and in the services, so a test can change the clock, clan, player id or
 * answer after the services are built. The event window is laid around the fake clock's current
 * time, so moving the clock afterwards changes the phase of an event already made.
 */
#pragma once
// The clan climb's services over a real event controller that holds the events a test gives it,
// with a server clock, a session, a clan and a progress exchange the test controls.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "events/core/clan_climb/ClanClimbConfigurationProvider.h"
#include "events/core/clan_climb/ClanClimbPersistentDataController.h"
#include "events/core/clan_climb/ClanClimbProgressHandler.h"
#include "events/core/clan_climb/ClanClimbProvider.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/sources/EventSources.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/deck/tests/TextAssets.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "game/ports/social/FeatureAccess.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "server/client/gateway/EventClients.h"

namespace Brask::Tezra::Events::ClanClimb::Testing {

using ::Brask::Tezra::Events::Testing::MakeEvent;

class ClanClimbTestSession final : public Backend::Vantor::IVantorSession {
public:
    // Ids in SetMembers and in Progress boards must equal this text for an entry to stand for the
    // local player.
    std::string playerId = "me";

    Online::Model::ProfileData ProfileData() override { return {}; }
    std::string PlayerId() override { return playerId; }
    std::string CustomerId() override { return {}; }
    std::optional<std::string> FacebookId() override { return {}; }
    std::optional<std::string> GameCenterId() override { return {}; }
    std::optional<std::string> GooglePlayId() override { return {}; }
    std::optional<std::string> AppleId() override { return {}; }
    std::optional<std::string> AppEnv() override { return {}; }
    void SetAppEnv(const std::string&) override {}
    std::optional<std::string> RegionId() override { return {}; }
    int32_t Age() override { return 0; }
    std::optional<std::string> Name() override { return std::string("Me"); }
    int32_t AvatarId() override { return 0; }
    int32_t AvatarFrameId() override { return 0; }
    int32_t FrameXp() override { return 0; }
    int32_t LastSeason() override { return 0; }
    void UpdateProfile(const Online::Model::ProfileData*) override {}
    // The task is already complete, so code awaiting a token never has to wait for a test to
    // release it.
    Runtime::Task<std::string> GetAccessTokenAsync() override { return Runtime::FromResult(std::string()); }
};

class ClanClimbTestClan final : public Social::IClanController {
public:
    // Empty until SetMembers runs, which stands for a player without a clan. Reset it to return to
    // that state.
    std::optional<GameServer::Common::Models::Clans::Clan> clan;

    const std::optional<GameServer::Common::Models::Clans::Clan>& Clan() const override { return clan; }
    void SetMembers(const std::vector<std::string>& ids) {
        // Starts a fresh clan each time, so members from an earlier call do not pile up. An empty
        // `ids` gives a clan with no members, which differs from having no clan.
        clan.emplace();
        for (const std::string& id : ids) {
            ClanPlayer member;
            member.PlayerId = id;
            // The name is derived from the id, so id "b" is expected to show as "name-b".
            member.Name = "name-" + id;
            clan->Members.push_back(member);
        }
    }
};

// Answers each fetch with `progress`, or with `pending` while set; records submissions.
class ClanClimbTestExchange final : public Gateway::Clients::IClanClimbProgressExchange {
public:
    ClanClimbEventProgressResponse progress;
    // Stays in place until the test resets it, so several fetches made meanwhile share one
    // completion source. Completing that source is the test's job.
    std::shared_ptr<Runtime::TaskCompletionSource<ClanClimbEventProgressResponse>> pending;
    // Applies to fetches and submissions alike, and for a fetch it wins over `pending`.
    bool fail = false;
    int fetches = 0;
    std::vector<std::pair<Runtime::Guid, int32_t>> submissions;

    Runtime::Task<ClanClimbEventProgressResponse> GetProgressAsync(const Runtime::Guid&) override {
        // Counted before the outcome is chosen, so failed and still pending fetches are included.
        ++fetches;
        // The failure travels inside the returned task and is not thrown from the call, as a
        // failed request would arrive.
        if (fail)
            return Runtime::FromException<ClanClimbEventProgressResponse>(
                std::make_exception_ptr(Runtime::InvalidOperationException("no answer")));
        if (pending) return pending->Task();
        return Runtime::FromResult(progress);
    }
    Runtime::Task<void> SubmitProgressAsync(const Runtime::Guid& eventId, int32_t floors) override {
        // Recorded before the failure check, so a submission that fails and is sent again appears
        // twice. `pending` has no effect here.
        submissions.emplace_back(eventId, floors);
        if (fail)
            return Runtime::FromException<void>(
                std::make_exception_ptr(Runtime::InvalidOperationException("no answer")));
        return Runtime::CompletedTask();
    }
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

using ClanClimbTestEvent = GameServer::Common::Models::Events::TypedEvent<ClanClimbEventConfiguration>;

class ClanClimbFixture : public ::testing::Test {
protected:
    // Both phases lie inside the event's running time; they differ in whether the closing grace
    // period has begun.
    enum class Phase { BeforeGrace, InGrace };

    ClanClimbFixture() {
        // gtest builds a new fixture for each test, so this runs once per test, ahead of any
        // request for event data. EventController::GetEventData answers with NullEventData when it
        // finds no data class for an event's type.
        RegisterEventDataComponents();
        // The null arguments pick the controller's own fallbacks: no art, a notification service
        // over the same clock and data, default tweak values and a new conversion cache.
        controller = std::make_shared<EventController>(
            clock, std::make_shared<GameStates::ReferenceDataProvider<PersistentEventData>>(data), nullptr, nullptr,
            nullptr, nullptr, std::make_shared<Run::Testing::TextAssets>());
        controller->SetEventSource(std::make_shared<StaticEventSource>());
        // The order follows the dependencies: the handler needs the configuration, and the
        // provider needs the handler, configuration and persistent controller. The doubles exist
        // already, because member initializers run before this body.
        configuration = std::make_shared<ClanClimbConfigurationProvider>(controller, clock);
        handler = std::make_shared<ClanClimbProgressHandler>(exchange, configuration, logger);
        persistent = std::make_shared<ClanClimbPersistentDataController>(controller);
        provider = std::make_shared<ClanClimbProvider>(handler, configuration, session, persistent, clan);
    }

    // A clan climb with `placements` placement rewards and milestones at `thresholds`.
    std::shared_ptr<ClanClimbTestEvent> MakeClanClimb(Phase phase, int placements = 3,
                                                      std::vector<int32_t> thresholds = {10, 20}) {
        auto event = std::make_shared<ClanClimbTestEvent>();
        // A new id per call keeps two events made in one test distinct.
        event->SetId(Runtime::Guid::NewGuid());
        event->Type = GameServer::Common::Models::Events::EventType::ClanClimbEvent;
        event->StartDate = clock->now - Runtime::TimeSpan::FromHours(2);
        event->EndDate = clock->now + Runtime::TimeSpan::FromHours(2);
        // The grace period counts back from the end. With the clock at 12:00 the event runs from
        // 10:00 to 14:00: 3 hours of grace began at 11:00, so 12:00 is inside it, while 1 hour
        // begins at 13:00 and is still ahead.
        event->GracePeriod = Runtime::TimeSpan::FromHours(phase == Phase::InGrace ? 3 : 1);
        auto config = std::make_shared<ClanClimbEventConfiguration>();
        // Makes `placements` default rewards, so 0 gives an empty list. The count must not be
        // negative, since the cast would turn it into a huge size.
        config->PlacementRewards = std::make_shared<std::vector<PlacementReward>>(static_cast<size_t>(placements));
        config->MilestoneRewards = std::make_shared<std::vector<MilestoneReward>>();
        // Milestones keep the order given, so pass thresholds in the order the test needs. The
        // defaults put 10 at index 0 and 20 at index 1.
        for (int32_t threshold : thresholds) config->MilestoneRewards->push_back(MilestoneReward{threshold, {}});
        event->SetConfiguration(config);
        return event;
    }
    // Replaces the whole source, so events from an earlier call are gone and the disabled list is
    // empty. Pass all events that should coexist in one call.
    void Run(std::vector<SourceEventPtr> events) {
        controller->SetEventSource(
            std::make_shared<StaticEventSource>(std::move(events), std::vector<SourceEventPtr>{}));
    }
    static ClanClimbEventProgressResponse Progress(std::vector<std::pair<std::string, int32_t>> board, int32_t total,
                                                   int32_t minIndex = 0) {
        ClanClimbEventProgressResponse progress;
        // Entries keep the order of `board`; nothing is sorted or summed. The total is passed
        // separately and may differ from the sum of the entries.
        for (auto& [id, floors] : board) progress.Leaderboard.emplace_back(id, floors);
        progress.TotalFloorsClimbed = total;
        progress.ClaimableMilestoneMinIndex = minIndex;
        return progress;
    }
    void Fetch() {
        Runtime::Task<void> task = provider->FetchAsync();
        // Checked before waiting so that an unfinished `pending` answer fails the test instead of
        // blocking it. ASSERT_TRUE returns from this helper alone, so the calling test carries on
        // after such a failure.
        ASSERT_TRUE(task.IsCompleted());
        task.Wait();
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    // The controller reads its event data from this very object, so a test can prepare it or
    // inspect it directly.
    std::shared_ptr<PersistentEventData> data = std::make_shared<PersistentEventData>();
    std::shared_ptr<EventController> controller;
    std::shared_ptr<ClanClimbTestExchange> exchange = std::make_shared<ClanClimbTestExchange>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<ClanClimbTestSession> session = std::make_shared<ClanClimbTestSession>();
    std::shared_ptr<ClanClimbTestClan> clan = std::make_shared<ClanClimbTestClan>();
    std::shared_ptr<ClanClimbConfigurationProvider> configuration;
    std::shared_ptr<ClanClimbProgressHandler> handler;
    std::shared_ptr<ClanClimbPersistentDataController> persistent;
    std::shared_ptr<ClanClimbProvider> provider;
};

}  // namespace Brask::Tezra::Events::ClanClimb::Testing
