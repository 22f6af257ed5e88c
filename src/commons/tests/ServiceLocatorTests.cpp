/*
 * Tests two ways of finding services: a locator with one slot per service type, and a small
 * container keyed by type. A locator read returns what the slot holds, and an empty slot asks the
 * current root scope and keeps a successful answer. Slots and root scope outlive a single test, so
 * the fixture clears them and most tests use a service type of their own. The container tests need
 * no such care, since each builds its own SimpleContainer.
 */
#include "commons/system/ServiceLocator.h"
#include "commons/system/SimpleContainer.h"
#include "commons/system/WireworkStaticResolver.h"
#include "engine/EngineLoop.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Brask::Tezra::Commons::ServiceLocator::WireworkStaticResolver;
using Runtime::DI::ContainerBuilder;
using Runtime::DI::Lifetime;
using Runtime::DI::LifetimeScope;

// One service type per test, so that slots filled by one test never answer
// another.
struct Clock {
    int32_t id = 0;
};
struct Wallet {};
struct Audio {};
struct Catalog {};
struct Counter {};
struct Flaky {};
struct Shared {};

// Shared cleanup for state that would otherwise leak into the next test. A test that fills a slot
// not listed in TearDown must empty it itself, as the Announcer, Ledger and Farewell slots are.
class ServiceLocatorTests : public ::testing::Test {
protected:
    void TearDown() override {
        // Without a root scope, an empty slot has nothing to ask, so a later test starts from
        // absent services.
        WireworkStaticResolver::SetRootScope(nullptr);
        ServiceLocator<Clock>::SetService(nullptr);
        ServiceLocator<Wallet>::SetService(nullptr);
        ServiceLocator<Audio>::SetService(nullptr);
        ServiceLocator<Catalog>::SetService(nullptr);
        ServiceLocator<Counter>::SetService(nullptr);
        ServiceLocator<Flaky>::SetService(nullptr);
        ServiceLocator<Shared>::SetService(nullptr);
    }

    // Builds a scope that knows T and nothing else, so a read of another type finds no
    // registration. The scope is not yet the root, and the caller decides when to make it so.
    template <class T>
    static std::shared_ptr<LifetimeScope> ScopeWith(Lifetime lifetime) {
        ContainerBuilder builder;
        builder.Register<T>(lifetime);
        return builder.Build();
    }
};

TEST_F(ServiceLocatorTests, ReadBeforeTheRootScopeIsAbsentAndAReadAfterItFillsTheSlot) {
    // This miss must not be remembered: the read after SetRootScope has to find the service in the
    // same slot.
    EXPECT_EQ(ServiceLocator<Clock>::Service(), nullptr);

    auto scope = ScopeWith<Clock>(Lifetime::Singleton);
    EXPECT_EQ(ServiceLocator<Clock>::Service(), nullptr) << "a built scope is not asked until it is the root";

    WireworkStaticResolver::SetRootScope(scope);
    auto service = ServiceLocator<Clock>::Service();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service, scope->Resolve<Clock>());

    // The slot keeps the first instance once its scope is gone.
    scope->Dispose();
    // Disposing and then releasing the scope leaves the locator no container to ask, so the
    // instance returned below can only come from the slot.
    scope.reset();
    EXPECT_EQ(WireworkStaticResolver::RootScope(), nullptr);
    EXPECT_EQ(ServiceLocator<Clock>::Service(), service);
}

TEST_F(ServiceLocatorTests, FilledSlotIsNotAskedAgainEvenForATransientRegistration) {
    auto scope = ScopeWith<Counter>(Lifetime::Transient);
    WireworkStaticResolver::SetRootScope(scope);
    auto first = ServiceLocator<Counter>::Service();
    ASSERT_NE(first, nullptr);
    // A direct resolution gives another object, which proves that the registration is transient.
    // The repeated instance on the next line therefore comes from the slot and not from the
    // container.
    EXPECT_NE(scope->Resolve<Counter>(), first) << "the registration makes a new instance per resolution";
    EXPECT_EQ(ServiceLocator<Counter>::Service(), first);
}

TEST_F(ServiceLocatorTests, UnregisteredTypeStaysEmptyUntilANewScopeRegistersIt) {
    auto withoutWallet = ScopeWith<Clock>(Lifetime::Singleton);
    WireworkStaticResolver::SetRootScope(withoutWallet);
    EXPECT_EQ(ServiceLocator<Wallet>::Service(), nullptr);
    // The second miss shows that asking for an unregistered type stays harmless and yields null
    // again, not an error.
    EXPECT_EQ(ServiceLocator<Wallet>::Service(), nullptr);

    auto withWallet = ScopeWith<Wallet>(Lifetime::Singleton);
    // Replaces the root directly, without clearing it first. The Wallet slot is still empty, so
    // its next read asks the new scope.
    WireworkStaticResolver::SetRootScope(withWallet);
    EXPECT_EQ(ServiceLocator<Wallet>::Service(), withWallet->Resolve<Wallet>());
}

