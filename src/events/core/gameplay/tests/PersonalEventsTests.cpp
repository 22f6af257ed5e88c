// Personal events: which rewards become the access or the replacement, the filter of unearned
// events, the unlock with its retry after a failure, and the countdown.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/controller/EventsClientAdapters.h"
#include "events/core/gameplay/PersonalEvents.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/deck/tests/TextAssets.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/resources/PlayerResource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Events {
namespace {

using PersonalEventsTestsRewardData = Rewards::RewardData;
using PersonalEventsTestsRewardPtr = Rewards::RewardPtr;
using PersonalEventsTestsRewardSource = Rewards::RewardModels::RewardSource;
using PersonalEventsTestsRewardType = Rewards::RewardModels::RewardType;
using PersonalEventsTestsLiveEventRecord = GameServer::Common::Models::Events::Event;
using PersonalEventsTestsResource = ::Brask::Game::Commons::Resources::PlayerResources::PlayerResource;

// Stands in for the player's resources and answers from `amounts`. A test grants an event's access
// by storing an amount under the event's resource id.
class PersonalEventsTestsResources final
    : public Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository {
public:
    std::shared_ptr<PersonalEventsTestsResource> Get(const std::string& resourceId) override {
        auto found = amounts.find(resourceId);
        // An id without an entry gives null, which differs from a stored amount of 0. The filter
        // test covers both.
        if (found == amounts.end()) return nullptr;
        auto resource = std::make_shared<PersonalEventsTestsResource>();
        resource->SetResourceId(resourceId);
        resource->SetAmount(found->second);
        return resource;
    }
    Runtime::Task<std::shared_ptr<PersonalEventsTestsResource>> GetAsync(std::string resourceId) override {
        return Runtime::FromResult(Get(resourceId));
    }
    // Stays empty even when `amounts` has entries, so only lookups by id see what a test stored.
    std::vector<std::shared_ptr<PersonalEventsTestsResource>> GetAll() override { return {}; }
    Runtime::Task<std::vector<std::shared_ptr<PersonalEventsTestsResource>>> GetAllAsync() override {
        return Runtime::FromResult(std::vector<std::shared_ptr<PersonalEventsTestsResource>>{});
    }

    std::map<std::string, int64_t> amounts;
};

// Answers the scheduled events it holds; an unlock fails while `failUnlocks` is set.
class PersonalEventsTestsClient final : public IEventsClient {
public:
    Runtime::Task<UnlockedResource> UnlockPersonalAsync(Runtime::Guid eventId) override {
        // Recorded before the outcome is decided, so `unlocked` counts failed attempts as well as
        // successful ones.
        unlocked.push_back(eventId);
        if (failUnlocks)
            return Runtime::FromException<UnlockedResource>(
                std::make_exception_ptr(Runtime::InvalidOperationException("offline")));
        return Runtime::FromResult(std::make_shared<PersonalEventsTestsResource>());
    }
    Runtime::Task<GameServer::Common::Http::Events::ScheduledEventsResponse> GetScheduledEventsAsync() override {
        ++fetches;
        GameServer::Common::Http::Events::ScheduledEventsResponse response;
        // A copy, so the same schedule is there for the next fetch.
        response.ScheduledEvents = scheduled;
        return Runtime::FromResult(std::move(response));
    }

    std::vector<PersonalEventsTestsLiveEventRecord> scheduled;
    std::vector<Runtime::Guid> unlocked;
    bool failUnlocks = false;
    int fetches = 0;
};

class PersonalEventsTestsMultipliers final : public Rewards::IRewardMultiplierProvider {
public:
    // A factor of 1 leaves reward amounts unscaled, so the tests can compare them directly.
    int32_t GetMultiplier(PersonalEventsTestsRewardType) override { return 1; }
};

class PersonalEventsTests : public ::testing::Test {
protected:
    PersonalEventsTests() {
        // metaJson is a JSON text inside a JSON string, hence the escaped quotes. Its Origin entry
        // is expected to turn up in the replacement's reward data.
        assets->texts[PersonalEventReplacementReward::ASSET_NAME] =
            R"({"type": "Feathers", "amount": 250, "metaJson": "{\"Origin\": \"personal\"}"})";
        ::ServiceLocator<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository>::SetService(
            resources);
    }
    // The service locator is global, so the repository is taken out again; otherwise it would stay
    // registered for whatever test runs next.
    ~PersonalEventsTests() override {
        ::ServiceLocator<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository>::SetService(
            nullptr);
    }

