#pragma once
// The player's spells (section "PD_NewSpellCollection"): one entry per spell
// card id with the count held and the time the count last changed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Player {

struct SpellEntry {
    // The spell card id.
    std::string Name;
    int32_t Count = 0;
    Runtime::DateTime LastChangeUtc;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
        v("Count", s.Count);
        v("LastChangeUtc", s.LastChangeUtc);
    }
};

class IReadOnlySpellCollection {
public:
    virtual ~IReadOnlySpellCollection() = default;
    virtual const std::vector<SpellEntry>& Spells() const = 0;
    // The first entry's count, 0 without one.
    virtual int32_t GetNumberOfSpells(const std::string& name) const = 0;
    // The first entry of that name holds more than 0.
    virtual bool HasSpell(const std::string& name) const = 0;
    // Some entry has that name, whatever its count.
    virtual bool HasUnlockedSpell(const std::string& name) const = 0;
};

class ISpellCollection {
public:
    virtual ~ISpellCollection() = default;
    virtual void SetTimeProvider(std::shared_ptr<Commons::ServerTime::IServerTime> timeProvider) = 0;
    // Adds to the first entry of that name (made with count 0 when missing)
    // and stamps it with the time provider's now (the device's UTC time
    // without one).
    virtual void AddSpell(const std::string& name, int32_t count) = 0;
    // False, changing nothing, when there is no entry or it holds fewer than
    // count; otherwise subtracts and stamps as AddSpell.
    virtual bool TryRemoveSpell(const std::string& name, int32_t count) = 0;
};

class SpellCollection final : public Commons::Persistence::PersistedRecord,
                              public ISpellCollection,
                              public IReadOnlySpellCollection {
public:
    const std::vector<SpellEntry>& Spells() const override { return m_spells; }
    int32_t GetNumberOfSpells(const std::string& name) const override;
    bool HasSpell(const std::string& name) const override;
    bool HasUnlockedSpell(const std::string& name) const override;

    void SetTimeProvider(std::shared_ptr<Commons::ServerTime::IServerTime> timeProvider) override;
    void AddSpell(const std::string& name, int32_t count) override;
    bool TryRemoveSpell(const std::string& name, int32_t count) override;

    // Changes and answers this collection: each remote entry this one lacks
    // is appended; a local entry changed earlier than the remote one takes
    // the remote count and time (equal times keep the local values).
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Spells", s.m_spells);
        v.ExtensionData(s.m_unknownData);
    }

private:
    SpellEntry* Find(const std::string& name);
    const SpellEntry* Find(const std::string& name) const;
    Runtime::DateTime Now() const;

    std::vector<SpellEntry> m_spells;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_timeProvider;
};

}  // namespace Brask::Tezra::Player
