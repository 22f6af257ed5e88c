#pragma once
// The one writer of the record mapping: turns a value into a JSON tree under
// one JsonSettings. Records drive it through their JsonFields; everything
// that is not a composition of other kinds is written by out-of-line members,
// compiled once. One writer serves one call on one thread.

#include <cstdint>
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
concept JsonWritableRecord = requires(JsonWriter& writer, const T& record) {
    T::JsonFields(writer, record);
};

class JsonWriter : public JsonVisitor {
public:
    using Json = nlohmann::ordered_json;

    explicit JsonWriter(const JsonSettings& settings) : JsonVisitor(settings) {}

    // --- The visitor that JsonFields sees. Kept out of line so that a
    // record's fields compile to one call per member, and the code for each
    // member type exists once.
    template <class T>
    [[gnu::noinline]] void operator()(const char* key, const T& member) {
        if (m_frame == nullptr || m_frame->bare) return;
        if (IsNullValue(member) && Settings().Nulls == JsonNullHandling::Ignore) return;
        if (SkipLoop(member, key)) return;
        Json& slot = AddMember(key);
        PushKey(key);
        Write(slot, member);
        PopPath();
    }
    void ExtensionData(const JsonValue& data) {
        if (m_frame != nullptr) m_frame->extension = &data;
    }
    template <class T>
    void Identifier(const T& value) {
        if (m_frame == nullptr) return;
        if (Settings().Identifiers == JsonIdentifierForm::Bare || m_identifierKey) {
            m_frame->bare = true;
            Write(*m_frame->out, value);
        } else {
            (*this)("Value", value);
        }
    }

    // --- Values.
    template <class T>
    void Write(Json& out, const T& value);

    // The record's members in declaration order, then its extension data.
    template <class T>
    void WriteRecord(Json& out, const T& record) {
        FrameScope scope(*this, out);
        T::JsonFields(*this, record);
        scope.Finish();
    }

    void WriteFloat(Json& out, float value);
    void WriteDouble(Json& out, double value);
    void WriteGuid(Json& out, const Guid& value);
    void WriteDateTime(Json& out, const DateTime& value);
    void WriteDateTimeOffset(Json& out, const DateTimeOffset& value);
    void WriteTimeSpan(Json& out, const TimeSpan& value);
    void WriteBytes(Json& out, const std::vector<uint8_t>& value);
    void WriteJsonValue(Json& out, const JsonValue& value);
    void WriteEnum(Json& out, const EnumTable& table, uint64_t raw);

private:
    struct Frame {
        Json* out;
        const JsonValue* extension;
        bool bare;
    };
    class FrameScope {
    public:
        FrameScope(JsonWriter& writer, Json& out);
        ~FrameScope() { m_writer.m_frame = m_outer; }
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;
        // Appends the extension data once the declared members are written.
        void Finish();

    private:
        JsonWriter& m_writer;
        Frame m_frame;
        Frame* m_outer;
    };

    Json& AddMember(const char* key);
    // The key text of a map key written as a JSON value.
    std::string KeyText(const Json& key);
    // Writes a value whose dynamic kind may differ from T through T's kind
    // table; false when T has none and the value is a plain T.
    bool WriteKind(Json& out, const std::type_info& declared, const std::type_info& actual, const void* value);
    void FailLoop(const char* key, const std::type_info& type);

    template <class T>
    static bool IsNullValue(const T& value) {
        if constexpr (Detail::IsOptional<T>::value || Detail::IsSharedPtr<T>::value) return !value;
        else if constexpr (std::is_same_v<T, JsonValue>) return value.IsNull();
        else return false;
    }

