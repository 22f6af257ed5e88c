#pragma once
// A section of the master configuration (key "DailyChallengeStreakConfiguration"). Its members and built-in defaults
// belong to its feature and are added there; until then the section reads as an empty record and ignores every key of
// the document.

namespace Brask::Tezra::Events {

struct DailyChallengeStreakConfiguration {
    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};

}  // namespace Brask::Tezra::Events
