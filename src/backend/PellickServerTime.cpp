/*
 * Writes the dates of saved timers as text and reads them back, giving one fixed date when the
 * text holds none.
 */
#include "backend/PellickServerTime.h"

namespace Brask::Tezra::Backend {

Runtime::DateTime PellickServerTime::BraskDefaultTime() { return Runtime::DateTime(2005, 1, 1); }

std::string PellickServerTime::ToString(const Runtime::DateTime& value) { return value.ToString("s"); }

Runtime::DateTime PellickServerTime::Parse(const std::optional<std::string>& text) { return SafeParse(text); }

Runtime::DateTime PellickServerTime::SafeParse(const std::optional<std::string>& text) {
    if (!text || text->empty()) return BraskDefaultTime();
    Runtime::DateTime parsed;
    if (!Runtime::DateTime::TryParse(*text, parsed)) return BraskDefaultTime();
    // Only a Local value is converted; a value of another kind is returned with its clock time
    // unchanged.
    return parsed.Kind() == Runtime::DateTimeKind::Local ? parsed.ToUniversalTime() : parsed;
}

}  // namespace Brask::Tezra::Backend
