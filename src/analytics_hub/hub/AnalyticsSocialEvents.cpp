// The hub's events of clans, clan chat, the social sign-in, the player's name and the sound
// settings and headphones.
#include <exception>
#include <iostream>
#include <string>
#include <utility>

#include "analytics/events/AnalyticsHubEvents.h"
#include "analytics_hub/hub/Analytics.h"
#include "audio/events/AudioEvents.h"
#include "engine/PlayerPrefs.h"
#include "game/ports/social/FeatureAccess.h"
#include "platform/events/MuteEvents.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "profile/events/ProfileEvents.h"
#include "social/clans/ClanEvents.h"
#include "ui/ports/player/PlayerEvents.h"

namespace Brask::Tezra::Analytics::Hub {

namespace {

// Reports clan, sign-in, name and sound events, and keeps the small states some of them depend on.
// Clan membership changes fill their own fields and end in LogClanChange, which adds the
// live-event ids and sends one shared event told apart by change_type. Clan start-up and
// clan-event handlers add those ids themselves because they send other event names. A first clan
// join and a first social sign-in are recognised from stored marks. The headphone and music
// handlers update flags from which EvaluateHeadphoneUsage derives a single run-state value.
const char* Flag(bool value) { return value ? "True" : "False"; }

// The texts are spelled out here, so renaming an enum value does not change what is reported. A
// value without a case is sent as empty text.
const char* EntryPointName(Player::SocialEntryPointType type) {
    using T = Player::SocialEntryPointType;
    switch (type) {
        case T::PreLevelPopup:
            return "PreLevelPopup";
        case T::ConnectToFacebookPopup:
            return "ConnectToFacebookPopup";
        case T::RunCompletedScreen:
            return "RunCompletedScreen";
        case T::GiveGiftScreen:
            return "GiveGiftScreen";
        case T::FacebookIncentive:
            return "FacebookIncentive";
        case T::ArenaUnlockedPopup:
            return "ArenaUnlockedPopup";
        case T::ArenaLeaderBoard:
            return "ArenaLeaderBoard";
        case T::StartScreen:
            return "StartScreen";
        case T::SignInTab:
            return "SignInTab";
    }
    return "";
}

// The device preference that marks the first sign-in as done. Changing this text would make
// devices that already signed in report a first time again.
constexpr const char* FirstSocialSignInKey = "FirstTimeLoggingIntoFacebook";

}  // namespace

// Counts a join in the player's progress and logs the milestone for the first one: a count of 0
// becomes 1 and logs "clan_join_1", a count of 1 becomes 2 and logs nothing. Creating a clan
// counts too. Without a player document or its progress, neither the count nor the milestone
// happens.
void Analytics::LogClanJoinedAttributionInfo() {
    const auto playerData = EventServices().PlayerDocument;
    const auto progress = playerData ? playerData->GetProgress() : nullptr;
    if (!progress) return;
    const int32_t joined = progress->ClanJoinCount;
    progress->ClanJoinCount = joined + 1;
    if (joined == 0) LogPostInstall("clan_join_1");
}

// Takes the fields by value, so callers move theirs in and the ids are added to this copy. Without
// the live-event callback the event still goes out, just without ids.
void Analytics::LogClanChange(AnalyticsFields fields) {
    const auto services = EventServices();
    if (services.FeatureLiveEventIds) services.FeatureLiveEventIds(fields, FeatureUnlock::FeatureUnlock::Clans);
    LogEvent("clan_change", fields);
}

void Analytics::OnCreatedClan(const Social::CreatedClanEventArgs& e) {
    // Only a successful creation counts as a join, but a failed one is still reported below, with
    // clan_task_success "False".
    if (e.Success) LogClanJoinedAttributionInfo();
    AnalyticsFields fields = StampedFields();
    fields.Add("clan_task_success", Flag(e.Success));
    // The id is optional in this event; when there is none, the field is sent as empty text.
    fields.Set("clan_id", e.ClanId ? e.ClanId->ToString() : std::string());
    fields.Add("clan_name", e.ClanName);
    fields.Add("clan_region", e.RegionId);
    fields.Add("clan_open", Flag(e.IsOpen));
    fields.Add("clan_desc", e.ClanDesc);
    fields.Add("change_type", "clan_created");
    LogClanChange(std::move(fields));
}

void Analytics::OnJoinClan(const Social::JoinedClanEventArgs& e) {
    // Both flags are needed: a call that succeeded without making the player a member must not
    // raise the join count. The event is sent either way, and clan_joined shows which it was.
    if (e.Success && e.HasJoined) LogClanJoinedAttributionInfo();
    AnalyticsFields fields = StampedFields();
    fields.Add("clan_task_success", Flag(e.Success));
    fields.Set("clan_id", e.ClanId.ToString());
    fields.Add("clan_joined", Flag(e.HasJoined));
    fields.Add("change_type", "clan_joined");
    LogClanChange(std::move(fields));
}

void Analytics::OnLeaveClan(const Social::LeftClanEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("clan_task_success", Flag(e.Success));
    fields.Set("clan_id", e.ClanId.ToString());
    fields.Add("change_type", "clan_left");
    LogClanChange(std::move(fields));
}

// Reports that this clan dropped the player, so there is no clan_player field; OnKickingFromClan
// names the member being removed.
void Analytics::OnKickedFromClan(const Social::KickedFromClanEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Set("clan_id", e.ClanId.ToString());
    fields.Add("change_type", "clan_kicked");
    LogClanChange(std::move(fields));
}

void Analytics::OnKickingFromClan(const Social::KickingFromClanEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Set("clan_id", e.ClanId.ToString());
    fields.Add("clan_player", e.UserIdKicked);
    fields.Add("change_type", "clan_kicking");
    LogClanChange(std::move(fields));
}

void Analytics::OnPromoteClan(const Social::PromotedClanEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Set("clan_id", e.ClanId.ToString());
    // The role goes out as its number, here and in OnDemoteClan, so the two events can be compared
    // directly.
    fields.Set("clan_role", std::to_string(e.RoleValue));
    fields.Add("clan_player", e.PlayerId);
    fields.Add("change_type", "clan_promote");
    LogClanChange(std::move(fields));
}

void Analytics::OnDemoteClan(const Social::DemotedClanEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Set("clan_id", e.ClanId.ToString());
    fields.Set("clan_role", std::to_string(e.RoleValue));
    fields.Add("clan_player", e.PlayerId);
    fields.Add("change_type", "clan_demote");
    LogClanChange(std::move(fields));
}

void Analytics::OnClanStartup(const Social::ClanStartupEventArgs& e) {
    const auto& clan = e.Clan;
    AnalyticsFields fields = StampedFields();
    fields.Set("clan_id", clan.ClanId.ToString());
    fields.Add("clan_flockpower", std::to_string(clan.FlockPower));
    fields.Add("clan_members", std::to_string(clan.MemberCount));
    fields.Add("clan_name", clan.Name);
    fields.Add("clan_desc", clan.Description);
    fields.Add("clan_message", clan.Message);
    fields.Add("clan_region", clan.RegionId);
    fields.Add("clan_tag", std::to_string(clan.Tag));
    fields.Add("clan_created", clan.Created.ToString());
    fields.Add("clan_banner", std::to_string(clan.Banner));
    fields.Add("clan_open", Flag(clan.AutoJoin));
    // The ids are added here, not through LogClanChange, since that would send the record as
    // "clan_change".
    const auto services = EventServices();
    if (services.FeatureLiveEventIds) services.FeatureLiveEventIds(fields, FeatureUnlock::FeatureUnlock::Clans);
    LogEvent("clan_startup", fields);
}

// Carries both the old and the new streak and both the total and the change in points, so one
// event shows the step without its predecessor.
void Analytics::OnClanEventChanged(const Social::ClanEventChangedArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("event_id", e.EventId.ToString());
    fields.Set("clan_id", e.ClanId.ToString());
    fields.Add("streak", std::to_string(e.Streak));
    fields.Add("old_streak", std::to_string(e.OldStreak));
    fields.Add("total_points", std::to_string(e.TotalPoints));
    fields.Add("delta_points", std::to_string(e.DeltaPoints));
    const auto services = EventServices();
    if (services.FeatureLiveEventIds) services.FeatureLiveEventIds(fields, FeatureUnlock::FeatureUnlock::Clans);
    LogEvent("clan_event", fields);
}

void Analytics::OnClanEventCompleted(const Social::ClanEventCompletedArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Set("clan_id", e.ClanId.ToString());
    fields.Add("event_id", e.EventId.ToString());
    fields.Add("position", std::to_string(e.Position));
    fields.Add("reward_tier", std::to_string(e.RewardTier));
    fields.Add("streak", std::to_string(e.Streak));
    fields.Add("total_points", std::to_string(e.TotalPoints));
    const auto services = EventServices();
    if (services.FeatureLiveEventIds) services.FeatureLiveEventIds(fields, FeatureUnlock::FeatureUnlock::Clans);
    LogEvent("clan_event_completed", fields);
}

void Analytics::OnClanEventScreenEntered(const Tezra::Analytics::ClanEventScreenEnteredEventArgs& e) {
    using GameServer::Common::Models::Clans::ClanEventType;
    // The run state is updated before the empty-id check, so entering with an empty id clears the
    // remembered event and sends nothing. Moving the check up would leave the earlier event's id
    // in place.
    m_runState.LastClanEvent = e.EventId;
    // An Undefined type is kept as empty text instead of the enum's name.
    m_runState.LastClanEventType = e.EventType == ClanEventType::Undefined ? std::string() : ToString(e.EventType);
    if (m_runState.LastClanEvent.IsEmpty()) return;
    AnalyticsFields fields = StampedFields();
    const auto services = EventServices();
    if (services.FeatureLiveEventIds) services.FeatureLiveEventIds(fields, FeatureUnlock::FeatureUnlock::Clans);
    LogEvent("clan_event_entered", fields);
}

void Analytics::OnErrorInitiated(const Tezra::Analytics::ClanWarErrorEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("error_type", ToString(e.Type));
    // The three optional values are added just when present, so a missing field means unknown,
    // whereas war_registered "False" is a real answer.
    if (e.WarRegistered) fields.Add("war_registered", Flag(*e.WarRegistered));
    if (e.WarStartedDate) fields.Add("war_started_date", e.WarStartedDate->ToString());
    if (e.PlayerJoinedDate) fields.Add("player_joined_date", e.PlayerJoinedDate->ToString());
    LogEvent("clan_war_error", fields);
}

void Analytics::OnPlayerMuted(const Player::PlayerMuteEventArgs& e) {
    // The event also announces unmuting, which is not reported.
    if (!e.Muted) return;
    AnalyticsFields fields = StampedFields();
    fields.Add("identifier", e.PlayerId);
    fields.Set("clan_id", e.ClanId);
    fields.Add("context", e.Message);
    LogEvent("player_muted", fields);
}

void Analytics::OnConnectedToSocialNetworkEvent(const Player::ConnectedToFacebookEvent& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("social_network", "Facebook");
    fields.Add("social_network_id", e.Id);
    fields.Add("social_network_entry_point", EntryPointName(e.SocialEntryPointType));
    // Read before the mark is written, since the result is also needed for the first_time field. A
    // missing preference reads as 0 and counts as the first time.
    const bool firstTime = Engine::PlayerPrefs::GetInt(FirstSocialSignInKey, 0) == 0;
    if (firstTime) {
        Engine::PlayerPrefs::SetInt(FirstSocialSignInKey, 1);
        // The mark is the device's: it must outlive this launch, and be on the disk before the
        // event that reports the first sign-in is sent.
        Engine::PlayerPrefs::SaveNow();
    }
    fields.Add("first_time", Flag(firstTime));
    LogEvent("social_media_login", fields);
}

void Analytics::OnPlayerNameChanged(const Profile::PlayerNameChangedEventArgs& e) {
    // A missing old name and an empty one are treated alike: the action is "add" and the
    // description the text "null". With an old name "Red" they are "update" and "Red".
    const bool hadName = e.OldName && !e.OldName->empty();
    AnalyticsFields fields;
    fields.Add("details", e.NewName);
    fields.Add("action", hadName ? "update" : "add");
    fields.Add("description", hadName ? *e.OldName : std::string("null"));
    LogEvent("player_name_change", fields);
}

// Reports the setting without touching m_musicMuted, which OnUserMusicMuteStateChange keeps. Music
// and effects share the "setting_changed" event, so the text of the mute state has to tell them
// apart.
void Analytics::OnMuteMusicEventArgs(const Platform::MuteMusicPlayerSettingChangedEventArgs& e) {
    AnalyticsFields fields;
    SetSessionData(fields);
    fields.Add("setting_name", ToString(e.MuteState()));
    LogEvent("setting_changed", fields);
}

void Analytics::OnMuteSfxEventArgs(const Platform::MuteSfxPlayerSettingChangedEventArgs& e) {
    AnalyticsFields fields;
    SetSessionData(fields);
    fields.Add("setting_name", ToString(e.MuteState()));
    LogEvent("setting_changed", fields);
}

// Recomputes the value from three flags: it is true with headphones connected and neither music
// nor effects muted. It must be called after a change to any of them, or the run state goes stale.
void Analytics::EvaluateHeadphoneUsage() {
    m_runState.UsingHeadphonesUnmuted = m_headphonesConnected && !m_musicMuted && !m_sfxMuted;
}

void Analytics::OnHeadphoneConnectionChange(const Audio::HeadphoneJackEventArgs& e) {
    // The report made at start-up is passed over entirely: it neither sets the connected flag nor
    // sends an event.
    if (e.StartupEvent) return;
    try {
        // The flag comes first because the evaluation on the next line reads it.
        m_headphonesConnected = e.Connected;
        EvaluateHeadphoneUsage();
        LogEvent("headphone_connection_changed", StampedFields());
    } catch (const std::exception& error) {
        // A fault of the report must not reach the audio subsystem that sent the change.
        std::cout << error.what() << std::endl;
    }
}

// Updates state and sends no event; the comparison makes every state other than Muted count as
// audible.
void Analytics::OnUserMusicMuteStateChange(const Platform::UserMuteMusicToggleEventArgs& e) {
    m_musicMuted = e.MuteState == Platform::MusicMuteState::Muted;
    EvaluateHeadphoneUsage();
}

void Analytics::OnAudioSessionDataFlushed(const Audio::AudioSessionEventArgs& e) {
    // The event's own parameters are passed on as they are, with no stamp or session data added
    // here.
    LogEvent("audio_session", e.Parameters());
}

}  // namespace Brask::Tezra::Analytics::Hub
