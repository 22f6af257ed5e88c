/*
 * Two bases carry the definitions. RewardBase adds a readable key to a repository item identified
 * by RewardId; ResourceRewardBase answers that key from the resource name, so its subclasses
 * override only ResourceId(). One JsonFields per class serves reading and writing: it visits the
 * base's fields first, then its own, and the constness of Self tells the directions apart. The
 * definitions hold no amount; RewardQuantity pairs a RewardId with one.
 */
#pragma once
// The typed reward definitions that the game server keeps as configuration
// records, one per RewardId. Each names itself by a readable key
// (ToVerboseString); the resource rewards also name the resource they
// deposit, which their JSON carries as "ResourceId" (written, never read).

#include <string>
#include <type_traits>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/events/EventType.h"
#include "server/model/rewards/RewardId.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

// Root of the typed rewards, and the element type of the untyped repository view that
// AsBaseRepository gives.
class RewardBase : public Brask::Commons::System::DataAccess::RepositoryItemBase<RewardId> {
public:
    // The built-in kinds return the key in the letter case of their data. Compare keys through
    // RewardId where case must not matter, since its text constructor lower-cases.
    virtual std::string ToVerboseString() const = 0;

protected:
    RewardBase() = default;
};

// Base of the rewards that are deposited as a server-side resource. A subclass must override
// ResourceId() and gets its key from it; overriding ToVerboseString() as well would let key and
// resource name differ.
class ResourceRewardBase : public RewardBase {
public:
    // The text of ResourceId().
    std::string ToVerboseString() const override;
    // The return type needs its Rewards:: qualifier, here and in the subclasses, because the
    // method's name hides the type of the same name inside the class.
    virtual Rewards::ResourceId ResourceId() const = 0;

    // Subclasses call this with their own object, so Self is the concrete class and a value
    // computed by its override is what gets written.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        // ResourceId() returns a temporary computed from other fields, so there is nothing for a
        // reader to fill. The test is made at compile time: for a non-const Self the call is not
        // instantiated at all, and a "ResourceId" in the input does not reach the object. For a
        // const Self the visitor gets the computed name.
        if constexpr (std::is_const_v<Self>) v("ResourceId", s.ResourceId());
    }

protected:
    ResourceRewardBase() = default;
};

// Its JSON holds the same text twice when written, as "ResourceId" and as "ArenaRewardType"; only
// the latter is read back.
class ArenaReward final : public ResourceRewardBase {
public:
    // Used unchanged as the resource name. ResourceId compares ordinally, so "Coins" and "coins"
    // would name two resources.
    std::string ArenaRewardType;

    // ArenaRewardType.
    Rewards::ResourceId ResourceId() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // Must be the ResourceRewardBase version: calling RepositoryItemBase's directly, as the
        // plain rewards do, would drop "ResourceId" from the output.
        ResourceRewardBase::JsonFields(v, s);
        v("ArenaRewardType", s.ArenaRewardType);
    }
};
TEZRA_JSON_RECORD(ArenaReward);

// A resource reward, unlike DuplicateCostumeReward below, which has a key but names no resource.
class DuplicateCostumeCoinsReward final : public ResourceRewardBase {
public:
    std::string DuplicateCostumeCoinsRewardType;

    // DuplicateCostumeCoinsRewardType.
    Rewards::ResourceId ResourceId() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        ResourceRewardBase::JsonFields(v, s);
        v("DuplicateCostumeCoinsRewardType", s.DuplicateCostumeCoinsRewardType);
    }
};
TEZRA_JSON_RECORD(DuplicateCostumeCoinsReward);

// The resource is named by the configured text alone; SeasonPassPointsReward composes its name
// from a season instead.
class SeasonPassReward final : public ResourceRewardBase {
public:
    std::string SeasonPassRewardType;

    // SeasonPassRewardType.
    Rewards::ResourceId ResourceId() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        ResourceRewardBase::JsonFields(v, s);
        v("SeasonPassRewardType", s.SeasonPassRewardType);
    }
};
TEZRA_JSON_RECORD(SeasonPassReward);

// The one resource reward here whose name is composed. A season
// 98500190-d23c-b04f-d696-3f7d28e17f72 gives the resource
// "SeasonPassPoints-98500190-d23c-b04f-d696-3f7d28e17f72", so points of different seasons never
// share a resource.
class SeasonPassPointsReward final : public ResourceRewardBase {
public:
    // Part of the resource's name, which is compared ordinally: changing even its letter case
    // names a different resource.
    static constexpr const char* VerbosePrefix = "SeasonPassPoints-";

    Runtime::Guid SeasonId;

    // VerbosePrefix followed by the season's lower-case "D" form.
    Rewards::ResourceId ResourceId() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        ResourceRewardBase::JsonFields(v, s);
        // Only the season is read back; the composed name follows from it, so the two cannot
        // disagree after a load.
        v("SeasonId", s.SeasonId);
    }
};
TEZRA_JSON_RECORD(SeasonPassPointsReward);

