/*
 * Holds what a player's save remembers about single live events: progress, tickets, claimed
 * rewards and messages already shown. Every component derives from EventDataBase and lists its
 * saved members in a static JsonFields template, which hands a visitor pairs of JSON name and
 * member. The same list serves reading, with a mutable object, and writing, with a const one, so
 * the two cannot drift apart. Features mostly work through the interfaces, whose accessors lead
 * straight into the saved members without checking values. A member that is missing from
 * JsonFields is lost on the next save.
 */
#pragma once
// The event data components of the live-event kinds beyond those the persistent event data
// defines itself, with the interfaces features ask for them by. Each is saved as a JSON text
// under its member names (nulls left out). RegisterEventDataComponents puts them into the one
// table of component classes, so a kind's data is always made, read and written as its class.
//
// Main thread only (registration may run on any thread).

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "player/sections/events/core/IEventData.h"
#include "events/currency/CurrencyEventData.h"
#include "rewards/ports/events/EventRewardFactories.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Guid.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/time/DateTime.h"
#include "pet/jetpack/JetpackRunEventProgress.h"
#include "server/model/rewards/Reward.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEventData.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaEventData.h"

namespace Brask::Tezra::Events {

// Registers every component class of this header with its kinds; later calls do nothing.
void RegisterEventDataComponents();

// Progress through the run tiles of a gameplay event.
class IGameplayChallengeEventData {
public:
    virtual ~IGameplayChallengeEventData() = default;
    // Returned by reference, so the caller both reads and assigns through the one accessor. The
    // reference points into the component and must not outlive it.
    virtual int32_t& CompletedLevels() = 0;
    virtual int32_t& ClaimedLevels() = 0;
    // Server time before which the next tile needs a skip.
    virtual Runtime::DateTime& PlayCooldown() = 0;
    virtual bool& HasSeenEvent() = 0;
    virtual bool& HasSeenAdventureFtue() = 0;
};

// Kept apart from the progress interface because GameplayChallengeEventData and
// GoldenPigChallengeEventData have progress but no replay count. A dynamic cast to this interface
// shows whether a component counts replays.
class IReplayableGameplayChallengeEventData {
public:
    virtual ~IReplayableGameplayChallengeEventData() = default;
    // Paid cooldown skips so far.
    virtual int32_t& ReplayCount() = 0;
};

// The members every gameplay challenge record carries.
struct GameplayChallengeProgress {
    int32_t CompletedLevels = 0;
    int32_t ClaimedLevels = 0;
    // The earliest date means no cooldown: any server time is past it, so the first tile of a new
    // record needs no skip.
    Runtime::DateTime PlayCooldown = Runtime::DateTime::MinValue();
    bool HasSeenEvent = false;
    bool HasSeenAdventureFtue = false;

    // Called from the owner's JsonFields with the owner's visitor, so these five names stand
    // directly in the owner's JSON object and not in a nested one. An owner must therefore not use
    // one of the names for a member of its own.
    template <class V, class Self>
    static void Fields(V& v, Self& s) {
        // The strings are the saved format. Renaming the C++ member is free, but changing a string
        // leaves the value in existing saves unread.
        v("CompletedLevels", s.CompletedLevels);
        v("ClaimedLevels", s.ClaimedLevels);
        v("PlayCooldown", s.PlayCooldown);
        v("HasSeenEvent", s.HasSeenEvent);
        v("HasSeenAdventureFtue", s.HasSeenAdventureFtue);
    }
};

// The plain form of challenge progress, and also the base for the variant that counts replays. The
// accessors only forward to m_progress, so both classes share one set of starting values and one
// saved layout.
class GameplayChallengeEventData : public EventDataBase, public IGameplayChallengeEventData {
public:
    int32_t& CompletedLevels() override { return m_progress.CompletedLevels; }
    int32_t& ClaimedLevels() override { return m_progress.ClaimedLevels; }
    Runtime::DateTime& PlayCooldown() override { return m_progress.PlayCooldown; }
    bool& HasSeenEvent() override { return m_progress.HasSeenEvent; }
    bool& HasSeenAdventureFtue() override { return m_progress.HasSeenAdventureFtue; }