    template <class T>
    static const void* Address(const T& value) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(&value);
        else return &value;
    }

    // A pointer to a record that is being written: left out, or an error.
    template <class T>
    bool SkipLoop(const T& value, const char* key) {
        if constexpr (Detail::IsSharedPtr<T>::value) {
            if (!value) return false;
            const void* address = Address(*value);
            for (const void* active : m_active) {
                if (active != address) continue;
                if (Settings().ReferenceLoops == JsonReferenceLoops::Error) FailLoop(key, typeid(*value));
                return true;
            }
        }
        return false;
    }

    template <class T>
    void WritePointer(Json& out, const std::shared_ptr<T>& value) {
        if (!value) {
            out = nullptr;
            return;
        }
        m_active.push_back(Address(*value));
        bool written = false;
        if constexpr (std::is_polymorphic_v<T>) {
            written = WriteKind(out, typeid(T), typeid(*value), static_cast<const void*>(value.get()));
        }
        if (!written) Write(out, *value);
        m_active.pop_back();
    }

    template <class C>
    void WriteSequence(Json& out, const C& items) {
        out = Json::array();
        auto& array = out.get_ref<Json::array_t&>();
        array.reserve(items.size());
        size_t index = 0;
        for (const auto& item : items) {
            if (!SkipLoop(item, nullptr)) {
                PushIndex(index);
                array.emplace_back();
                Write(array.back(), item);
                PopPath();
            }
            ++index;
        }
    }

    template <class K>
    std::string MapKey(const K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else if constexpr (std::is_enum_v<K>) {
            static_assert(NamedEnum<K>, "declare the enumeration's names with TEZRA_ENUM");
            return EnumTableOf<K>().ToString(EnumRaw(key));
        } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
            return std::to_string(key);
        } else {
            // A key is text: identifiers give their bare value here.
            Json node;
            bool outer = std::exchange(m_identifierKey, true);
            Write(node, key);
            m_identifierKey = outer;
            return KeyText(node);
        }
    }

    template <class M>
    void WriteMap(Json& out, const M& map) {
        out = Json::object();
        auto& object = out.get_ref<Json::object_t&>();
        for (const auto& entry : map) {
            if (SkipLoop(entry.second, nullptr)) continue;
            object.emplace_back(MapKey(entry.first), nullptr);
            PushKey(object.back().first);
            Write(object.back().second, entry.second);
            PopPath();
        }
    }

    template <class T, size_t... I>
    void WriteItems(const T& tuple, std::index_sequence<I...>) {
        static constexpr const char* keys[] = {"Item1", "Item2", "Item3", "Item4", "Item5", "Item6", "Item7"};
        ((*this)(keys[I], std::get<I>(tuple)), ...);
    }
    template <class T>
    void WriteTuple(Json& out, const T& tuple) {
        static_assert(std::tuple_size_v<T> <= 7, "tuples of up to seven items");
        FrameScope scope(*this, out);
        WriteItems(tuple, std::make_index_sequence<std::tuple_size_v<T>>());
    }

    Frame* m_frame = nullptr;
    bool m_identifierKey = false;
    // Records being written through pointers, innermost last.
    std::vector<const void*> m_active;
    // The type member and name the next record starts with ("$type").
    const std::string* m_pendingTypeMember = nullptr;
    const std::string* m_pendingTypeName = nullptr;
};

template <class T>
void JsonWriter::Write(Json& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
                         std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>) {
        static_assert(!sizeof(T), "characters have no JSON form; use a string or an integer of the system's width");
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out = static_cast<int64_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<uint64_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        WriteFloat(out, value);
    } else if constexpr (std::is_same_v<T, double>) {
        WriteDouble(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "declare the enumeration's names with TEZRA_ENUM");
        WriteEnum(out, EnumTableOf<T>(), EnumRaw(value));
    } else if constexpr (std::is_same_v<T, Guid>) {
        WriteGuid(out, value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        WriteDateTime(out, value);
    } else if constexpr (std::is_same_v<T, DateTimeOffset>) {
        WriteDateTimeOffset(out, value);
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
        WriteTimeSpan(out, value);
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        WriteJsonValue(out, value);
    } else if constexpr (Detail::IsBytes<T>) {
        WriteBytes(out, value);
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (value) Write(out, *value);
        else out = nullptr;
    } else if constexpr (Detail::IsSharedPtr<T>::value) {
        WritePointer(out, value);
    } else if constexpr (Detail::IsVector<T>::value || Detail::SetLike<T>) {
        WriteSequence(out, value);
    } else if constexpr (Detail::MapLike<T>) {
        WriteMap(out, value);
    } else if constexpr (Detail::IsTupleLike<T>::value) {
        WriteTuple(out, value);
    } else {
        // Records and types with a form of their own.
        JsonWriteValue(*this, out, value);
    }
}

template <class T>
void JsonWriteValue(JsonWriter& writer, nlohmann::ordered_json& out, const T& value) {
    if constexpr (JsonWritableRecord<T>) {
        writer.WriteRecord(out, value);
    } else {
        static_assert(Detail::IsBuiltInKind<T>,
                      "no JSON form: declare JsonFields, or JsonWriteValue and JsonReadValue for the type");
        writer.Write(out, value);
    }
}

}  // namespace Runtime::Json
