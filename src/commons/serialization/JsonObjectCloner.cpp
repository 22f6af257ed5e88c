#include "commons/serialization/JsonObjectCloner.h"

#include <string>
#include <utility>

namespace Brask::Commons::System::Serialization::Json {

JsonObjectCloner::JsonObjectCloner(std::shared_ptr<IJsonSerializer> serializer) : m_serializer(std::move(serializer)) {}

void JsonObjectCloner::CloneCore(::Runtime::Json::Detail::WriteFn write, const void* source,
                                 ::Runtime::Json::Detail::ReadFn read, void* target) {
    const std::string text = m_serializer->SerializeCore(write, source);
    m_serializer->DeserializeCore(text, read, target);
}

}  // namespace Brask::Commons::System::Serialization::Json
