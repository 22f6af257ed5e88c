#pragma once
// The one reader of the record mapping: fills a value from a JSON tree under
// one JsonSettings. Records drive it through their JsonFields; a member the
// JSON lacks, or holds as null, keeps what the constructor gave it (see
// JsonNullHandling). Errors are JsonException naming the member path. One
// reader serves one call on one thread.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonTraits.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/JsonVisitor.h"

namespace Runtime::Json {

template <class T>
concept JsonReadableRecord = requires(JsonReader& reader, T& record) {
    T::JsonFields(reader, record);
};

namespace Detail {
struct KindEntry;
}

class JsonReader : public JsonVisitor {
public:
    using Json = nlohmann::ordered_json;

    explicit JsonReader(const JsonSettings& settings) : JsonVisitor(settings) {}

    // --- The visitor that JsonFields sees (out of line, as the writer's).
    template <class T>
    [[gnu::noinline]] void operator()(const char* key, T& member) {
        const Json* node = FindMember(key);
        if (node == nullptr) return;
        PushKey(key);
        if (node->is_null()) {
            if (Settings().Nulls == JsonNullHandling::Include) ResetNullable(member);
        } else {
            Read(*node, member);
        }
        PopPath();
    }
    void ExtensionData(JsonValue& data) {
        if (m_frame != nullptr) m_frame->extension = &data;
    }
    template <class T>
    void Identifier(T& value) {
        if (m_frame == nullptr) return;
        m_frame->identifier = true;
        const Json* node = IdentifierNode();
        if (node != nullptr) Read(*node, value);
    }

    // --- Values.
    // Reads into a value that may already hold something; collections and
    // records follow settings.ObjectCreation.
    template <class T>
    void Read(const Json& in, T& value);

    // Fills the record itself (never a new one).
    template <class T>
    void ReadRecord(const Json& in, T& record) {
        FrameScope scope(*this, in);
        T::JsonFields(*this, record);
        scope.Finish();
    }

    bool ReadBool(const Json& in);
    int64_t ReadSigned(const Json& in, int64_t min, int64_t max, const char* typeName);
    uint64_t ReadUnsigned(const Json& in, uint64_t max, const char* typeName);
    double ReadDouble(const Json& in);
    float ReadFloat(const Json& in);
    void ReadString(const Json& in, std::string& value);
    void ReadGuid(const Json& in, Guid& value);
    void ReadDateTime(const Json& in, DateTime& value);
    void ReadDateTimeOffset(const Json& in, DateTimeOffset& value);
    void ReadTimeSpan(const Json& in, TimeSpan& value);
    void ReadBytes(const Json& in, std::vector<uint8_t>& value);
    void ReadJsonValue(const Json& in, JsonValue& value);
    uint64_t ReadEnum(const Json& in, const EnumTable& table);
    // Raises the error for a JSON value of the wrong shape.
    [[noreturn]] void FailShape(const Json& in, const char* expected);

private:
    struct Frame {
        const Json* node;
        size_t matchedBase;  // first flag of this object's members in m_matched
        size_t cursor;       // where the next declared member is looked for first
        JsonValue* extension;
        bool identifier;
    };
    class FrameScope {
    public:
        FrameScope(JsonReader& reader, const Json& in);
        ~FrameScope();
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;
        // Checks the shape and gathers the unknown members.
        void Finish();

    private:
        JsonReader& m_reader;
        Frame m_frame;
        Frame* m_outer;
    };

    // The member matched to a declared key, or null; marks it as known.
    const Json* FindMember(const char* key);
    const Json* IdentifierNode();
    // The kind that the JSON names for a value declared as `declared`, when
    // that type has a kind table and the JSON names one; null otherwise.
    const Detail::KindEntry* ResolveKind(const Json& in, const std::type_info& declared);
    void ReadKind(const Detail::KindEntry& kind, const Json& in, void* value);
    std::shared_ptr<void> CreateKind(const Detail::KindEntry& kind);
    bool IsKind(const Detail::KindEntry& kind, const std::type_info& actual);
    [[noreturn]] void FailAbstract(const std::type_info& declared);
    [[noreturn]] void FailNullElement(const std::type_info& type);
    [[noreturn]] void FailDate(const Json& in);

    template <class T>
    static void ResetNullable(T& value) {
        if constexpr (Detail::IsOptional<T>::value || Detail::IsSharedPtr<T>::value) value.reset();
        else if constexpr (std::is_same_v<T, JsonValue>) value.Reset();
    }

    bool Replacing() const { return Settings().ObjectCreation == JsonObjectCreation::Replace; }

    // Fills a value that was just made (a record is filled, not replaced).
    template <class T>
    void ReadFresh(const Json& in, T& value) {
        if constexpr (JsonReadableRecord<T>) JsonReadValue(*this, in, value);
        else Read(in, value);
    }

    // An element of a collection or a map value: null leaves it as made, or
    // is an error for kinds that cannot be empty.
    template <class T>
    void ReadElement(const Json& in, T& value) {
        if (in.is_null()) {
            if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, Guid> ||
                          std::is_same_v<T, DateTime> || std::is_same_v<T, DateTimeOffset> ||
                          std::is_same_v<T, TimeSpan>) {
                FailNullElement(typeid(T));
            }
            return;
        }
        ReadFresh(in, value);
    }

