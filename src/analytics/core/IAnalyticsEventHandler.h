#pragma once
// A feature's analytics handler: the analytics start-up calls Initialize once, when the
// analytics services are in place, and the handler subscribes to what it reports; Dispose ends
// its listening.
//
// Main thread only.

#include "runtime/IDisposable.h"

namespace Brask::Tezra::Analytics {

class IAnalyticsEventHandler : public Runtime::IDisposable {
public:
    virtual void Initialize() = 0;
};

}  // namespace Brask::Tezra::Analytics
