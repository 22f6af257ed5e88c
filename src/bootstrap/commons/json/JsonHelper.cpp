/*
 * Builds the settings that the serialize and deserialize templates of JsonHelper both use, so a
 * change here affects reading and writing together. They differ from JsonSerializerAdapter's in
 * enumerations, object creation, type names and reference loops.
 */
#include "bootstrap/commons/json/JsonHelper.h"

namespace Online::Json {

::Runtime::Json::JsonSettings JsonHelper::Settings() {
    ::Runtime::Json::JsonSettings settings;
    settings.Nulls = ::Runtime::Json::JsonNullHandling::Ignore;
    settings.Enums = ::Runtime::Json::JsonEnumHandling::Numbers;
    settings.Members = ::Runtime::Json::JsonMemberMatching::IgnoreCase;
    settings.UnknownMembers = ::Runtime::Json::JsonUnknownMembers::Keep;
    settings.ObjectCreation = ::Runtime::Json::JsonObjectCreation::Reuse;
    settings.TypeNames = ::Runtime::Json::JsonTypeNames::Auto;
    settings.ReferenceLoops = ::Runtime::Json::JsonReferenceLoops::Error;
    settings.Indented = false;
    return settings;
}

}  // namespace Online::Json
