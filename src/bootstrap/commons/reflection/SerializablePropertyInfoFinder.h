#pragma once
// Finds the property of a type that holds a value of a given type, for the
// providers that serve one section of a large record (see TypeProperties.h).

#include <string_view>

#include "bootstrap/commons/reflection/TypeProperties.h"

namespace Brask::Tezra::Commons::Reflection {

class SerializablePropertyInfoFinder {
public:
    SerializablePropertyInfoFinder() = delete;

    // The first property of the source, in declaration order, whose type is
    // `propertyType` (or, with includeSubtypes, derives from it through
    // declared bases) and, unless `propertyName` is empty, whose name is
    // `propertyName`. Runtime::Exception "Couldn't find <type> property for
    // type <source>" (short names) when none is.
    static const PropertyInfo& FindProperty(const TypeProperties& serializableSourceType,
                                            const Runtime::TypeInfo& propertyType, std::string_view propertyName,
                                            bool includeSubtypes);

    template <class TSource, class TProperty>
    static const PropertyInfo& FindProperty(std::string_view propertyName = {}, bool includeSubtypes = false) {
        return FindProperty(TypeProperties::Of<TSource>(), Runtime::TypeOf<TProperty>(), propertyName, includeSubtypes);
    }
};

}  // namespace Brask::Tezra::Commons::Reflection
