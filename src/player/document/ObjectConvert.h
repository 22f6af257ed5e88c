#pragma once
// The conversion of the player document's sections between objects and
// string-keyed maps of plain values (a JSON object tree), walking the members
// a type declares in its JsonFields:
//
//     template <class V, class Self>
//     static void JsonFields(V& v, Self& s) { v("Gems", s.Gems); v.ExtensionData(s.m_unknownData); }
//
// Writing (ToDictionary) enters every member in declaration order, then the
// entries of the extension data (IUnknownData); a kept key equal to a member
// name fails the write. Reading (ToObject / FillObject) starts from the
// type's constructor and takes the map's entries in map order: a key names a
// member ignoring case; a null keeps the constructor's value (unless the
// record marks the member NullMakesAbsent, see ObjectReader); lists and
// dictionaries the constructor filled are appended to (a dictionary entry
// replaces the same key); a nested record is built anew; a key that names no
// member lands in the extension data (a key already kept fails), or is
// dropped when the type has none.
//
// Value forms: integers of up to 32 bits are numbers; a 64-bit integer is a
// number while a double holds it exactly, else a string of its digits; a
// date-time is "yyyy-MM-ddTHH:mm:ss" (whole seconds) with "Z" for UTC, a
// local time converted to UTC first; an enumeration is its member name; a
// GUID its lower-case 36-character text. Reading converts between numbers,
// digit strings and texts as the declared type needs.
//
// Errors are thrown out of the conversion, nothing partial is returned:
// "Not supported type. " + type (a member of a kind without a form), "Type "
// + type + " not supported." (such a list element or dictionary value), "Key
// in dictionary must be of type 'String'.", "Only string values can be
// converted to DateTime.", "This should be a primitive type." (a list or
// dictionary member read from something else); a null list element or
// dictionary value fails a write (reading skips one).
//
// The member list of each type is worked out once (Accessors) and kept for
// the life of the process; two members whose names differ only in case fail
// that registration.
//
// This header pulls in <nlohmann/json.hpp>; keep it out of section headers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonTraits.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Player {

// A string-keyed map of plain values, in insertion order.
using ObjectMap = nlohmann::ordered_json;

// One member of a type, as its JsonFields declares it.
class Accessor {
public:
    Accessor(std::string name, std::string type, size_t index)
        : Name(std::move(name)), Type(std::move(type)), m_index(index) {}
    virtual ~Accessor() = default;

    // The member's declared name and the name of its declared type.
    const std::string Name;
    const std::string Type;

    virtual bool CanSetValue() const { return true; }
    virtual bool CanGetValue() const { return true; }
    // The member's place in its type's JsonFields.
    size_t Index() const { return m_index; }

private:
    size_t m_index;
};

// The members of one type: in registration order, and by name ignoring case.
class TypeAccessorDescription {
public:
    virtual ~TypeAccessorDescription() = default;

    const std::type_index Type;

    const std::vector<std::shared_ptr<Accessor>>& GetAccessors() const { return m_accessors; }
    // Null when no member has that name; a null name raises
    // ArgumentNullException("name").
    const Accessor* GetAccessor(const char* name) const;
    const Accessor* GetAccessor(std::string_view name) const;

protected:
    explicit TypeAccessorDescription(std::type_index type) : Type(type) {}
    // Adds the accessors; a name equal to one already there, ignoring case,
    // raises InvalidOperationException. Called from the derived constructor.
    void RegisterAccessors(std::vector<std::shared_ptr<Accessor>> accessors);

private:
    std::vector<std::shared_ptr<Accessor>> m_accessors;
    std::unordered_map<std::string, size_t> m_byFoldedName;
};

// The members a type declares in its JsonFields, in declaration order.
class DefaultTypeAccessorDescription final : public TypeAccessorDescription {
public:
    DefaultTypeAccessorDescription(std::type_index type, std::vector<std::shared_ptr<Accessor>> accessors)
        : TypeAccessorDescription(type) {
        RegisterAccessors(std::move(accessors));
    }
};

