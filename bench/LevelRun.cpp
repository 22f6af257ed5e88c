// Level 1 played headless the way `tezra --play-level 1` plays it, over a fresh data folder: the
// client's start-up and root container, then the scripted play from where the launch lands (level
// zero, played with the same plan, then the map), through the level's pod and the pre-level popup
// into the run, firing the default shot plan, frames of the engine's target frame time stepped as
// fast as possible. Two figures, from one run:
//
// - BM_LevelOnePlayed: simulated seconds per wall second from the map's pod of level 1 to its
//   run's end (goal: at least 100).
// - BM_LevelOneBodiesEngineAgainstSolver: the engine's solver world as level 1's first room stands
//   (settled, before the first shot), stepped by the engine's physics step alone
//   (Physics2D::Simulate of one fixed step: transforms read and written, joints, contacts
//   delivered; no frame around it) against an exact copy of that world stepped by the solver alone
//   with the same iterations, in one run (goal: a ratio of at most 1.3); the copy is taken after
//   one untimed engine step, so that what code moved is in the solver world. Then the poses of
//   both: how many agree to the bit and how far apart the others are. Where they part, it is
//   because a new world cannot be given the old one's contacts (warm-start impulses), sleep timers
//   or broad-phase tree; the contact and awake counts show both worlds doing the same work.
//
// A play that does not reach the run, or whose run does not end, is reported as an error with what
// the player waited for: there is then no figure to give.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "player/controller/PlayerDataController.h"
#include "player/storage/BirdCardGrant.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"
#include "client/GameLifetimeScope.h"
#include "client/LevelPlayer.h"
#include "client/ClientStart.h"
#include "client/LaunchPlay.h"
#include "client/ShotPlan.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/SolverWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScriptedInput.h"
#include "game/level/Slingshot.h"
#include "game/orchestration/filesystem/HashedFileSystem.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "runtime/tasks/ThreadPool.h"

#include "Interleaved.h"

