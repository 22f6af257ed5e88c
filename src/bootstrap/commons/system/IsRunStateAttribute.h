#pragma once
// The mark of the GameState members that are level runs. The marked members
// are fixed with the enumeration, so the mark is a table kept beside it
// rather than an annotation registered at run time: whoever tells run states
// from the others asks IsDefined.

#include <array>

#include "bootstrap/commons/system/GameState.h"
#include "runtime/TypeRegistry.h"

namespace Tezra::Run {

class IsRunStateAttribute final : public Runtime::Annotation {
public:
    // In ascending value order.
    static constexpr std::array<::Code::System::GameState, 8> MarkedMembers{
        ::Code::System::GameState::Run,         ::Code::System::GameState::FTUETraining,
        ::Code::System::GameState::StrippedRun, ::Code::System::GameState::BrandedRun,
        ::Code::System::GameState::DailyRun,    ::Code::System::GameState::FirstTimeFTUE,
        ::Code::System::GameState::EventRun,    ::Code::System::GameState::CustomRun,
    };

    // Whether the member `state` carries the mark; false for values that
    // are no member.
    static constexpr bool IsDefined(::Code::System::GameState state) {
        for (::Code::System::GameState marked : MarkedMembers) {
            if (marked == state) return true;
        }
        return false;
    }
};

}  // namespace Tezra::Run
