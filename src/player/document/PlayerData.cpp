/*
 * Builds the player document, turns it into its two saved texts and answers small questions about
 * its state. Work on the whole document is done by handing a small visitor struct to
 * PlayerData::Sections, which calls it with each section's name and pointer in a fixed order.
 * Construction goes in layers: defaults, then copies from a configuration, then sections read from
 * text. The writers don't run the pre-save handlers, so changes made by those reach a text only if
 * InvokePreSaveHandlers is called first.
 */
#include "player/document/PlayerData.h"

#include <array>
#include <random>
#include <typeinfo>
#include <unordered_set>

#include "backend/PellickServerTime.h"
#include "bootstrap/commons/persistence/IPreSaveHandler.h"
#include "player/sections/game/birds/RunSeed.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/document/ObjectConvert.h"
#include "runtime/Exception.h"

using Brask::Tezra::Commons::Persistence::ConflictHandlingData;
using Brask::Tezra::Player::ObjectMap;
namespace Convert = Brask::Tezra::Player::DictionaryExtensions;

// --- Metadata.

PlayerDataMetadata::PlayerDataMetadata()
    : m_lastSaveDate(Brask::Tezra::Backend::PellickServerTime::BraskDefaultTime()) {}

bool PlayerDataMetadata::IsLocalSynchronizedWithCloud() const {
    // Equality alone is not enough: two records that are equal with sequence number 0 give false,
    // while equal records at 4 give true.
    return m_local == m_lastSeenRemote && m_local.SequenceNumber != 0;
}

void PlayerDataMetadata::DebugScrambleSecrets() {
    // Seeded once, on the first call, and then shared by all metadata objects; the generator
    // itself has no lock.
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int32_t> secrets(0, 999999999);
    m_local.Secret = secrets(random);
    m_lastSeenRemote.Secret = secrets(random);
}

// Ignores the other side's data: in a conflict the metadata keeps itself.
std::shared_ptr<ConflictHandlingData> PlayerDataMetadata::Resolve(const std::shared_ptr<ConflictHandlingData>&) {
    return Self();
}

// --- The document (its sections are read from text in PlayerDataReading.cpp).

namespace {

// The public sections, in property order.
const std::unordered_set<std::string>& PublicKeys() {
    static const std::unordered_set<std::string> keys{
        "PD_CardSpecCollection", "PD_GuestBirdCollection", "PD_PlayerProgress", "PD_ArenaPlayerState",
        "PD_CostumeData",        "PD_EventData",           "PD_GuestBirdData",  "PD_DeckPersistentData"};
    return keys;
}

struct DefaultMaker {
    template <class T>
    void operator()(const char*, std::shared_ptr<T>& section) {
        section = std::make_shared<T>();
    }
};

struct SectionReplacer {
    const std::map<std::string, std::shared_ptr<ConflictHandlingData>>& sections;
    template <class T>
    void operator()(const char* name, std::shared_ptr<T>& section) {
        // The map is keyed by storage key, so "Wallet" is looked up as "PD_Wallet".
        auto found = sections.find(PlayerData::GetKeyForProperty(name));
        if (found == sections.end()) return;
        // An entry that is null or of another type casts to null and leaves the section in place.
        // A match is shared with the caller's map, not cloned.
        if (auto typed = std::dynamic_pointer_cast<T>(found->second)) section = std::move(typed);
    }
};

// Writes the section texts; `only` limits them to the public keys.
struct TextWriter {
    ObjectMap& out;
    bool publicOnly;
    uint64_t fold = 0;
    template <class T>
    void operator()(const char* name, const std::shared_ptr<T>& section) {
        // Metadata is skipped by type, so the fold, which is stored in it, covers only the other
        // sections.
        if constexpr (std::is_same_v<T, PlayerDataMetadata>) {
            (void)name;
            (void)section;
        } else {
            const std::string key = PlayerData::GetKeyForProperty(name);
            if (publicOnly && !PublicKeys().contains(key)) return;
            std::string text = Convert::ToDictionary(*section).dump();
            const int64_t hash = Brask::Tezra::Game::Birds::RunSeed::GetHashFromString(text);
            // Doubling makes the fold depend on section order: hashes 3, 5, 7 give 3, 11, 29, but
            // 5, 3, 7 give 33. Unsigned arithmetic lets negative hashes and overflow wrap with
            // defined results. Reordering Sections therefore changes the stored value.
            fold = fold * 2 + static_cast<uint64_t>(hash);
            // The text is moved away here, so it has to be hashed before this.
            out[key] = std::move(text);
        }
    }
};

// A copy of a section by conversion: written here, read back through the reading half's reader
// of its type (GetAllKeys), so that this unit instantiates only the writing conversion.
template <class T>
std::shared_ptr<T> CloneSection(const T& source) {
    const std::string text = Convert::ToDictionary(source).dump();
    for (const auto& [key, type] : PlayerData::GetAllKeys()) {
        // Several properties share CardSpecificationCollection; the first key with the type serves
        // them all, since only its reader is used. The type check is what makes the static cast
        // valid.
        if (type.Type == typeid(T)) return std::static_pointer_cast<T>(type.Read(ObjectMap::parse(text)));
    }
    throw Runtime::InvalidOperationException(std::string("No player document section of type ") + typeid(T).name());
}

struct PreSaveCaller {
    const Runtime::DateTime& date;
    template <class T>
    void operator()(const char*, const std::shared_ptr<T>& section) {
        // Gives null for a section without the interface, which is then passed over.
        if (auto handler = std::dynamic_pointer_cast<Brask::Tezra::Commons::Persistence::IPreSaveHandler>(section)) {
            handler->OnPreSave(date);
        }
    }
};

}  // namespace

