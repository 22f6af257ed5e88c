#pragma once
// Builds the culture data of every supported language before start-up
// schedules its initializers, so that a culture the runtime cannot build is
// reported once, up front, and not at the first number a screen writes.

namespace Brask::Tezra::Frameworks::Localization {

class CalendarsFix {
public:
    // Each culture that cannot be built is logged as an error; nothing
    // throws.
    void Initialize();
};

}  // namespace Brask::Tezra::Frameworks::Localization