TEST_F(ServiceLocatorTests, DisposedRootScopeAnswersAbsent) {
    auto scope = ScopeWith<Catalog>(Lifetime::Singleton);
    WireworkStaticResolver::SetRootScope(scope);
    scope->Dispose();
    // The test still holds the scope, so it is the disposal, not the end of its lifetime, that
    // makes the root read as null.
    EXPECT_EQ(WireworkStaticResolver::RootScope(), nullptr);
    EXPECT_EQ(ServiceLocator<Catalog>::Service(), nullptr);
}

TEST_F(ServiceLocatorTests, WrittenServiceWinsOverTheContainerAndWritingNullResolvesAgain) {
    auto scope = ScopeWith<Audio>(Lifetime::Singleton);
    WireworkStaticResolver::SetRootScope(scope);

    // A type the container does not know is still answered once written.
    auto wallet = std::make_shared<Wallet>();
    ServiceLocator<Wallet>::SetService(wallet);
    EXPECT_EQ(ServiceLocator<Wallet>::Service(), wallet);

    auto own = std::make_shared<Audio>();
    ServiceLocator<Audio>::SetService(own);
    EXPECT_EQ(ServiceLocator<Audio>::Service(), own);

    // Writing null means "empty the slot", not "hold null", so the next read goes to the container
    // and gets its singleton instead of the earlier object.
    ServiceLocator<Audio>::SetService(nullptr);
    auto resolved = ServiceLocator<Audio>::Service();
    EXPECT_NE(resolved, own);
    EXPECT_EQ(resolved, scope->Resolve<Audio>());
}

TEST_F(ServiceLocatorTests, ContainerErrorReachesTheReaderAndLeavesTheSlotEmpty) {
    // The counter is shared with the factory by value, so it lives as long as either the test or
    // the container needs it.
    auto calls = std::make_shared<int32_t>(0);
    ContainerBuilder builder;
    builder.Register<Flaky>(
        [calls](Runtime::DI::IObjectResolver&) {
            // Fails on the first call only. A locator that stored the failure, or a container that
            // replayed it, would never reach the second call.
            if (++*calls == 1) throw Runtime::InvalidOperationException("constructor failed");
            return std::make_shared<Flaky>();
        },
        Lifetime::Singleton);
    auto scope = builder.Build();
    WireworkStaticResolver::SetRootScope(scope);

    try {
        ServiceLocator<Flaky>::Service();
        FAIL() << "the construction error was swallowed";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "constructor failed");
    }
    auto service = ServiceLocator<Flaky>::Service();
    ASSERT_NE(service, nullptr);
    // One failed and one successful run. The failed singleton is tried again here, unlike in
    // SimpleContainer, which raises the stored error.
    EXPECT_EQ(*calls, 2);
}