    template <class T>
    void ReadPointer(const Json& in, std::shared_ptr<T>& value) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (const Detail::KindEntry* kind = ResolveKind(in, typeid(T))) {
                if (!Replacing() && value && IsKind(*kind, typeid(*value))) {
                    ReadKind(*kind, in, static_cast<void*>(value.get()));
                    return;
                }
                std::shared_ptr<T> made = std::static_pointer_cast<T>(CreateKind(*kind));
                ReadKind(*kind, in, static_cast<void*>(made.get()));
                value = std::move(made);
                return;
            }
        }
        if constexpr (std::is_abstract_v<T>) {
            FailAbstract(typeid(T));
        } else {
            if (!Replacing() && value) {
                Read(in, *value);
                return;
            }
            auto made = std::make_shared<T>();
            ReadFresh(in, *made);
            value = std::move(made);
        }
    }

    template <class C>
    void ReadSequence(const Json& in, C& items) {
        if (!in.is_array()) FailShape(in, "an array");
        if (Replacing()) items.clear();
        const auto& array = in.get_ref<const Json::array_t&>();
        if constexpr (Detail::IsVector<C>::value) items.reserve(items.size() + array.size());
        for (size_t index = 0; index < array.size(); ++index) {
            PushIndex(index);
            typename C::value_type item{};
            ReadElement(array[index], item);
            if constexpr (Detail::IsVector<C>::value) items.push_back(std::move(item));
            else items.insert(std::move(item));
            PopPath();
        }
    }

    template <class K>
    K ReadKey(const std::string& text) {
        if constexpr (std::is_same_v<K, std::string>) {
            return text;
        } else {
            K key{};
            Read(Json(text), key);
            return key;
        }
    }

    template <class M>
    void ReadMap(const Json& in, M& map) {
        if (!in.is_object()) FailShape(in, "an object");
        if (Replacing()) map.clear();
        for (const auto& [key, node] : in.get_ref<const Json::object_t&>()) {
            PushKey(key);
            typename M::key_type mapKey = ReadKey<typename M::key_type>(key);
            typename M::mapped_type item{};
            ReadElement(node, item);
            map.insert_or_assign(std::move(mapKey), std::move(item));
            PopPath();
        }
    }

    template <class T, size_t... I>
    void ReadItems(T& tuple, std::index_sequence<I...>) {
        static constexpr const char* keys[] = {"Item1", "Item2", "Item3", "Item4", "Item5", "Item6", "Item7"};
        ((*this)(keys[I], std::get<I>(tuple)), ...);
    }
    template <class T>
    void ReadTuple(const Json& in, T& tuple) {
        static_assert(std::tuple_size_v<T> <= 7, "tuples of up to seven items");
        FrameScope scope(*this, in);
        ReadItems(tuple, std::make_index_sequence<std::tuple_size_v<T>>());
        scope.Finish();
    }

    template <class T>
    static constexpr const char* IntegerName() {
        if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) == 1) return "an SByte";
            else if constexpr (sizeof(T) == 2) return "an Int16";
            else if constexpr (sizeof(T) == 4) return "an Int32";
            else return "an Int64";
        } else {
            if constexpr (sizeof(T) == 1) return "a Byte";
            else if constexpr (sizeof(T) == 2) return "a UInt16";
            else if constexpr (sizeof(T) == 4) return "a UInt32";
            else return "a UInt64";
        }
    }

    Frame* m_frame = nullptr;
    // One flag per member of each object being read, innermost last.
    std::vector<uint8_t> m_matched;
    // A member the next record leaves out of its unknown members ("$type").
    const std::string* m_pendingSkip = nullptr;
};

template <class T>
void JsonReader::Read(const Json& in, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        value = ReadBool(in);
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
                         std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>) {
        static_assert(!sizeof(T), "characters have no JSON form; use a string or an integer of the system's width");
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        value = static_cast<T>(
            ReadSigned(in, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), IntegerName<T>()));
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(ReadUnsigned(in, std::numeric_limits<T>::max(), IntegerName<T>()));
    } else if constexpr (std::is_same_v<T, float>) {
        value = ReadFloat(in);
    } else if constexpr (std::is_same_v<T, double>) {
        value = ReadDouble(in);
    } else if constexpr (std::is_same_v<T, std::string>) {
        ReadString(in, value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "declare the enumeration's names with TEZRA_ENUM");
        value = EnumFromRaw<T>(ReadEnum(in, EnumTableOf<T>()));
    } else if constexpr (std::is_same_v<T, Guid>) {
        ReadGuid(in, value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        ReadDateTime(in, value);
    } else if constexpr (std::is_same_v<T, DateTimeOffset>) {
        ReadDateTimeOffset(in, value);
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
        ReadTimeSpan(in, value);
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        ReadJsonValue(in, value);
    } else if constexpr (Detail::IsBytes<T>) {
        ReadBytes(in, value);
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (in.is_null()) return;
        if (!value) value.emplace();
        Read(in, *value);
    } else if constexpr (Detail::IsSharedPtr<T>::value) {
        if (in.is_null()) return;
        ReadPointer(in, value);
    } else if constexpr (Detail::IsVector<T>::value || Detail::SetLike<T>) {
        ReadSequence(in, value);
    } else if constexpr (Detail::MapLike<T>) {
        ReadMap(in, value);
    } else if constexpr (Detail::IsTupleLike<T>::value) {
        ReadTuple(in, value);
    } else if constexpr (JsonReadableRecord<T>) {
        if (Replacing()) {
            T made{};
            JsonReadValue(*this, in, made);
            value = std::move(made);
        } else {
            JsonReadValue(*this, in, value);
        }
    } else {
        // Types with a form of their own.
        JsonReadValue(*this, in, value);
    }
}

template <class T>
void JsonReadValue(JsonReader& reader, const nlohmann::ordered_json& in, T& value) {
    if constexpr (JsonReadableRecord<T>) {
        reader.ReadRecord(in, value);
    } else {
        static_assert(Detail::IsBuiltInKind<T>,
                      "no JSON form: declare JsonFields, or JsonWriteValue and JsonReadValue for the type");
        reader.Read(in, value);
    }
}

}  // namespace Runtime::Json