    // Both times are offsets from the fake clock, so a negative start with a positive end is a
    // running event. The returned reference points into a vector and may dangle after the next
    // call; the tests therefore copy the id out at once.
    PersonalEventsTestsLiveEventRecord& Schedule(Runtime::TimeSpan startFromNow, Runtime::TimeSpan endFromNow,
                                                 bool personal = true, bool enabled = true) {
        PersonalEventsTestsLiveEventRecord event;
        event.SetId(Runtime::Guid::NewGuid());
        event.StartDate = time->now + startFromNow;
        event.EndDate = time->now + endFromNow;
        event.IsPersonal = personal;
        event.IsEnabled = enabled;
        client->scheduled.push_back(event);
        return client->scheduled.back();
    }
    // Performs the first fetch itself, so schedule events before calling this or fetch again
    // afterwards. The fake client answers with finished tasks, which is why the fetch can be
    // expected to be complete without waiting. The refresh callback captures the fixture, so the
    // service must not be used after the test ends.
    std::shared_ptr<PersonalEventService> MakeService() {
        auto service = std::make_shared<PersonalEventService>(client, time, assets, nullptr, [this] {
            ++refreshes;
            return Runtime::CompletedTask();
        });
        EXPECT_TRUE(service->FetchScheduledEvents().IsCompleted());
        return service;
    }
    static PersonalEventsTestsRewardData Data(const std::string& eventId) {
        PersonalEventsTestsRewardData data;
        data.insert_or_assign("EventId", Rewards::Box(eventId));
        return data;
    }
    PersonalEventsTestsRewardPtr Create(PersonalEventRewardFactory& factory,
                                        const PersonalEventsTestsRewardData& data) {
        // Lives only for this call, so the created reward must not depend on it later.
        PersonalEventsTestsMultipliers multipliers;
        return factory.Create(PersonalEventsTestsRewardType::PersonalEventAccess, 1, data,
                              PersonalEventsTestsRewardSource::Empty, multipliers, root);
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<PersonalEventsTestsClient> client = std::make_shared<PersonalEventsTestsClient>();
    std::shared_ptr<Run::Testing::TextAssets> assets = std::make_shared<Run::Testing::TextAssets>();
    std::shared_ptr<PersonalEventsTestsResources> resources = std::make_shared<PersonalEventsTestsResources>();
    // Records the rewards asked of it, which shows whether the factory fell back to the
    // replacement.
    Rewards::Testing::FakeRewardFactory root;
    int refreshes = 0;
};

const Runtime::TimeSpan PersonalEventsTestskHour = Runtime::TimeSpan::FromHours(1);

TEST_F(PersonalEventsTests, ARunningUnearnedEventGivesTheAccessCountingDownToItsEnd) {
    std::string id = Schedule(-PersonalEventsTestskHour, 3 * PersonalEventsTestskHour).Id().ToString();
    auto service = MakeService();
    PersonalEventRewardFactory factory(service, time);

    PersonalEventsTestsRewardPtr reward = Create(factory, Data(id));

    auto access = std::dynamic_pointer_cast<PersonalEventReward>(reward);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->RewardType(), PersonalEventsTestsRewardType::PersonalEventAccess);
    EXPECT_EQ(access->Amount(), 1);
    EXPECT_EQ(access->RemainingTime(), 3 * PersonalEventsTestskHour);
    PersonalEventsTestsRewardData data = access->ToDictionary();
    EXPECT_EQ(Rewards::Unbox<std::string>(data.at("RewardType")), "PersonalEventAccess");
    EXPECT_EQ(Rewards::Unbox<std::string>(data.at("EventId")), id);
    // No request reached the root factory, so the access was chosen and no replacement was made.
    EXPECT_TRUE(root.calls.empty());

