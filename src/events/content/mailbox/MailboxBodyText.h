#pragma once
// A mailbox body as the server writes it: a text between two "[loca]" markers on one line is a
// localisation key, shown as its localised text; the key is only looked up, never used as a
// format. The scan is linear in the body's length: a marker without a partner on its line stays
// as it is, as does everything outside a marked pair.
//
// Threads: any; a call shares nothing.

#include <functional>
#include <string>
#include <string_view>

namespace Brask::Tezra::Events::Mailbox {

inline constexpr std::string_view LocaMarker = "[loca]";

// `localize` answers the text of a key.
std::string LocalizeMarkedKeys(std::string_view body, const std::function<std::string(const std::string&)>& localize);

}  // namespace Brask::Tezra::Events::Mailbox
