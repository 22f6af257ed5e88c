#include "commons/collections/Object.h"

#include <cstdint>
#include <vector>

#include "commons/system/TypeExtensions.h"
#include "runtime/Guid.h"

namespace Brask::Commons::System::Collections {

namespace {

struct BuiltinName {
    std::type_index type;
    std::string name;
};

// The kinds for which GetSafeName gives the platform's names.
template <class... Builtin>
std::vector<BuiltinName> MakeBuiltinNames() {
    return {BuiltinName{std::type_index(typeid(Builtin)), TypeExtensions::GetSafeName<Builtin>()}...};
}

const std::vector<BuiltinName>& BuiltinNames() {
    static const std::vector<BuiltinName> names =
        MakeBuiltinNames<bool, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, long long,
                         unsigned long long, float, double, char16_t, std::string, Runtime::Guid>();
    return names;
}

}  // namespace

std::string Object::SafeTypeName(std::type_index type) {
    for (const BuiltinName& builtin : BuiltinNames()) {
        if (builtin.type == type) return builtin.name;
    }
    if (const Runtime::TypeInfo* known = Runtime::TypeRegistry::Find(type)) return known->FullName();
    // A run-time type never named through TypeOf: the compiler's name, as
    // TypeOf gives it to a type without a description.
    return Runtime::TypeInfo(type).FullName();
}

}  // namespace Brask::Commons::System::Collections