    // The event ends 3 h after the start of the test, so at 4 h the plain difference would be -1
    // h.
    time->now = time->now + 4 * PersonalEventsTestskHour;
    EXPECT_EQ(PersonalEventRewardCountdown(*access), Runtime::TimeSpan()) << "zero after the end, not negative";
}

TEST_F(PersonalEventsTests, AnEventThatCannotBeUnlockedGivesTheReplacementWithTheAssetsMetadata) {
    std::string unlocked = Schedule(-PersonalEventsTestskHour, PersonalEventsTestskHour).Id().ToString();
    // This event is running, enabled and personal, so the stored amount of 1 is the one thing that
    // rules it out.
    resources->amounts[PersonalEventAccessResourceId(Runtime::Guid::Parse(unlocked))] = 1;
    struct Case {
        const char* name;
        std::string id;
    };
    // Each row breaks a different condition for unlocking; for example, "ended" ran from 2 h to 1
    // h ago but is otherwise valid. The rows schedule their events as they are built, so the list
    // must come before MakeService and its fetch.
    std::vector<Case> cases{
        {"already unlocked", unlocked},
        {"ended", Schedule(-2 * PersonalEventsTestskHour, -PersonalEventsTestskHour).Id().ToString()},
        {"not started", Schedule(PersonalEventsTestskHour, 2 * PersonalEventsTestskHour).Id().ToString()},
        {"disabled", Schedule(-PersonalEventsTestskHour, PersonalEventsTestskHour, true, false).Id().ToString()},
        {"not personal", Schedule(-PersonalEventsTestskHour, PersonalEventsTestskHour, false).Id().ToString()},
        {"not scheduled", Runtime::Guid::NewGuid().ToString()},
        {"not a GUID", "event-1"},
    };
    auto service = MakeService();
    PersonalEventRewardFactory factory(service, time);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the count below covers this case alone.
        root.calls.clear();
        // Null is the root fake's side of the replacement path, so the recorded call below is the
        // real evidence of what was requested.
        EXPECT_EQ(Create(factory, Data(c.id)), nullptr);
        ASSERT_EQ(root.calls.size(), 1u);
        EXPECT_EQ(root.calls[0].type, PersonalEventsTestsRewardType::Feathers);
        EXPECT_EQ(root.calls[0].amount, 250);
        EXPECT_EQ(Rewards::Unbox<std::string>(root.calls[0].data.at("Origin")), "personal");
    }
}

// A missing id is an error in the reward data and throws, unlike an id that is present but not a
// GUID, which gives the replacement.
TEST_F(PersonalEventsTests, RewardDataWithoutAnEventIdFails) {
    auto service = MakeService();
    PersonalEventRewardFactory factory(service, time);
    try {
        Create(factory, PersonalEventsTestsRewardData());
        // Reached only if Create returns normally, so a missing exception cannot pass unnoticed.
        FAIL() << "no error";
    } catch (const Runtime::KeyNotFoundException& error) {
        EXPECT_EQ(std::string(error.what()), "EventId is missing from the reward data");
    }
}

TEST_F(PersonalEventsTests, TheFilterKeepsOnlyUnlockedPersonalEventsAndEveryOtherEvent) {
    auto make = [](bool personal) {
        auto event = std::make_shared<PersonalEventsTestsLiveEventRecord>();
        event->SetId(Runtime::Guid::NewGuid());
        event->IsPersonal = personal;
        return event;
    };
    auto plain = make(false);
    auto earned = make(true);
    auto zero = make(true);
    auto absent = make(true);
    resources->amounts[PersonalEventAccessResourceId(earned->Id())] = 1;
    // An entry with amount 0 has to count as unearned, just like no entry at all.
    resources->amounts[PersonalEventAccessResourceId(zero->Id())] = 0;

    RemoveUnearnedPersonalEventFilter filter;
    std::vector<SourceEventPtr> kept = filter.FilterEvents({absent, earned, plain, zero});

    // Compares pointers and order: {absent, earned, plain, zero} shrinks to {earned, plain}, the
    // same objects in their original sequence.
    EXPECT_EQ(kept, (std::vector<SourceEventPtr>{earned, plain}));
}

