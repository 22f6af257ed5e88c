#pragma once
// ILocalTime over the device clock, read at each call.

#include <tuple>

#include "bootstrap/commons/time/ILocalTime.h"

namespace Brask::Tezra::Commons::LocalTime {

class LocalDeviceTime final : public ILocalTime {
public:
    using Interfaces = std::tuple<ILocalTime>;

    Runtime::DateTime Now() const override;
    Runtime::DateTime UtcNow() const override;
};

}  // namespace Brask::Tezra::Commons::LocalTime
