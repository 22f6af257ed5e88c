#pragma once
// Collects the registrations of one container scope before it is built.
//
// A registration names an implementation type, how instances are made (its
// constructor, a factory, or one given instance), a lifetime, and the service
// types it answers:
//
//     builder.Register<Analytics>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
//     builder.Register<ILocalTime>([](IObjectResolver&) { return std::make_shared<LocalDeviceTime>(); },
//                                  Lifetime::Transient);
//     builder.RegisterInstance(checker).As<IConnectionChecker>();
//     builder.RegisterEntryPoint<Bootstrapper>(Lifetime::Transient);
//
// A registration that names no service type answers its implementation type.
// All the service types of one registration share its instances: a singleton
// answering two interfaces is one object.
//
// Constructor injection: the implementation declares the parameter types of
// the constructor the container calls, in order,
//
//     using Dependencies = std::tuple<std::shared_ptr<ILogger>,                      // Resolve<ILogger>()
//                                     std::vector<std::shared_ptr<IAsyncInitializable>>,  // ResolveAll
//                                     IObjectResolver&>;                              // the resolver
//
// and a type without Dependencies is default-constructed. Dependencies are
// resolved left to right. The resolver handed to a constructor or factory is
// the registering scope for a singleton, the resolving scope otherwise: it
// outlives the singletons and scoped instances it owns, but a transient that
// keeps the reference must not outlive the scope that resolved it.
//
// AsImplementedInterfaces() answers the types listed in the implementation's
// `using Interfaces = std::tuple<...>`.
//
// Not thread-safe: a builder is filled on one thread, then built.

#include <exception>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/IDisposable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/Lifetime.h"

namespace Runtime::DI {

namespace Detail {

using Instance = std::shared_ptr<void>;  // points at the registration's implementation type

struct ServiceMapping {
    const TypeInfo* service;
    Runtime::Detail::Upcast upcast;  // implementation -> service
};

struct Registration {
    const TypeInfo* implementation = nullptr;
    Lifetime lifetime = Lifetime::Transient;
    std::function<Instance(IObjectResolver&)> factory;  // empty for a registered instance
    Instance instance;                                  // the registered instance
    std::vector<ServiceMapping> services;               // empty: the implementation itself
    ServiceMapping self{};
    IDisposable* (*disposable)(const Instance&) = nullptr;
    bool entryPoint = false;
    IStartable* (*startable)(const Instance&) = nullptr;
    IAsyncStartable* (*asyncStartable)(const Instance&) = nullptr;
    ITickable* (*tickable)(const Instance&) = nullptr;
};

template <class T>
IDisposable* AsDisposable(const Instance& instance) {
    // A cross-cast, so that an instance made by a factory of an interface is
    // still found disposable.
    return dynamic_cast<IDisposable*>(static_cast<T*>(instance.get()));
}

template <class T, class I>
I* AsBase(const Instance& instance) {
    return static_cast<I*>(static_cast<T*>(instance.get()));
}

template <class P>
struct Injected {
    static_assert(sizeof(P) == 0,
                  "a dependency is std::shared_ptr<T>, std::vector<std::shared_ptr<T>> or IObjectResolver&");
};
template <class T>
struct Injected<std::shared_ptr<T>> {
    static std::shared_ptr<T> Get(IObjectResolver& resolver) { return resolver.Resolve<T>(); }
};
template <class T>
struct Injected<std::vector<std::shared_ptr<T>>> {
    static std::vector<std::shared_ptr<T>> Get(IObjectResolver& resolver) { return resolver.ResolveAll<T>(); }
};
template <>
struct Injected<IObjectResolver&> {
    static IObjectResolver& Get(IObjectResolver& resolver) { return resolver; }
};

template <class T, class = void>
struct HasDependencies : std::false_type {};
template <class T>
struct HasDependencies<T, std::void_t<typename T::Dependencies>> : std::true_type {};

template <class T, class Tuple, class Indices = std::make_index_sequence<std::tuple_size_v<Tuple>>>
struct Constructor;
template <class T, class... D, size_t... I>
struct Constructor<T, std::tuple<D...>, std::index_sequence<I...>> {
    static std::shared_ptr<T> Make(IObjectResolver& resolver) {
        // Braced initialization evaluates left to right.
        std::tuple<D...> arguments{Injected<D>::Get(resolver)...};
        return std::make_shared<T>(std::get<I>(std::move(arguments))...);
    }
};

template <class T>
std::shared_ptr<T> Construct(IObjectResolver& resolver) {
    if constexpr (HasDependencies<T>::value) {
        return Constructor<T, typename T::Dependencies>::Make(resolver);
    } else {
        static_assert(std::is_default_constructible_v<T>,
                      "declare `using Dependencies = std::tuple<...>` listing the constructor's parameters");
        return std::make_shared<T>();
    }
}

// A registration's factory for T made by its constructor: a plain function, so
// that every such factory shares one std::function target type.
template <class T>
Instance ConstructInstance(IObjectResolver& resolver) {
    return Construct<T>(resolver);
}

// The part of a new registration that does not depend on the type; a
// registration's templates stay small, as a container gets hundreds of them.
std::unique_ptr<Registration> NewRegistration(const TypeInfo& implementation, Lifetime lifetime,
                                              Runtime::Detail::Upcast self,
                                              IDisposable* (*disposable)(const Instance&));

// Adds a service type to a registration, once.
void AddService(Registration& registration, const TypeInfo& service, Runtime::Detail::Upcast upcast);

template <class T>
std::unique_ptr<Registration> NewRegistration(Lifetime lifetime) {
    IDisposable* (*disposable)(const Instance&) = nullptr;
    if constexpr (std::is_polymorphic_v<T>) disposable = &AsDisposable<T>;
    return NewRegistration(TypeOf<T>(), lifetime, &Runtime::Detail::UpcastTo<T, T>, disposable);
}

}  // namespace Detail

// Chooses the service types of one registration.
template <class T>
class RegistrationBuilder {
public:
    explicit RegistrationBuilder(Detail::Registration& registration) : m_registration(registration) {}

