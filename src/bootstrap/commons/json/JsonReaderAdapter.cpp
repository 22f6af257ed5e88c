/*
 * Hands the text, default settings and the caller's type-erased read function to the runtime,
 * which fills `result`.
 */
#include "bootstrap/commons/json/JsonReaderAdapter.h"

namespace Brask::Tezra::Commons::Serialization {

void JsonReaderAdapter::DeserializeCore(std::string_view value, ::Runtime::Json::Detail::ReadFn read, void* result) {
    ::Runtime::Json::Detail::DeserializeCore(value, ::Runtime::Json::JsonSettings{}, read, result);
}

}  // namespace Brask::Tezra::Commons::Serialization