    // Self may be a derived class, since ReplayableGameplayChallengeEventData passes its own
    // object through here. Only members that this class or its bases have can be named in the
    // body.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        GameplayChallengeProgress::Fields(v, s.m_progress);
        v("DeletionDate", s.m_deletionDate);
    }

protected:
    GameplayChallengeProgress m_progress;
};

class ReplayableGameplayChallengeEventData final : public GameplayChallengeEventData,
                                                   public IReplayableGameplayChallengeEventData {
public:
    int32_t& ReplayCount() override { return m_replayCount; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // This JsonFields hides the one of the base, and static functions are not virtual, so the
        // base's members are saved only because of this explicit call. Without it a record would
        // keep nothing but its replay count.
        GameplayChallengeEventData::JsonFields(v, s);
        v("ReplayCount", s.m_replayCount);
    }

private:
    int32_t m_replayCount = 0;
};

// Combines challenge progress, replay count and costume data in one record. It holds the progress
// struct itself and does not derive from GameplayChallengeEventData, so a cast to that class
// fails; ask for it by one of its interfaces.
class GameplayChallengeTofCostumeEventData final : public EventDataBase,
                                                   public IGameplayChallengeEventData,
                                                   public IReplayableGameplayChallengeEventData,
                                                   public ITofCostumeEventData {
public:
    // Kept and written back; nothing reads it.
    bool GainMoreHatAdviseShown = false;

    int32_t& CompletedLevels() override { return m_progress.CompletedLevels; }
    int32_t& ClaimedLevels() override { return m_progress.ClaimedLevels; }
    Runtime::DateTime& PlayCooldown() override { return m_progress.PlayCooldown; }
    bool& HasSeenEvent() override { return m_progress.HasSeenEvent; }
    bool& HasSeenAdventureFtue() override { return m_progress.HasSeenAdventureFtue; }
    int32_t& ReplayCount() override { return m_replayCount; }
    // The dictionary itself is handed out, so entries the caller adds or changes are part of the
    // next save.
    Runtime::OrderedDictionary<std::string, int32_t>& PickCountData() override { return m_pickCountData; }
    std::optional<Runtime::OrderedDictionary<std::string, int32_t>>& CapacityData() override { return m_capacityData; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The shared progress has no deletion date, so the class has to list that one itself
        // further down.
        GameplayChallengeProgress::Fields(v, s.m_progress);
        v("PickCountData", s.m_pickCountData);
        v("CapacityData", s.m_capacityData);
        v("GainMoreHatAdviseShown", s.GainMoreHatAdviseShown);
        v("DeletionDate", s.m_deletionDate);
        v("ReplayCount", s.m_replayCount);
    }

private:
    GameplayChallengeProgress m_progress;
    Runtime::OrderedDictionary<std::string, int32_t> m_pickCountData;
    // Absent is a different state from an empty dictionary: an absent one is left out of the saved
    // text, and a caller must test for it before use.
    std::optional<Runtime::OrderedDictionary<std::string, int32_t>> m_capacityData;
    int32_t m_replayCount = 0;
};

// The costume data alone, for a kind without run tiles. It offers the same ITofCostumeEventData as
// the gameplay variant, so code that counts picks need not know which of the two it has.
class TofCostumeEventData final : public EventDataBase, public ITofCostumeEventData {
public:
    Runtime::OrderedDictionary<std::string, int32_t>& PickCountData() override { return m_pickCountData; }
    std::optional<Runtime::OrderedDictionary<std::string, int32_t>>& CapacityData() override { return m_capacityData; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PickCountData", s.m_pickCountData);
        v("DeletionDate", s.m_deletionDate);
        v("CapacityData", s.m_capacityData);
    }

private:
    Runtime::OrderedDictionary<std::string, int32_t> m_pickCountData;
    std::optional<Runtime::OrderedDictionary<std::string, int32_t>> m_capacityData;
};

// The golden pig challenge's entries; the gameplay progress is carried for the interface only.
class GoldenPigChallengeEventData final : public EventDataBase, public IGameplayChallengeEventData {
public:
    Runtime::Guid LastEventAnnounced;
    // Starts at the earliest date, so a new record compares as older than any real announcement.
    Runtime::DateTime LastAnnouncementTimestamp = Runtime::DateTime::MinValue();
    // Counted apart from the paid entries, so that free ones do not move the price index. After 3
    // free and 2 paid entries the index is 2, which selects the third price.
    int32_t FreeEntryTicketsUsed = 0;
    // Index into the configuration's paid entry prices.
    int32_t PaidEntryTicketsUsed = 0;
    int32_t PriceEntryPaid = 0;
    bool EventDone = false;

