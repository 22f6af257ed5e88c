#pragma once
// The player document's metadata (section "PD_Metadata"): the numbers that
// tell two copies of a document apart. Local counts this copy's saves and
// carries a lineage number drawn at each counted save; LastSeenRemote is the
// Local entry of the cloud copy this device last saved or accepted.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/time/DateTime.h"

class PlayerDataMetadata final : public Brask::Tezra::Commons::Persistence::PersistedRecord {
public:
    class PlayerDataEntry {
    public:
        // Counts local saves of this lineage.
        int32_t SequenceNumber = 0;
        // A random lineage number drawn at each counted save.
        int32_t Secret = 0;

        bool operator==(const PlayerDataEntry& other) const {
            return SequenceNumber == other.SequenceNumber && Secret == other.Secret;
        }
        int32_t GetHashCode() const { return SequenceNumber ^ Secret; }

        template <class V, class Self>
        static void JsonFields(V& v, Self& s) {
            v("SequenceNumber", s.SequenceNumber);
            v("Secret", s.Secret);
        }
    };

    PlayerDataMetadata();

    const PlayerDataEntry& Local() const { return m_local; }
    const PlayerDataEntry& LastSeenRemote() const { return m_lastSeenRemote; }
    // The fold of the section texts at the last write.
    int64_t PlayerDataHash() const { return m_playerDataHash; }
    // Server time of the last save.
    const Runtime::DateTime& LastSaveDate() const { return m_lastSaveDate; }
    // The threshold the merge chain uses to force one copy.
    int32_t ForceSequenceNumber = 0;
    // The save lineage's identifier; the storage controller fills it when empty.
    std::string Id;

    void IncrementLocalSequenceNumber() { ++m_local.SequenceNumber; }
    void DecrementLocalSequenceNumber() { --m_local.SequenceNumber; }
    void SetNewLocalSecret(int32_t secret) { m_local.Secret = secret; }
    void SetLastSaveDate(const Runtime::DateTime& date) { m_lastSaveDate = date; }
    void SetPlayerDataHash(int64_t hash) { m_playerDataHash = hash; }
    // LastSeenRemote takes both numbers of Local (the entries stay separate).
    void SetThisAsLastSeenRemote() { m_lastSeenRemote = m_local; }
    // LastSeenRemote takes the given entry (the Local entry of a pushed text).
    void SetLastSeenRemote(const PlayerDataEntry& entry) { m_lastSeenRemote = entry; }
    // Local equals LastSeenRemote and has been saved at least once.
    bool IsLocalSynchronizedWithCloud() const;
    // Debug: both secrets become random integers in [0, 1000000000).
    void DebugScrambleSecrets();

    // The local copy's metadata always survives: answers this record.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Local", s.m_local);
        v("LastSeenRemote", s.m_lastSeenRemote);
        v("PlayerDataHash", s.m_playerDataHash);
        v("LastSaveDate", s.m_lastSaveDate);
        v("ForceSequenceNumber", s.ForceSequenceNumber);
        v("Id", s.Id);
        v.ExtensionData(s.m_unknownData);
    }

private:
    PlayerDataEntry m_local;
    PlayerDataEntry m_lastSeenRemote;
    int64_t m_playerDataHash = 0;
    Runtime::DateTime m_lastSaveDate;
};
