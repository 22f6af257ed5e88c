#pragma once
// The draws of event-run generation. Every draw is one Next() of a seeded generator, so the same
// seeds give the same run on every device: a pick takes the element at r mod count, a range gives
// Min + r mod (Max - Min + 1), consuming one draw even when Min equals Max and none when Max is
// below Min. What the recipe or the theme lacks raises InvalidOperationException naming it, before
// anything is drawn for it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/MinMax.h"
#include "game/ports/events/LevelGenerators.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events {

class EventRunDraws final {
public:
    EventRunDraws() = delete;

    // `what` names the list in the error ("SkyGUIDs of the theme Forest").
    template <class T>
    static const T& Pick(const std::vector<T>& list, SeededRandom& random, const std::string& what) {
        if (list.empty()) throw Runtime::InvalidOperationException("Cannot pick from the empty " + what + ".");
        return list[static_cast<std::size_t>(random.Next()) % list.size()];
    }

    // `name` is the recipe's member.
    static const ::Brask::Tezra::Commons::System::MinMax& Require(
        const std::optional<::Brask::Tezra::Commons::System::MinMax>& range, const char* name);
    static int32_t Draw(const std::optional<::Brask::Tezra::Commons::System::MinMax>& range, SeededRandom& random,
                        const char* name);

    // "<list> of the theme <id>".
    static std::string ThemeList(const char* list, const Saga::ThemeDefinition& theme);
};

}  // namespace Brask::Tezra::Events
