#pragma once
// Kind tables of polymorphic records. A value held as std::shared_ptr<Base>
// is written with the fields of its dynamic kind and read as the kind the
// JSON names, looked up in Base's table: kinds are created only from the
// table, never from names found in the input.
//
// A table names kinds in one of two ways:
//   - a type member the mapping writes itself, first in the object ("$type"
//     by default, the table's initial choice): written under
//     JsonTypeNames::Auto for a value whose kind differs from Base, and read
//     under it;
//   - a member that the records declare themselves (an enumeration or a text,
//     e.g. "Kind"), read under every setting.
//
//     JsonKinds<Reward>::Register<CoinReward>("Coins");            // "$type": "Coins"
//     JsonKinds<Shape>::UseKindMember<ShapeKind>("Kind");
//     JsonKinds<Shape>::Register<Circle>(ShapeKind::Circle);
//
// A value whose kind has no entry raises JsonException, on writing and on
// reading; so does an abstract Base the JSON names no kind for. A table
// belongs to one declared type: a member declared as a class between Base
// and the kinds needs a table of its own.
//
// Set tables up at start-up, before the first value of Base is written or
// read: registration is locked, but a table is not meant to change while in
// use. InvalidOperationException for a kind registered twice, or by a name
// of the wrong sort (a text where the table uses an enumeration, or the
// other way round).
//
// Registering a kind instantiates its mapping: a kind declared with
// TEZRA_JSON_RECORD needs nothing more, the source that registers any other
// includes "runtime/json/JsonRecord.h".

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"

namespace Runtime::Json {

namespace Detail {

class KindTable;

struct KindEntry {
    const KindTable* Owner = nullptr;
    const std::type_info* Type = nullptr;
    std::string Name;
    bool HasNumber = false;
    uint64_t Number = 0;
    // The value is the Base pointer.
    WriteFn Write = nullptr;
    ReadFn Read = nullptr;
    // A new value of the kind, holding the Base pointer.
    std::shared_ptr<void> (*Create)() = nullptr;
};

KindTable& KindTableFor(const std::type_info& base);
void UseTypeMember(KindTable& table, std::string member);
void UseKindMember(KindTable& table, std::string member, const EnumTable* names);
// Enumeration kinds must use the table's enumeration.
void AddKind(KindTable& table, KindEntry entry, const EnumTable* names);

}  // namespace Detail

template <class Base>
class JsonKinds {
    static_assert(std::is_polymorphic_v<Base>, "kind tables serve classes with virtual members");

public:
    static void UseTypeMember(std::string member = "$type") { Detail::UseTypeMember(Table(), std::move(member)); }
    // Kinds named by a text member of the records.
    static void UseKindMember(std::string member) { Detail::UseKindMember(Table(), std::move(member), nullptr); }
    // Kinds named by an enumeration member of the records (name or number).
    template <NamedEnum E>
    static void UseKindMember(std::string member) {  // NOLINT(performance-unnecessary-value-param): moved on
        Detail::UseKindMember(Table(), std::move(member), &EnumTableOf<E>());
    }

    template <class Derived>
    static void Register(std::string name) {
        Detail::AddKind(Table(), Entry<Derived>(std::move(name)), nullptr);
    }
    template <class Derived, NamedEnum E>
    static void Register(E kind) {
        Detail::KindEntry entry = Entry<Derived>(EnumToString(kind));
        entry.HasNumber = true;
        entry.Number = EnumRaw(kind);
        Detail::AddKind(Table(), std::move(entry), &EnumTableOf<E>());
    }

private:
    static Detail::KindTable& Table() {
        static Detail::KindTable& table = Detail::KindTableFor(typeid(Base));
        return table;
    }

    template <class Derived>
    static Detail::KindEntry Entry(std::string name) {
        static_assert(std::is_base_of_v<Base, Derived> && !std::is_abstract_v<Derived>,
                      "a kind is a concrete class derived from the table's base");
        Detail::KindEntry entry;
        entry.Type = &typeid(Derived);
        entry.Name = std::move(name);
        entry.Write = &WriteKind<Derived>;
        entry.Read = &ReadKind<Derived>;
        entry.Create = &CreateKind<Derived>;
        return entry;
    }

    template <class Derived>
    static void WriteKind(JsonWriter& writer, nlohmann::ordered_json& out, const void* value) {
        JsonWriteValue(writer, out, static_cast<const Derived&>(*static_cast<const Base*>(value)));
    }
    template <class Derived>
    static void ReadKind(JsonReader& reader, const nlohmann::ordered_json& in, void* value) {
        JsonReadValue(reader, in, static_cast<Derived&>(*static_cast<Base*>(value)));
    }
    template <class Derived>
    static std::shared_ptr<void> CreateKind() {
        std::shared_ptr<Base> made = std::make_shared<Derived>();
        return made;
    }
};

}  // namespace Runtime::Json