TEST_F(ServiceLocatorTests, ConcurrentFirstReadsOfASingletonAllGetTheSameInstance) {
    auto scope = ScopeWith<Shared>(Lifetime::Singleton);
    WireworkStaticResolver::SetRootScope(scope);
    constexpr int kThreads = 8;
    // Sized in advance, so each thread writes its own element and the vector never moves while
    // they run. The joins come before any element is read.
    std::vector<std::shared_ptr<Shared>> seen(kThreads);
    // Holds the threads back until all eight exist, which makes their first reads likely to
    // overlap. Without it the early threads could finish before the last one starts.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value, because the loop changes its variable while the thread
        // may still be waiting.
        threads.emplace_back([&, i] {
            while (!go.load()) std::this_thread::yield();
            seen[i] = ServiceLocator<Shared>::Service();
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    for (const auto& service : seen) EXPECT_EQ(service, scope->Resolve<Shared>());
}

class Announcer : public Engine::Component {};

TEST_F(ServiceLocatorTests, DestroyedSceneComponentStillHoldsItsSlotAndReadsEmpty) {
    Engine::EngineLoop loop;
    // Counts how often the locator turns to the container. The factory returns an empty pointer,
    // so the count is its only useful result.
    auto resolutions = std::make_shared<int32_t>(0);
    ContainerBuilder builder;
    builder.Register<Announcer>(
        [resolutions](Runtime::DI::IObjectResolver&) {
            ++*resolutions;
            return std::shared_ptr<Announcer>();
        },
        Lifetime::Transient);
    auto scope = builder.Build();
    WireworkStaticResolver::SetRootScope(scope);

    auto* announcer = Engine::GameObject::Create("Announcer")->AddComponent<Announcer>();
    // Passes a raw pointer to an object that belongs to the scene, so the slot does not decide how
    // long it lives.
    ServiceLocator<Announcer>::SetService(announcer);
    EXPECT_EQ(ServiceLocator<Announcer>::Service().Get(), announcer);

    Engine::Object::DestroyImmediate(announcer->GameObject());
    auto held = ServiceLocator<Announcer>::Service();
    EXPECT_EQ(held, nullptr) << "a destroyed component reads as an empty handle";
    EXPECT_THROW(held->Name(), Runtime::NullReferenceException);
    // A slot holding a destroyed component differs from an empty one: both read as null, but only
    // the empty one asks the container. The count goes from 0 to 1 after the slot is cleared
    // below.
    EXPECT_EQ(*resolutions, 0) << "the slot still counts as held";

    ServiceLocator<Announcer>::SetService(nullptr);
    EXPECT_EQ(ServiceLocator<Announcer>::Service(), nullptr);
    EXPECT_EQ(*resolutions, 1) << "an emptied slot asks the container again";
}

// Types met only by the next test: their slots are first written there.
struct Ledger {};
struct Farewell {};
// Released by the forgetting, it writes a slot never written before and reads one it emptied.
struct Leaver {
    // Calls back into the locator while its own slot is being released, so ForgetAllServices must
    // cope with slots being read and written in the middle of its work.
    ~Leaver() {
        ServiceLocator<Farewell>::SetService(std::make_shared<Farewell>());
        readLedger = ServiceLocator<Ledger>::Service() != nullptr;
    }
    // Starts as true so that the later check for false passes only if the destructor ran and found
    // the Ledger slot empty.
    static inline bool readLedger = true;
};
class Beacon : public Engine::Component {};

TEST_F(ServiceLocatorTests, ForgettingAllServicesEmptiesReadWrittenAndSceneSlotsAndTheNextScopeAnswers) {
    Engine::EngineLoop loop;
    auto first = ScopeWith<Ledger>(Lifetime::Singleton);
    WireworkStaticResolver::SetRootScope(first);
    auto fromFirst = ServiceLocator<Ledger>::Service();
    ASSERT_NE(fromFirst, nullptr);
    // The local pointer ends with the lambda and its returned copy ends with this statement, so
    // the slot is the only owner. The weak pointer can then show whether forgetting released the
    // wallet.
    std::weak_ptr<Wallet> written = [] {
        auto wallet = std::make_shared<Wallet>();
        ServiceLocator<Wallet>::SetService(wallet);
        return wallet;
    }();
    ServiceLocator<Leaver>::SetService(std::make_shared<Leaver>());
    auto* beacon = Engine::GameObject::Create("Beacon")->AddComponent<Beacon>();
    ServiceLocator<Beacon>::SetService(beacon);

    // The root goes first. With it still in place, the Ledger read in Leaver's destructor could
    // fill the emptied slot again from the first scope, which is still alive.
    WireworkStaticResolver::SetRootScope(nullptr);
    Brask::Tezra::Commons::ServiceLocator::ForgetAllServices();
    EXPECT_EQ(ServiceLocator<Ledger>::Service(), nullptr) << "the first scope no longer answers";
    EXPECT_TRUE(written.expired()) << "a written service is released";
    EXPECT_EQ(ServiceLocator<Leaver>::Service(), nullptr);
    EXPECT_FALSE(Leaver::readLedger) << "a released service cannot fill a slot from the withdrawn scope";
    EXPECT_NE(ServiceLocator<Farewell>::Service(), nullptr) << "what is written on the way out is kept";
    EXPECT_EQ(ServiceLocator<Beacon>::Service(), nullptr);
    EXPECT_NE(Engine::GameObject::Find("Beacon"), nullptr) << "a scene object is only let go, not destroyed";

    auto second = ScopeWith<Ledger>(Lifetime::Singleton);
    WireworkStaticResolver::SetRootScope(second);
    auto fromSecond = ServiceLocator<Ledger>::Service();
    EXPECT_EQ(fromSecond, second->Resolve<Ledger>());
    // Holding fromFirst until here keeps the old Ledger alive, so the new one cannot reuse its
    // address and the comparison means what it says.
    EXPECT_NE(fromSecond, fromFirst);
    ServiceLocator<Ledger>::SetService(nullptr);
    ServiceLocator<Farewell>::SetService(nullptr);
}

}  // namespace

namespace Brask::Commons::System::DependencyInjection {
namespace {

struct IGreeter {
    virtual ~IGreeter() = default;
};
struct Greeter : IGreeter {};

TEST(SimpleContainerTests, FactoryRunsOnEveryGetAndSingletonOnlyOnce) {
    SimpleContainer container;
    int32_t made = 0;
    int32_t madeOnce = 0;
    container.Register<IGreeter>([&made] {
        ++made;
        return std::make_shared<Greeter>();
    });
    container.RegisterSingleton<Greeter>([&madeOnce] {
        ++madeOnce;
        return std::make_shared<Greeter>();
    });

    // Both results live until the whole expression ends, so two separate objects cannot share an
    // address.
    EXPECT_NE(container.Get<IGreeter>(), container.Get<IGreeter>());
    EXPECT_EQ(made, 2);
    EXPECT_EQ(madeOnce, 0) << "a singleton is made on first use";
    auto first = container.Get<Greeter>();
    EXPECT_EQ(container.Get<Greeter>(), first);
    EXPECT_EQ(madeOnce, 1);
}

TEST(SimpleContainerTests, InstanceIsAnsweredAsRegistered) {
    SimpleContainer container;
    auto greeter = std::make_shared<Greeter>();
    container.RegisterInstance<IGreeter>(greeter);
    EXPECT_EQ(container.Get<IGreeter>().get(), greeter.get());
    EXPECT_TRUE(container.Contains<IGreeter>());
    // Registration counts for the exact type named, so an instance stored as IGreeter is not found
    // as Greeter, although that is its real type.
    EXPECT_FALSE(container.Contains<Greeter>());
}

TEST(SimpleContainerTests, SecondRegistrationFailsAndKeepsTheFirst) {
    SimpleContainer container;
    auto first = std::make_shared<Greeter>();
    container.RegisterInstance<Greeter>(first);
    // A type can be registered once, whatever the kind of registration: a factory and a singleton
    // are both refused after an instance. The refusal leaves the first entry in place.
    EXPECT_THROW(container.Register<Greeter>([] { return std::make_shared<Greeter>(); }), Runtime::ArgumentException);
    EXPECT_THROW(container.RegisterSingleton<Greeter>([] { return std::make_shared<Greeter>(); }),
                 Runtime::ArgumentException);
    EXPECT_EQ(container.Get<Greeter>(), first);
}

TEST(SimpleContainerTests, GetOfAnUnregisteredTypeRaisesKeyNotFound) {
    SimpleContainer container;
    // The container raises an error for an unknown type, where the locator above answers null.
    EXPECT_THROW(container.Get<Greeter>(), Runtime::KeyNotFoundException);
}

TEST(SimpleContainerTests, FailedSingletonFactoryIsRaisedAgainWithoutRunningAgain) {
    SimpleContainer container;
    int32_t runs = 0;
    // The return type is spelled out because the body only throws, and the compiler would
    // otherwise deduce void.
    container.RegisterSingleton<Greeter>([&runs]() -> std::shared_ptr<Greeter> {
        ++runs;
        throw Runtime::InvalidOperationException("no greeter");
    });
    EXPECT_THROW(container.Get<Greeter>(), Runtime::InvalidOperationException);
    // The second Get raises the stored error. The count of 1 below shows that the factory did not
    // run again, so a failed singleton stays failed in this container.
    EXPECT_THROW(container.Get<Greeter>(), Runtime::InvalidOperationException);
    EXPECT_EQ(runs, 1);
}

TEST(SimpleContainerTests, SingletonIsMadeOnceUnderConcurrentFirstUse) {
    SimpleContainer container;
    // Atomic because the factory runs on whichever thread gets there first, and a container that
    // ran it more than once could do so on several threads together.
    std::atomic<int32_t> runs{0};
    container.RegisterSingleton<Greeter>([&runs] {
        ++runs;
        return std::make_shared<Greeter>();
    });
    constexpr int kThreads = 8;
    std::vector<std::shared_ptr<Greeter>> seen(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            while (!go.load()) std::this_thread::yield();
            seen[i] = container.Get<Greeter>();
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(runs.load(), 1);
    for (const auto& greeter : seen) EXPECT_EQ(greeter, seen[0]);
}

}  // namespace
}  // namespace Brask::Commons::System::DependencyInjection
