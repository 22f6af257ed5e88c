#pragma once
// The request addresses of blueprint resources. Ids go into an address
// percent-encoded (RFC 3986, as one path segment or one query value), so an
// id cannot change the address around it; GUIDs and plain ids are sent as
// they are. Dates go in as universal time in the round-trip form
// ("2024-03-01T10:00:00.0000000Z"), form-encoded with lower-case hex digits
// (a colon as "%3a").

#include <string>
#include <string_view>
#include <vector>

#include "runtime/time/DateTime.h"

namespace Brask::Commons::Blueprints::Client {

class BlueprintAddress {
public:
    // "<resource>/<id>".
    static std::string Item(std::string_view resourceName, std::string_view id);
    // "<resource>?ids=<id>,<id>...".
    static std::string Range(std::string_view resourceName, const std::vector<std::string>& ids);
    // "<resource>?<name>=<date>".
    static std::string Dated(std::string_view resourceName, std::string_view name, Runtime::DateTime date);
    // The date as it appears in an address.
    static std::string EncodeDate(Runtime::DateTime date);
};

}  // namespace Brask::Commons::Blueprints::Client
