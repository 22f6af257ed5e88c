#pragma once
// A feature's analytics listener: the analytics start-up calls Initialize once, when the analytics
// services are in place; Dispose ends its listening.
//
// Main thread only.

#include "runtime/IDisposable.h"

namespace Brask::Tezra::Analytics {

class IAnalyticsEventHandler : public Runtime::IDisposable {
public:
    virtual void Initialize() = 0;
};

}  // namespace Brask::Tezra::Analytics
