/*
 * Stands in for the gateway side of the events module. A test puts the recording client into the
 * gateway, hands that and the offline switch to the code it checks, sets the public answer fields,
 * and afterwards reads the request log. Asynchronous answers are tasks made from ready results, so
 * no test has to wait for a server.
 */
#pragma once
// Fakes for the event controller's tests: a gateway that only has an events client, the events
// client that records what was asked, and an offline switch.

#include <memory>
#include <string>
#include <vector>

#include "server/client/gateway/EventClients.h"
#include "server/client/gateway/IApiGatewayClient.h"

#include "backend/vantor/ISessionManager.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::Testing {

// Answers from its public fields and logs the asynchronous calls in the order they come. The
// synchronous calls leave no line, so an empty log says nothing about them.
class RecordingGatewayEventsClient final : public Gateway::Clients::IEventsClient {
public:
    int32_t ClaimFood(Runtime::Guid, Runtime::Guid) override { return 0; }
    Runtime::Task<int32_t> ClaimFoodAsync(Runtime::Guid eventId, Runtime::Guid rewardId) override {
        // Event id first, then reward id, so swapped arguments show up in the logged text.
        requests.push_back("add_food " + eventId.ToString() + " " + rewardId.ToString());
        return Runtime::FromResult(food);
    }
    // Answers null even when `unlocked` is set; only the asynchronous call hands that out.
    Gateway::Clients::PlayerResourcePtr UnlockPersonal(Runtime::Guid) override { return nullptr; }
    Runtime::Task<Gateway::Clients::PlayerResourcePtr> UnlockPersonalAsync(Runtime::Guid eventId) override {
        requests.push_back("unlock " + eventId.ToString());
        // Null until a test sets `unlocked`, which stands for the server's empty answer.
        return Runtime::FromResult(Gateway::Clients::PlayerResourcePtr(unlocked));
    }
    GameServer::Common::Http::Events::ScheduledEventsResponse GetScheduledEvents() override { return scheduled; }
    Runtime::Task<GameServer::Common::Http::Events::ScheduledEventsResponse> GetScheduledEventsAsync() override {
        // Logged on every call, so a test of the offline path can check that the log stayed empty.
        requests.push_back("scheduled_events");
        return Runtime::FromResult(scheduled);
    }

    // Nothing here empties the log; a test that checks a second step has to clear it or count on
    // from the first.
    std::vector<std::string> requests;
    int32_t food = 0;
    Gateway::Clients::PlayerResourcePtr unlocked;
    GameServer::Common::Http::Events::ScheduledEventsResponse scheduled;
};

// Getters other than EventsClient answer an empty pointer, so a test whose code reaches for
// another client must not dereference it. A new pure virtual in the gateway interface needs an
// override here too, or the class can no longer be made.
class EventsOnlyGateway final : public Online::IApiGatewayClient {
public:
    // Takes the interface and shares ownership, so a test can keep its own pointer to the
    // recording client and read the log through it.
    explicit EventsOnlyGateway(std::shared_ptr<Gateway::Clients::IEventsClient> events) : m_events(std::move(events)) {}

    Ptr<Online::IBlueprintClients> Blueprints() override { return {}; }
    Ptr<Gateway::Clients::IReportingClient> ReportingClient() override { return {}; }
    Ptr<Gateway::Clients::IPlayerSessionClient> PlayerSessionClient() override { return {}; }
    // Drops the client it is given: PlayerSessionClient stays empty after a set. The jetpack
    // setter below behaves the same.
    void SetPlayerSessionClient(Ptr<Gateway::Clients::IPlayerSessionClient>) override {}
    Ptr<Gateway::Clients::IArenaCoinBoostClient> ArenaCoinBoostClient() override { return {}; }
    Ptr<Gateway::Clients::IArenaStreakClient> ArenaStreakClient() override { return {}; }
    Ptr<Gateway::Clients::IArenaShopClient> ArenaShopClient() override { return {}; }
    Ptr<Gateway::Clients::IBillingClient> BillingClient() override { return {}; }
    Ptr<Online::IApiGatewayRepositories> Repositories() override { return {}; }
    Ptr<Gateway::Clients::IClanEventsBattleClient> ClanEventsBattleClient() override { return {}; }
    Ptr<SeasonPass::SeasonPassClient> SeasonPassClient() override { return {}; }
    Ptr<Gateway::Clients::Tournament::IAqbClient> AqbClient() override { return {}; }
    Ptr<Gateway::Clients::Tournament::IAqbShopClient> AqbShopClient() override { return {}; }
    Ptr<Gateway::Clients::IProductsClient> ProductsClient() override { return {}; }
    Ptr<Gateway::Clients::ICostumeChestEventClient> CostumeChestEventClient() override { return {}; }
    Ptr<Gateway::Clients::IShopClient> ShopClient() override { return {}; }
    Ptr<Gateway::Clients::IMailboxClient> MailboxClient() override { return {}; }
    Ptr<Online::IAesEncryptionClient> AesEncryptionClient() override { return {}; }
    Ptr<Gateway::Clients::IClanClimbEventClient> ClanClimbEventClient() override { return {}; }
    Ptr<Gateway::Clients::IClanClient> ClanClient() override { return {}; }
    Ptr<Online::IVersionCompatibilityClient> VersionCompatibilityClient() override { return {}; }
    Ptr<Gateway::Clients::IJetpackRunClient> JetpackRunClient() override { return {}; }
    void SetJetpackRunClient(Ptr<Gateway::Clients::IJetpackRunClient>) override {}
    Ptr<Gateway::Clients::IMessagePackHttpClient> MessagePackHttpClient() override { return {}; }
    Ptr<Gateway::Clients::IClanChatClient> ClanChatClient() override { return {}; }
    Ptr<Gateway::Clients::IEventsClient> EventsClient() override { return m_events; }

private:
    std::shared_ptr<Gateway::Clients::IEventsClient> m_events;
};

// Derives each answer from the one flag, read at the time of the call, so a test can go offline
// halfway through. Being online without a session cannot be expressed, as the session counts as
// connected exactly when `offline` is false.
class OfflineSwitch final : public Backend::Vantor::IOfflineModeChecker {
public:
    bool offline = false;
    bool IsSessionConnected() override { return !offline; }
    bool IsOfflineMode() override { return offline; }
    bool IsOfflineModeOrSessionNotConnected() override { return offline; }
    bool IsOfflineModeOrInternetNotReachable() override { return offline; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(offline); }
};

}  // namespace Brask::Tezra::Events::Testing
