#pragma once
// IDateTimeProvider over the device clock, read at each call.

#include <tuple>

#include "bootstrap/commons/time/IDateTimeProvider.h"

namespace Brask::Tezra::Commons::System {

class DateTimeProvider final : public IDateTimeProvider {
public:
    using Interfaces = std::tuple<IDateTimeProvider>;

    Runtime::DateTime Now() const override;
};

}  // namespace Brask::Tezra::Commons::System