TEST_F(PersonalEventsTests, ConsumingUnlocksAndRefreshesAndAFailedUnlockIsRetriedAfterTheNextRefresh) {
    std::string id = Schedule(-PersonalEventsTestskHour, PersonalEventsTestskHour).Id().ToString();
    auto service = MakeService();
    PersonalEventRewardFactory factory(service, time);
    auto reward = std::dynamic_pointer_cast<PersonalEventReward>(Create(factory, Data(id)));
    ASSERT_NE(reward, nullptr);
    client->failUnlocks = true;
    bool consumeCalled = false;
    {
        // The scope ends before the retry, so this expectation covers the failed attempt alone.
        TestSupport::ExpectLoggedErrors failure("tried again");
        reward->Consume(nullptr, [&consumeCalled](PersonalEventsTestsRewardPtr, bool) { consumeCalled = true; });
        EXPECT_EQ(failure.Count(), 1u) << "one error line, and the failure does not reach the hand-out";
    }
    // The callback must not report a reward as consumed when its unlock failed.
    EXPECT_FALSE(consumeCalled);
    ASSERT_EQ(client->unlocked.size(), 1u);
    // The refresh belongs to a successful unlock, so a failed one leaves the counter at 0.
    EXPECT_EQ(refreshes, 0);

    client->failUnlocks = false;
    // Nobody calls Consume again: the fetch alone makes the service repeat the failed unlock,
    // which adds the second entry for the same id.
    EXPECT_TRUE(service->FetchScheduledEvents().IsCompleted());

    ASSERT_EQ(client->unlocked.size(), 2u);
    EXPECT_EQ(client->unlocked[1].ToString(), id);
    EXPECT_EQ(refreshes, 1);
    // One more fetch with the event still running shows that success has ended the retries; the
    // count stays at 2.
    EXPECT_TRUE(service->FetchScheduledEvents().IsCompleted());
    EXPECT_EQ(client->unlocked.size(), 2u) << "a successful unlock is not tried again";
}

TEST_F(PersonalEventsTests, AFailedUnlockIsDroppedOnceTheEventCannotBeUnlockedAnyMore) {
    std::string id = Schedule(-PersonalEventsTestskHour, PersonalEventsTestskHour).Id().ToString();
    auto service = MakeService();
    client->failUnlocks = true;
    {
        TestSupport::ExpectLoggedErrors failure("tried again");
        // Called directly, Activate hands the failure back as a faulted task, whereas Consume in
        // the test above keeps it from its caller.
        Runtime::Task<void> activation = service->Activate(id);
        EXPECT_TRUE(activation.IsFaulted());
        EXPECT_NE(activation.Exception(), nullptr);
    }
    // With the client working again, the event's end is the only thing left to prevent a retry. It
    // ended 1 h after the start and the clock now moves to 2 h.
    client->failUnlocks = false;
    time->now = time->now + 2 * PersonalEventsTestskHour;

    EXPECT_TRUE(service->FetchScheduledEvents().IsCompleted());

    EXPECT_EQ(client->unlocked.size(), 1u);
    // A fresh request is refused as well. The unchanged count below shows that it faulted before
    // reaching the client, since the fake records each call it gets.
    Runtime::Task<void> late = service->Activate(id);
    ASSERT_TRUE(late.IsFaulted());
    EXPECT_NE(late.Exception(), nullptr);
    EXPECT_EQ(client->unlocked.size(), 1u) << "an ended event is never sent";
}

}  // namespace
}  // namespace Brask::Tezra::Events