namespace {

using Clock = std::chrono::steady_clock;

namespace Tezra = Brask::Tezra;

constexpr double kFrame = 1.0 / 60.0;
constexpr int64_t kFrameLimit = 36000;
constexpr int kPhysicsFrames = 120;
// Frames of the running run before its bodies are measured, unless the first bird is in the
// slingshot sooner: the towers are in place by then.
constexpr int64_t kSettleFrames = 180;

// The engine's bodies against their copies after the same steps.
struct PoseAgreement {
    int compared = 0;  // bodies still in the engine's world
    int sameBits = 0;  // position and angle the same to the bit
    double farthestUnits = 0.0;
    double widestDegrees = 0.0;
};

struct Figures {
    std::optional<std::string> skipped;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    double engineSeconds = 0.0;
    double solverSeconds = 0.0;
    int bodies = 0;
    int fixtureBodies = 0;  // bodies with at least one fixture
    int joints = 0;
    int unsupportedJoints = 0;
    PoseAgreement poses;
    int engineContacts = 0;
    int solverContacts = 0;
    int engineAwake = 0;
    int solverAwake = 0;
};

Tezra::Run::IRun* RunningRun() {
    auto info = ServiceLocator<Tezra::Run::RunInfo>::Service();
    Tezra::Run::IRun* run = info ? info->CurrentRun() : nullptr;
    return run != nullptr && run->RunState() == Tezra::Run::RunState::Running && run->CurrentRoom() != nullptr
               ? run
               : nullptr;
}

// The running run's slingshot holds a bird.
bool BirdInSlingshot() {
    Tezra::Run::IRun* run = RunningRun();
    Tezra::Run::Slingshot* slingshot = run != nullptr ? run->CurrentRoom()->Slingshot() : nullptr;
    return slingshot != nullptr && slingshot->AttachedShootable() != nullptr;
}

// The solver's lists put the newest first: their items in creation order.
template <class T>
std::vector<T*> InCreationOrder(T* first) {
    std::vector<T*> items;
    for (T* item = first; item != nullptr; item = item->GetNext()) items.push_back(item);
    return {items.rbegin(), items.rend()};
}

b2BodyDef BodyDefOf(const b2Body& body) {
    b2BodyDef def;
    def.type = body.GetType();
    def.position = body.GetPosition();
    def.angle = body.GetAngle();
    def.linearVelocity = body.GetLinearVelocity();
    def.angularVelocity = body.GetAngularVelocity();
    def.linearDamping = body.GetLinearDamping();
    def.angularDamping = body.GetAngularDamping();
    def.allowSleep = body.IsSleepingAllowed();
    def.awake = body.IsAwake();
    def.fixedRotation = body.IsFixedRotation();
    def.bullet = body.IsBullet();
    def.enabled = body.IsEnabled();
    def.gravityScale = body.GetGravityScale();
    return def;
}

// Every fixture of `from` on `to`, in creation order, with the engine's collider record as its user
// data: the engine's own filter then decides the copy's pairs as it decides its own.
void CopyFixtures(const b2Body& from, b2Body& to) {
    for (const b2Fixture* fixture : InCreationOrder(from.GetFixtureList())) {
        b2FixtureDef def;
        def.shape = fixture->GetShape();
        def.userData = const_cast<b2Fixture*>(fixture)->GetUserData();
        def.friction = fixture->GetFriction();
        def.restitution = fixture->GetRestitution();
        def.restitutionThreshold = fixture->GetRestitutionThreshold();
        def.density = fixture->GetDensity();
        def.isSensor = fixture->IsSensor();
        def.filter = fixture->GetFilterData();
        to.CreateFixture(&def);
    }
}

// The engine sets a dynamic body's mass and centre and scales the shapes' inertia to that mass;
// done the same way from the same shapes, the copy's figures are the same to the bit. Otherwise
// (another way of setting them) the engine's figures are set as they read.
void CopyMass(const b2Body& from, b2Body& to) {
    if (from.GetType() != b2_dynamicBody) return;
    b2MassData shapes;
    to.GetMassData(&shapes);
    const float mass = from.GetMass();
    const b2Vec2 centre = from.GetLocalCenter();
    b2MassData data;
    data.mass = mass;
    data.center = centre;
    const float atCentre = shapes.I - shapes.mass * b2Dot(shapes.center, shapes.center);
    data.I = (shapes.mass > 0.0f ? atCentre * (mass / shapes.mass) : 0.0f) + mass * b2Dot(centre, centre);
    to.SetMassData(&data);
    if (to.GetInertia() != from.GetInertia() || to.GetMass() != from.GetMass()) {
        from.GetMassData(&data);
        to.SetMassData(&data);
    }
}

// The joint between the copies of its bodies; null for a kind the engine does not make.
b2Joint* CopyJoint(const b2Joint& joint, const std::unordered_map<const b2Body*, b2Body*>& copies, b2World& world) {
    // The solver answers a joint's bodies only from a joint it may change.
    auto& bodies = const_cast<b2Joint&>(joint);
    auto fill = [&](b2JointDef& def) {
        def.bodyA = copies.at(bodies.GetBodyA());
        def.bodyB = copies.at(bodies.GetBodyB());
        def.collideConnected = joint.GetCollideConnected();
    };
    switch (joint.GetType()) {
        case e_distanceJoint: {
            const auto& from = static_cast<const b2DistanceJoint&>(joint);
            b2DistanceJointDef def;
            fill(def);
            def.localAnchorA = from.GetLocalAnchorA();
            def.localAnchorB = from.GetLocalAnchorB();
            def.length = from.GetLength();
            def.minLength = from.GetMinLength();
            def.maxLength = from.GetMaxLength();
            def.stiffness = from.GetStiffness();
            def.damping = from.GetDamping();
            return world.CreateJoint(&def);
        }
        case e_revoluteJoint: {
            const auto& from = static_cast<const b2RevoluteJoint&>(joint);
            b2RevoluteJointDef def;
            fill(def);
            def.localAnchorA = from.GetLocalAnchorA();
            def.localAnchorB = from.GetLocalAnchorB();
            def.referenceAngle = from.GetReferenceAngle();
            def.enableLimit = from.IsLimitEnabled();
            def.lowerAngle = from.GetLowerLimit();
            def.upperAngle = from.GetUpperLimit();
            def.enableMotor = from.IsMotorEnabled();
            def.motorSpeed = from.GetMotorSpeed();
            def.maxMotorTorque = from.GetMaxMotorTorque();
            return world.CreateJoint(&def);
        }
        case e_prismaticJoint: {
            const auto& from = static_cast<const b2PrismaticJoint&>(joint);
            b2PrismaticJointDef def;
            fill(def);
            def.localAnchorA = from.GetLocalAnchorA();
            def.localAnchorB = from.GetLocalAnchorB();
            def.localAxisA = from.GetLocalAxisA();
            def.referenceAngle = from.GetReferenceAngle();
            def.enableLimit = from.IsLimitEnabled();
            def.lowerTranslation = from.GetLowerLimit();
            def.upperTranslation = from.GetUpperLimit();
            def.enableMotor = from.IsMotorEnabled();
            def.motorSpeed = from.GetMotorSpeed();
            def.maxMotorForce = from.GetMaxMotorForce();
            return world.CreateJoint(&def);
        }
        case e_weldJoint: {
            const auto& from = static_cast<const b2WeldJoint&>(joint);
            b2WeldJointDef def;
            fill(def);
            def.localAnchorA = from.GetLocalAnchorA();
            def.localAnchorB = from.GetLocalAnchorB();
            def.referenceAngle = from.GetReferenceAngle();
            def.stiffness = from.GetStiffness();
            def.damping = from.GetDamping();
            return world.CreateJoint(&def);
        }
        case e_frictionJoint: {
            const auto& from = static_cast<const b2FrictionJoint&>(joint);
            b2FrictionJointDef def;
            fill(def);
            def.localAnchorA = from.GetLocalAnchorA();
            def.localAnchorB = from.GetLocalAnchorB();
            def.maxForce = from.GetMaxForce();
            def.maxTorque = from.GetMaxTorque();
            return world.CreateJoint(&def);
        }
        default:
            return nullptr;
    }
}

// A world of the solver's own holding a copy of the engine's solver world as it stands: its
// settings, every body in creation order (pose, velocities, damping, gravity scale, the bullet,
// sleeping, awake, fixed-rotation and enabled flags, mass), every fixture (shape, material, sensor,
// filter data and the engine's layer filter) and every joint. What the solver's interface cannot
// give a new world stays behind: the contacts with their warm-start impulses, the bodies' sleep
// timers and the broad-phase tree. The copy makes its contacts anew in a step of no length.
struct SolverCopy {
    std::unique_ptr<b2World> world;
    std::vector<std::pair<const b2Body*, b2Body*>> bodies;  // the engine's and the copy's
    int fixtures = 0;
    int joints = 0;
    int unsupportedJoints = 0;
};

SolverCopy CopySolverWorld(const b2World& from) {
    SolverCopy copy;
    copy.world = std::make_unique<b2World>(from.GetGravity());
    b2World& world = *copy.world;
    world.SetAllowSleeping(from.GetAllowSleeping());
    world.SetWarmStarting(from.GetWarmStarting());
    world.SetContinuousPhysics(from.GetContinuousPhysics());
    world.SetSubStepping(from.GetSubStepping());
    world.SetAutoClearForces(from.GetAutoClearForces());
    world.SetContactFilter(from.GetContactManager().m_contactFilter);
    std::unordered_map<const b2Body*, b2Body*> copies;
    for (const b2Body* body : InCreationOrder(from.GetBodyList())) {
        const b2BodyDef def = BodyDefOf(*body);
        b2Body* mirror = world.CreateBody(&def);
        CopyFixtures(*body, *mirror);
        CopyMass(*body, *mirror);
        copies.emplace(body, mirror);
        copy.bodies.emplace_back(body, mirror);
        copy.fixtures += mirror->GetFixtureList() != nullptr ? 1 : 0;
    }
    for (const b2Joint* joint : InCreationOrder(from.GetJointList())) {
        if (CopyJoint(*joint, copies, world) != nullptr) {
            ++copy.joints;
        } else {
            ++copy.unsupportedJoints;
        }
    }
    world.Step(0.0f, Engine::Physics2D::kVelocityIterations, Engine::Physics2D::kPositionIterations);
    return copy;
}

// Answers the seconds of `steps` steps of the copy, each as long as the engine's fixed step.
double StepCopy(SolverCopy& copy, int steps) {
    const float step = Engine::Time::FixedDeltaTime();
    const auto start = Clock::now();
    for (int i = 0; i < steps; ++i)
        copy.world->Step(step, Engine::Physics2D::kVelocityIterations, Engine::Physics2D::kPositionIterations);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

PoseAgreement ComparePoses(const SolverCopy& copy, const b2World& engine) {
    std::unordered_set<const b2Body*> alive;
    for (const b2Body* body = engine.GetBodyList(); body != nullptr; body = body->GetNext()) alive.insert(body);
    PoseAgreement agreement;
    for (const auto& [body, mirror] : copy.bodies) {
        if (alive.count(body) == 0) continue;
        ++agreement.compared;
        const b2Vec2 a = body->GetPosition();
        const b2Vec2 b = mirror->GetPosition();
        const float angleA = body->GetAngle();
        const float angleB = mirror->GetAngle();
        if (std::memcmp(&a, &b, sizeof a) == 0 && std::memcmp(&angleA, &angleB, sizeof angleA) == 0)
            ++agreement.sameBits;
        agreement.farthestUnits = std::max(agreement.farthestUnits,
                                           static_cast<double>(b2Distance(a, b)) / Engine::Physics2D::kMetresPerUnit);
        agreement.widestDegrees =
            std::max(agreement.widestDegrees, std::fabs(static_cast<double>(angleA - angleB)) * 180.0 / b2_pi);
    }
    return agreement;
}

int AwakeBodies(const b2World& world) {
    int awake = 0;
    for (const b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext())
        awake += body->GetType() != b2_staticBody && body->IsAwake() ? 1 : 0;
    return awake;
}

// The engine's physics step alone against the copy of its solver world, `steps` steps each.
void MeasureBodies(int steps, Figures& figures) {
    // One step first, untimed: what code moved since the last step is read into the solver world.
    Engine::Physics2D::Simulate(Engine::Time::FixedDeltaTime());
    SolverCopy copy = CopySolverWorld(Engine::Physics2DSolver::World());
    figures.bodies = static_cast<int>(copy.bodies.size());
    figures.fixtureBodies = copy.fixtures;
    figures.joints = copy.joints;
    figures.unsupportedJoints = copy.unsupportedJoints;
    figures.solverSeconds = StepCopy(copy, steps);
    const auto start = Clock::now();
    for (int i = 0; i < steps; ++i) Engine::Physics2D::Simulate(Engine::Time::FixedDeltaTime());
    figures.engineSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    const b2World& engine = Engine::Physics2DSolver::World();
    figures.poses = ComparePoses(copy, engine);
    figures.engineContacts = engine.GetContactCount();
    figures.solverContacts = copy.world->GetContactCount();
    figures.engineAwake = AwakeBodies(engine);
    figures.solverAwake = AwakeBodies(*copy.world);
}

Figures PlayLevelOne() {
    Figures figures;
    const Interleaved::Folder folder(Interleaved::DiskBase(), "tezra-bench-level-run");
    Engine::Application::SetPersistentDataPath(folder.Path().string());
    Engine::PlayerPrefs::Unload();
    {
        Engine::EngineLoop loop;
        Tezra::Bootstrap::PrepareClientStart();
        Engine::ScriptedInput input;
        Engine::Random::InitState(Tezra::Play::kPlaySeed);
        Tezra::Play::LaunchPlay play(input, 1, Tezra::Play::ParseShotPlan(Tezra::Play::DefaultShotPlan()),
                                     [](const std::string&) {});
        auto* scope =
            Engine::GameObject::Create("GameLifetimeScope")->AddComponent<Tezra::Bootstrap::GameLifetimeScope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        Tezra::Play::Landing landing = Tezra::Play::Landing::None;
        bool measuredBodies = false;
        int64_t runningFrames = 0;
        std::optional<Clock::time_point> start;
        double simulatedStart = 0.0;
        Tezra::Play::LaunchPlay::Outcome outcome = Tezra::Play::LaunchPlay::Outcome::Playing;
        for (int64_t frame = 0;
             frame < kFrameLimit && outcome == Tezra::Play::LaunchPlay::Outcome::Playing && !play.Result(); ++frame) {
            loop.Step(kFrame);
            if (landing == Tezra::Play::Landing::None) landing = Tezra::Play::LandingNow();
            outcome = play.AfterFrame(landing);
            const Tezra::Play::LevelPlayer* level = play.Level();
            if (level == nullptr) continue;
            // Level 1's own play, from its pod on the map.
            if (!start) {
                start = Clock::now();
                simulatedStart = Engine::Time::UnscaledTimeAsDouble();
            }
            if (RunningRun() != nullptr) ++runningFrames;
            if (!measuredBodies && level->ShotsFired() == 0 && runningFrames > 0 &&
                (runningFrames == kSettleFrames || BirdInSlingshot())) {
                // The first room as built and settled (or as it stands when the first bird is
                // in the slingshot, before the first shot): the same bodies both ways.
                measuredBodies = true;
                MeasureBodies(kPhysicsFrames, figures);
            }
        }
        if (start) {
            figures.wallSeconds = std::chrono::duration<double>(Clock::now() - *start).count();
            figures.simulatedSeconds = Engine::Time::UnscaledTimeAsDouble() - simulatedStart;
        }
        if (outcome == Tezra::Play::LaunchPlay::Outcome::Refused) {
            figures.skipped = "level 1 was not played: " + play.Refusal();
        } else if (!play.Result()) {
            figures.skipped = "level 1 was not played to its end: waiting for " + play.Waiting();
        }
        loop.Quit();
    }
    Engine::Application::SetPersistentDataPath("");
    return figures;
}

const Figures& Played() {
    static const Figures figures = PlayLevelOne();
    return figures;
}

void BM_LevelOnePlayed(benchmark::State& state) {
    const Figures& figures = Played();
    for (auto _ : state) {
    }
    if (figures.skipped) {
        state.SkipWithError(figures.skipped->c_str());
        return;
    }
    state.counters["simulated_s"] = figures.simulatedSeconds;
    state.counters["wall_s"] = figures.wallSeconds;
    state.counters["simulated_s_per_wall_s"] = figures.simulatedSeconds / figures.wallSeconds;
}
BENCHMARK(BM_LevelOnePlayed)->Iterations(1);

void BM_LevelOneBodiesEngineAgainstSolver(benchmark::State& state) {
    const Figures& figures = Played();
    for (auto _ : state) {
    }
    if (figures.bodies == 0) {
        state.SkipWithError(figures.skipped ? figures.skipped->c_str() : "the run built no bodies");
        return;
    }
    state.counters["bodies"] = figures.bodies;
    state.counters["bodies_with_fixtures"] = figures.fixtureBodies;
    state.counters["joints"] = figures.joints;
    state.counters["unsupported_joints"] = figures.unsupportedJoints;
    state.counters["poses_compared"] = figures.poses.compared;
    state.counters["poses_same_bits"] = figures.poses.sameBits;
    state.counters["poses_apart_units"] = figures.poses.farthestUnits;
    state.counters["poses_apart_degrees"] = figures.poses.widestDegrees;
    state.counters["engine_contacts"] = figures.engineContacts;
    state.counters["solver_contacts"] = figures.solverContacts;
    state.counters["engine_awake"] = figures.engineAwake;
    state.counters["solver_awake"] = figures.solverAwake;
    state.counters["engine_us_per_frame"] = figures.engineSeconds / kPhysicsFrames * 1e6;
    state.counters["solver_us_per_step"] = figures.solverSeconds / kPhysicsFrames * 1e6;
    state.counters["ratio"] = figures.engineSeconds / figures.solverSeconds;
}
BENCHMARK(BM_LevelOneBodiesEngineAgainstSolver)->Iterations(1);

// ---- the whole first chapter ----------------------------------------------------------------
//
// BM_ChapterPlayed: every level of the first chapter played in order over one data folder, each
// with the plan of its file in scripts/tests/chapter01 and the birds (and deck) that file gives the
// player first (as the chapter test gives them), each level in a client started afresh in a process of
// its own, as `tezra --play-level N` starts and plays it (the first from level zero, where the fresh
// folder lands); simulated seconds per wall second over all the levels' plays (from each level's
// pod on the map to its play's end; goal: at least 2,000). The chapter's folder is made on disk
// (under the temporary folder) or in memory (under /dev/shm); a round plays the chapter once in
// each, one after the other, so that the machine's load moves both together, and the figures are
// the rounds' medians and ranges (`on_disk_s_per_wall_s`, `in_memory_s_per_wall_s`, `_low`,
// `_high`), also printed as a line with the load before and after.
//
// Options (before the library's own): `--rounds=N` (five; one for a check run, a
// `--benchmark_min_time` below a second); `--against=PATH`, another build of this program whose
// children play the same chapter in the same rounds (on disk: ours then its; in memory: ours then
// its), adding the median of the rounds' ratios of ours to its (`on_disk_vs_against`, above 1
// where ours is faster).

struct ChapterFigures {
    std::optional<std::string> skipped;
    int levels = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
};

struct LevelPlan {
    int level = 0;
    std::vector<std::string> birds;
    std::vector<std::string> deck;
    std::string shots;
};

std::vector<LevelPlan> ChapterPlans() {
    std::vector<LevelPlan> plans;
    for (const auto& entry : std::filesystem::directory_iterator(TEZRA_CHAPTER_PLANS)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".plan" || name.rfind("Level", 0) != 0) continue;
        LevelPlan plan;
        plan.level = std::stoi(name.substr(5));
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string field;
            words >> field;
            if (field == "birds") {
                for (std::string bird; words >> bird;) plan.birds.push_back(bird);
            } else if (field == "deck") {
                for (std::string bird; words >> bird;) plan.deck.push_back(bird);
            } else if (field == "shots") {
                words >> plan.shots;
            }
        }
        plans.push_back(plan);
    }
    std::sort(plans.begin(), plans.end(), [](const LevelPlan& a, const LevelPlan& b) { return a.level < b.level; });
    return plans;
}

