/*
 * Replaces each key enclosed by two markers on one line with its localised text and copies the
 * rest of the body unchanged.
 */
#include "events/content/mailbox/MailboxBodyText.h"

namespace Brask::Tezra::Events::Mailbox {

std::string LocalizeMarkedKeys(std::string_view body, const std::function<std::string(const std::string&)>& localize) {
    std::string text;
    text.reserve(body.size());
    size_t cursor = 0;
    size_t opening = body.find(LocaMarker);
    while (opening != std::string_view::npos) {
        const size_t keyStart = opening + LocaMarker.size();
        const size_t closing = body.find(LocaMarker, keyStart);
        // A last marker without a partner ends the search; the append after the loop keeps it as
        // plain text.
        if (closing == std::string_view::npos) break;
        const std::string_view key = body.substr(keyStart, closing - keyStart);
        if (key.find('\n') != std::string_view::npos) {
            // No partner on this line: the marker stays, and the closing one may open a pair.
            text.append(body.substr(cursor, closing - cursor));
            cursor = closing;
            opening = closing;
            continue;
        }
        // With M as the marker, "Hi MkM!" appends "Hi ", then the text for k, and resumes at "!".
        text.append(body.substr(cursor, opening - cursor));
        text.append(localize(std::string(key)));
        cursor = closing + LocaMarker.size();
        opening = body.find(LocaMarker, cursor);
    }
    text.append(body.substr(cursor));
    return text;
}

}  // namespace Brask::Tezra::Events::Mailbox
