#pragma once
// Releases what an object holds before its owner lets it go: subscriptions,
// files, native handles. Dispose may be called more than once; calls after the
// first do nothing.

namespace Runtime {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Runtime
