#include "bootstrap/commons/reflection/SerializablePropertyInfoFinder.h"

#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::Reflection {

const PropertyInfo& SerializablePropertyInfoFinder::FindProperty(const TypeProperties& serializableSourceType,
                                                                 const Runtime::TypeInfo& propertyType,
                                                                 std::string_view propertyName, bool includeSubtypes) {
    for (const PropertyInfo& property : serializableSourceType.Properties()) {
        const bool typeMatches = includeSubtypes ? property.PropertyType().IsAssignableTo(propertyType)
                                                 : &property.PropertyType() == &propertyType;
        if (typeMatches && (propertyName.empty() || property.Name() == propertyName)) return property;
    }
    throw Runtime::Exception("Couldn't find " + propertyType.Name() + " property for type " +
                             serializableSourceType.Type().Name());
}

}  // namespace Brask::Tezra::Commons::Reflection
