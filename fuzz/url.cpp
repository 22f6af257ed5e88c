// Addresses and queries from outside: form and component unescaping, query
// strings, and URIs (absolute or relative) resolved against a base address.

#include <string>

#include "FuzzInput.h"
#include "runtime/Exception.h"
#include "runtime/net/Uri.h"
#include "runtime/text/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string_view text = input.Rest();
    Runtime::UrlDecode(text);
    Runtime::UnescapeDataString(text);
    Runtime::ParseQueryString(text);

    using Runtime::Net::Uri;
    static const Uri base("https://game.example.com:8443/api/v1/events?x=1#top");
    Uri uri = base;
    if (Uri::TryCreate(text, Runtime::Net::UriKind::RelativeOrAbsolute, uri)) {
        uri.ToString();
        uri.Authority();
        uri.Port();
        try {
            Uri(base, uri).ToString();
        } catch (const Runtime::Exception&) {
        }
    }
    return 0;
}
