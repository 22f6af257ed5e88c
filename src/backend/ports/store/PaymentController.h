#pragma once
// What the online part of start-up asks of the payment controller: initialise it. Declared here
// because the store may come to build on the backend; a stand-in completes at once until then.

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Store {

class IPaymentControllerInitialization {
public:
    virtual ~IPaymentControllerInitialization() = default;
    virtual Runtime::Task<void> InitializeAsync() = 0;
};

}  // namespace Brask::Tezra::Store
