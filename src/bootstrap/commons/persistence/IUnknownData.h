#pragma once
// A saved record that keeps the members of its JSON object that this client
// does not know, so that a load and a save write them back unchanged (fields
// of a newer client survive an older one). The record's JSON declaration
// names this store as its extension data: reading puts every member that
// names none of the record's own into it, key and value unchanged, and
// writing adds its entries after the record's own members. Its keys therefore
// never coincide with member names.
//
// The store is an object of JSON values keyed by member name, or null while
// nothing was kept. It is not a member of its own in the JSON.

namespace Runtime::Json {
class JsonValue;
}

namespace Brask::Tezra::Commons::Persistence {

class IUnknownData {
public:
    virtual ~IUnknownData() = default;
    virtual Runtime::Json::JsonValue& UnknownData() = 0;
    virtual const Runtime::Json::JsonValue& UnknownData() const = 0;
};

}  // namespace Brask::Tezra::Commons::Persistence