namespace Conversion {

[[noreturn]] void FailNotSupported(const std::type_info& type);
[[noreturn]] void FailElementNotSupported(const std::type_info& type);
[[noreturn]] void FailDictionaryKey();
[[noreturn]] void FailDateValue();
[[noreturn]] void FailNotCollection();
[[noreturn]] void FailNotObject(const std::type_info& type);
[[noreturn]] void FailNullElement(const std::type_info& type);
[[noreturn]] void FailDuplicateKey(const std::string& key);
std::string TypeNameOf(const std::type_info& type);
std::string TypeNameOf(std::type_index type);

ObjectMap WriteInt64(int64_t value);
ObjectMap WriteUInt64(uint64_t value);
ObjectMap WriteFloat(double value, bool single);
std::string FormatDate(const Runtime::DateTime& value);
Runtime::DateTime ParseDate(const ObjectMap& in);
bool ReadBool(const ObjectMap& in);
int64_t ReadSigned(const ObjectMap& in, int64_t min, int64_t max, const std::type_info& type);
uint64_t ReadUnsigned(const ObjectMap& in, uint64_t max, const std::type_info& type);
double ReadDouble(const ObjectMap& in);
std::string ReadString(const ObjectMap& in);
uint64_t ReadEnum(const ObjectMap& in, const Runtime::EnumTable& table);
Runtime::Guid ReadGuid(const ObjectMap& in);
// Kinds with no plain form here (time spans, offsets, bytes) go through the
// runtime mapping's default form.
ObjectMap WriteOther(const std::function<ObjectMap()>& write);

// Collects the names and types JsonFields declares.
struct NameCollector {
    std::vector<std::shared_ptr<Accessor>> accessors;
    template <class T>
    void operator()(const char* key, const T&) {
        accessors.push_back(std::make_shared<Accessor>(key, TypeNameOf(typeid(T)), accessors.size()));
    }
    template <class T>
    void ExtensionData(const T&) {}
};

class ObjectWriter;
class ObjectReader;

template <class T>
concept Record = requires(NameCollector& v, T& s) {
    T::JsonFields(v, s);
};

template <class T>
inline constexpr bool IsSimple =
    std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_floating_point_v<T> || std::is_same_v<T, std::string> ||
    std::is_enum_v<T> || std::is_same_v<T, Runtime::DateTime>;

template <class T>
inline constexpr bool IsRuntimeOnly = std::is_same_v<T, Runtime::TimeSpan> ||
                                      std::is_same_v<T, Runtime::DateTimeOffset> || Runtime::Json::Detail::IsBytes<T>;

}  // namespace Conversion

// The registry of type descriptions.
class Accessors {
public:
    template <class T>
    static const TypeAccessorDescription& GetAccessors() {
        static const TypeAccessorDescription& description = GetOrRegister(typeid(T), [] {
            T probe{};
            Conversion::NameCollector names;
            T::JsonFields(names, probe);
            return std::make_shared<DefaultTypeAccessorDescription>(typeid(T), std::move(names.accessors));
        });
        return description;
    }
    template <class T>
    static const Accessor* GetAccessor(std::string_view name) {
        return GetAccessors<T>().GetAccessor(name);
    }
    // Installs a description of its own for a type; InvalidOperationException
    // when the type already has one (also when its default was made).
    static void RegisterTypeAccessorDescription(std::type_index type,
                                                std::shared_ptr<TypeAccessorDescription> description);

private:
    static const TypeAccessorDescription& GetOrRegister(
        std::type_index type, const std::function<std::shared_ptr<TypeAccessorDescription>()>& make);
};

namespace Conversion {

class ObjectWriter {
public:
    explicit ObjectWriter(ObjectMap& out) : m_out(out) {}

    template <class T>
    void operator()(const char* key, const T& member) {
        ObjectMap& slot = m_out[key];
        WriteMember(slot, member);
    }
    void ExtensionData(const Runtime::Json::JsonValue& data) { m_extension = &data; }

    template <class T>
    static void WriteRecord(ObjectMap& out, const T& record) {
        (void)Accessors::GetAccessors<T>();
        out = ObjectMap::object();
        ObjectWriter writer(out);
        T::JsonFields(writer, record);
        writer.AppendExtension();
    }