// One level in a client started afresh over the data folder; false (with the reason) when it
// does not end completed.
bool PlayChapterLevel(const LevelPlan& plan, ChapterFigures& figures) {
    Engine::PlayerPrefs::Unload();
    Engine::EngineLoop loop;
    Tezra::Bootstrap::PrepareClientStart();
    Engine::ScriptedInput input;
    Engine::Random::InitState(Tezra::Play::kPlaySeed);
    Tezra::Play::LaunchPlay play(input, plan.level, Tezra::Play::ParseShotPlan(plan.shots), [](const std::string&) {});
    auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<Tezra::Bootstrap::GameLifetimeScope>();
    Engine::Object::DontDestroyOnLoad(scope->GameObject());
    Tezra::Play::Landing landing = Tezra::Play::Landing::None;
    std::optional<Clock::time_point> start;
    double simulatedStart = 0.0;
    Tezra::Play::LaunchPlay::Outcome outcome = Tezra::Play::LaunchPlay::Outcome::Playing;
    for (int64_t frame = 0; frame < kFrameLimit && outcome == Tezra::Play::LaunchPlay::Outcome::Playing; ++frame) {
        loop.Step(kFrame);
        if (landing == Tezra::Play::Landing::None) landing = Tezra::Play::LandingNow();
        outcome = play.AfterFrame(landing);
        // The level's own play, from its pod on the map.
        if (!start && play.Level() != nullptr) {
            start = Clock::now();
            simulatedStart = Engine::Time::UnscaledTimeAsDouble();
        }
    }
    if (start) {
        figures.wallSeconds += std::chrono::duration<double>(Clock::now() - *start).count();
        figures.simulatedSeconds += Engine::Time::UnscaledTimeAsDouble() - simulatedStart;
    }
    const bool completed =
        outcome == Tezra::Play::LaunchPlay::Outcome::Finished && play.Result() && play.Result()->Completed;
    if (outcome == Tezra::Play::LaunchPlay::Outcome::Refused) {
        figures.skipped = "level " + std::to_string(plan.level) + " was not played: " + play.Refusal();
    } else if (!completed) {
        figures.skipped =
            "level " + std::to_string(plan.level) + " did not end completed: waiting for " + play.Waiting();
    }
    // Left as the client leaves: to the background (the game saves the player's document there),
    // a few frames for the save, the preferences written.
    loop.SetApplicationPaused(true);
    for (int i = 0; i < 10; ++i) loop.Step(kFrame);
    Engine::PlayerPrefs::Save();
    loop.Quit();
    return completed;
}

