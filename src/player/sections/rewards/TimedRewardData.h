#pragma once
// The player's timed boosts (section "TimedRewardsData"): one expiration time
// per kind of timed reward, at most one entry per kind. Members the client
// does not know are kept through load, save and merge. A merge keeps every
// kind of both copies, each with the later expiration time.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Rewards {

// A kind of timed reward; any text is a kind. Equal by text (ordinal).
class TimedRewardType {
public:
    TimedRewardType() = default;
    explicit TimedRewardType(std::string value) : m_value(std::move(value)) {}

    const std::string& Value() const { return m_value; }
    const std::string& ToString() const { return m_value; }
    bool operator==(const TimedRewardType& other) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Value", s.m_value);
    }

private:
    std::string m_value;
};

struct TimedRewardEntry {
    TimedRewardType Type;
    Runtime::DateTime ExpirationTime;

    TimedRewardEntry() = default;
    TimedRewardEntry(TimedRewardType type, Runtime::DateTime expirationTime)
        : Type(std::move(type)), ExpirationTime(expirationTime) {}

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Type", s.Type);
        v("ExpirationTime", s.ExpirationTime);
    }
};

class TimedRewardData final : public Commons::Persistence::PersistedRecord {
public:
    std::vector<TimedRewardEntry> ActivatedRewards;

    // Adds the other copy's kinds this one lacks and takes the later
    // expiration of a kind both hold; the local copy is the result. Another
    // kind of record leaves the local copy unchanged.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ActivatedRewards", s.ActivatedRewards);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Rewards

template <>
struct std::hash<Brask::Tezra::Rewards::TimedRewardType> {
    size_t operator()(const Brask::Tezra::Rewards::TimedRewardType& type) const noexcept {
        return std::hash<std::string>()(type.Value());
    }
};
