#pragma once
// JSON of the older REST services: members holding null left out,
// enumerations as numbers, members matched ignoring case, read values merged
// into what the constructor put in a member, and a "$type" member for a
// value whose kind differs from its member's declared type. "$type" names
// resolve only through the declared type's kind table (runtime/json/
// JsonKinds.h); a name the table lacks raises JsonException, and no type is
// ever made from a name in the input. A pointer back to an object being
// written raises JsonException.
//
// Instantiating these templates needs the value's mapping, as
// runtime/json/JsonFwd.h says. Threads: no state; any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/json/JsonFwd.h"

namespace Online::Json {

class JsonHelper {
public:
    JsonHelper() = delete;

    template <class T>
    static std::string SerializeObject(const T& obj) {
        return ::Runtime::Json::Serialize(obj, Settings());
    }

    // The UTF-8 bytes of SerializeObject, without a byte-order mark.
    template <class T>
    static std::vector<uint8_t> SerializeObjectRaw(const T& obj) {
        const std::string text = SerializeObject(obj);
        return std::vector<uint8_t>(text.begin(), text.end());
    }

    template <class T>
    static T DeserializeObject(std::string_view json) {
        return ::Runtime::Json::Deserialize<T>(json, Settings());
    }

    // A fresh copy for each call.
    static ::Runtime::Json::JsonSettings Settings();
};

}  // namespace Online::Json
