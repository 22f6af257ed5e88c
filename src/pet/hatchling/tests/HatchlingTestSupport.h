/*
 * Lets a test drive the real pet and food controllers while it plays the server itself. A
 * controller's call to PetService returns a task that is still open, and the test later settles it
 * with Succeed or Fail, so it can also look at the moment in between. What the controllers sent is
 * kept in the fake's public fields. PetWorld ties the parts together, and its members depend on
 * the order in which they are declared.
 */
#pragma once
// Fakes of the pet's neighbours: a settable server clock, a pet service whose answers the test
// completes, running live events and a recording bus.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "game/orchestration/events/EventManager.h"
#include "pet/hatchling/FoodController.h"
#include "pet/hatchling/HatchlingController.h"
#include "platform/connectivity/InternetChecker.h"
#include "rewards/ports/events/EventServices.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Hatchling::Testing {

namespace Http = GameServer::Common::Http::Hatchlings;
namespace Models = GameServer::Common::Models::Hatchlings;
using State = Models::HatchlingState;
using Source = Models::HatchlingFoodSource;

// Creates an open task, which stays so until Succeed or Fail is called on it.
template <class T>
Online::RestTask<T> Pending() {
    return std::make_shared<BraskTask<Online::HttpResponse<T>>>();
}

// Completes the task with the value in Response and leaves Error untouched. The continuations then
// see a normal server answer.
template <class T>
void Succeed(const Online::RestTask<T>& task, T value) {
    Online::HttpResponse<T> response;
    response.Response = std::move(value);
    task->InternalComplete(std::move(response));
}

// Completes the task with a default error and no value assigned to Response. The failure thus
// arrives through the response's Error field, not as an exception.
template <class T>
void Fail(const Online::RestTask<T>& task) {
    Online::HttpResponse<T> response;
    response.Error = Online::DetailedErrorResponse{};
    task->InternalComplete(std::move(response));
}

// Each call answers the pending task of its kind, which the test completes.
class PetService final : public Online::IHatchlingService {
public:
    // Each call returns the same task object, and StartHatching shares it, so one completion
    // answers both. Once it is completed, later calls get the finished answer. For a second open
    // request the test first assigns a new Pending task to the field.
    Online::RestTask<Models::PlayerHatchlingResponse> GetPlayerHatchling(bool) override { return hatchling; }
    Online::RestTask<int32_t> GetHatchlingFood() override { return food; }
    Online::RestTask<Http::HatchlingStatusResponse> GetPlayerHatchlingStatus(Runtime::Guid id) override {
        // Stays empty until the first call, so a test can tell whether the status was asked for at
        // all.
        statusOf = id;
        return status;
    }
    Online::RestTask<Models::PlayerHatchlingResponse> StartHatching(std::string name, std::string config) override {
        // Both arguments go into one string, so a single comparison covers them: "Bo" and "eggs"
        // give "Bo/eggs".
        hatchingName = name + "/" + config;
        return hatchling;
    }
    Online::RestTask<Http::FinishSpawnHatchlingResponse> FinishHatching(int32_t, bool) override { return finish; }
    Online::RestTask<Http::FeedHatchlingResponse> Feed(int32_t) override { return feed; }
    Online::RestTask<Http::LevelUpHatchlingResponse> LevelUp(int32_t, int32_t, bool) override { return levelUp; }
    Online::RestTask<Http::BuyHatchlingFoodResponse> BuyHatchlingFood(
        const Http::BuyHatchlingFoodRequest& request) override {
        bought.push_back(request.Data);
        return buy;
    }
    Online::RestTask<std::string> RequestHatchlingPurchase() override { return token; }
    Online::RestTask<Http::HatchlingDailyFoodResponse> GetDailyFoodList(
        const Http::HatchlingPlayerData& data) override {
        // Adds one element per request, with a marker text where no group was sent, so an absent
        // group differs from an empty one.
        groups.push_back(data.DailyFoodGroup.value_or("<none>"));
        return daily;
    }
    Online::RestTask<Http::ClaimDailyFoodResponse> ClaimFood(std::vector<Runtime::Guid> ids,
                                                             Http::HatchlingPlayerData) override {
        // Overwritten by each claim through either method, so it holds the ids of the latest one
        // only.
        claimed = std::move(ids);
        return claim;
    }
    Runtime::Task<Online::HttpResponse<Http::ClaimDailyFoodResponse>> ClaimFoodAsync(
        std::vector<Runtime::Guid> ids, Http::HatchlingPlayerData) override {
        claimed = std::move(ids);
        // Has its own completion source. Completing the claim task does not finish this one, and
        // the other way round.
        return claimAsync.Task();
    }

