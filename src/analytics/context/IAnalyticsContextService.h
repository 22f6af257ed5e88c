#pragma once
// The process-wide store of analytics state: at most one context object per
// context type, set by a feature while its screen or run is active and read
// when events are built. Types match exactly (a derived type is a type of its
// own). Contexts that implement IAnalyticsContext add their fields to every
// logged event, in the order their types were first set.
//
// Main thread only.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Analytics {

class IAnalyticsContext {
public:
    virtual ~IAnalyticsContext() = default;
    // Adds the context's fields to the event `eventName` about to be logged.
    virtual void AddContext(const std::string& eventName, AnalyticsFields& fields) = 0;
};

// One held context: its type, the object, and the object as an
// IAnalyticsContext when it is one (else null; plain carriers of run data).
struct HeldAnalyticsContext {
    const Runtime::TypeInfo* Type = nullptr;
    std::shared_ptr<void> Object;
    std::shared_ptr<IAnalyticsContext> AsContext;
};

class IAnalyticsContextService {
public:
    virtual ~IAnalyticsContextService() = default;

    template <class T>
    bool HasContext() const {
        return GetContextOf(Runtime::TypeOf<T>()) != nullptr;
    }
    // The context of type T into `context`; false (and `context` emptied)
    // when none is stored.
    template <class T>
    bool TryGetContext(std::shared_ptr<T>& context) const {
        context = std::static_pointer_cast<T>(GetContextOf(Runtime::TypeOf<T>()));
        return context != nullptr;
    }
    // Stores `context` as the context of type T; an earlier one of T is
    // replaced in its place in the order.
    template <class T>
    void SetContext(std::shared_ptr<T> context) {
        std::shared_ptr<IAnalyticsContext> asContext;
        if constexpr (std::is_base_of_v<IAnalyticsContext, T>) asContext = context;
        SetContextOf(HeldAnalyticsContext{&Runtime::TypeOf<T>(), std::move(context), std::move(asContext)});
    }
    template <class T>
    void ClearContext() {
        ClearContextOf(Runtime::TypeOf<T>());
    }
    // Every held context, in order.
    virtual const std::vector<HeldAnalyticsContext>& GetAllContexts() const = 0;

protected:
    virtual std::shared_ptr<void> GetContextOf(const Runtime::TypeInfo& type) const = 0;
    virtual void SetContextOf(HeldAnalyticsContext context) = 0;
    virtual void ClearContextOf(const Runtime::TypeInfo& type) = 0;
};

class AnalyticsContextService final : public IAnalyticsContextService {
public:
    using Interfaces = std::tuple<IAnalyticsContextService>;

    const std::vector<HeldAnalyticsContext>& GetAllContexts() const override { return m_contexts; }

protected:
    std::shared_ptr<void> GetContextOf(const Runtime::TypeInfo& type) const override;
    void SetContextOf(HeldAnalyticsContext context) override;
    void ClearContextOf(const Runtime::TypeInfo& type) override;

private:
    std::vector<HeldAnalyticsContext> m_contexts;
};

}  // namespace Brask::Tezra::Analytics
