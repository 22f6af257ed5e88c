// The hub's progression and content events: cards, guest birds, tokens, features, tutorial
// steps, achievements, daily quests, branded popups, local events and the hatchling.

#include <string>

#include "analytics/events/AnalyticsHubEvents.h"
#include "analytics_hub/hub/Analytics.h"
#include "events/scheduling/LocalEventScheduled.h"
#include "game/orchestration/directors/Director.h"
#include "pet/HatchlingEvents.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/document/FeatureUnlock.h"
#include "player/document/PlayerProgress.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/CardEvents.h"
#include "progression/AchievementEvents.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Analytics::Hub {

// Turns progression and content events into analytics events. A handler usually starts from
// StampedFields, adds the details of its event as text and passes the result to LogEvent under a
// fixed name. Card unlocks and hatchling feeding can also report post-install milestones through
// LogPostInstall, judged from counts read off the current player. Player services are looked up at
// the moment of use, so those milestones are skipped while no player is available. Local events
// and the hatchling popup also get live-event ids through AddLiveEventIds.
void Analytics::OnCardUnlockedEventArgs(const Player::CardUnlockedEventArgs& e) {
    if (e.Card) SetCardData(*e.Card, e.Source);
    LogBirdUnlockAttributionInfo(e);
}

// Takes plain values instead of a card object, so a caller that holds only identifiers can log the
// same frame_unlocked event.
void Analytics::SetCardData(const std::string& cardId, bool isSpell, const std::string& cardLevelIdentifier,
                            Player::Ports::Game::BirdUnlockSource source) {
    AnalyticsFields fields = StampedFields();
    fields.Add("card_id", cardId);
    fields.Add("card_type", isSpell ? "Spell" : "Card");
    // An empty level identifier is sent as "Spell", so the field is never blank. For a spell
    // without a level, both card_type and card_level read "Spell".
    fields.Add("card_level", cardLevelIdentifier.empty() ? "Spell" : cardLevelIdentifier);
    fields.Add("source", Runtime::EnumToString(source));
    LogEvent("frame_unlocked", fields);
}

void Analytics::LogBirdUnlockAttributionInfo(const Player::CardUnlockedEventArgs& e) {
    // Spells don't count towards the bird milestones, and stopping here keeps a spell unlock from
    // logging one again while the bird count is unchanged.
    if (e.IsSpell) return;
    const auto services = CurrentServices();
    if (!services.Player) return;
    // The player's core birds already hold the new one.
    const auto count = services.Player->GetCards(Cards::CardTypes::CoreBirds).size();
    // The number in the milestone name is one less than the bird count: 2 birds give bird_unlock_1
    // and 4 give bird_unlock_3. The tests are for equality, so 3 birds, or 5 and more, log
    // nothing.
    if (count == 2) {
        LogPostInstall("bird_unlock_1");
    } else if (count == 4) {
        LogPostInstall("bird_unlock_3");
    }
}

// The card id and the source each go out under two names, details and card_id, context and source.
// Change both together or the pairs will disagree. A missing card gives empty strings, and the
// event is still logged.
void Analytics::OnGuestBirdUnlockedEventArgs(const Player::Ports::Game::GuestBirdUnlockedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    const std::string cardId = e.Card ? e.Card->CardTemplateIdentifier() : std::string();
    const std::string source = Runtime::EnumToString(e.Source);
    fields.Add("details", cardId);
    fields.Add("context", source);
    fields.Add("card_id", cardId);
    fields.Add("card_type", "Card");
    fields.Add("card_level", e.Card ? e.Card->CardLevelIdentifier() : std::string());
    fields.Add("source", source);
    LogEvent("guestbird_unlocked", fields);
}

