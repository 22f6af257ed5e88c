/*
 * Turns a type-erased request value into JSON text.
 */
#include "commons/net/WebRequest.h"

#include "commons/serialization/IJsonSerializer.h"
#include "runtime/Exception.h"

namespace Brask::Commons::System::Net::Http {

std::string RequestContent::Serialize(Serialization::Json::IJsonSerializer& serializer) const {
    if (m_value == nullptr) throw Runtime::InvalidOperationException("The content holds no value to serialise.");
    // The write function was chosen for the value's exact type when the content was constructed.
    return serializer.SerializeCore(m_write, m_value.get());
}

}  // namespace Brask::Commons::System::Net::Http