// First of the plain rewards. From here to WalletReward each kind holds one configured text and
// returns it as its key with no prefix and no change of case, so two kinds configured with the
// same text have the same key. An empty text gives an empty key.
class DuplicateCostumeReward final : public RewardBase {
public:
    std::string DuplicateCostumeRewardType;

    // DuplicateCostumeRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // Goes straight to the repository item's fields, since RewardBase adds none and a plain
        // reward has no resource name to write.
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("DuplicateCostumeRewardType", s.DuplicateCostumeRewardType);
    }
};
TEZRA_JSON_RECORD(DuplicateCostumeReward);

// Despite being a currency by its name, this is a plain reward: its JSON carries no "ResourceId".
class EagleCoinReward final : public RewardBase {
public:
    std::string EagleCoinRewardType;

    // EagleCoinRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("EagleCoinRewardType", s.EagleCoinRewardType);
    }
};
TEZRA_JSON_RECORD(EagleCoinReward);

class EaglePointReward final : public RewardBase {
public:
    std::string EaglePointRewardType;

    // EaglePointRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("EaglePointRewardType", s.EaglePointRewardType);
    }
};
TEZRA_JSON_RECORD(EaglePointReward);

// Keyed by free text, whereas EventTicketReward below is keyed by an event kind.
class EventReward final : public RewardBase {
public:
    std::string EventRewardType;

    // EventRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("EventRewardType", s.EventRewardType);
    }
};
TEZRA_JSON_RECORD(EventReward);

class ExtraCardReward final : public RewardBase {
public:
    std::string ExtraCardRewardType;

    // ExtraCardRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("ExtraCardRewardType", s.ExtraCardRewardType);
    }
};
TEZRA_JSON_RECORD(ExtraCardReward);

class FoodReward final : public RewardBase {
public:
    std::string FoodRewardType;

    // FoodRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("FoodRewardType", s.FoodRewardType);
    }
};
TEZRA_JSON_RECORD(FoodReward);

class GachaReward final : public RewardBase {
public:
    std::string GachaRewardType;

    // GachaRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("GachaRewardType", s.GachaRewardType);
    }
};
TEZRA_JSON_RECORD(GachaReward);

class InfiniteHeartsReward final : public RewardBase {
public:
    std::string InfiniteHeartsRewardType;

    // InfiniteHeartsRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("InfiniteHeartsRewardType", s.InfiniteHeartsRewardType);
    }
};
TEZRA_JSON_RECORD(InfiniteHeartsReward);

// Has the same field and JSON name as RandomFeatherReward. The fields these two classes add do not
// tell them apart, so the reader must know the kind beforehand.
class RainbowFeatherReward final : public RewardBase {
public:
    std::string FeatherRewardType;

    // FeatherRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("FeatherRewardType", s.FeatherRewardType);
    }
};
TEZRA_JSON_RECORD(RainbowFeatherReward);

// Names no bird; the reward for a given bird's feathers is FeatherReward, whose key holds the bird
// id.
class RandomFeatherReward final : public RewardBase {
public:
    std::string FeatherRewardType;

    // FeatherRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("FeatherRewardType", s.FeatherRewardType);
    }
};
TEZRA_JSON_RECORD(RandomFeatherReward);

class SagaEnergyReward final : public RewardBase {
public:
    std::string SagaEnergyRewardType;

    // SagaEnergyRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("SagaEnergyRewardType", s.SagaEnergyRewardType);
    }
};
TEZRA_JSON_RECORD(SagaEnergyReward);

// Holds only the text that forms its key; a spell identifier for a concrete grant travels in
// Reward::RewardData.
class SpellReward final : public RewardBase {
public:
    std::string SpellRewardType;

    // SpellRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("SpellRewardType", s.SpellRewardType);
    }
};
TEZRA_JSON_RECORD(SpellReward);

class TofReward final : public RewardBase {
public:
    std::string TofRewardType;

    // TofRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("TofRewardType", s.TofRewardType);
    }
};
TEZRA_JSON_RECORD(TofReward);

class WalletReward final : public RewardBase {
public:
    std::string WalletRewardType;

    // WalletRewardType.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("WalletRewardType", s.WalletRewardType);
    }
};
TEZRA_JSON_RECORD(WalletReward);

// The one plain reward here whose key is derived from an enum rather than stored, so its text
// changes if the event kind's member is renamed, and with it the RewardId the mapper derives.
class EventTicketReward final : public RewardBase {
public:
    // Starts at the enum's zero value. The member hides the type's name inside the class, so the
    // type must be written Events::EventType.
    Events::EventType EventType{};

    // The event ticket's verbose id (EventTicketRewardIdMapper).
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("EventType", s.EventType);
    }
};
TEZRA_JSON_RECORD(EventTicketReward);

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards
