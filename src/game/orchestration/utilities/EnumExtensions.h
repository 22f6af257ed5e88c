#pragma once
// Small helpers over enumerations declared with TEZRA_ENUM (their member
// tables) and over flag sets held as 32-bit integers.
//
// Attributes of an enumeration member are the annotations its type's
// description gives the member of the same name
// (TypeRegistry::Register<E>(TypeDescription<E>().Member("Name", ...))).

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::GameStates {

class EnumExtensions {
public:
    EnumExtensions() = delete;

    // The annotations of kind A on the member that `value` names, in
    // declaration order; empty for a value that names no member.
    template <class A, Runtime::NamedEnum E>
    static std::vector<const A*> GetAttributes(E value) {
        const auto* member = Runtime::EnumTableOf<E>().Find(Runtime::EnumRaw(value));
        if (member == nullptr) return {};
        const auto* info = Runtime::TypeOf<E>().FindMember(member->Name);
        if (info == nullptr) return {};
        std::vector<const A*> result;
        for (const auto& annotation : info->Annotations()) {
            if (const auto* typed = dynamic_cast<const A*>(annotation.get())) result.push_back(typed);
        }
        return result;
    }
    // The first of GetAttributes, or null.
    template <class A, Runtime::NamedEnum E>
    static const A* GetAttribute(E value) {
        auto attributes = GetAttributes<A>(value);
        return attributes.empty() ? nullptr : attributes.front();
    }
    template <class A, Runtime::NamedEnum E>
    static bool IsAttributeDefined(E value) {
        return !GetAttributes<A>(value).empty();
    }

    // The member after `value` in ascending order of the values read as
    // unsigned (negative values last), wrapping to the first; the first for
    // a value that is no member. ArgumentException for a T that is no
    // enumeration.
    template <class T>
    static T Next(T value) {
        if constexpr (!std::is_enum_v<T>) {
            throw Runtime::ArgumentException("Argument " + Runtime::TypeOf<T>().FullName() + " is not an Enum");
        } else {
            const auto& members = Runtime::EnumTableOf<T>().Members();
            if (members.empty()) return value;
            const uint64_t raw = Runtime::EnumRaw(value);
            for (size_t i = 0; i < members.size(); ++i) {
                if (members[i].Value == raw) return Runtime::EnumFromRaw<T>(members[(i + 1) % members.size()].Value);
            }
            return Runtime::EnumFromRaw<T>(members.front().Value);
        }
    }
};

class FlagsHelper {
public:
    FlagsHelper() = delete;

    // Whether any bit of `flag` is set in `flags`.
    static constexpr bool IsSet(int32_t flags, int32_t flag) { return (flags & flag) != 0; }
    static constexpr void Set(int32_t& flags, int32_t flag) { flags |= flag; }
    static constexpr void Unset(int32_t& flags, int32_t flag) { flags &= ~flag; }
};

}  // namespace Brask::Tezra::GameStates