    template <class T>
    static void WriteMember(ObjectMap& out, const T& value) {
        if constexpr (Runtime::Json::Detail::IsOptional<T>::value || Runtime::Json::Detail::IsSharedPtr<T>::value) {
            if (!value) out = nullptr;
            else WriteMember(out, *value);
        } else if constexpr (IsSimple<T>) {
            WriteSimple(out, value);
        } else if constexpr (std::is_same_v<T, Runtime::Guid>) {
            out = value.ToString();
        } else if constexpr (std::is_same_v<T, Runtime::Json::JsonValue>) {
            out = value.Get();
        } else if constexpr (IsRuntimeOnly<T>) {
            out = WriteOther([&] { return Runtime::Json::ToJson(value); });
        } else if constexpr (Runtime::Json::Detail::IsVector<T>::value || Runtime::Json::Detail::SetLike<T>) {
            WriteList(out, value);
        } else if constexpr (Runtime::Json::Detail::MapLike<T>) {
            WriteDictionary(out, value);
        } else if constexpr (Record<T>) {
            WriteRecord(out, value);
        } else {
            (void)value;
            FailNotSupported(typeid(T));
        }
    }

private:
    template <class T>
    static void WriteSimple(ObjectMap& out, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out = value;
        } else if constexpr (std::is_enum_v<T>) {
            out = Runtime::EnumTableOf<T>().ToString(Runtime::EnumRaw(value));
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            if constexpr (sizeof(T) == 8) out = WriteInt64(value);
            else out = static_cast<int64_t>(value);
        } else if constexpr (std::is_integral_v<T>) {
            if constexpr (sizeof(T) == 8) out = WriteUInt64(value);
            else out = static_cast<uint64_t>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            out = WriteFloat(static_cast<double>(value), std::is_same_v<T, float>);
        } else if constexpr (std::is_same_v<T, std::string>) {
            out = value;
        } else {
            out = FormatDate(value);
        }
    }

    template <class T>
    static void WriteElement(ObjectMap& out, const T& value) {
        if constexpr (Runtime::Json::Detail::IsOptional<T>::value || Runtime::Json::Detail::IsSharedPtr<T>::value) {
            if (!value) FailNullElement(typeid(T));
            WriteElement(out, *value);
        } else if constexpr (IsSimple<T>) {
            WriteSimple(out, value);
        } else if constexpr (std::is_same_v<T, Runtime::Guid>) {
            out = value.ToString();
        } else if constexpr (std::is_same_v<T, Runtime::Json::JsonValue>) {
            if (value.IsNull()) FailNullElement(typeid(T));
            out = value.Get();
        } else if constexpr (IsRuntimeOnly<T>) {
            out = WriteOther([&] { return Runtime::Json::ToJson(value); });
        } else if constexpr (Runtime::Json::Detail::IsVector<T>::value || Runtime::Json::Detail::SetLike<T>) {
            WriteList(out, value);
        } else if constexpr (Runtime::Json::Detail::MapLike<T>) {
            WriteDictionary(out, value);
        } else if constexpr (Record<T>) {
            WriteRecord(out, value);
        } else {
            (void)value;
            FailElementNotSupported(typeid(T));
        }
    }

    template <class C>
    static void WriteList(ObjectMap& out, const C& items) {
        out = ObjectMap::array();
        for (const auto& item : items) {
            ObjectMap element;
            WriteElement(element, item);
            out.push_back(std::move(element));
        }
    }

    template <class M>
    static void WriteDictionary(ObjectMap& out, const M& map) {
        if constexpr (!std::is_same_v<typename M::key_type, std::string>) {
            // Only an entry has a key, so an empty dictionary writes as {}.
            if (!map.empty()) FailDictionaryKey();
            out = ObjectMap::object();
        } else {
            out = ObjectMap::object();
            for (const auto& [key, item] : map) {
                ObjectMap element;
                WriteElement(element, item);
                out[key] = std::move(element);
            }
        }
    }

    void AppendExtension();

    ObjectMap& m_out;
    const Runtime::Json::JsonValue* m_extension = nullptr;
};

class ObjectReader {
public:
    using ReadFn = void (*)(const ObjectMap&, void*);
    using ClearFn = void (*)(void*);
    struct Slot {
        void* member;
        ReadFn read;
        // Set for a member whose null reads as absent.
        ClearFn clear = nullptr;
    };

    template <class T>
    void operator()(const char*, T& member) {
        m_slots.push_back({static_cast<void*>(&member), &ReadThunk<T>});
    }
    // A record's opt-in, right after the member's own entry in its JsonFields: a null read into
    // this optional member makes it absent instead of keeping the constructor's value.
    template <class T>
    void NullMakesAbsent(std::optional<T>& member) {
        if (!m_slots.empty() && m_slots.back().member == static_cast<void*>(&member))
            m_slots.back().clear = &ClearThunk<T>;
    }
    void ExtensionData(Runtime::Json::JsonValue& data) { m_extension = &data; }

    // Fills `record` from the map's entries (see the file comment).
    template <class T>
    static void FillRecord(const ObjectMap& in, T& record) {
        if (!in.is_object()) FailNotObject(typeid(T));
        const TypeAccessorDescription& description = Accessors::GetAccessors<T>();
        ObjectReader reader;
        T::JsonFields(reader, record);
        reader.Fill(in, description);
    }

