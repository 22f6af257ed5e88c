#pragma once
// The scripted first run's part of the Tower of Fortune section ("Tutorial"). Its members and
// built-in defaults belong to the tutorial tower and are added there; until then the record
// reads as empty and ignores every key of the delivered object.

namespace Brask::Tezra::RezidEdUrereru {

struct RezidEdUrereruTutorialConfiguration {
    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};

}  // namespace Brask::Tezra::RezidEdUrereru