    int32_t& CompletedLevels() override { return m_progress.CompletedLevels; }
    int32_t& ClaimedLevels() override { return m_progress.ClaimedLevels; }
    Runtime::DateTime& PlayCooldown() override { return m_progress.PlayCooldown; }
    bool& HasSeenEvent() override { return m_progress.HasSeenEvent; }
    bool& HasSeenAdventureFtue() override { return m_progress.HasSeenAdventureFtue; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LastEventAnnounced", s.LastEventAnnounced);
        v("LastAnnouncementTimestamp", s.LastAnnouncementTimestamp);
        v("DeletionDate", s.m_deletionDate);
        v("FreeEntryTicketsUsed", s.FreeEntryTicketsUsed);
        v("PaidEntryTicketsUsed", s.PaidEntryTicketsUsed);
        v("PriceEntryPaid", s.PriceEntryPaid);
        v("EventDone", s.EventDone);
        // Saved as well, so whatever is set through the progress interface survives a reload.
        GameplayChallengeProgress::Fields(v, s.m_progress);
    }

private:
    GameplayChallengeProgress m_progress;
};

// A jetpack-run event's tickets and records. It starts at the latest date, so the expiry rule
// leaves it until its owner sets a date.
class JetpackRunEventData final : public EventDataBase,
                                  public IEventTicketData,
                                  public Pet::Jetpack::IJetpackRunEventProgress {
public:
    // The date is a member of the base class and cannot have an initializer here, so the
    // constructor body assigns it. A DeletionDate read from a save then replaces this value.
    JetpackRunEventData() { m_deletionDate = Runtime::DateTime::MaxValue(); }

    bool HasSeenEventPopup = false;
    bool HasPlayedTutorial = false;
    // Absent until a replacement is set, and then left out of the saved text.
    std::optional<GameServer::Common::Models::Rewards::RewardQuantity> TicketReplacementRewardQuantity;
    int32_t HighScore = 0;
    int32_t RecordDistance = 0;
    // Kept beside the ticket count because a count of 0 cannot tell a player who has spent the
    // first tickets from one who has not received them.
    bool InitialTicketsReceived = false;
    int32_t TotalAttempts = 0;
    // Saved with the record; the jetpack run counts the food it collected here.
    int32_t FoodRewardAmount = 0;

    // Tickets go by value through a getter and a setter, unlike the reference accessors of the
    // challenge interfaces. To spend one of 3 tickets a caller reads 3 and sets 2.
    int32_t Tickets() override { return m_tickets; }
    // Stores the number as given; any lower or upper limit is up to the caller.
    void SetTickets(int32_t tickets) override { m_tickets = tickets; }
    // This accessor and those below work on the public members of this record, so a change made
    // through the interface is seen by code that uses the members directly, and the other way
    // round.
    bool HasPlayedJetpackTutorial() const override { return HasPlayedTutorial; }
    void SetHasPlayedJetpackTutorial(bool played) override { HasPlayedTutorial = played; }
    int32_t FoodReward() const override { return FoodRewardAmount; }
    void SetFoodReward(int32_t amount) override { FoodRewardAmount = amount; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("HasSeenEventPopup", s.HasSeenEventPopup);
        v("HasPlayedTutorial", s.HasPlayedTutorial);
        // The private member is saved under the plain name Tickets, which has to stay as it is for
        // existing saves.
        v("Tickets", s.m_tickets);
        v("TicketReplacementRewardQuantity", s.TicketReplacementRewardQuantity);
        v("HighScore", s.HighScore);
        v("RecordDistance", s.RecordDistance);
        v("InitialTicketsReceived", s.InitialTicketsReceived);
        v("DeletionDate", s.m_deletionDate);
        v("TotalAttempts", s.TotalAttempts);
        v("FoodRewardAmount", s.FoodRewardAmount);
    }

private:
    int32_t m_tickets = 0;
};

