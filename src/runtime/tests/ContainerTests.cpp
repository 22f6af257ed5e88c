/*
 * Exercises the dependency injection container with small service types that record what they do
 * in a shared Journal. The fixture registers that journal in a builder; the tests add
 * registrations, build a container, resolve from it, and compare object identity, error messages
 * or journal entries. Service types that need constructor arguments name them in a Dependencies
 * tuple, in constructor order. Local objects captured by factories and handlers are declared
 * before the container, so they outlive it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/IDisposable.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/IInstaller.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Runtime::DI::ContainerTestTypes {

// What the services of a test did, in order.
struct Journal {
    // Appended to without a lock: the services that record here are used from one thread, and the
    // concurrency test does not record anything.
    std::vector<std::string> entries;
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
};

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};
class IFarewell {
public:
    virtual ~IFarewell() = default;
    virtual std::string Bye() const = 0;
};

// Two polymorphic bases give one object two interface addresses, which the singleton test relies
// on. C++ cannot list a class's bases by itself, so the Interfaces tuple spells them out.
class Greeter : public IGreeter, public IFarewell {
public:
    using Interfaces = std::tuple<IGreeter, IFarewell>;
    std::string Greet() const override { return "hello"; }
    std::string Bye() const override { return "bye"; }
};

// Differs from Greeter only in its text, so a resolved IGreeter shows which registration answered.
class LoudGreeter : public IGreeter {
public:
    std::string Greet() const override { return "HELLO"; }
};

// Records its disposal in the journal it is given.
class Tracked : public IDisposable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Journal>>;
    // Dependencies supplies only the journal, so a Tracked made by the container would take the
    // default name. Derived classes pass their own, which is how journal entries are told apart.
    explicit Tracked(std::shared_ptr<Journal> journal, std::string name = "tracked")
        : m_journal(std::move(journal)), m_name(std::move(name)) {}
    void Dispose() override { m_journal->Add("dispose " + m_name); }

protected:
    std::shared_ptr<Journal> m_journal;
    std::string m_name;
};

class Database : public Tracked {
public:
    using Dependencies = std::tuple<std::shared_ptr<Journal>>;
    explicit Database(std::shared_ptr<Journal> journal) : Tracked(std::move(journal), "database") {}
};

// Made after its dependency, so disposed before it.
class Repository : public Tracked {
public:
    using Dependencies = std::tuple<std::shared_ptr<Journal>, std::shared_ptr<Database>>;
    // Needing the database as a constructor argument forces it to be made first. The member also
    // keeps it alive for as long as the repository exists.
    Repository(std::shared_ptr<Journal> journal, std::shared_ptr<Database> database)
        : Tracked(std::move(journal), "repository"), m_database(std::move(database)) {}
    const std::shared_ptr<Database>& Store() const { return m_database; }

private:
    std::shared_ptr<Database> m_database;
};

class Session : public Tracked {
public:
    using Dependencies = std::tuple<std::shared_ptr<Journal>>;
    explicit Session(std::shared_ptr<Journal> journal) : Tracked(std::move(journal), "session") {}
};

class IStep {
public:
    virtual ~IStep() = default;
    virtual std::string Name() const = 0;
};
class StepA : public IStep {
public:
    std::string Name() const override { return "A"; }
};
class StepB : public IStep {
public:
    std::string Name() const override { return "B"; }
};
class StepC : public IStep {
public:
    std::string Name() const override { return "C"; }
};

// Takes every step, one greeter and the resolver.
class Scheduler {
public:
    using Dependencies = std::tuple<std::vector<std::shared_ptr<IStep>>, std::shared_ptr<IGreeter>, IObjectResolver&>;
    // The vector dependency collects every IStep registration, while the plain shared_ptr gets a
    // single greeter. The resolver is kept as a raw pointer, so it is usable only while the
    // container lives.
    Scheduler(std::vector<std::shared_ptr<IStep>> steps, std::shared_ptr<IGreeter> greeter, IObjectResolver& resolver)
        : Steps(std::move(steps)), Greeter(std::move(greeter)), Resolver(&resolver) {}
    std::vector<std::shared_ptr<IStep>> Steps;
    std::shared_ptr<IGreeter> Greeter;
    IObjectResolver* Resolver;
};

// Declared ahead so that each Dependencies tuple can name the other class; a shared_ptr to an
// incomplete type is enough there. Neither can be built without the other, which gives the tests
// their cycle.
class ChickenA;
class ChickenB;
class ChickenA {
public:
    using Dependencies = std::tuple<std::shared_ptr<ChickenB>>;
    explicit ChickenA(std::shared_ptr<ChickenB>) {}
};
class ChickenB {
public:
    using Dependencies = std::tuple<std::shared_ptr<ChickenA>>;
    explicit ChickenB(std::shared_ptr<ChickenA>) {}
};

// Abstract in use only: no type here derives from it. A test that resolves it gets an error, an
// empty list or the null a factory returns.
class IMissing {
public:
    virtual ~IMissing() = default;
};
class NeedsMissing {
public:
    using Dependencies = std::tuple<std::shared_ptr<IMissing>>;
    explicit NeedsMissing(std::shared_ptr<IMissing>) {}
};

class Starter : public IStartable, public ITickable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Journal>>;
    explicit Starter(std::shared_ptr<Journal> journal) : m_journal(std::move(journal)) {}
    // The count is part of the entry, so starting the same object again would read "start 2" and
    // fail the comparison.
    void Start() override { m_journal->Add("start " + std::to_string(++m_starts)); }
    void Tick() override { m_journal->Add("tick"); }

private:
    std::shared_ptr<Journal> m_journal;
    int m_starts = 0;
};

// Has no Dependencies tuple and is built with its default constructor. Its Start always throws,
// which lets the tests follow an entry point's error to the handler or out of Build.
class FailingStarter : public IStartable {
public:
    void Start() override { throw InvalidOperationException("cannot start"); }
};

// Registered after FailingStarter, so its entry proves that a handled error does not stop the
// entry points behind it.
class LateStarter : public IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Journal>>;
    explicit LateStarter(std::shared_ptr<Journal> journal) : m_journal(std::move(journal)) {}
    void Start() override { m_journal->Add("late start"); }

private:
    std::shared_ptr<Journal> m_journal;
};

// Holds what an asynchronous entry point waits for, and the token it got.
struct Gate {
    // The test completes this by hand, and so decides when and how the waiting AsyncStarter goes
    // on.
    TaskCompletionSource<void> open;
    CancellationToken token;
};

// Transient, like the bootstrapper: only its running task keeps it alive.
class AsyncStarter : public IAsyncStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Journal>, std::shared_ptr<Gate>>;
    AsyncStarter(std::shared_ptr<Journal> journal, std::shared_ptr<Gate> gate)
        : m_journal(std::move(journal)), m_gate(std::move(gate)) {}
    Task<void> StartAsync(CancellationToken cancellationToken) override {
        // Handed out before the first suspension, so the test can inspect the token as soon as
        // Build returns.
        m_gate->token = cancellationToken;
        m_journal->Add("async start");
        co_await m_gate->open.Task();
        // Opening the gate does not depend on the token, so the token is checked after the wait.
        // Without this line, a gate opened after the scope is disposed would still record "async
        // end".
        cancellationToken.ThrowIfCancellationRequested();
        m_journal->Add("async end");
    }

private:
    std::shared_ptr<Journal> m_journal;
    std::shared_ptr<Gate> m_gate;
};

class GreetingInstaller : public IInstaller {
public:
    void Install(IContainerBuilder& builder) override {
        builder.Register<Greeter>(Lifetime::Singleton).AsImplementedInterfaces();
        builder.Register<StepA>(Lifetime::Transient).As<IStep>();
    }
};

}  // namespace Runtime::DI::ContainerTestTypes

namespace Runtime::DI {
namespace {

using namespace ContainerTestTypes;

class ContainerTests : public ::testing::Test {
protected:
    // Member initializers run before this body, so m_journal already points to a journal here;
    // RegisterInstance rejects a null pointer.
    ContainerTests() { m_builder.RegisterInstance(m_journal); }

    std::shared_ptr<Journal> m_journal = std::make_shared<Journal>();
    ContainerBuilder m_builder;
};

// Reduces the steps to their names, so that one comparison covers their number, order and concrete
// types.
std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<IStep>>& steps) {
    std::vector<std::string> names;
    for (const auto& step : steps) names.push_back(step->Name());
    return names;
}

// The three steps use three different lifetimes, which shows that the order follows registration
// and not lifetime.
TEST_F(ContainerTests, ResolveAllListsEveryRegistrationInOrderAndResolveTakesTheLast) {
    m_builder.Register<StepB>(Lifetime::Transient).As<IStep>();
    m_builder.Register<StepA>(Lifetime::Singleton).As<IStep>();
    m_builder.Register<StepC>(Lifetime::Scoped).As<IStep>();
    m_builder.Register<LoudGreeter>(Lifetime::Singleton).As<IGreeter>();
    m_builder.Register<Greeter>(Lifetime::Singleton).As<IGreeter>();
    auto container = m_builder.Build();

    EXPECT_EQ(NamesOf(container->ResolveAll<IStep>()), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(container->Resolve<IStep>()->Name(), "C");
    EXPECT_EQ(container->Resolve<IGreeter>()->Greet(), "hello");
    EXPECT_TRUE(container->ResolveAll<IMissing>().empty());

    // The child lists the parent's B, A, C and then its own A. Its LoudGreeter is now the last
    // IGreeter registered, so it wins in the child, while the container still gives Greeter.
    auto child = container->CreateScope([](IContainerBuilder& builder) {
        builder.Register<StepA>(Lifetime::Transient).As<IStep>();
        builder.Register<LoudGreeter>(Lifetime::Transient).As<IGreeter>();
    });
    EXPECT_EQ(NamesOf(child->ResolveAll<IStep>()), (std::vector<std::string>{"B", "A", "C", "A"}));
    EXPECT_EQ(child->Resolve<IGreeter>()->Greet(), "HELLO");
    EXPECT_EQ(container->Resolve<IGreeter>()->Greet(), "hello");  // the child's registrations stay in it
}

TEST_F(ContainerTests, OneSingletonAnswersAllItsServiceTypes) {
    // Registered before Greeter, so a single IGreeter resolve gives Greeter, while ResolveAll
    // finds both and returns two.
    m_builder.Register<LoudGreeter>(Lifetime::Singleton).As<IGreeter, LoudGreeter>();
    m_builder.Register<Greeter>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    auto container = m_builder.Build();

    auto self = container->Resolve<Greeter>();
    auto greeter = container->Resolve<IGreeter>();
    auto farewell = container->Resolve<IFarewell>();
    // The cast moves the pointer to the IGreeter part of the Greeter, so equal addresses prove
    // that both resolves gave the same object.
    EXPECT_EQ(greeter.get(), static_cast<IGreeter*>(self.get()));
    EXPECT_EQ(farewell.get(), static_cast<IFarewell*>(self.get()));  // another address inside one object
    EXPECT_EQ(farewell->Bye(), "bye");
    EXPECT_EQ(container->Resolve<LoudGreeter>(), container->Resolve<LoudGreeter>());
    EXPECT_EQ(container->ResolveAll<IGreeter>().size(), 2u);

    auto child = container->CreateScope();
    EXPECT_EQ(child->Resolve<Greeter>(), self);  // a singleton is shared with child scopes
}

TEST_F(ContainerTests, RegistrationWithoutServiceTypesAnswersItsOwnType) {
    m_builder.Register<Greeter>(Lifetime::Transient);
    auto container = m_builder.Build();
    EXPECT_NE(container->Resolve<Greeter>(), container->Resolve<Greeter>());  // transient: a new one each time
    // Starts non-null so that the check for nullptr below proves TryResolve clears its argument on
    // failure. The registration names no interface, so Greeter does not answer for IGreeter.
    std::shared_ptr<IGreeter> greeter = std::make_shared<Greeter>();
    EXPECT_FALSE(container->TryResolve(greeter));
    EXPECT_EQ(greeter, nullptr);
}

TEST_F(ContainerTests, ScopedInstancesBelongToTheirScopeAndGoWithIt) {
    m_builder.Register<Session>(Lifetime::Scoped);
    m_builder.Register<Database>(Lifetime::Singleton);
    auto container = m_builder.Build();
    // The container acts as a scope of its own and has its own session, distinct from the one a
    // child scope makes.
    auto rootSession = container->Resolve<Session>();

    auto scope = container->CreateScope();
    auto session = scope->Resolve<Session>();
    EXPECT_EQ(session, scope->Resolve<Session>());
    EXPECT_NE(session, rootSession);
    // Asked for through the child, yet the singleton belongs to the container: disposing the child
    // must leave it undisposed and still resolvable.
    auto database = scope->Resolve<Database>();

    auto other = container->CreateScope();
    EXPECT_NE(other->Resolve<Session>(), session);

    scope->Dispose();
    EXPECT_EQ(m_journal->entries, (std::vector<std::string>{"dispose session"}));  // the singleton stays
    EXPECT_TRUE(scope->IsDisposed());
    EXPECT_THROW(scope->Resolve<Session>(), ObjectDisposedException);
    scope->Dispose();  // once only
    EXPECT_EQ(m_journal->entries.size(), 1u);
    EXPECT_EQ(container->Resolve<Database>(), database);

    // This scope made its own session above and still holds it, so its end adds the second journal
    // entry.
    other.reset();  // destroying a scope disposes it
    EXPECT_EQ(m_journal->entries.size(), 2u);
}

TEST_F(ContainerTests, DisposingTheContainerDisposesWhatItMadeNewestFirst) {
    m_builder.Register<Database>(Lifetime::Singleton);
    m_builder.Register<Repository>(Lifetime::Singleton);
    // It is resolved and dropped below without leaving a journal entry, although Session is
    // disposable.
    m_builder.Register<Session>(Lifetime::Transient);  // owned by the caller
    auto outside = std::make_shared<Tracked>(m_journal, "outside");
    m_builder.RegisterInstance(outside);  // not the container's to dispose
    auto container = m_builder.Build();

    // The database is finished before the repository, so newest first means repository, then
    // database.
    auto repository = container->Resolve<Repository>();  // makes the database first
    EXPECT_EQ(repository->Store(), container->Resolve<Database>());
    (void)container->Resolve<Session>();
    EXPECT_EQ(container->Resolve<Tracked>(), outside);

    // The child registers Session again as scoped, so this one belongs to the child and is
    // disposed with it, unlike the container's transient one.
    auto child =
        container->CreateScope([](IContainerBuilder& builder) { builder.Register<Session>(Lifetime::Scoped); });
    (void)child->Resolve<Session>();

    container->Dispose();
    // The child goes first with its session, then the container's singletons in reverse order of
    // making. "dispose outside" must be absent, because the caller owns that instance.
    EXPECT_EQ(m_journal->entries,
              (std::vector<std::string>{"dispose session", "dispose repository", "dispose database"}));
    EXPECT_TRUE(child->IsDisposed());
}

TEST_F(ContainerTests, EveryInstanceIsDisposedEvenWhenOneFails) {
    // Throws from Dispose to act as the one bad instance; it is default constructed, having no
    // dependencies.
    struct Faulty : IDisposable {
        void Dispose() override { throw IOException("flush failed"); }
    };
    m_builder.Register<Database>(Lifetime::Singleton);
    m_builder.Register<Faulty>(Lifetime::Singleton);
    // Database is resolved before Faulty, so Faulty is disposed first. The database entry at the
    // end therefore proves that disposal went on after the throw.
    auto container = m_builder.Build();
    (void)container->Resolve<Database>();
    (void)container->Resolve<Faulty>();
    try {
        container->Dispose();
        FAIL();
    } catch (const AggregateException& e) {
        // The single failure still arrives wrapped in an AggregateException, so the original error
        // has to be read from its inner list.
        ASSERT_EQ(e.InnerExceptions().size(), 1u);
        EXPECT_EQ(MessageOf(e.InnerExceptions()[0]), "flush failed");
    }
    EXPECT_EQ(m_journal->entries, (std::vector<std::string>{"dispose database"}));
}

TEST_F(ContainerTests, ConstructorReceivesItsDeclaredDependencies) {
    m_builder.Register<StepA>(Lifetime::Transient).As<IStep>();
    m_builder.Register<StepB>(Lifetime::Transient).As<IStep>();
    m_builder.Register<Greeter>(Lifetime::Singleton).AsImplementedInterfaces();
    m_builder.Register<Scheduler>(Lifetime::Transient);
    auto container = m_builder.Build();

    auto scheduler = container->Resolve<Scheduler>();
    EXPECT_EQ(NamesOf(scheduler->Steps), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(scheduler->Greeter, container->Resolve<IGreeter>());
    // The resolver a service receives is the container that resolves it, not a copy or a wrapper.
    EXPECT_EQ(scheduler->Resolver, container.get());
}

TEST_F(ContainerTests, FactoriesAndInstances) {
    // Counts factory calls. Two resolves of the singleton must leave it at 1, the second being
    // answered by the stored instance.
    int made = 0;
    m_builder.Register<IGreeter>(
        [&](IObjectResolver& resolver) {
            ++made;
            (void)resolver.Resolve<Journal>();
            return std::make_shared<LoudGreeter>();
        },
        Lifetime::Singleton);
    m_builder.Register<IMissing>([](IObjectResolver&) { return std::shared_ptr<IMissing>(); }, Lifetime::Transient);
    auto shared = std::make_shared<Greeter>();
    // Naming IFarewell makes the instance answer for that interface. The pointer comparison below
    // uses the IFarewell part of the same object.
    m_builder.RegisterInstance(shared).As<IFarewell>();
    auto container = m_builder.Build();

    EXPECT_EQ(container->Resolve<IGreeter>(), container->Resolve<IGreeter>());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(container->Resolve<IFarewell>().get(), static_cast<IFarewell*>(shared.get()));
    // A registered factory that gives nothing still counts as registered.
    std::shared_ptr<IMissing> missing;
    EXPECT_TRUE(container->TryResolve(missing));
    EXPECT_EQ(missing, nullptr);
    // The null pointer is reported as such even though this builder has already built its
    // container.
    EXPECT_THROW(m_builder.RegisterInstance(std::shared_ptr<Greeter>()), ArgumentNullException);
}

TEST_F(ContainerTests, UnregisteredAndCircularDependenciesFailWithClearErrors) {
    // The cycle mixes a transient and a singleton, so it has to be found whichever lifetime the
    // chain passes through.
    m_builder.Register<ChickenA>(Lifetime::Transient);
    m_builder.Register<ChickenB>(Lifetime::Singleton);
    m_builder.Register<NeedsMissing>(Lifetime::Transient);
    auto container = m_builder.Build();

    try {
        container->Resolve<IMissing>();
        FAIL();
    } catch (const InvalidOperationException& e) {
        // Type names in messages are written with dots in place of the C++ double colons.
        EXPECT_EQ(e.Message(), "No registration for type Runtime.DI.ContainerTestTypes.IMissing.");
    }
    try {
        container->Resolve<NeedsMissing>();
        FAIL();
    } catch (const InvalidOperationException& e) {
        // When the missing type was wanted by another service, the message also names the service
        // that requires it.
        EXPECT_EQ(e.Message(),
                  "No registration for type Runtime.DI.ContainerTestTypes.IMissing. It is required by "
                  "Runtime.DI.ContainerTestTypes.NeedsMissing.");
    }
    try {
        container->Resolve<ChickenA>();
        FAIL();
    } catch (const InvalidOperationException& e) {
        // The path lists each type in the order it was asked for and ends with the one that closes
        // the loop: A needs B, and B needs A again.
        EXPECT_EQ(e.Message(),
                  "Circular dependency detected while resolving Runtime.DI.ContainerTestTypes.ChickenA: "
                  "Runtime.DI.ContainerTestTypes.ChickenA -> Runtime.DI.ContainerTestTypes.ChickenB -> "
                  "Runtime.DI.ContainerTestTypes.ChickenA.");
    }
    // The failed resolution left nothing behind: the same error again, not a half-made singleton.
    EXPECT_THROW(container->Resolve<ChickenB>(), InvalidOperationException);
}

TEST_F(ContainerTests, FailedConstructionKeepsNothingAndReachesTheCallerUnchanged) {
    // Static because a local class cannot use the automatic variables of the function around it.
    // The assignment below resets it, so a repeated run in one process starts from 0 again.
    static int attempts = 0;
    attempts = 0;
    struct Flaky {
        Flaky() {
            if (++attempts == 1) throw std::runtime_error("not yet");
        }
    };
    m_builder.Register<Flaky>(Lifetime::Singleton);
    auto container = m_builder.Build();
    EXPECT_THROW(container->Resolve<Flaky>(), std::runtime_error);
    auto made = container->Resolve<Flaky>();
    // The first resolve throws and stores nothing, the second constructs, and this third one
    // reuses the result, which makes two attempts in all.
    EXPECT_EQ(container->Resolve<Flaky>(), made);
    EXPECT_EQ(attempts, 2);
}

TEST_F(ContainerTests, EntryPointsStartWhenBuiltAndErrorsGoToTheHandler) {
    std::vector<std::string> errors;
    // AsSelf lets the test resolve Starter by its own type further down; a second instance or a
    // second start would add to the journal.
    m_builder.RegisterEntryPoint<Starter>(Lifetime::Singleton).AsSelf();
    m_builder.RegisterEntryPoint<FailingStarter>(Lifetime::Transient);
    m_builder.RegisterEntryPoint<LateStarter>(Lifetime::Transient);
    // Registered after the entry points and still in time for them, because they start only when
    // the container is built.
    m_builder.RegisterEntryPointExceptionHandler([&](std::exception_ptr error) { errors.push_back(MessageOf(error)); });
    auto container = m_builder.Build();

    EXPECT_EQ(m_journal->entries, (std::vector<std::string>{"start 1", "late start"}));
    EXPECT_EQ(errors, std::vector<std::string>{"cannot start"});
    container->Tick();
    container->Tick();
    // Two calls to Tick give two entries from the one Starter; the other two entry points are not
    // tickable.
    EXPECT_EQ(m_journal->entries, (std::vector<std::string>{"start 1", "late start", "tick", "tick"}));
    (void)container->Resolve<Starter>();  // the started singleton, not started again
    EXPECT_EQ(m_journal->entries.size(), 4u);
}

TEST_F(ContainerTests, AsyncEntryPointRunsOnAndReportsItsFault) {
    enum class Outcome { Completes, Faults, ScopeDisposed };
    // Each outcome gets a fresh journal, gate and builder, since a gate completes once and a
    // builder builds once.
    for (Outcome outcome : {Outcome::Completes, Outcome::Faults, Outcome::ScopeDisposed}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        auto journal = std::make_shared<Journal>();
        auto gate = std::make_shared<Gate>();
        std::vector<std::string> errors;
        ContainerBuilder builder;
        builder.RegisterInstance(journal);
        builder.RegisterInstance(gate);
        builder.RegisterEntryPoint<AsyncStarter>(Lifetime::Transient);
        builder.RegisterEntryPointExceptionHandler([&](std::exception_ptr e) { errors.push_back(MessageOf(e)); });
        auto container = builder.Build();
        // Build returned although the entry point is still waiting at the gate, so the start does
        // not block the build.
        EXPECT_EQ(journal->entries, std::vector<std::string>{"async start"});
        EXPECT_FALSE(gate->token.IsCancellationRequested());

        switch (outcome) {
            case Outcome::Completes:
                // The waiting coroutine runs to its end inside this call, so the journal can be
                // compared right after it.
                gate->open.SetResult();
                EXPECT_EQ(journal->entries, (std::vector<std::string>{"async start", "async end"}));
                EXPECT_TRUE(errors.empty());
                break;
            case Outcome::Faults:
                // The fault is rethrown at the co_await in StartAsync, ends that task, and reaches
                // the handler with its message intact.
                gate->open.SetException(std::make_exception_ptr(IOException("offline")));
                EXPECT_EQ(errors, std::vector<std::string>{"offline"});
                break;
            case Outcome::ScopeDisposed:
                // Disposal cancels the token while the entry point still waits. Opening the gate
                // afterwards resumes it, and the token check ends it before "async end".
                container->Dispose();
                EXPECT_TRUE(gate->token.IsCancellationRequested());
                gate->open.SetResult();
                EXPECT_EQ(journal->entries, std::vector<std::string>{"async start"});
                EXPECT_TRUE(errors.empty());  // a cancellation is not an error
                break;
        }
    }
}

TEST_F(ContainerTests, EntryPointErrorWithoutHandlerFailsTheBuild) {
    m_builder.Register<Database>(Lifetime::Singleton);
    m_builder.RegisterEntryPoint<FailingStarter>(Lifetime::Transient);
    // Both builds throw the same type for different reasons: here it is the error from
    // FailingStarter, on the next line the builder's refusal to build again.
    EXPECT_THROW(m_builder.Build(), InvalidOperationException);
    EXPECT_THROW(m_builder.Build(), InvalidOperationException);  // a builder builds once
}

TEST_F(ContainerTests, InstallersAddTheirRegistrationsInOrder) {
    m_builder.Register<StepB>(Lifetime::Transient).As<IStep>();
    // The installer is a temporary that is gone after this statement; what it registered stays in
    // the builder. Its StepA follows the StepB above, hence B, A.
    GreetingInstaller().Install(m_builder);
    auto container = m_builder.Build();
    EXPECT_EQ(NamesOf(container->ResolveAll<IStep>()), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(container->Resolve<IFarewell>()->Bye(), "bye");
}

TEST_F(ContainerTests, ConcurrentFirstResolutionsShareOneSingleton) {
    // Atomic because several threads could run the constructor if the container failed to guard
    // it, and static so that the local class can reach it.
    static std::atomic<int> constructed{0};
    constructed = 0;
    struct Counted {
        Counted() { ++constructed; }
    };
    m_builder.Register<Counted>(Lifetime::Singleton);
    auto container = m_builder.Build();
    // Sized before the threads start, so each one writes only its own slot and the vector never
    // reallocates under them.
    std::vector<std::shared_ptr<Counted>> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] { seen[i] = container->Resolve<Counted>(); });
    }
    // The joins must come before the checks: they make each thread's write to its slot visible
    // here.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(constructed.load(), 1);
    // One construction alone would not show that all callers received it, so every slot is
    // compared with the first.
    for (const auto& instance : seen) EXPECT_EQ(instance, seen[0]);
}

}  // namespace
}  // namespace Runtime::DI