// The option that makes this program play one chapter level and report on its standard output.
constexpr std::string_view kChapterLevelOption = "--chapter-level=";

// One chapter level played in this process (started for it alone); prints what it measured.
int ReportChapterLevel(int level) {
    for (const LevelPlan& plan : ChapterPlans()) {
        if (plan.level != level) continue;
        ChapterFigures own;
        const bool completed = PlayChapterLevel(plan, own);
        std::cout << "chapter-level " << (completed ? 1 : 0) << ' ' << own.simulatedSeconds << ' ' << own.wallSeconds
                  << ' ' << own.skipped.value_or("") << std::endl;
        return 0;
    }
    return 1;
}

// Plays the level in a fresh run of this program over the same data folder, so that every level
// starts in a client started afresh as the command line's plays do.
bool PlayChapterLevelInChild(const std::string& program, const LevelPlan& plan, ChapterFigures& figures) {
    int fds[2];
    if (::pipe(fds) != 0) {
        figures.skipped = "no pipe for the level's process";
        return false;
    }
    const std::string option = std::string(kChapterLevelOption) + std::to_string(plan.level);
    const std::string folder = Engine::Application::PersistentDataPath();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("TEZRA_DATA_DIR", folder.c_str(), 1);
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(program.c_str(), "bench_LevelRun", option.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    const size_t at = text.rfind("chapter-level ");
    std::istringstream in(at == std::string::npos ? std::string() : text.substr(at + 14));
    int completed = 0;
    double simulated = 0.0;
    double wall = 0.0;
    if (!(in >> completed >> simulated >> wall)) {
        figures.skipped = "level " + std::to_string(plan.level) + ": its process reported nothing";
        return false;
    }
    figures.simulatedSeconds += simulated;
    figures.wallSeconds += wall;
    if (completed == 1) return true;
    std::string reason;
    std::getline(in >> std::ws, reason);
    figures.skipped = reason;
    return false;
}

// The chapter over a fresh data folder under `base`, each level played by a child of `program`.
ChapterFigures PlayChapter(const std::filesystem::path& base, const std::string& program) {
    ChapterFigures figures;
    const Interleaved::Folder folder(base, "tezra-bench-chapter-run");
    Engine::Application::SetPersistentDataPath(folder.Path().string());
    // The device store as the client opens it.
    Tezra::FileSystems::UseHashedFileSystemForSaves();
    for (const LevelPlan& plan : ChapterPlans()) {
        if (!plan.birds.empty() || !plan.deck.empty()) {
            Engine::PlayerPrefs::Unload();
            auto store = Tezra::Player::Storage::LocalStorageProviderFactory(nullptr).Create();
            if (!plan.birds.empty()) (void)Tezra::Player::Storage::GiveBirdCards(*store, plan.birds);
            if (!plan.deck.empty()) Tezra::Player::Storage::SelectDeck(*store, plan.deck);
            Engine::PlayerPrefs::Save();
            Engine::PlayerPrefs::Unload();
        }
        if (!PlayChapterLevelInChild(program, plan, figures)) break;
        ++figures.levels;
    }
    Engine::Application::SetPersistentDataPath("");
    return figures;
}

// The program whose children play the chapter's levels: this one, and another build of this
// benchmark given with `--against=PATH` (its children play the same chapter in the same rounds).
std::optional<std::string> g_against;
int g_rounds = 5;

struct ChapterSide {
    std::string name;
    std::string program;
    std::filesystem::path base;
    std::vector<double> rates;
    ChapterFigures last;
};

void BM_ChapterPlayed(benchmark::State& state) {
    for (auto _ : state) {
    }
    const std::string loadBefore = Interleaved::Load();
    const std::optional<std::filesystem::path> memory = Interleaved::MemoryBase();
    std::vector<ChapterSide> sides;
    auto add = [&](const char* kind, const std::filesystem::path& base) {
        sides.push_back({std::string(kind), "/proc/self/exe", base, {}, {}});
        if (g_against) sides.push_back({std::string(kind) + "_against", *g_against, base, {}, {}});
    };
    add("on_disk", Interleaved::DiskBase());
    if (memory) add("in_memory", *memory);
    // A round plays the chapter once on disk and once in memory (each also by the other program
    // when one is given), one after the other.
    for (int round = 0; round < g_rounds; ++round) {
        for (ChapterSide& side : sides) {
            side.last = PlayChapter(side.base, side.program);
            if (side.last.skipped) {
                state.SkipWithError((side.name + ": " + *side.last.skipped).c_str());
                return;
            }
            side.rates.push_back(side.last.simulatedSeconds / side.last.wallSeconds);
        }
    }
    const std::string loadAfter = Interleaved::Load();
    std::ostringstream line;
    line << "chapter, simulated s / wall s, load " << loadBefore << " to " << loadAfter << ":";
    state.counters["levels"] = sides.front().last.levels;
    state.counters["simulated_s"] = sides.front().last.simulatedSeconds;
    for (size_t i = 0; i < sides.size(); ++i) {
        const ChapterSide& side = sides[i];
        const Interleaved::Spread spread = Interleaved::SpreadOf(side.rates);
        state.counters[side.name + "_s_per_wall_s"] = spread.median;
        state.counters[side.name + "_low"] = spread.low;
        state.counters[side.name + "_high"] = spread.high;
        line << (i == 0 ? " " : "; ") << side.name << ' ' << Interleaved::Describe(spread);
        if (g_against && side.name.find("_against") == std::string::npos) {
            const ChapterSide& other = sides[i + 1];
            std::vector<double> ratios;
            for (size_t r = 0; r < side.rates.size(); ++r) ratios.push_back(side.rates[r] / other.rates[r]);
            const Interleaved::Spread ratio = Interleaved::SpreadOf(ratios);
            state.counters[side.name + "_vs_against"] = ratio.median;
            line << ", " << Interleaved::Describe(ratio, 3) << " of the other's";
        }
    }
    if (!memory) line << " (no in-memory folder: /dev/shm is not a memory file system here)";
    std::cout << line.str() << std::endl;
}
BENCHMARK(BM_ChapterPlayed)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]).starts_with(kChapterLevelOption)) {
        const int level = std::atoi(argv[1] + kChapterLevelOption.size());
        const int code = ReportChapterLevel(level);
        Runtime::ShutdownTasks();
        return code;
    }
    try {
        g_against = Interleaved::TakeOption(argc, argv, "against");
        g_rounds = Interleaved::TakeRounds(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "bench_LevelRun: " << error.what() << std::endl;
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Runtime::ShutdownTasks();
    return 0;
}
