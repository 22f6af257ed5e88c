#pragma once
// The process-wide store of analytics state: at most one context object per
// context type, set by whoever learns something the analytics events report
// later and read when the event is built.

#include <memory>

#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Analytics {

class IAnalyticsContextService {
public:
    virtual ~IAnalyticsContextService() = default;

    // The context of type T into `context`; false (and `context` emptied)
    // when none is stored.
    template <class T>
    bool TryGetContext(std::shared_ptr<T>& context) {
        context = std::static_pointer_cast<T>(GetContextOf(Runtime::TypeOf<T>()));
        return context != nullptr;
    }
    // Stores `context` as the context of type T, replacing any earlier one.
    template <class T>
    void SetContext(std::shared_ptr<T> context) {
        SetContextOf(Runtime::TypeOf<T>(), std::move(context));
    }
    template <class T>
    void ClearContext() {
        ClearContextOf(Runtime::TypeOf<T>());
    }

protected:
    virtual std::shared_ptr<void> GetContextOf(const Runtime::TypeInfo& type) = 0;
    virtual void SetContextOf(const Runtime::TypeInfo& type, std::shared_ptr<void> context) = 0;
    virtual void ClearContextOf(const Runtime::TypeInfo& type) = 0;
};

}  // namespace Brask::Tezra::Analytics
