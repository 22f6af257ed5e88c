#pragma once
// Health probes of a service: whether it answers at all, in blocking and in
// task form.

#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Net::Services {

class IHealthCheckService {
public:
    virtual ~IHealthCheckService() = default;
    virtual bool IsHealthy() = 0;
};

class IHealthCheckServiceAsync {
public:
    virtual ~IHealthCheckServiceAsync() = default;
    virtual Runtime::Task<bool> IsHealthyAsync() = 0;
};

}  // namespace Brask::Commons::System::Net::Services
