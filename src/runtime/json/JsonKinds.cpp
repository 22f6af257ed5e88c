/*
 * Keeps one table of kinds per declared base type and uses it to write a polymorphic value by its
 * dynamic type and to read one by the kind its JSON names. Registration fills the tables through
 * KindTableFor and AddKind. On writing, WriteKind looks up the entry by type and calls its
 * function; on reading, ResolveKind picks an entry from the JSON, which CreateKind, IsKind and
 * ReadKind then take. One mutex guards the registry and the tables during registration and each
 * lookup, but the pointers handed out are used after it is released, so a table's naming must be
 * settled before values are mapped.
 */
#include "runtime/json/JsonKinds.h"

#include <deque>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/StringUtil.h"

namespace Runtime::Json {

namespace Detail {

class KindTable {
public:
    const std::type_info* Base = nullptr;
    std::string Member = "$type";
    bool TypeMember = true;
    // Null when kinds are named by text; otherwise the enumeration whose members name them.
    const EnumTable* Names = nullptr;
    // A deque keeps entries in place while others are added.
    std::deque<KindEntry> Entries;
};

namespace {

// Built on first use, so registration from another source's static initialiser finds it ready.
std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Tables are held by pointer and never erased, so references to them survive rehashing; JsonKinds
// keeps such a reference for good.
std::unordered_map<std::type_index, std::unique_ptr<KindTable>>& JsonKindsRegistry() {
    static std::unordered_map<std::type_index, std::unique_ptr<KindTable>> tables;
    return tables;
}

const KindTable* FindTable(const std::type_info& base) {
    std::lock_guard lock(RegistryMutex());
    auto found = JsonKindsRegistry().find(std::type_index(base));
    return found == JsonKindsRegistry().end() ? nullptr : found->second.get();
}

// Matches the exact type: a class derived from a registered kind is not found through that kind.
const KindEntry* FindByType(const KindTable& table, const std::type_info& type) {
    std::lock_guard lock(RegistryMutex());
    for (const KindEntry& entry : table.Entries) {
        if (*entry.Type == type) return &entry;
    }
    return nullptr;
}

const KindEntry* FindByName(const KindTable& table, std::string_view name) {
    std::lock_guard lock(RegistryMutex());
    for (const KindEntry& entry : table.Entries) {
        if (entry.Name == name) return &entry;
    }
    return nullptr;
}

const KindEntry* FindByNumber(const KindTable& table, uint64_t number) {
    std::lock_guard lock(RegistryMutex());
    for (const KindEntry& entry : table.Entries) {
        // Entries registered by text keep Number at 0, so without the HasNumber test they would
        // answer to an enumeration value of 0.
        if (entry.HasNumber && entry.Number == number) return &entry;
    }
    return nullptr;
}

// The object must be a JSON object. The exact pass finishes first: for key "Kind", {"kind": 1,
// "Kind": 2} gives 2 even when case is ignored.
const nlohmann::ordered_json* FindKey(const nlohmann::ordered_json& object, const std::string& key, bool ignoreCase) {
    const auto& members = object.get_ref<const nlohmann::ordered_json::object_t&>();
    for (const auto& member : members) {
        if (member.first == key) return &member.second;
    }
    if (ignoreCase) {
        for (const auto& member : members) {
            if (EqualsOrdinalIgnoreCase(member.first, key)) return &member.second;
        }
    }
    return nullptr;
}

}  // namespace

KindTable& KindTableFor(const std::type_info& base) {
    std::lock_guard lock(RegistryMutex());
    auto& slot = JsonKindsRegistry()[std::type_index(base)];
    if (!slot) {
        slot = std::make_unique<KindTable>();
        slot->Base = &base;
    }
    return *slot;
}

void UseTypeMember(KindTable& table, std::string member) {
    std::lock_guard lock(RegistryMutex());
    table.Member = std::move(member);
    table.TypeMember = true;
    table.Names = nullptr;
}

// Entries already added stay as they are, and AddKind compares against the current Names, so this
// call comes before the kinds are registered.
void UseKindMember(KindTable& table, std::string member, const EnumTable* names) {
    std::lock_guard lock(RegistryMutex());
    table.Member = std::move(member);
    table.TypeMember = false;
    table.Names = names;
}

void AddKind(KindTable& table, KindEntry entry, const EnumTable* names) {
    std::lock_guard lock(RegistryMutex());
    std::string base = TypeName(*table.Base);
    // Compares table addresses; two nulls mean text naming on both sides.
    if (names != table.Names) {
        throw InvalidOperationException(
            names != nullptr ? "The kinds of '" + base + "' are not named by the enumeration '" +
                                   std::string(names->TypeName()) + "'."
                             : "The kinds of '" + base + "' are named by the enumeration '" +
                                   std::string(table.Names->TypeName()) + "'; register them by its members.");
    }
    for (const KindEntry& existing : table.Entries) {
        if (*existing.Type == *entry.Type || existing.Name == entry.Name) {
            throw InvalidOperationException("The kind '" + entry.Name + "' (" + TypeName(*entry.Type) +
                                            ") is already registered for '" + base + "'.");
        }
    }
    // Lets ReadKind get back from an entry to the member name of its table.
    entry.Owner = &table;
    table.Entries.push_back(std::move(entry));
}

}  // namespace Detail

bool JsonWriter::WriteKind(Json& out, const std::type_info& declared, const std::type_info& actual, const void* value) {
    const Detail::KindTable* table = Detail::FindTable(declared);
    const Detail::KindEntry* entry = table != nullptr ? Detail::FindByType(*table, actual) : nullptr;
    if (entry == nullptr) {
        // Returning false leaves a value of exactly the declared type to the caller; a derived one
        // without an entry would lose its own fields, so it fails instead.
        if (actual == declared) return false;
        Fail("The kind '" + Detail::TypeName(actual) + "' of a '" + Detail::TypeName(declared) +
             "' value is not registered.");
    }
    // Both pointers refer to strings inside the table, and are cleared after the write so that the
    // name does not carry over to the next value.
    if (table->TypeMember && actual != declared && Settings().TypeNames == JsonTypeNames::Auto) {
        m_pendingTypeMember = &table->Member;
        m_pendingTypeName = &entry->Name;
    }
    entry->Write(*this, out, value);
    m_pendingTypeMember = nullptr;
    m_pendingTypeName = nullptr;
    return true;
}

// Null means that the JSON names no kind or that naming does not apply here; a name that is
// present but unknown raises an error instead.
const Detail::KindEntry* JsonReader::ResolveKind(const Json& in, const std::type_info& declared) {
    const Detail::KindTable* table = Detail::FindTable(declared);
    if (table == nullptr || !in.is_object()) return nullptr;
    if (table->TypeMember && Settings().TypeNames != JsonTypeNames::Auto) return nullptr;

    // Only a member the records declare follows the case setting; "$Type" is not taken for
    // "$type".
    bool ignoreCase = !table->TypeMember && Settings().Members == JsonMemberMatching::IgnoreCase;
    const Json* named = Detail::FindKey(in, table->Member, ignoreCase);
    if (named == nullptr || named->is_null()) return nullptr;

    // Errors raised until PopPath carry the kind member in their path.
    PushKey(table->Member);
    const Detail::KindEntry* entry = nullptr;
    std::string text;
    if (table->Names != nullptr) {
        // A name and a number both end up as the raw value, so either spelling finds the same
        // entry; the text serves the error message.
        uint64_t number = ReadEnum(*named, *table->Names);
        entry = Detail::FindByNumber(*table, number);
        text = table->Names->ToString(number);
    } else {
        if (!named->is_string()) FailShape(*named, "a string");
        text = named->get<std::string>();
        entry = Detail::FindByName(*table, text);
    }
    if (entry == nullptr) {
        Fail("The kind '" + text + "' is not registered for '" + Detail::TypeName(declared) + "'.");
    }
    PopPath();
    return entry;
}

void JsonReader::ReadKind(const Detail::KindEntry& kind, const Json& in, void* value) {
    // Only a type member is marked for skipping, since the record does not declare it; a kind
    // member is read as one of the record's own fields.
    if (kind.Owner->TypeMember) m_pendingSkip = &kind.Owner->Member;
    kind.Read(*this, in, value);
    m_pendingSkip = nullptr;
}

std::shared_ptr<void> JsonReader::CreateKind(const Detail::KindEntry& kind) { return kind.Create(); }

bool JsonReader::IsKind(const Detail::KindEntry& kind, const std::type_info& actual) { return *kind.Type == actual; }

void JsonReader::FailAbstract(const std::type_info& declared) {
    Fail("Could not create an instance of '" + Detail::TypeName(declared) +
         "': it is abstract and the JSON names no registered kind.");
}

}  // namespace Runtime::Json
