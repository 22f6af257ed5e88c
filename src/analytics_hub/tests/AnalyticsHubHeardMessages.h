/*
 * Turns a compile-time list of message types into an ordinary object that a test can use on any
 * event bus without naming the types. MakeHeardMessageHalf takes a MessageList and returns a
 * HeardMessageHalf, whose type list comes from TypesOf and whose two functions call ListenToEach
 * and SendEach. All three expand the same pack from left to right, so types, listeners and samples
 * share one order. SampleOf creates the message sent for each type.
 */
#pragma once
// The messages the analytics hub hears, in its order of subscription, with a sample of each:
// in two halves, each instantiated in a unit of its own (a hundred message types are more
// than one unit should carry).

#include <functional>
#include <type_traits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/consent/UserTrackingStatusEvent.h"
#include "analytics/events/AnalyticsHubEvents.h"
#include "analytics/telemetry/TelemetryEvents.h"
#include "audio/events/AudioEvents.h"
#include "costumes/CostumeEvents.h"
#include "game/screens/PurchasedContinueEvent.h"
#include "game/screens/hud/HUDActionButtons.h"
#include "game/screens/in_run/ShuffleDeckPopup.h"
#include "pet/CustomRunEvents.h"
#include "platform/events/MuteEvents.h"
#include "platform/events/NewsEvents.h"
#include "platform/events/NotificationEvents.h"
#include "platform/events/RateAppEvents.h"
#include "profile/events/ProfileEvents.h"
#include "rewards/screens/GachaScreenEvents.h"
#include "social/clans/ClanEvents.h"
#include "analytics_hub/hub/Analytics.h"
#include "analytics_hub/hub/Automation.h"
#include "pet/HatchlingEvents.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "competitive/aquilor/AquilorEvents.h"
#include "flock/ports/competitive/PickYourFlockEvents.h"
#include "events/scheduling/LocalEventScheduled.h"
#include "progression/AchievementEvents.h"
#include "store/billing/LoyaltyEvents.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "backend/partners/AdEvents.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/diagnostics/CrashReportedEventArgs.h"
#include "game/birds/ShootableEvents.h"
#include "game/deck/hand/HandEvents.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/social/FeatureAccess.h"
#include "game/run/RunEvents.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/StorageController.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/analytics/RewardAnalytics.h"
#include "rewards/ports/flock/CardServices.h"
#include "rewards/ports/saga/GachaEvents.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/offers/OfferEvents.h"
#include "store/shop/ShopEvents.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "ui/core/GUIPopup.h"
#include "ui/ports/player/PlayerEvents.h"
#include "analytics_hub/hub/PellickAnalyticsService.h"
#include "analytics_hub/tests/AnalyticsHubTestSupport.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/tests/BackendTestSupport.h"
#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/diagnostics/AnalyticsMetadataCollector.h"
#include "engine/Application.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/audio/AudioServices.h"
#include "commons/system/ServiceLocator.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/PlayerDataMerge.h"
#include "player/storage/StorageProvider.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"

namespace Brask::Tezra::Analytics::Hub::HubTestSupport {

// An empty tag that carries types only in its parameter pack, so that the functions below can
// deduce them from an argument. No message is constructed by making a list.
template <class... T>
struct MessageList {};

// The branches are if constexpr, so only the chosen one is instantiated for a given T. T{} is
// therefore compiled just for types without a branch of their own, and a message that cannot be
// value-initialised needs a new branch here. The listeners of ListenToEach ignore the content, but
// the hub's handlers receive these values too.
template <class T>
T SampleOf() {
    if constexpr (std::is_same_v<T, GameStates::RunFinishedEventArgs>) {
        return T(GameStates::RunFinishedEventType::RunCompleted);
    } else if constexpr (std::is_same_v<T, ::GameStateChangeEventArgs>) {
        return T(::Code::System::GameState::Menu, nullptr);
    } else if constexpr (std::is_same_v<T, Player::ConnectedToFacebookEvent>) {
        return T("id", Player::SocialEntryPointType{});
    } else if constexpr (std::is_same_v<T, GameStates::TutorialStepCompletedEventArgs>) {
        return T("step", 1);
    } else if constexpr (std::is_same_v<T, Player::Storage::PlayerDataMergeOccurredEventArgs>) {
        return Merge();
    } else if constexpr (std::is_same_v<T, Player::PlayerMuteEventArgs>) {
        return T("id", true, "name", "source");
    } else if constexpr (std::is_same_v<T, Rewards::JackpotEggCollectedEventArgs>) {
        return T("egg", 3, "gold");
    } else if constexpr (std::is_same_v<T, UI::PopupClosedEvent>) {
        return T("popup", "state", "last");
    } else if constexpr (std::is_same_v<T, UI::PopupShownEvent>) {
        return T("popup", "state", "entry");
    } else {
        return T{};
    }
}

// Returns addresses of the type descriptors, not copies. The hub test compares these pointers and
// uses them as map keys, so it relies on TypeOf giving the same object for a type each time.
template <class... T>
std::vector<const Runtime::TypeInfo*> TypesOf(MessageList<T...>) {
    return {&Runtime::TypeOf<T>()...};
}
// The comma fold sends strictly in list order, each send returning before the next begins.
template <class... T>
void SendEach(GameStates::IEventManager& bus, MessageList<T...>) {
    (bus.Send(SampleOf<T>()), ...);
}

// The handlers keep a reference to `heard`, which must outlive every later send on the bus. The
// results of RegisterHandler are not kept, so nothing here can unregister these listeners.
template <class... T>
void ListenToEach(GameStates::IEventManager& bus, std::vector<std::string>& heard, MessageList<T...>) {
    (bus.RegisterHandler<T>(
         std::function<void(const T&)>([&heard](const T&) { heard.push_back(Runtime::TypeOf<T>().Name()); })),
     ...);
}

// One half of the heard messages: their types in subscription order, a listener of each
// that notes the type's name, and one sample of each sent.
struct HeardMessageHalf {
    // MakeHeardMessageHalf fills the members by position, so their order here must match its
    // braces.
    std::vector<const Runtime::TypeInfo*> types;
    std::function<void(GameStates::IEventManager&, std::vector<std::string>&)> listenToEach;
    std::function<void(GameStates::IEventManager&)> sendEach;
};

// The type list is computed at once, while listening and sending wait until the functions are
// called. The lambdas capture nothing and make a fresh MessageList from the pack, so they stay
// valid after `list` is gone.
template <class... T>
HeardMessageHalf MakeHeardMessageHalf(MessageList<T...> list) {
    return {TypesOf(list),
            [](GameStates::IEventManager& bus, std::vector<std::string>& heard) {
                ListenToEach(bus, heard, MessageList<T...>{});
            },
            [](GameStates::IEventManager& bus) { SendEach(bus, MessageList<T...>{}); }};
}

// The test joins the halves with this one first. Moving a message from one half to the other is
// harmless only if the joined order stays the same.
HeardMessageHalf FirstHeardMessages();   // AnalyticsHubMessageTests.cpp
HeardMessageHalf SecondHeardMessages();  // AnalyticsHubHeardMessages.cpp

}  // namespace Brask::Tezra::Analytics::Hub::HubTestSupport
