/*
 * Holds the spells in one vector searched front to back, so a name's first entry is the one read
 * and changed. A count changes together with its time stamp, because Resolve picks the winning
 * count by comparing stamps. Entries are never erased here, so a spell used up to 0 still counts
 * as unlocked.
 */
#include "player/document/SpellCollection.h"

#include "bootstrap/commons/time/IServerTime.h"

namespace Brask::Tezra::Player {

SpellEntry* SpellCollection::Find(const std::string& name) {
    for (SpellEntry& entry : m_spells) {
        if (entry.Name == name) return &entry;
    }
    return nullptr;
}

const SpellEntry* SpellCollection::Find(const std::string& name) const {
    // The scan itself only reads, so dropping const changes nothing, and the result becomes const
    // again on return.
    return const_cast<SpellCollection*>(this)->Find(name);
}

Runtime::DateTime SpellCollection::Now() const {
    return m_timeProvider ? m_timeProvider->Now() : Runtime::DateTime::UtcNow();
}

int32_t SpellCollection::GetNumberOfSpells(const std::string& name) const {
    const SpellEntry* entry = Find(name);
    return entry ? entry->Count : 0;
}

bool SpellCollection::HasSpell(const std::string& name) const {
    const SpellEntry* entry = Find(name);
    return entry && entry->Count > 0;
}

bool SpellCollection::HasUnlockedSpell(const std::string& name) const { return Find(name) != nullptr; }

void SpellCollection::SetTimeProvider(std::shared_ptr<Commons::ServerTime::IServerTime> timeProvider) {
    m_timeProvider = std::move(timeProvider);
}

void SpellCollection::AddSpell(const std::string& name, int32_t count) {
    SpellEntry* entry = Find(name);
    if (entry == nullptr) {
        m_spells.push_back(SpellEntry{name, 0, {}});
        // The pointer is taken after the push, since growing the vector may move its entries.
        entry = &m_spells.back();
    }
    entry->Count += count;
    entry->LastChangeUtc = Now();
}

bool SpellCollection::TryRemoveSpell(const std::string& name, int32_t count) {
    SpellEntry* entry = Find(name);
    if (entry == nullptr || entry->Count < count) return false;
    entry->Count -= count;
    entry->LastChangeUtc = Now();
    return true;
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> SpellCollection::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remote = std::dynamic_pointer_cast<SpellCollection>(otherObject);
    if (!remote || remote.get() == this) return Self();
    for (const SpellEntry& theirs : remote->m_spells) {
        SpellEntry* ours = Find(theirs.Name);
        if (ours == nullptr) {
            m_spells.push_back(theirs);
        } else if (ours->LastChangeUtc < theirs.LastChangeUtc) {
            // A later stamp wins even with a lower count: 5 held locally and 2 remotely with a
            // newer time gives 2. Counts are not added up.
            ours->Count = theirs.Count;
            ours->LastChangeUtc = theirs.LastChangeUtc;
        }
    }
    return KeepLocal(otherObject);
}

}  // namespace Brask::Tezra::Player
