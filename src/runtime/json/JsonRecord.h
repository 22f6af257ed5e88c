#pragma once
// The mapping code, for the sources that map records (see JsonFwd.h). A
// source defines the mapping of the records its header declared with
// TEZRA_JSON_RECORD by placing, in the record's namespace,
//
//     TEZRA_JSON_RECORD_IMPL(Reward)
//
// This header pulls in <nlohmann/json.hpp>; keep it out of headers.

#include <nlohmann/json.hpp>

#include "runtime/json/JsonException.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonReader.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/JsonWriter.h"

#define TEZRA_JSON_RECORD_IMPL(Type)                                                                             \
    void JsonWriteValue(::Runtime::Json::JsonWriter& writer, ::nlohmann::ordered_json& out, const Type& value) { \
        writer.WriteRecord(out, value);                                                                          \
    }                                                                                                            \
    void JsonReadValue(::Runtime::Json::JsonReader& reader, const ::nlohmann::ordered_json& in, Type& value) {   \
        reader.ReadRecord(in, value);                                                                            \
    }
