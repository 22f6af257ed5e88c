// A mailbox message's body from the server, its marked localisation keys replaced. Checks that a
// key looked up never holds a marker or a line break, and that replacing every key by itself
// between its markers gives the body back unchanged.

#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "events/content/mailbox/MailboxBodyText.h"

using Brask::Tezra::Events::Mailbox::LocalizeMarkedKeys;
using Brask::Tezra::Events::Mailbox::LocaMarker;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string body(input.Rest());
    const auto keepMarked = [](const std::string& key) {
        if (key.find('\n') != std::string::npos) Fuzz::Fail("key across lines", key);
        if (key.find(LocaMarker) != std::string::npos) Fuzz::Fail("key holds a marker", key);
        return std::string(LocaMarker) + key + std::string(LocaMarker);
    };
    if (const std::string shown = LocalizeMarkedKeys(body, keepMarked); shown != body)
        Fuzz::Fail("body changed by its own keys", shown);
    LocalizeMarkedKeys(body, [](const std::string& key) { return "{0}" + key; });
    return 0;
}
