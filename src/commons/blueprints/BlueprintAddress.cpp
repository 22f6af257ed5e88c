/*
 * Builds relative request addresses as plain strings. Ids and dates are escaped, while resource
 * and query names are inserted exactly as the caller gives them.
 */
#include "commons/blueprints/BlueprintAddress.h"

#include <cctype>

#include "runtime/text/Url.h"

namespace Brask::Commons::Blueprints::Client {

std::string BlueprintAddress::Item(std::string_view resourceName, std::string_view id) {
    return std::string(resourceName) + "/" + Runtime::EscapeDataString(id);
}

std::string BlueprintAddress::Range(std::string_view resourceName, const std::vector<std::string>& ids) {
    std::string address = std::string(resourceName) + "?ids=";
    for (size_t index = 0; index < ids.size(); ++index) {
        // The separator is added outside the escaping, so a comma within an id becomes "%2C" and
        // does not split it. An empty list leaves the address ending in "?ids=".
        if (index > 0) address += ",";
        address += Runtime::EscapeDataString(ids[index]);
    }
    return address;
}

std::string BlueprintAddress::Dated(std::string_view resourceName, std::string_view name, Runtime::DateTime date) {
    return std::string(resourceName) + "?" + std::string(name) + "=" + EncodeDate(date);
}

std::string BlueprintAddress::EncodeDate(Runtime::DateTime date) {
    std::string encoded = Runtime::UrlEncode(date.ToUniversalTime().ToString("O"));
    // The escapes' hex digits in lower case, as the server's own encoder writes them.
    for (size_t index = 0; index + 2 < encoded.size(); ++index) {
        if (encoded[index] != '%') continue;
        encoded[index + 1] = static_cast<char>(std::tolower(static_cast<unsigned char>(encoded[index + 1])));
        encoded[index + 2] = static_cast<char>(std::tolower(static_cast<unsigned char>(encoded[index + 2])));
        // Together with the loop's own step this passes the whole escape: "T10%3A00" becomes
        // "T10%3a00", and the "T" outside the escape keeps its case.
        index += 2;
    }
    return encoded;
}

}  // namespace Brask::Commons::Blueprints::Client