// Remembers when two messages were last shown. Each has its own date, so recording one leaves the
// other unchanged, and both start at the earliest date, which stands for not shown yet.
class AQBCoinRushEventData final : public EventDataBase {
public:
    Runtime::DateTime LastShownDCMessage = Runtime::DateTime::MinValue();
    Runtime::DateTime LastShownGRXMessage = Runtime::DateTime::MinValue();

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LastShownDCMessage", s.LastShownDCMessage);
        v("LastShownGRXMessage", s.LastShownGRXMessage);
        v("DeletionDate", s.m_deletionDate);
    }
};

// Remembers which event was announced last and when. GoldenPigChallengeEventData has the same two
// members under the same JSON names but shares no code with this class, so a change to one has to
// be made in the other by hand if both should keep it.
class ArenaCoinRushEventData final : public EventDataBase {
public:
    Runtime::Guid LastEventAnnounced;
    Runtime::DateTime LastAnnouncementTimestamp = Runtime::DateTime::MinValue();

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LastEventAnnounced", s.LastEventAnnounced);
        v("LastAnnouncementTimestamp", s.LastAnnouncementTimestamp);
        v("DeletionDate", s.m_deletionDate);
    }
};

namespace TowerMania::Data {

// The jackpot record is kept per floor, while the announcement flag holds for the whole event.
class TowerManiaEventData final : public EventDataBase, public ITowerManiaEventData {
public:
    // Floor number to the times its big reward was collected in this event.
    Runtime::OrderedDictionary<int32_t, int32_t> BigJackpotRewardsClaimed;
    bool HasSeenAnnouncement = false;

    // Gives access to the saved dictionary itself. An entry 5 to 2 says that the big reward of
    // floor 5 was collected twice; a floor without an entry has no collection recorded.
    Runtime::OrderedDictionary<int32_t, int32_t>& BigJackpotRewardsClaimedByFloor() override {
        return BigJackpotRewardsClaimed;
    }
    bool GetHasSeenAnnouncement() const override { return HasSeenAnnouncement; }
    void SetHasSeenAnnouncement(bool seen) override { HasSeenAnnouncement = seen; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BigJackpotRewardsClaimed", s.BigJackpotRewardsClaimed);
        v("DeletionDate", s.m_deletionDate);
        v("HasSeenAnnouncement", s.HasSeenAnnouncement);
    }
};

}  // namespace TowerMania::Data

namespace ClanClimb {

// The vector does not enforce that an index occurs once, so code that claims a milestone has to
// look for the index before adding it. A list of 0 and 2 means that the first and third milestones
// are claimed and the second is not.
class ClanClimbEventData final : public EventDataBase {
public:
    // Indexes into the milestone rewards, each once.
    std::vector<int32_t> ClaimedMilestonesIndexes;
    // Separate from the milestone list because the placement rewards are claimed as a whole and
    // have no index there.
    bool HasClaimedPlacementRewards = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DeletionDate", s.m_deletionDate);
        v("ClaimedMilestonesIndexes", s.ClaimedMilestonesIndexes);
        v("HasClaimedPlacementRewards", s.HasClaimedPlacementRewards);
    }
};

}  // namespace ClanClimb

// A stored copy of a reward quantity.
struct PersistentRewardQuantity {
    // A plain value inside other records, not a component: it has no deletion date and is read and
    // written as part of the list that holds it.
    Runtime::Guid Id;
    int32_t Quantity = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Quantity", s.Quantity);
    }
};

// The climb state of one bird. PowerGrindEventData keeps these in a list and not keyed by bird, so
// finding a bird means searching for its BirdId.
struct PowerGrindBirdProgression {
    int32_t LastPlayedLevel = 0;
    int32_t Level = 0;
    // May be absent, for instance when the saved text has no such name. An absent id equals no
    // bird's id in a comparison, but reading its value needs a test first.
    std::optional<std::string> BirdId;
    // At the earliest date the bird is not cooling down, which is the state of a new entry.
    Runtime::DateTime CooldownTimeStamp = Runtime::DateTime::MinValue();
    bool IsFinished = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LastPlayedLevel", s.LastPlayedLevel);
        v("Level", s.Level);
        v("BirdId", s.BirdId);
        v("CooldownTimeStamp", s.CooldownTimeStamp);
        v("IsFinished", s.IsFinished);
    }
};

