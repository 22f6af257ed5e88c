#pragma once
// Registers one closed generic service per property type of T (see
// TypeProperties.h): for each property type P that exactly one property of T
// has, in order of first appearance, Implementation<A> as a single instance
// answering Contract<A>, where A is GenericArgumentTypeConverter<P>::type (P
// itself by default). A type that several properties share is not
// registered at all. Each registration is then handed to the receiver, a
// callable taking the Runtime::DI::RegistrationBuilder<Implementation<A>>&
// (a generic lambda serves), to refine it.
//
// Implementation<A> is instantiated for every property type, registered or
// not, so it must compile for each.

#include <cstddef>
#include <utility>
#include <vector>

#include "bootstrap/commons/reflection/TypeProperties.h"
#include "runtime/TypeRegistry.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IInstaller.h"
#include "runtime/di/Lifetime.h"

namespace Brask::Tezra::Commons::Reflection::Wirework {

template <class P>
struct SameTypeArgument {
    using type = P;
};

struct NoRegistrationReceiver {
    template <class Registration>
    void operator()(Registration&) const {}
};

template <class T, template <class> class Contract, template <class> class Implementation,
          template <class> class GenericArgumentTypeConverter = SameTypeArgument,
          class RegistrationBuilderReceiver = NoRegistrationReceiver>
class ReflectionProviderInstaller final : public Runtime::DI::IInstaller {
public:
    explicit ReflectionProviderInstaller(RegistrationBuilderReceiver registrationBuilderReceiver = {})
        : m_registrationBuilderReceiver(std::move(registrationBuilderReceiver)) {}

    void Install(Runtime::DI::IContainerBuilder& builder) override {
        Collector collector;
        Reflection::Detail::VisitPropertyTypes<T>(collector);
        for (const Entry& entry : collector.entries) {
            if (entry.count == 1) entry.registerOne(builder, m_registrationBuilderReceiver);
        }
    }

private:
    using RegisterFn = void (*)(Runtime::DI::IContainerBuilder&, RegistrationBuilderReceiver&);

    struct Entry {
        const Runtime::TypeInfo* type;
        RegisterFn registerOne;
        size_t count;
    };

    // The property types in order of first appearance, with their counts.
    struct Collector {
        std::vector<Entry> entries;

        template <class P>
        void operator()(const char*) {
            const Runtime::TypeInfo* type = &Runtime::TypeOf<P>();
            for (Entry& entry : entries) {
                if (entry.type == type) {
                    ++entry.count;
                    return;
                }
            }
            entries.push_back({type, &RegisterOne<P>, 1});
        }
    };

    template <class P>
    static void RegisterOne(Runtime::DI::IContainerBuilder& builder, RegistrationBuilderReceiver& receiver) {
        using Argument = typename GenericArgumentTypeConverter<P>::type;
        auto registration = builder.Register<Implementation<Argument>>(Runtime::DI::Lifetime::Singleton);
        registration.template As<Contract<Argument>>();
        receiver(registration);
    }

    RegistrationBuilderReceiver m_registrationBuilderReceiver;
};

}  // namespace Brask::Tezra::Commons::Reflection::Wirework
