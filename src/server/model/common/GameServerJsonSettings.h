#pragma once
// The JSON settings of the records exchanged with the game server.
//
// Every record travels under WireJsonSettings (the gateway's serializer and
// the blueprint caches): keys are the declared names, nulls left out and
// ignored, enumerations as names (numbers read too), collections read from
// JSON replace the constructor's, identifiers as {"Value": ...}.
//
// JSON texts carried inside a record (an event's or a run modifier's Data)
// are read with the payload settings: the same, except that a collection the
// constructor made is kept and the JSON elements are appended to it. Event
// payloads write identifiers as bare strings; run-modifier payloads keep the
// object form. Reading accepts both identifier forms under every setting.

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameServer::Common {

inline constexpr Runtime::Json::JsonSettings WireJsonSettings{
    .Nulls = Runtime::Json::JsonNullHandling::Ignore,
    .Enums = Runtime::Json::JsonEnumHandling::Names,
    .Members = Runtime::Json::JsonMemberMatching::IgnoreCase,
    .UnknownMembers = Runtime::Json::JsonUnknownMembers::Keep,
    .ObjectCreation = Runtime::Json::JsonObjectCreation::Replace,
    .Identifiers = Runtime::Json::JsonIdentifierForm::Object,
    .TypeNames = Runtime::Json::JsonTypeNames::None,
    .ReferenceLoops = Runtime::Json::JsonReferenceLoops::Ignore,
};

inline constexpr Runtime::Json::JsonSettings EventPayloadJsonSettings{
    .Nulls = Runtime::Json::JsonNullHandling::Ignore,
    .Enums = Runtime::Json::JsonEnumHandling::Names,
    .Members = Runtime::Json::JsonMemberMatching::IgnoreCase,
    .UnknownMembers = Runtime::Json::JsonUnknownMembers::Keep,
    .ObjectCreation = Runtime::Json::JsonObjectCreation::Reuse,
    .Identifiers = Runtime::Json::JsonIdentifierForm::Bare,
    .TypeNames = Runtime::Json::JsonTypeNames::None,
    .ReferenceLoops = Runtime::Json::JsonReferenceLoops::Error,
};

inline constexpr Runtime::Json::JsonSettings RunModifierPayloadJsonSettings{
    .Nulls = Runtime::Json::JsonNullHandling::Ignore,
    .Enums = Runtime::Json::JsonEnumHandling::Names,
    .Members = Runtime::Json::JsonMemberMatching::IgnoreCase,
    .UnknownMembers = Runtime::Json::JsonUnknownMembers::Keep,
    .ObjectCreation = Runtime::Json::JsonObjectCreation::Reuse,
    .Identifiers = Runtime::Json::JsonIdentifierForm::Object,
    .TypeNames = Runtime::Json::JsonTypeNames::None,
    .ReferenceLoops = Runtime::Json::JsonReferenceLoops::Error,
};

}  // namespace Brask::Tezra::GameServer::Common