// What a forced exit leaves behind: the bird, the level and the rewards stashed at that point. It
// has its own list of rewards, apart from the StashedRewards of the event record, so clearing one
// does not touch the other.
struct ForceExitHistory {
    std::optional<std::string> BirdId;
    int32_t Level = 0;
    // Always a list, possibly empty, whereas the list of the same name in PowerGrindEventData can
    // be absent.
    std::vector<PersistentRewardQuantity> StashedRewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdId", s.BirdId);
        v("Level", s.Level);
        v("StashedRewards", s.StashedRewards);
    }
};

// A tower-climb event's state. The lists the climb creates on first use stay absent until
// then. It starts at the latest date, so the expiry rule leaves it until its owner sets one.
class PowerGrindEventData final : public EventDataBase {
public:
    // Without this date the record would start with the base class's own value, and the expiry
    // rule could apply before the owner has set one.
    PowerGrindEventData() { m_deletionDate = Runtime::DateTime::MaxValue(); }

    bool HasStartedRun = false;
    std::optional<std::string> SelectedBird;
    // No list and an empty list are different states here, so callers have to test the optional
    // before they read or append. The same goes for StashedRewards below.
    std::optional<std::vector<PowerGrindBirdProgression>> BirdProgressions;
    std::optional<std::vector<PersistentRewardQuantity>> StashedRewards;
    // Not optional, so an entry can be appended without creating the list first.
    std::vector<ForceExitHistory> ForceExitHistories;
    // Unique level id to attempts.
    Runtime::OrderedDictionary<std::string, int32_t> LevelAttempts;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("HasStartedRun", s.HasStartedRun);
        v("SelectedBird", s.SelectedBird);
        // The visitor gets the optional itself and not its content, so a list that was never
        // created is still absent after saving and loading.
        v("BirdProgressions", s.BirdProgressions);
        v("StashedRewards", s.StashedRewards);
        v("ForceExitHistories", s.ForceExitHistories);
        v("DeletionDate", s.m_deletionDate);
        v("LevelAttempts", s.LevelAttempts);
    }
};

}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::Event {

// Lives in the namespace of its feature, but is registered and saved like the other components.
// Features use it through IJackpotEggShardsEventData, whose accessors read and write the public
// members.
class JackpotEggShardsEventData final : public Tezra::Events::EventDataBase, public IJackpotEggShardsEventData {
public:
    // Shards towards the next egg.
    int32_t CollectedShards = 0;
    bool HasSeenEventOverPopup = false;

    int32_t GetCollectedShards() const override { return CollectedShards; }
    // Replaces the total and does not add to it: with 7 shards held and 3 gained, the caller has
    // to set 10.
    void SetCollectedShards(int32_t shards) override { CollectedShards = shards; }
    bool GetHasSeenEventOverPopup() const override { return HasSeenEventOverPopup; }
    void SetHasSeenEventOverPopup(bool seen) override { HasSeenEventOverPopup = seen; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DeletionDate", s.m_deletionDate);
        v("CollectedShards", s.CollectedShards);
        v("HasSeenEventOverPopup", s.HasSeenEventOverPopup);
    }
};

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::Event

namespace Brask::Tezra::DailyChallenge::LiveEvents::GruntharEvent::Data {

// An entry without content. It gives the challenge list an element type that can be read although
// no member of it is kept.
struct GruntharEventChallengeData {
    // Visits nothing, so whatever a stored entry contains is ignored when it is read.
    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};

// The challenge list can be set and read from stored text but is never written back.
class GruntharEventData final : public Tezra::Events::EventDataBase {
public:
    // Replaces the whole list; entries set earlier are not merged in.
    void SetAllChallengesData(std::vector<GruntharEventChallengeData> value) { m_allChallengesData = std::move(value); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // Self is deduced as a const type when the record is written, and the condition then drops
        // this call at compile time. When reading, Self is not const and the list is filled. A
        // list that was loaded is therefore gone from the text after the next save, while the
        // deletion date below goes both ways.
        if constexpr (!std::is_const_v<Self>) v("AllChallengesData", s.m_allChallengesData);
        v("DeletionDate", s.m_deletionDate);
    }

private:
    std::vector<GruntharEventChallengeData> m_allChallengesData;
};

}  // namespace Brask::Tezra::DailyChallenge::LiveEvents::GruntharEvent::Data
