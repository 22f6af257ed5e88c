#pragma once
// The two forms of badge resolver factory that the features' factories build on: one that always
// answers a fixed state (the badge layer's answer for a disabled kind, and the answer of a kind whose
// badge never lights, as the arena's), and the base of the factories that carry data, which take the data handed to the
// badge layer as a std::any and check its type.
//
// Main thread only.

#include <any>
#include <memory>

#include "runtime/Exception.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::UI {

class StaticStateBadgeResolverFactory : public IBadgeResolverFactory {
public:
    explicit StaticStateBadgeResolverFactory(bool staticState) : m_staticState(staticState) {}
    // The provider is not used.
    std::shared_ptr<INotificationBadgeResolver> Create(IBadgeResolverFactoryProvider& provider) override;
    bool StaticState() const noexcept { return m_staticState; }

private:
    bool m_staticState;
};

template <class T>
class BadgeResolverFactory : public IBadgeResolverFactory {
public:
    T Data;

protected:
    // ArgumentException naming "data" when the data is not a T.
    explicit BadgeResolverFactory(const std::any& data) : Data(DataOf(data)) {}

private:
    static T DataOf(const std::any& data) {
        if (const T* value = std::any_cast<T>(&data)) return *value;
        throw Runtime::ArgumentException("The badge resolver factory was given data of another type.", "data");
    }
};

}  // namespace Brask::Tezra::UI
