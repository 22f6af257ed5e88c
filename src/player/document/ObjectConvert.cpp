/*
 * Holds the part of the object conversion that does not depend on the member's C++ type: the
 * registry of type descriptions, the conversions of single values, and the functions that throw
 * its errors. The templates in the header pick a form for each member at compile time and call in
 * here with plain values. When reading, a record's JsonFields first lists its members as slots;
 * Fill then finds the accessor for each key and uses its index to choose the slot. The order of
 * slots and the accessor indexes must therefore agree.
 */
#include "player/document/ObjectConvert.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/Exception.h"
#include "runtime/json/JsonVisitor.h"
#include "runtime/text/NumberParsing.h"

namespace Brask::Tezra::Player {

namespace {

// Folds only the ASCII letters A to Z, whatever the locale, and leaves other bytes alone, so UTF-8
// text stays intact. Registration and lookup must use the same folding or names would not be
// found.
std::string Fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// The lock guards the map alone. Descriptions are held by pointer and no entry is removed or
// replaced, so a reference handed out stays valid after the lock is released.
struct Registry {
    std::mutex lock;
    std::unordered_map<std::type_index, std::shared_ptr<TypeAccessorDescription>> descriptions;
};

// A local static is built on first use, so a registration made during the start-up of another
// source file still finds a constructed registry.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

const Accessor* TypeAccessorDescription::GetAccessor(const char* name) const {
    // Checked before the string_view is made, because building one from a null pointer is
    // undefined behaviour.
    if (name == nullptr) throw Runtime::ArgumentNullException("name");
    return GetAccessor(std::string_view(name));
}

const Accessor* TypeAccessorDescription::GetAccessor(std::string_view name) const {
    auto found = m_byFoldedName.find(Fold(name));
    // The pointer belongs to the description; callers must not delete it.
    return found == m_byFoldedName.end() ? nullptr : m_accessors[found->second].get();
}

void TypeAccessorDescription::RegisterAccessors(std::vector<std::shared_ptr<Accessor>> accessors) {
    for (auto& accessor : accessors) {
        // The stored position is the size before the push_back below, so both containers must grow
        // together. With "Gems" registered at 0, adding "gems" inserts nothing and yields the
        // entry for 0, which lets the message name both members.
        auto [at, added] = m_byFoldedName.emplace(Fold(accessor->Name), m_accessors.size());
        if (!added) {
            throw Runtime::InvalidOperationException("The members '" + m_accessors[at->second]->Name + "' and '" +
                                                     accessor->Name + "' of " + Conversion::TypeNameOf(Type) +
                                                     " differ only in case.");
        }
        m_accessors.push_back(std::move(accessor));
    }
}

void Accessors::RegisterTypeAccessorDescription(std::type_index type,
                                                std::shared_ptr<TypeAccessorDescription> description) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    // Replacing an entry is refused because GetAccessors keeps a static reference to the
    // description it first got, which a replacement would leave dangling.
    if (!registry.descriptions.emplace(type, std::move(description)).second) {
        throw Runtime::InvalidOperationException("The type " + Conversion::TypeNameOf(type) +
                                                 " already has its accessors registered.");
    }
}

// Looks the type up under the lock, builds the description without it, then locks again to insert.
// The mutex is not recursive, so a nested registration inside make would deadlock if the lock were
// held.
const TypeAccessorDescription& Accessors::GetOrRegister(
    std::type_index type, const std::function<std::shared_ptr<TypeAccessorDescription>()>& make) {
    Registry& registry = TheRegistry();
    {
        std::lock_guard guard(registry.lock);
        auto found = registry.descriptions.find(type);
        if (found != registry.descriptions.end()) return *found->second;
    }
    // Made outside the lock: a type's probe instance may register its members' types.
    std::shared_ptr<TypeAccessorDescription> made = make();
    std::lock_guard guard(registry.lock);
    // Two threads may both have built a description. emplace keeps the one that got in first and
    // the other is discarded, so all callers share one object.
    return *registry.descriptions.emplace(type, std::move(made)).first->second;
}

namespace Conversion {

std::string TypeNameOf(const std::type_info& type) { return Runtime::Json::Detail::TypeName(type); }

std::string TypeNameOf(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the mangled name is returned, so an error message still names the type.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// Reached from the last branch of the member templates, so a member of an unsupported type
// compiles and fails only when it is written or read.
void FailNotSupported(const std::type_info& type) {
    throw Runtime::NotSupportedException("Not supported type. " + TypeNameOf(type));
}

void FailElementNotSupported(const std::type_info& type) {
    throw Runtime::NotSupportedException("Type " + TypeNameOf(type) + " not supported.");
}

void FailDictionaryKey() { throw Runtime::ArgumentException("Key in dictionary must be of type 'String'."); }

void FailDateValue() { throw Runtime::InvalidCastException("Only string values can be converted to DateTime."); }

void FailNotCollection() { throw Runtime::InvalidCastException("This should be a primitive type."); }

void FailNotObject(const std::type_info& type) {
    throw Runtime::InvalidCastException("A " + TypeNameOf(type) + " is read from a map of its members.");
}

void FailNullElement(const std::type_info& type) {
    throw Runtime::ArgumentNullException(
        "value", "A list or dictionary of " + TypeNameOf(type) + " holds a null element, which cannot be written.");
}

void FailDuplicateKey(const std::string& key) {
    throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + key);
}

// Tests exactness by a round trip through double. 9007199254740992 (2^53) survives and stays a
// number; 9007199254740993 comes back one lower and is written as text. The largest int64 rounds
// up to 2^63, and the bound stops it before a cast that would be undefined.
ObjectMap WriteInt64(int64_t value) {
    const double asDouble = static_cast<double>(value);
    // 2^63 itself does not fit back into the integer.
    const bool exact = asDouble < 9223372036854775808.0 && static_cast<int64_t>(asDouble) == value;
    return exact ? ObjectMap(value) : ObjectMap(std::to_string(value));
}

ObjectMap WriteUInt64(uint64_t value) {
    const double asDouble = static_cast<double>(value);
    // The bound is tested first for the same reason: the largest uint64 rounds up to 2^64, which
    // cannot be cast back, so it becomes text.
    const bool exact = asDouble < 18446744073709551616.0 && static_cast<uint64_t>(asDouble) == value;
    return exact ? ObjectMap(value) : ObjectMap(std::to_string(value));
}

ObjectMap WriteFloat(double value, bool single) {
    // The caller widened the float to double. Narrowing it back loses nothing and hands over the
    // original float instead of its widened digits, such as 0.10000000149011612 for 0.1f.
    if (single) return Runtime::Json::ToJson(static_cast<float>(value));
    return Runtime::Json::ToJson(value);
}

std::string FormatDate(const Runtime::DateTime& value) {
    switch (value.Kind()) {
        case Runtime::DateTimeKind::Utc:
            return value.ToString("s") + "Z";
        case Runtime::DateTimeKind::Local:
            // Converted before the "Z" is added, or the local clock time would pass for UTC: 14:00
            // at two hours ahead of UTC is written as 12:00:00Z.
            return value.ToUniversalTime().ToString("s") + "Z";
        default:
            return value.ToString("s");
    }
}

// A date that was local when written comes back as UTC for the same instant, without its fraction
// of a second.
Runtime::DateTime ParseDate(const ObjectMap& in) {
    if (!in.is_string()) FailDateValue();
    Runtime::DateTime parsed = Runtime::DateTime::Parse(in.get_ref<const std::string&>());
    // A zone designator gives the instant in UTC; a text without one is taken as it stands.
    if (parsed.Kind() == Runtime::DateTimeKind::Local) parsed = parsed.ToUniversalTime();
    return parsed;
}

// Any number other than zero is true, so 0.5 and -1 are too. Text must be "true" or "false" in any
// case; "1" as a string is refused.
bool ReadBool(const ObjectMap& in) {
    if (in.is_boolean()) return in.get<bool>();
    if (in.is_number()) return in.get<double>() != 0.0;
    if (in.is_string()) {
        const std::string folded = Fold(in.get_ref<const std::string&>());
        if (folded == "true") return true;
        if (folded == "false") return false;
        throw Runtime::FormatException("String '" + in.get<std::string>() + "' was not recognized as a valid Boolean.");
    }
    throw Runtime::InvalidCastException("A " + std::string(in.type_name()) + " cannot be converted to Boolean.");
}

namespace {

[[noreturn]] void FailRange(const ObjectMap& in, const std::type_info& type) {
    throw Runtime::OverflowException("Value " + in.dump() + " was either too large or too small for " +
                                     TypeNameOf(type) + ".");
}

double Integral(const ObjectMap& in, const std::type_info& type) {
    // Fractions round half to even, as the platform's conversion does.
    const double value = std::nearbyint(in.get<double>());
    // NaN must stop here: it compares false with both bounds the callers test and would otherwise
    // reach their integer casts.
    if (!std::isfinite(value)) FailRange(in, type);
    return value;
}

}  // namespace

int64_t ReadSigned(const ObjectMap& in, int64_t min, int64_t max, const std::type_info& type) {
    int64_t value = 0;
    // Unsigned is tested first because the library's is_number_integer also holds for unsigned
    // numbers, and a value above the int64 range would then wrap.
    if (in.is_number_unsigned()) {
        const uint64_t raw = in.get<uint64_t>();
        if (raw > static_cast<uint64_t>(max)) FailRange(in, type);
        value = static_cast<int64_t>(raw);
    } else if (in.is_number_integer()) {
        value = in.get<int64_t>();
    } else if (in.is_number_float()) {
        const double rounded = Integral(in, type);
        // The upper bound is exclusive because the largest int64 has no exact double and 2^63 is
        // already too large; -2^63 is exact and allowed.
        if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0) FailRange(in, type);
        value = static_cast<int64_t>(rounded);
    } else if (in.is_string()) {
        value = Runtime::ParseInt64(in.get_ref<const std::string&>());
    } else if (in.is_boolean()) {
        value = in.get<bool>() ? 1 : 0;
    } else {
        throw Runtime::InvalidCastException("A " + std::string(in.type_name()) + " cannot be converted to " +
                                            TypeNameOf(type) + ".");
    }
    // The narrower types are checked here: -129 passes every step above and is refused for an
    // 8-bit member.
    if (value < min || value > max) FailRange(in, type);
    return value;
}

uint64_t ReadUnsigned(const ObjectMap& in, uint64_t max, const std::type_info& type) {
    uint64_t value = 0;
    if (in.is_number_unsigned()) {
        value = in.get<uint64_t>();
    } else if (in.is_number_integer()) {
        const int64_t raw = in.get<int64_t>();
        // Without this test -1 would turn into 18446744073709551615 in the cast.
        if (raw < 0) FailRange(in, type);
        value = static_cast<uint64_t>(raw);
    } else if (in.is_number_float()) {
        const double rounded = Integral(in, type);
        // Works on the rounded value, so -0.4 has become negative zero, is not below 0.0 and reads
        // as 0.
        if (rounded < 0.0 || rounded >= 18446744073709551616.0) FailRange(in, type);
        value = static_cast<uint64_t>(rounded);
    } else if (in.is_string()) {
        value = Runtime::ParseUInt64(in.get_ref<const std::string&>());
    } else if (in.is_boolean()) {
        value = in.get<bool>() ? 1 : 0;
    } else {
        throw Runtime::InvalidCastException("A " + std::string(in.type_name()) + " cannot be converted to " +
                                            TypeNameOf(type) + ".");
    }
    if (value > max) FailRange(in, type);
    return value;
}

double ReadDouble(const ObjectMap& in) {
    if (in.is_number()) return in.get<double>();
    if (in.is_string()) return Runtime::ParseDouble(in.get_ref<const std::string&>());
    if (in.is_boolean()) return in.get<bool>() ? 1.0 : 0.0;
    throw Runtime::InvalidCastException("A " + std::string(in.type_name()) + " cannot be converted to Double.");
}

std::string ReadString(const ObjectMap& in) {
    if (in.is_string()) return in.get<std::string>();
    // The capitalised words still read back as booleans, since ReadBool ignores case.
    if (in.is_boolean()) return in.get<bool>() ? "True" : "False";
    if (in.is_number()) return in.dump();
    throw Runtime::InvalidCastException("A " + std::string(in.type_name()) + " cannot be converted to String.");
}

uint64_t ReadEnum(const ObjectMap& in, const Runtime::EnumTable& table) {
    if (in.is_string()) {
        uint64_t raw = 0;
        if (table.TryParse(in.get_ref<const std::string&>(), false, raw) != Runtime::EnumTable::ParseStatus::Ok) {
            throw Runtime::ArgumentException("Requested value '" + in.get<std::string>() + "' was not found in " +
                                             std::string(table.TypeName()) + ".");
        }
        return raw;
    }
    // Numbers are not looked up in the table, so one without a member name is accepted as it
    // stands; a fractional number falls through to the error.
    if (in.is_number_unsigned()) return in.get<uint64_t>();
    if (in.is_number_integer()) return static_cast<uint64_t>(in.get<int64_t>());
    throw Runtime::InvalidCastException("A " + std::string(in.type_name()) + " cannot be converted to " +
                                        std::string(table.TypeName()) + ".");
}

Runtime::Guid ReadGuid(const ObjectMap& in) {
    if (!in.is_string()) {
        throw Runtime::InvalidCastException("A " + std::string(in.type_name()) + " cannot be converted to Guid.");
    }
    return Runtime::Guid::Parse(in.get_ref<const std::string&>());
}

ObjectMap WriteOther(const std::function<ObjectMap()>& write) { return write(); }

// WriteRecord calls this after JsonFields has run, so every member is already in the output,
// wherever the type declared its extension data.
void ObjectWriter::AppendExtension() {
    if (m_extension == nullptr) return;
    const ObjectMap& kept = m_extension->Get();
    if (!kept.is_object()) return;
    for (const auto& [key, value] : kept.items()) {
        // Without this check the assignment below would overwrite the value just written for the
        // member.
        if (m_out.contains(key)) FailDuplicateKey(key);
        m_out[key] = value;
    }
}

// Values go straight into the record, so if a later entry throws, the members read before it keep
// their new values. Keys that differ only in case reach the same member, and for a plain value the
// last one wins.
void ObjectReader::Fill(const ObjectMap& in, const TypeAccessorDescription& description) {
    for (const auto& [key, value] : in.items()) {
        if (const Accessor* accessor = description.GetAccessor(std::string_view(key))) {
            // A known key that cannot be set, or whose index has no slot, is skipped; it does not
            // go to the extension data. The index test matters for descriptions a type registers
            // itself, whose indexes need not match JsonFields.
            if (!accessor->CanSetValue() || accessor->Index() >= m_slots.size()) continue;
            const Slot& slot = m_slots[accessor->Index()];
            if (!value.is_null()) slot.read(value, slot.member);
            else if (slot.clear != nullptr) slot.clear(slot.member);
        } else if (m_extension != nullptr) {
            ObjectMap& kept = m_extension->Get();
            if (!kept.is_object()) kept = ObjectMap::object();
            // Entries kept by an earlier fill count too: filling the same object twice from a map
            // with one unknown key fails the second time.
            if (kept.contains(key)) FailDuplicateKey(key);
            kept[key] = value;
        }
    }
}

}  // namespace Conversion

}  // namespace Brask::Tezra::Player