    Online::RestTask<Models::PlayerHatchlingResponse> hatchling = Pending<Models::PlayerHatchlingResponse>();
    Online::RestTask<int32_t> food = Pending<int32_t>();
    Online::RestTask<Http::HatchlingStatusResponse> status = Pending<Http::HatchlingStatusResponse>();
    Online::RestTask<Http::FinishSpawnHatchlingResponse> finish = Pending<Http::FinishSpawnHatchlingResponse>();
    Online::RestTask<Http::FeedHatchlingResponse> feed = Pending<Http::FeedHatchlingResponse>();
    Online::RestTask<Http::LevelUpHatchlingResponse> levelUp = Pending<Http::LevelUpHatchlingResponse>();
    Online::RestTask<Http::BuyHatchlingFoodResponse> buy = Pending<Http::BuyHatchlingFoodResponse>();
    Online::RestTask<std::string> token = Pending<std::string>();
    Online::RestTask<Http::HatchlingDailyFoodResponse> daily = Pending<Http::HatchlingDailyFoodResponse>();
    Online::RestTask<Http::ClaimDailyFoodResponse> claim = Pending<Http::ClaimDailyFoodResponse>();
    Runtime::TaskCompletionSource<Online::HttpResponse<Http::ClaimDailyFoodResponse>> claimAsync;
    std::optional<Runtime::Guid> statusOf;
    std::string hatchingName;
    std::vector<std::string> bought;
    std::vector<std::string> groups;
    std::vector<Runtime::Guid> claimed;
};

// The running events: one hatchling fever when `fever` is set.
class RunningEvents final : public Events::IEventFetcher {
public:
    // Read anew at each query, so setting or resetting it starts or ends the event in the middle
    // of a test. The number becomes the event's score multiplier.
    std::optional<float> fever;

protected:
    // Builds the event afresh with a new id each time, so two queries do not return the same
    // event. The caller's filter is still applied, which keeps the fever out of searches for other
    // types.
    std::vector<Events::LiveEventPtr> GetRunningEventsWhere(
        const std::function<bool(const Events::LiveEvent&)>& isOfType, bool) override {
        using Fever = GameServer::Common::Models::Events::HatchlingFeverEventConfiguration;
        if (!fever) return {};
        auto event = std::make_shared<GameServer::Common::Models::Events::TypedEvent<Fever>>();
        event->SetId(Runtime::Guid::NewGuid());
        event->Type = GameServer::Common::Models::Events::EventType::HatchlingFever;
        auto configuration = std::make_shared<Fever>();
        configuration->ScoreMultiplier = *fever;
        event->SetConfiguration(configuration);
        if (!isOfType(*event)) return {};
        return {event};
    }
};

class AlwaysOnline final : public Platform::IInternetChecker {
public:
    // Answers with an already finished task and notes the timeout it was given. The online flag
    // can be changed between calls.
    Runtime::Task<bool> IsConnectedAsync(float timeout) override {
        timeouts.push_back(timeout);
        return Runtime::FromResult(online);
    }
    bool online = true;
    std::vector<float> timeouts;
};

// The pet and food controllers over the fakes, with the preferences they use cleared.
struct PetWorld {
    // Clearing at both ends keeps values left by an earlier test out of this one, and this one's
    // out of the next. The member initialisers have run by the time this body does, so the
    // controllers already exist.
    PetWorld() { ClearPreferences(); }
    ~PetWorld() { ClearPreferences(); }
    static void ClearPreferences();

    // Members are built from top to bottom. The clock, the checker and the bus must stay above the
    // controllers that receive them, and food above hatchling.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 10, 12, 0, 0));
    std::shared_ptr<PetService> service = std::make_shared<PetService>();
    std::shared_ptr<RunningEvents> events = std::make_shared<RunningEvents>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<AlwaysOnline> checker = std::make_shared<AlwaysOnline>();
    std::string requestKey = "a2V5";
    // The checker and the bus are handed over now, so assigning another object to those fields
    // later does not reach the controller. The service and requestKey are looked up through this
    // at each call, so they can be replaced in mid-test. For the same reason a PetWorld must not
    // be copied or moved: the lambdas would still point to the first object.
    std::shared_ptr<FoodController> food = std::make_shared<FoodController>(
        checker, FoodControllerServices{[this] { return std::static_pointer_cast<Online::IHatchlingService>(service); },
                                        bus, [] { return std::string("apples"); }, [this] { return requestKey; }});
    // Shares the food controller, the service and the bus with the rest of the world, so what one
    // controller does there is visible to the other.
    std::shared_ptr<HatchlingController> hatchling = std::make_shared<HatchlingController>(
        clock, food,
        HatchlingControllerServices{[this] { return std::static_pointer_cast<Online::IHatchlingService>(service); },
                                    [this] { return std::static_pointer_cast<Events::IEventFetcher>(events); }, bus,
                                    [] { return std::string("eggs"); }, [] { return 4; }});
};

// A hatched pet of one level (60 minutes between feedings, 120 until emergency).
Models::PlayerHatchlingResponse HatchedPet(Runtime::DateTime hatched);
Http::HatchlingDailyFoodResponse DailyList(std::vector<Models::HatchlingDailyFoodEntry> entries);
Models::HatchlingDailyFoodEntry Entry(Source source, int32_t amount, bool claimed = false);

}  // namespace Brask::Tezra::Hatchling::Testing