void Analytics::OnGainedTokensEventArgs(const Flock::AnalyticsGainedTokensEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("token_delta", std::to_string(e.Amount));
    fields.Add("token_type", e.Card ? e.Card->CardTemplate().Identifier : std::string());
    fields.Add("token_source", Runtime::EnumToString(e.Source));
    fields.Add("category", Runtime::EnumToString(e.Type));
    // Metadata is optional: a key that is absent adds no field, rather than an empty one.
    if (auto details = e.Metadata.find("details"); details != e.Metadata.end()) fields.Add("details", details->second);
    if (auto context = e.Metadata.find("context"); context != e.Metadata.end()) fields.Add("context", context->second);
    // A repick also reports where the tokens first came from and what the repick gave, while
    // token_source still holds the source of this gain.
    if (e.RepickInfo) {
        fields.Add("source", e.RepickInfo->OriginalSource);
        fields.Add("details", e.RepickInfo->RepickSourceAndAmount);
    }
    LogEvent("token_gained", fields);
}

void Analytics::OnFeatureUnlockedEventArgs(const Player::FeatureUnlockedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    // The cast gives the value the enum type whose names EnumToString is to look up.
    fields.Add("details", Runtime::EnumToString(static_cast<FeatureUnlock::FeatureUnlock>(e.Feature)));
    fields.Add("context", Runtime::EnumToString(e.Source));
    LogEvent("feature_unlocked", fields);
}

void Analytics::OnTutorialStepCompleted(const GameStates::TutorialStepCompletedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("tutorial_id", e.StepCompleted);
    fields.Add("tutorial_stage", std::to_string(e.Stage));
    LogEvent("tutorial_step_complete", fields);
}

void Analytics::OnAchievementReportedDone(const Progression::AchievementReportedDoneEvent& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("quest_id", e.Id);
    LogEvent("achievement_complete", fields);
}

void Analytics::OnDailyQuestClaimed(const Tezra::Analytics::DailyQuestClaimedEventArgs&) {
    LogEvent("daily_quest_claimed", StampedFields());
}

void Analytics::OnDailyQuestCompleted(const Tezra::Analytics::DailyQuestCompletedEventArgs&) {
    LogEvent("daily_quest_complete", StampedFields());
}

void Analytics::OnBrandedEventPopup(const Tezra::Analytics::BrandedEventPopupEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("campaign_name", e.CampaignName);
    fields.Add("branded_event_type", e.BrandedEventType);
    LogEvent("branded_event_popup", fields);
}

void Analytics::OnLocalEventScheduled(const Events::LocalEventScheduledEventArgs& e) {
    // Starts from an empty set filled by SetPlayerState, unlike the other handlers here, which
    // start from StampedFields.
    AnalyticsFields fields;
    SetPlayerState(fields);
    fields.Add("details", Runtime::EnumToString(e.ScheduledEventType));
    fields.Add("context", e.Source);
    AddLiveEventIds(fields, e.ScheduledEventType);
    LogEvent("event_activated", fields);
}

void Analytics::OnHatchlingPopupEvent(const Pet::HatchlingPopupEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    // The event type is fixed, so the opened and closed events ask for ids in the same way and can
    // be matched.
    AddLiveEventIds(fields, GameServer::Common::Models::Events::EventType::HatchlingFever);
    LogEvent(e.Opened ? "hatchling_popup_opened" : "hatchling_popup_closed", fields);
}

void Analytics::OnHatchlingFed(const Pet::HatchlingFedEventArgs&) {
    const auto services = CurrentServices();
    auto progress = services.Player ? services.Player->GetProgress() : nullptr;
    if (!progress) return;
    // The count is read before it is raised, so fed is the number of earlier feeds. The first feed
    // sees 0, stores 1 and logs the milestone; the second sees 1, stores 2 and logs nothing.
    const int32_t fed = progress->HatchlingFeedCount;
    progress->HatchlingFeedCount = fed + 1;
    if (fed == 0) LogPostInstall("feed_hatchling_1");
}

}  // namespace Brask::Tezra::Analytics::Hub