void PlayerData::MakeDefaultSections() {
    DefaultMaker maker;
    Sections(maker, *this);
}

PlayerData::PlayerData() { MakeDefaultSections(); }

PlayerData::PlayerData(const std::shared_ptr<const Brask::Tezra::Player::PlayerDataConfiguration>& configuration,
                       bool isCloudData, bool createdAfterLoadingError)
    : m_isConstructedFromCloudData(isCloudData), m_createdAfterLoadingError(createdAfterLoadingError) {
    // Runs before the configuration is looked at, so a null configuration, or a null section in
    // it, leaves the default in place.
    MakeDefaultSections();
    if (!configuration) return;
    // Copies: a later document made from the same configuration (another
    // account, a loading error) must not start with this player's state.
    if (configuration->Wallet) Wallet = CloneSection(*configuration->Wallet);
    if (configuration->Progress) PlayerProgress = CloneSection(*configuration->Progress);
    if (configuration->CardSpecifications) CardSpecCollection = CloneSection(*configuration->CardSpecifications);
    if (configuration->GuestBirdSpecifications) {
        GuestBirdCollection = CloneSection(*configuration->GuestBirdSpecifications);
    }
    if (configuration->Spells) SpellCollection = CloneSection(*configuration->Spells);
    if (configuration->NewSpells) NewSpellCollection = CloneSection(*configuration->NewSpells);
}

PlayerData::PlayerData(const std::map<std::string, std::shared_ptr<ConflictHandlingData>>& sections, bool isCloudData,
                       const std::shared_ptr<const Brask::Tezra::Player::PlayerDataConfiguration>& configuration)
    : PlayerData(configuration, isCloudData, false) {
    // The delegated constructor has already finished, so sections given here win over
    // configuration copies.
    SectionReplacer replacer{sections};
    Sections(replacer, *this);
}

std::string PlayerData::GetKeyForProperty(std::string_view propertyName) { return "PD_" + std::string(propertyName); }

std::string PlayerData::GetCombinedPlayerDataJson() {
    ObjectMap combined = ObjectMap::object();
    TextWriter writer{combined, false};
    Sections(writer, *this);
    // The metadata's text is taken before the new fold is stored in it.
    std::string metadataText = Convert::ToDictionary(*Metadata).dump();
    // Reached only when every conversion has succeeded; if one throws, the earlier hash stays. Of
    // two calls in a row, the second text carries the fold computed by the first.
    Metadata->SetPlayerDataHash(static_cast<int64_t>(writer.fold));
    combined[GetKeyForProperty("Metadata")] = std::move(metadataText);
    return combined.dump();
}

std::string PlayerData::GetPublicPlayerDataJson() const {
    ObjectMap combined = ObjectMap::object();
    // The writer also folds the public texts, but that result is dropped and Metadata stays
    // untouched.
    TextWriter writer{combined, true};
    Sections(writer, *this);
    return combined.dump();
}

void PlayerData::InvokePreSaveHandlers(const Runtime::DateTime& saveDate) {
    PreSaveCaller caller{saveDate};
    Sections(caller, *this);
}

// The section pointer is a public member, so null is tolerated and counts as no progress.
bool PlayerData::HasProgress() const { return PlayerProgress && PlayerProgress->PigsPopped != 0; }