    template <class T>
    static void ReadValue(const ObjectMap& in, T& value) {
        if constexpr (Runtime::Json::Detail::IsOptional<T>::value) {
            if (!value) value.emplace();
            ReadValue(in, *value);
        } else if constexpr (Runtime::Json::Detail::IsSharedPtr<T>::value) {
            using U = typename T::element_type;
            auto made = std::make_shared<std::remove_const_t<U>>();
            ReadValue(in, *made);
            value = std::move(made);
        } else if constexpr (std::is_same_v<T, bool>) {
            value = ReadBool(in);
        } else if constexpr (std::is_enum_v<T>) {
            value = Runtime::EnumFromRaw<T>(ReadEnum(in, Runtime::EnumTableOf<T>()));
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            value =
                static_cast<T>(ReadSigned(in, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), typeid(T)));
        } else if constexpr (std::is_integral_v<T>) {
            value = static_cast<T>(ReadUnsigned(in, std::numeric_limits<T>::max(), typeid(T)));
        } else if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(ReadDouble(in));
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = ReadString(in);
        } else if constexpr (std::is_same_v<T, Runtime::DateTime>) {
            value = ParseDate(in);
        } else if constexpr (std::is_same_v<T, Runtime::Guid>) {
            value = ReadGuid(in);
        } else if constexpr (std::is_same_v<T, Runtime::Json::JsonValue>) {
            value = Runtime::Json::JsonValue(in);
        } else if constexpr (IsRuntimeOnly<T>) {
            Runtime::Json::ReadInto(in, value);
        } else if constexpr (Runtime::Json::Detail::IsVector<T>::value || Runtime::Json::Detail::SetLike<T>) {
            ReadList(in, value);
        } else if constexpr (Runtime::Json::Detail::MapLike<T>) {
            ReadDictionary(in, value);
        } else if constexpr (Record<T>) {
            value = T();
            FillRecord(in, value);
        } else {
            (void)in;
            (void)value;
            FailNotSupported(typeid(T));
        }
    }

private:
    template <class T>
    static void ReadThunk(const ObjectMap& in, void* member) {
        ReadValue(in, *static_cast<T*>(member));
    }
    template <class T>
    static void ClearThunk(void* member) {
        static_cast<std::optional<T>*>(member)->reset();
    }

    template <class C>
    static void ReadList(const ObjectMap& in, C& items) {
        if (!in.is_array()) FailNotCollection();
        for (const ObjectMap& element : in) {
            if (element.is_null()) continue;
            typename C::value_type item{};
            ReadValue(element, item);
            if constexpr (Runtime::Json::Detail::IsVector<C>::value) items.push_back(std::move(item));
            else items.insert(std::move(item));
        }
    }

    template <class M>
    static void ReadDictionary(const ObjectMap& in, M& map) {
        if (!in.is_object()) FailNotCollection();
        if constexpr (!std::is_same_v<typename M::key_type, std::string>) {
            (void)map;
            if (!in.empty()) FailDictionaryKey();
        } else {
            for (const auto& [key, element] : in.items()) {
                if (element.is_null()) continue;
                typename M::mapped_type item{};
                ReadValue(element, item);
                map.insert_or_assign(key, std::move(item));
            }
        }
    }

    void Fill(const ObjectMap& in, const TypeAccessorDescription& description);

    std::vector<Slot> m_slots;
    Runtime::Json::JsonValue* m_extension = nullptr;
};

}  // namespace Conversion

class ObjectConvert {
public:
    template <class T>
    ObjectMap ToDictionary(const T& obj) const {
        ObjectMap out;
        Conversion::ObjectWriter::WriteRecord(out, obj);
        return out;
    }
    // A new T made by its parameterless constructor, then filled.
    template <class T>
    std::shared_ptr<T> ToObject(const ObjectMap& map) const {
        auto made = std::make_shared<T>();
        Conversion::ObjectReader::FillRecord(map, *made);
        return made;
    }
    template <class T>
    void FillObject(const ObjectMap& map, T& obj) const {
        Conversion::ObjectReader::FillRecord(map, obj);
    }
};

namespace DictionaryExtensions {

template <class T>
ObjectMap ToDictionary(const T& obj) {
    return ObjectConvert().ToDictionary(obj);
}
template <class T>
std::shared_ptr<T> ToObject(const ObjectMap& map) {
    return ObjectConvert().ToObject<T>(map);
}

}  // namespace DictionaryExtensions

// A deep copy through the conversion and JSON text (dates lose their
// fractions of a second, as a save and a load would).
template <class T>
std::shared_ptr<T> CloneByConversion(const T& source) {
    const std::string text = DictionaryExtensions::ToDictionary(source).dump();
    return DictionaryExtensions::ToObject<T>(ObjectMap::parse(text));
}

}  // namespace Brask::Tezra::Player
