#pragma once
// The JSON serializer of the client, with the wire settings of every
// game-server request and response body: enumerations as member names,
// members holding null left out, no white space, members matched by name
// ignoring case, read values replacing what the constructor put in a member
// (a list filled by the constructor ends with exactly the elements read),
// and a pointer back to an object being written left out. Numbers and dates
// are always in the invariant form.
//
// Threads: the settings never change after construction; any thread.

#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>

#include "commons/serialization/IJsonSerializer.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Commons::Json {

class JsonSerializerAdapter : public Brask::Commons::System::Serialization::Json::IJsonSerializer {
public:
    using Interfaces = std::tuple<Brask::Commons::System::Serialization::Json::IJsonSerializer>;

    // With DefaultSettings().
    JsonSerializerAdapter();
    explicit JsonSerializerAdapter(const ::Runtime::Json::JsonSettings& settings);

    static ::Runtime::Json::JsonSettings DefaultSettings();
    const ::Runtime::Json::JsonSettings& Settings() const { return m_settings; }

    std::string SerializeCore(::Runtime::Json::Detail::WriteFn write, const void* value) override;
    void DeserializeCore(std::string_view json, ::Runtime::Json::Detail::ReadFn read, void* value) override;
    // A null value leaves the T as constructed; a string is read as JSON
    // text; an object, an array or another plain value is converted directly.
    void DeserializeValueCore(const ::Runtime::Json::JsonValue& json, ::Runtime::Json::Detail::ReadFn read,
                              void* value) override;
    // Always NotSupportedException.
    void SerializerSettingsCore(const std::type_info& type, void* settings) override;

private:
    ::Runtime::Json::JsonSettings m_settings;
};

}  // namespace Brask::Tezra::Commons::Json
