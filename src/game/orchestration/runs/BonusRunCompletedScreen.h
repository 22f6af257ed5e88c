#pragma once
// The run-complete screen of the bonus (daily challenge) run: the shared
// run-complete screen with nothing added.

#include "game/screens/RunCompleteBase.h"

namespace Brask::Tezra::GameStates {

class BonusRunCompletedScreen final : public Run::RunCompleteBase {};

}  // namespace Brask::Tezra::GameStates