    // Answers each of the given types (T itself or bases of T).
    template <class... I>
    RegistrationBuilder& As() {
        (Add<I>(), ...);
        return *this;
    }
    RegistrationBuilder& AsSelf() { return As<T>(); }
    // Answers every type of T's `Interfaces`.
    RegistrationBuilder& AsImplementedInterfaces() {
        static_assert(Runtime::Detail::HasInterfaces<T>::value,
                      "declare `using Interfaces = std::tuple<...>` listing the implemented interfaces");
        AddAll(static_cast<typename T::Interfaces*>(nullptr));
        return *this;
    }

private:
    template <class I>
    void Add() {
        static_assert(std::is_same_v<I, T> || std::is_base_of_v<I, T>, "a service type is the type or its base");
        Detail::AddService(m_registration, TypeOf<I>(), &Runtime::Detail::UpcastTo<T, I>);
    }
    template <class... I>
    void AddAll(std::tuple<I...>*) {
        (Add<I>(), ...);
    }

    Detail::Registration& m_registration;
};

class IContainerBuilder {
public:
    virtual ~IContainerBuilder() = default;

    // T made by its constructor (see Dependencies above).
    template <class T>
    RegistrationBuilder<T> Register(Lifetime lifetime) {
        return Finish<T>(Constructed<T>(lifetime));
    }

    // T made by `factory(IObjectResolver&)`, which returns a std::shared_ptr
    // of T or of a type derived from it.
    template <class T, class Factory>
    RegistrationBuilder<T> Register(Factory factory, Lifetime lifetime) {
        static_assert(std::is_convertible_v<std::invoke_result_t<Factory&, IObjectResolver&>, std::shared_ptr<T>>,
                      "the factory returns a std::shared_ptr of the registered type");
        auto registration = Detail::NewRegistration<T>(lifetime);
        registration->factory = [factory = std::move(factory)](IObjectResolver& resolver) -> Detail::Instance {
            return std::shared_ptr<T>(factory(resolver));
        };
        return Finish<T>(std::move(registration));
    }

    // An instance made elsewhere, answered as it is; never disposed by the
    // container. A null instance throws ArgumentNullException.
    template <class T>
    RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance) {
        if (!instance) throw ArgumentNullException("instance");
        auto registration = Detail::NewRegistration<T>(Lifetime::Singleton);
        registration->instance = std::move(instance);
        registration->disposable = nullptr;
        return Finish<T>(std::move(registration));
    }

    // T is resolved and started when the scope is built, and ticked by the
    // scope's Tick() when it is an ITickable (see EntryPoints.h).
    template <class T>
    RegistrationBuilder<T> RegisterEntryPoint(Lifetime lifetime = Lifetime::Singleton) {
        static_assert(std::is_base_of_v<IStartable, T> || std::is_base_of_v<IAsyncStartable, T> ||
                          std::is_base_of_v<ITickable, T>,
                      "an entry point is an IStartable, an IAsyncStartable or an ITickable");
        auto registration = Constructed<T>(lifetime);
        registration->entryPoint = true;
        if constexpr (std::is_base_of_v<IStartable, T>) registration->startable = &Detail::AsBase<T, IStartable>;
        if constexpr (std::is_base_of_v<IAsyncStartable, T>) {
            registration->asyncStartable = &Detail::AsBase<T, IAsyncStartable>;
        }
        if constexpr (std::is_base_of_v<ITickable, T>) registration->tickable = &Detail::AsBase<T, ITickable>;
        return Finish<T>(std::move(registration));
    }

    // Receives what escapes an entry point's Start or StartAsync. Without a
    // handler, an error of Start fails the build and an error of StartAsync
    // faults its task (which the task machinery logs). The last handler given
    // is the one used.
    virtual void RegisterEntryPointExceptionHandler(std::function<void(std::exception_ptr)> handler) = 0;

protected:
    // Keeps the registration in registration order and answers it.
    virtual Detail::Registration& Add(std::unique_ptr<Detail::Registration> registration) = 0;

private:
    template <class T>
    static std::unique_ptr<Detail::Registration> Constructed(Lifetime lifetime) {
        static_assert(!std::is_abstract_v<T>, "an abstract type needs a factory or an instance");
        auto registration = Detail::NewRegistration<T>(lifetime);
        registration->factory = &Detail::ConstructInstance<T>;
        return registration;
    }

    template <class T>
    RegistrationBuilder<T> Finish(std::unique_ptr<Detail::Registration> registration) {
        return RegistrationBuilder<T>(Add(std::move(registration)));
    }
};

}  // namespace Runtime::DI
