/*
 * Forces the shared culture table to be built early by asking Locale for the culture of the
 * supported languages.
 */
#include "bootstrap/localization/CalendarsFix.h"

#include <exception>

#include "bootstrap/localization/Locale.h"
#include "engine/Debug.h"

namespace Brask::Tezra::Frameworks::Localization {

void CalendarsFix::Initialize() {
    try {
        // The returned culture is not needed: the first successful call builds the whole table,
        // and later ones only index into it.
        for (const SupportedLanguage language : Runtime::EnumValues<SupportedLanguage>()) Locale::CultureOf(language);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[CalendarsFix] The culture data cannot be built: ") + error.what());
    }
}

}  // namespace Brask::Tezra::Frameworks::Localization
