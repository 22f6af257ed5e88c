/*
 * Checks objects, components, handles, copying and scene loading by running the engine itself and
 * comparing what it reports. The tests build small object trees, change them, and search again or
 * step the loop, because deferred destruction and scene loads take effect in a frame step rather
 * than at the call. Probe components note what they see inside Awake or OnDisable. The event
 * handlers of the scene fixture write to the same call record as the components, so one list shows
 * the order of both. That record is emptied as it is read, which is why several tests read it once
 * just to drop the calls of their setup.
 */
#include "engine/tests/EngineTestSupport.h"

#include "engine/routines/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/scene/SceneManager.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

using namespace EngineTests;
using Engine::GameObject;
using Engine::Ref;
using Engine::Scene;
using Engine::SceneManager;
using ::testing::ElementsAre;

namespace {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void Damage(int32_t amount) = 0;
};

// A component that also carries an interface unrelated to the engine's own base classes, so
// searches and handles have to work for both kinds of type. Health has no floor: damage is simply
// subtracted.
class Crate : public Engine::Behaviour, public IDamageable {
public:
    int32_t health = 10;
    void Damage(int32_t amount) override { health -= amount; }
};

using Objects = EngineTest;

// Destroy only marks the object until the frame ends. Up to then handles stay true and calls
// through them reach the live component: 10 health less 3 gives 7. After the step the raw pointers
// dangle, so the checks go through the handles alone.
TEST_F(Objects, AHandleToADestroyedObjectReadsEmptyAfterTheEndOfTheFrame) {
    GameObject* object = Make("A");
    auto* crate = object->AddComponent<Crate>();
    Ref<GameObject> objectHandle = object;
    Ref<Crate> crateHandle = crate;
    Ref<IDamageable> interfaceHandle = static_cast<IDamageable*>(crate);
    // Made from another handle rather than from a pointer, so a converted handle must empty
    // together with its source.
    Ref<Engine::Component> baseHandle = crateHandle;

    Engine::Object::Destroy(object);
    EXPECT_TRUE(objectHandle);
    EXPECT_TRUE(interfaceHandle);
    interfaceHandle->Damage(3);
    EXPECT_EQ(crate->health, 7);

    loop.Step(kFrame);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(crateHandle);
    EXPECT_FALSE(interfaceHandle);
    EXPECT_FALSE(baseHandle);
    EXPECT_EQ(crateHandle.Get(), nullptr);
    // An empty handle throws when used instead of reaching freed memory, even when its type is an
    // interface that is not an engine object.
    EXPECT_THROW(interfaceHandle->Damage(1), Runtime::NullReferenceException);
    // Empty handles all compare equal, as destroyed objects equal null.
    EXPECT_TRUE(crateHandle == Ref<Crate>());
    EXPECT_TRUE(objectHandle == nullptr);
}

// Handles of different static types are equal when they lead to the same object, so the comparison
// cannot rest on the handle's type.
TEST_F(Objects, HandlesCompareByTheObjectTheyLeadTo) {
    auto* crate = MakeWith<Crate>("A");
    auto* other = MakeWith<Crate>("B");
    Ref<Crate> first = crate;
    Ref<Engine::Behaviour> asBehaviour = first;
    EXPECT_TRUE(first == asBehaviour);
    EXPECT_TRUE(first == crate);
    EXPECT_FALSE(first == other);
    Ref<Crate> reset = crate;
    reset.Reset();
    EXPECT_FALSE(reset);
}

// Builds a chain Root, Child, Hidden, with a crate on each and the last object inactive, so the
// same search can be compared with and without inactive objects.
TEST_F(Objects, ComponentsAreFoundByTypeAndByInterface) {
    GameObject* root = Make("Root");
    auto* crate = root->AddComponent<Crate>();
    auto* recorder = root->AddComponent<Recorder>();
    GameObject* child = Make("Child");
    child->Transform()->SetParent(root->Transform());
    auto* childCrate = child->AddComponent<Crate>();
    GameObject* hidden = Make("Hidden");
    hidden->Transform()->SetParent(child->Transform());
    auto* hiddenCrate = hidden->AddComponent<Crate>();
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponent<Crate>(), crate);
    EXPECT_EQ(root->GetComponent<IDamageable>(), static_cast<IDamageable*>(crate));
    EXPECT_EQ(root->GetComponent<Engine::Transform>(), root->Transform());
    EXPECT_EQ(recorder->GetComponent<Crate>(), crate);
    // Components come back in the order they were added.
    EXPECT_THAT(root->GetComponents<Engine::Behaviour>(),
                ElementsAre(static_cast<Engine::Behaviour*>(crate), static_cast<Engine::Behaviour*>(recorder)));
    IDamageable* found = nullptr;
    EXPECT_TRUE(child->TryGetComponent(found));
    EXPECT_EQ(found, static_cast<IDamageable*>(childCrate));
    // A failed try writes null into the variable passed in. The local recorder is lost here, which
    // is why the parent search below fetches it from the root again.
    EXPECT_FALSE(child->TryGetComponent(recorder));
    EXPECT_EQ(recorder, nullptr);

    EXPECT_EQ(child->GetComponentInChildren<Crate>(), childCrate);
    // The object the search starts from is held to the same rule as its children: its own crate is
    // skipped while it is inactive, unless inactive ones are asked for.
    EXPECT_EQ(hidden->GetComponentInChildren<Crate>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Crate>(true), hiddenCrate);
    EXPECT_THAT(root->GetComponentsInChildren<Crate>(), ElementsAre(crate, childCrate));
    EXPECT_THAT(root->GetComponentsInChildren<Crate>(true), ElementsAre(crate, childCrate, hiddenCrate));
    EXPECT_EQ(childCrate->GetComponentInParent<Recorder>(), root->GetComponent<Recorder>());
    // An upward search starts with the object itself and goes from the nearest to the farthest,
    // the reverse of the downward order above.
    EXPECT_THAT(childCrate->GetComponentsInParent<Crate>(), ElementsAre(childCrate, crate));
    // The inactive start object is passed over here too, so the answer is the parent's crate and
    // not the caller itself.
    EXPECT_EQ(hiddenCrate->GetComponentInParent<Crate>(), childCrate);
}

// Two objects share the name and the tag, but one is inactive, so a search that ignored activity
// could return the wrong one.
TEST_F(Objects, ObjectsAreFoundByNamePathAndTagWhenActive) {
    GameObject* root = Make("Root");
    GameObject* arm = Make("Arm");
    arm->Transform()->SetParent(root->Transform());
    GameObject* hand = Make("Hand");
    hand->Transform()->SetParent(arm->Transform());
    hand->SetTag("Player");
    GameObject* other = Make("Hand");
    other->SetActive(false);
    other->SetTag("Player");

    EXPECT_EQ(GameObject::Find("Hand"), hand);
    // A path without a leading slash may begin at any depth: Arm is not a root, yet it matches.
    EXPECT_EQ(GameObject::Find("Arm/Hand"), hand);
    EXPECT_EQ(GameObject::Find("/Root/Arm/Hand"), hand);
    // A leading slash ties the first name to a root object, and Arm has a parent.
    EXPECT_EQ(GameObject::Find("/Arm/Hand"), nullptr);
    // A path has to name the levels in between: Hand is a grandchild of Root, not a child.
    EXPECT_EQ(GameObject::Find("Root/Hand"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), hand);
    EXPECT_THAT(GameObject::FindGameObjectsWithTag("Player"), ElementsAre(hand));
    EXPECT_TRUE(hand->CompareTag("Player"));

    // The hand itself stays switched on. Losing an active ancestor is enough to hide it from both
    // searches.
    arm->SetActive(false);
    EXPECT_EQ(GameObject::Find("Hand"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
}

TEST_F(Objects, FindObjectOfTypeSeesActiveObjectsUnlessAskedOtherwise) {
    auto* first = MakeWith<Crate>("A");
    GameObject* hidden = Make("B");
    auto* second = hidden->AddComponent<Crate>();
    hidden->SetActive(false);

    EXPECT_EQ(Engine::Object::FindObjectOfType<Crate>(), first);
    // Searching by interface yields the pointer to the interface part of the crate, hence the cast
    // on the expected side.
    EXPECT_EQ(Engine::Object::FindObjectOfType<IDamageable>(), static_cast<IDamageable*>(first));
    EXPECT_THAT(Engine::Object::FindObjectsOfType<Crate>(), ElementsAre(first));
    EXPECT_THAT(Engine::Object::FindObjectsOfType<Crate>(true), ElementsAre(first, second));
    EXPECT_EQ(Engine::Object::FindObjectOfType<Recorder>(), nullptr);
}

// An interface behind another base: its place in the object differs from Crate's.
class Armour {
public:
    virtual ~Armour() = default;
    int32_t plates = 3;
};
// Armour comes before the interface among the bases, so the distance from the component to its
// IDamageable part is not the one in Crate. An offset worked out for one class would give a bad
// pointer for the other.
class Barrel : public Engine::Behaviour, public Armour, public IDamageable {
public:
    int32_t health = 20;
    void Damage(int32_t amount) override { health -= amount; }
};

// Mixes both classes in one scene and on one object, and compares each answer with the compiler's
// own cast.
TEST_F(Objects, EachClassAnswersASearchWithItsOwnPlaceOfTheInterface) {
    auto* barrel = MakeWith<Barrel>("Barrel");
    auto* crate = MakeWith<Crate>("Crate");
    GameObject* both = Make("Both");
    auto* secondCrate = both->AddComponent<Crate>();
    auto* secondBarrel = both->AddComponent<Barrel>();

    // Asked again and again, in mixed order, each answer stays the object's own.
    for (int round = 0; round < 3; ++round) {
        // The order is that in which the components were made, across objects. The last two sit on
        // the same object, crate first.
        EXPECT_THAT(Engine::Object::FindObjectsOfType<IDamageable>(),
                    ElementsAre(static_cast<IDamageable*>(barrel), static_cast<IDamageable*>(crate),
                                static_cast<IDamageable*>(secondCrate), static_cast<IDamageable*>(secondBarrel)));
        EXPECT_EQ(Engine::Object::FindObjectOfType<Armour>(), static_cast<Armour*>(barrel));
        EXPECT_EQ(both->GetComponent<IDamageable>(), static_cast<IDamageable*>(secondCrate));
        EXPECT_EQ(both->GetComponent<Armour>(), static_cast<Armour*>(secondBarrel));
        EXPECT_EQ(crate->GetComponent<Armour>(), nullptr);
        EXPECT_EQ(crate->GetComponent<Barrel>(), nullptr);
    }
    // Calls through the pointers found, which would go astray with a wrong offset. Each target
    // loses one point: barrels go from 20 to 19, crates from 10 to 9.
    for (IDamageable* target : Engine::Object::FindObjectsOfType<IDamageable>()) target->Damage(1);
    EXPECT_EQ(barrel->health, 19);
    EXPECT_EQ(secondBarrel->health, 19);
    EXPECT_EQ(crate->health, 9);
    EXPECT_EQ(secondCrate->health, 9);
    // Reads a data member through the found base, so the pointer must lead to the Armour part
    // itself.
    EXPECT_EQ(Engine::Object::FindObjectOfType<Armour>()->plates, 3);
}

// Records, as it is disabled, which crate a search finds then.
class SceneTestsCrateWatcher : public Engine::Behaviour {
public:
    // Lives in the test and not in the component, because it is read after the component has been
    // destroyed.
    struct Seen {
        // Tells a search that found nothing from an OnDisable that never ran: in both cases the
        // crate pointer is null.
        bool disabled = false;
        Crate* crate = nullptr;
    };
    // Must be set before the component can be disabled, since OnDisable writes through it without
    // a check.
    Seen* seen = nullptr;
    void OnDisable() override {
        seen->disabled = true;
        seen->crate = Engine::Object::FindObjectOfType<Crate>();
    }
};

// A crate that searches for crates as it is disabled.
class SceneTestsWatchingCrate : public Crate {
public:
    SceneTestsCrateWatcher::Seen* seen = nullptr;
    void OnDisable() override {
        seen->disabled = true;
        seen->crate = Engine::Object::FindObjectOfType<Crate>();
    }
};

// Repeats the same three searches after each kind of change, with no frame step in between, so an
// answer kept from an earlier search must not outlive the change.
TEST_F(Objects, ASearchAskedAgainSeesEveryChangeMadeSinceItsLastAnswer) {
    GameObject* parent = Make("Parent");
    GameObject* child = Make("Child");
    child->Transform()->SetParent(parent->Transform(), false);
    auto* first = child->AddComponent<Crate>();
    auto* second = MakeWith<Crate>("Second");
    GameObject* hidden = Make("Hidden");
    hidden->SetActive(false);
    auto find = [] { return Engine::Object::FindObjectOfType<Crate>(); };
    auto all = [] { return Engine::Object::FindObjectsOfType<Crate>(); };
    // Includes inactive objects, which shows that a crate missing from the other lists is hidden
    // and not gone.
    auto everyOne = [] { return Engine::Object::FindObjectsOfType<Crate>(true); };

    EXPECT_EQ(find(), first);
    EXPECT_THAT(all(), ElementsAre(first, second));
    // An ancestor's activity.
    parent->SetActive(false);
    EXPECT_EQ(find(), second);
    EXPECT_THAT(all(), ElementsAre(second));
    EXPECT_THAT(everyOne(), ElementsAre(first, second));
    parent->SetActive(true);
    EXPECT_EQ(find(), first);
    // A new parent.
    child->Transform()->SetParent(hidden->Transform(), false);
    EXPECT_EQ(find(), second);
    child->Transform()->SetParent(parent->Transform(), false);
    EXPECT_EQ(find(), first);
    // A component added, one destroyed, an object destroyed.
    auto* third = child->AddComponent<Crate>();
    // The new crate comes last although it shares its object with the first one: the order follows
    // creation, not the hierarchy.
    EXPECT_THAT(all(), ElementsAre(first, second, third));
    // Takes effect within the call, so the next search must already skip it. The object stays and
    // keeps the third crate.
    Engine::Object::DestroyImmediate(first);
    EXPECT_EQ(find(), second);
    EXPECT_THAT(all(), ElementsAre(second, third));
    Engine::Object::DestroyImmediate(second->GameObject());
    EXPECT_EQ(find(), third);
    // A copy of an inactive object is found among the inactive ones only.
    auto* hiddenCrate = hidden->AddComponent<Crate>();
    GameObject* copy = Engine::Object::Instantiate(hidden);
    EXPECT_THAT(all(), ElementsAre(third));
    EXPECT_THAT(everyOne(), ElementsAre(third, hiddenCrate, copy->GetComponent<Crate>()));
    // Activating the copy brings in its crate but not the one on the original, which is still
    // inactive.
    copy->SetActive(true);
    EXPECT_THAT(all(), ElementsAre(third, copy->GetComponent<Crate>()));
}

TEST_F(Objects, ComponentsBeingDestroyedAreNotFoundByTheOnDisableTheirDestructionCalls) {
    // The object's crate is the first, and was found just before it went.
    auto* crate = MakeWith<Crate>("Crate");
    // A second crate gives the search inside OnDisable something right to find, so the expected
    // answer there is this one and not null.
    auto* later = MakeWith<Crate>("Later");
    SceneTestsCrateWatcher::Seen seen;
    crate->GameObject()->AddComponent<SceneTestsCrateWatcher>()->seen = &seen;
    // This search must come just before the destruction: it makes the doomed crate the latest
    // answer, which the search in OnDisable must not repeat.
    ASSERT_EQ(Engine::Object::FindObjectOfType<Crate>(), crate);
    Engine::Object::DestroyImmediate(crate->GameObject());
    EXPECT_TRUE(seen.disabled);
    EXPECT_EQ(seen.crate, later);

    // A crate destroyed on its own (its object stays), at the end of the frame: its OnDisable
    // searches again after the search that found it.
    Engine::Object::DestroyImmediate(later);
    SceneTestsCrateWatcher::Seen own;
    auto* self = MakeWith<SceneTestsWatchingCrate>("Self");
    self->seen = &own;
    ASSERT_EQ(Engine::Object::FindObjectOfType<Crate>(), self);
    Engine::Object::Destroy(self);
    loop.Step(kFrame);
    EXPECT_TRUE(own.disabled);
    EXPECT_EQ(own.crate, nullptr);
    EXPECT_EQ(Engine::Object::FindObjectOfType<Crate>(), nullptr);
}

TEST_F(Objects, LayersAreLimitedToThirtyTwo) {
    GameObject* object = Make("A");
    // Layers run from 0 to 31, so this is the highest accepted value and 32 the first refused one.
    object->SetLayer(31);
    EXPECT_EQ(object->Layer(), 31);
    EXPECT_THROW(object->SetLayer(32), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(object->SetLayer(-1), Runtime::ArgumentOutOfRangeException);
}

// The middle object is inactive and has a child of its own, so the walk must neither skip it nor
// stop there.
TEST_F(Objects, ALayerSetOnAHierarchyReachesEveryObjectUnderItInactiveOnesIncluded) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child");
    GameObject* grandchild = Make("Grandchild");
    GameObject* outside = Make("Outside");
    child->Transform()->SetParent(root->Transform(), false);
    grandchild->Transform()->SetParent(child->Transform(), false);
    child->SetActive(false);

    Engine::SetLayerRecursively(root, 9);
    EXPECT_EQ(root->Layer(), 9);
    EXPECT_EQ(child->Layer(), 9);
    EXPECT_EQ(grandchild->Layer(), 9);
    // A new object starts on layer 0, which shows the unrelated one was not touched.
    EXPECT_EQ(outside->Layer(), 0);

    EXPECT_THROW(Engine::SetLayerRecursively(root, 32), Runtime::ArgumentOutOfRangeException);
    EXPECT_EQ(grandchild->Layer(), 9) << "a layer out of range changes nothing";
}

TEST_F(Objects, InstanceIdsAreUnique) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    // An object and its transform are separate engine objects, so they do not share an id either.
    EXPECT_NE(a->GetInstanceID(), a->Transform()->GetInstanceID());
}

// A record of a component's list, declaring its fields as components do.
struct TurretMount {
    std::string name;
    Ref<Engine::Transform> at;

    // The callable receives each field with its name. Self is deduced, so the same list serves a
    // const record and one being written to.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("name", s.name);
        v("at", s.at);
    }
};

// A component with declared scene fields, one of them undeclared.
class Turret : public Engine::Behaviour {
public:
    float speed = 1.0f;
    Ref<Engine::Transform> barrel;
    Ref<Engine::GameObject> outside;
    std::vector<Ref<Turret>> peers;
    std::vector<TurretMount> mounts;
    TurretMount front;
    // Left out of the list below, so a copy keeps the default 0 and not the original's 5.
    int32_t undeclared = 0;
    // Also left out of the list. It is set in Awake alone and so keeps what the barrel field held
    // at that moment.
    Ref<Engine::Transform> barrelInAwake;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("speed", s.speed);
        v("barrel", s.barrel);
        v("outside", s.outside);
        v("peers", s.peers);
        v("mounts", s.mounts);
        v("front", s.front);
    }

protected:
    void Awake() override {
        barrelInAwake = barrel;
        Record(Name() + ":Awake");
    }
};

class InstantiateTest : public EngineTest {
protected:
    // Builds a turret with two children, Barrel first and Spare second. The tests rely on that
    // order when they fetch the children by index.
    InstantiateTest() {
        external = Make("External");
        original = Make("Turret");
        turret = original->AddComponent<Turret>();
        GameObject* barrelObject = Make("Barrel");
        barrelObject->Transform()->SetParent(original->Transform());
        // Disabled on purpose: a copy of it should record Awake but no OnEnable.
        barrelObject->AddComponent<Recorder>()->SetEnabled(false);
        GameObject* spare = Make("Spare");
        spare->Transform()->SetParent(original->Transform());
        spare->SetActive(false);
        turret->speed = 3.0f;
        turret->barrel = barrelObject->Transform();
        turret->outside = external;
        // The turret lists itself, so in a copy this entry has to lead to the copied turret.
        turret->peers = {turret};
        // One reference leads into the tree and one out of it, so the same list shows both
        // treatments.
        turret->mounts = {{"barrel", barrelObject->Transform()}, {"outside", external->Transform()}};
        turret->front = {"spare", spare->Transform()};
        turret->undeclared = 5;
        original->SetTag("Enemy");
        original->SetLayer(8);
        original->Transform()->SetPosition({1.0f, 2.0f, 3.0f});
        // Drops the calls recorded while the original was built, so a later reading holds those of
        // the copy alone.
        TakeCalls();
    }

    GameObject* external = nullptr;
    GameObject* original = nullptr;
    Turret* turret = nullptr;
};

// References to something inside the copied tree are redirected to its counterpart, while those
// leading outside keep their target.
TEST_F(InstantiateTest, CopiesTheTreeAndItsDeclaredFieldsAndPointsInnerReferencesAtTheCopy) {
    GameObject* copy = Engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // The root alone gets the suffix; the child below keeps its plain name.
    EXPECT_EQ(copy->Name(), "Turret(Clone)");
    EXPECT_EQ(copy->Tag(), "Enemy");
    EXPECT_EQ(copy->Layer(), 8);
    EXPECT_EQ(copy->Transform()->Position(), Engine::Vector3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(copy->Transform()->ChildCount(), 2);
    Engine::Transform* copiedBarrel = copy->Transform()->GetChild(0);
    EXPECT_EQ(copiedBarrel->Name(), "Barrel");
    EXPECT_FALSE(copy->Transform()->GetChild(1)->GameObject()->ActiveSelf());

    auto* copiedTurret = copy->GetComponent<Turret>();
    ASSERT_NE(copiedTurret, nullptr);
    EXPECT_FLOAT_EQ(copiedTurret->speed, 3.0f);
    EXPECT_TRUE(copiedTurret->barrel == copiedBarrel);
    EXPECT_TRUE(copiedTurret->outside == external);
    ASSERT_EQ(copiedTurret->peers.size(), 1u);
    EXPECT_TRUE(copiedTurret->peers[0] == copiedTurret);
    // References inside records, alone or in a list, lead into the copy as well.
    ASSERT_EQ(copiedTurret->mounts.size(), 2u);
    EXPECT_EQ(copiedTurret->mounts[0].name, "barrel");
    EXPECT_TRUE(copiedTurret->mounts[0].at == copiedBarrel);
    EXPECT_TRUE(copiedTurret->mounts[1].at == external->Transform());
    EXPECT_EQ(copiedTurret->front.name, "spare");
    EXPECT_TRUE(copiedTurret->front.at == copy->Transform()->GetChild(1));
    EXPECT_EQ(copiedTurret->undeclared, 0);
    // Fields are in place before anything of the copy is awoken.
    EXPECT_TRUE(copiedTurret->barrelInAwake == copiedBarrel);
    EXPECT_FALSE(copiedBarrel->GetComponent<Recorder>()->Enabled());
    // The root wakes before its child. The missing Barrel:OnEnable shows that the disabled state
    // was copied before waking.
    EXPECT_THAT(TakeCalls(), ElementsAre("Turret(Clone):Awake", "Barrel:Awake"));
    // Redirecting the copy's references must leave those of the original as they were.
    EXPECT_TRUE(turret->barrel == original->Transform()->GetChild(0));
}

TEST_F(InstantiateTest, PlacesTheCopyAtAPoseOrUnderAParent) {
    GameObject* holder = Make("Holder");
    holder->Transform()->SetPosition({10.0f, 0.0f, 0.0f});

    GameObject* posed = Engine::Object::Instantiate(original, Engine::Vector3(0.0f, 5.0f, 0.0f),
                                                    Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(posed->Transform()->Position(), Engine::Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(posed->Transform()->Rotation(), Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));

    // With a parent alone, the original's position is taken as local: (1, 2, 3) under a holder at
    // x 10.
    GameObject* local = Engine::Object::Instantiate(original, holder->Transform());
    EXPECT_EQ(local->Transform()->Parent(), holder->Transform());
    EXPECT_EQ(local->Transform()->LocalPosition(), Engine::Vector3(1.0f, 2.0f, 3.0f));

    // The flag keeps the world position instead, so the local one has to make up for the holder's
    // offset.
    GameObject* stays = Engine::Object::Instantiate(original, holder->Transform(), true);
    EXPECT_EQ(stays->Transform()->Position(), Engine::Vector3(1.0f, 2.0f, 3.0f));

    // Given a component, the whole object is copied, and the matching component of the copy is
    // returned.
    Turret* copiedTurret = Engine::Object::Instantiate(turret);
    ASSERT_NE(copiedTurret, nullptr);
    EXPECT_NE(copiedTurret, turret);
    EXPECT_EQ(copiedTurret->GameObject()->Name(), "Turret(Clone)");
}

TEST_F(Objects, DontDestroyOnLoadWorksOnRootsOnly) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child");
    child->Transform()->SetParent(root->Transform());
    // A child is refused with a warning and nothing moves, so its root stays in the active scene.
    Engine::Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "root GameObjects"));
    EXPECT_EQ(root->Scene(), SceneManager::GetActiveScene());

    // A component stands for its object here. Moving the root takes the child along.
    Engine::Object::DontDestroyOnLoad(root->Transform());
    EXPECT_EQ(root->Scene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(child->Scene(), root->Scene());
    // The scene that holds the kept objects is not counted among the loaded ones.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

// Looks in Awake for what its scene's builder creates after it.
class Neighbour : public Engine::Behaviour {
public:
    bool sawCrateInAwake = false;

protected:
    // The level's builder creates the crate after this component's object, so this is true only if
    // waking waits until the builder has finished.
    void Awake() override { sawCrateInAwake = FindObjectOfType<Crate>() != nullptr; }
};

class Scenes : public EngineTest {
protected:
    // Registration order gives the build indices used further down: Menu is 0 and Level is 1.
    Scenes() {
        SceneManager::RegisterScene("Menu", [](Scene) { GameObject::Create("MenuRoot")->AddComponent<Recorder>(); });
        // What a builder creates goes into the scene being built, even if another one is active:
        // the additive test finds both roots in Level while Menu stays active.
        SceneManager::RegisterScene("Level", [](Scene scene) {
            EXPECT_EQ(scene.Name(), "Level");
            GameObject::Create("LevelRoot")->AddComponent<Neighbour>();
            GameObject::Create("Crate")->AddComponent<Crate>();
        });
        loaded = SceneManager::SceneLoaded().Subscribe(
            [](Scene scene, Engine::LoadSceneMode) { Record("loaded:" + scene.Name()); });
        unloaded = SceneManager::SceneUnloaded().Subscribe([](Scene scene) { Record("unloaded:" + scene.Name()); });
        activeChanged = SceneManager::ActiveSceneChanged().Subscribe(
            [](Scene from, Scene to) { Record("active:" + from.Name() + "->" + to.Name()); });
    }

    Runtime::Connection loaded;
    Runtime::Connection unloaded;
    Runtime::Connection activeChanged;
};

// LoadScene only queues the load. The old scene stays active and complete until the next step,
// which unloads it, builds the new one and then runs a normal frame with it.
TEST_F(Scenes, ASceneLoadsAtTheStartOfTheNextFrameAndItsObjectsWakeAfterTheBuild) {
    Scene first = SceneManager::GetActiveScene();
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::GetActiveScene(), first);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);

    loop.Step(kFrame);
    // The old scene goes first, the new objects wake before either scene event is raised, and
    // Start comes after both, within the same frame.
    EXPECT_THAT(TakeCalls(), ElementsAre("unloaded:Untitled", "MenuRoot:Awake", "MenuRoot:OnEnable",
                                         "active:Untitled->Menu", "loaded:Menu", "MenuRoot:Start",
                                         "MenuRoot:FixedUpdate", "MenuRoot:Update", "MenuRoot:LateUpdate"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 0);
    EXPECT_FALSE(first.IsLoaded());
    // A scene value kept past its unload can still be asked for its name, which the unload and
    // change handlers depend on.
    EXPECT_EQ(first.Name(), "Untitled");

    SceneManager::LoadScene(1);
    loop.Step(kFrame);
    auto* neighbour = GameObject::Find("LevelRoot")->GetComponent<Neighbour>();
    EXPECT_TRUE(neighbour->sawCrateInAwake);
}

TEST_F(Scenes, ASingleLoadDestroysTheOldScenesButKeepsDontDestroyOnLoadObjects) {
    SceneManager::LoadScene("Menu");
    loop.Step(kFrame);
    Ref<GameObject> menuRoot = GameObject::Find("MenuRoot");
    // Created in Menu, the active scene, so it would be destroyed with it if the next call did not
    // move it out.
    GameObject* kept = Make("Kept");
    kept->AddComponent<Recorder>();
    Engine::Object::DontDestroyOnLoad(kept);
    TakeCalls();

    SceneManager::LoadScene("Level");
    loop.Step(kFrame);
    std::vector<std::string> calls = TakeCalls();
    // Compares the first five calls alone, since the kept recorder is still alive and goes on
    // recording in the same frame.
    EXPECT_THAT(
        std::vector<std::string>(calls.begin(), calls.begin() + 5),
        ElementsAre("MenuRoot:OnDisable", "MenuRoot:OnDestroy", "unloaded:Menu", "active:Menu->Level", "loaded:Level"));
    EXPECT_FALSE(menuRoot);
    EXPECT_EQ(GameObject::Find("Kept"), kept);
    EXPECT_EQ(kept->Scene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(Scenes, AnAdditiveLoadKeepsTheOthersAndAnUnloadDestroysOnlyItsObjects) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    SceneManager::LoadScene("Menu");
    loop.Step(kFrame);
    std::shared_ptr<Engine::AsyncOperation> load =
        SceneManager::LoadSceneAsync("Level", Engine::LoadSceneMode::Additive);
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->IsDone());
    loop.Step(kFrame);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Menu");
    Scene level = SceneManager::GetSceneByName("Level");
    // Scenes are indexed in the order they were loaded, so Menu is at 0 and an index of 2 is
    // already out of range.
    EXPECT_EQ(SceneManager::GetSceneAt(1), level);
    EXPECT_EQ(level.RootCount(), 2);
    EXPECT_THROW(SceneManager::GetSceneAt(2), Runtime::ArgumentOutOfRangeException);
    Ref<GameObject> crate = GameObject::Find("Crate");
    TakeCalls();

    std::shared_ptr<Engine::AsyncOperation> unload = SceneManager::UnloadSceneAsync(level);
    ASSERT_NE(unload, nullptr);
    bool completed = false;
    Runtime::Connection done = unload->SubscribeCompleted([&completed](Engine::AsyncOperation&) { completed = true; });
    loop.Step(kFrame);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(crate);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_FALSE(level.IsLoaded());
    EXPECT_EQ(SceneManager::SceneCount(), 1);

    // The last scene cannot go.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Menu"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "last loaded scene"));
}

// Loads the level and waits for it in a routine.
class Loader : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::AsyncOperation> operation;
    bool resumed = false;

    // Keeps the operation in a member, so the test can release it while the routine is suspended.
    // Activation is held back before the yield, or the load would complete in the next frame.
    Engine::Routine Load() {
        operation = SceneManager::LoadSceneAsync("Level", Engine::LoadSceneMode::Additive);
        operation->SetAllowSceneActivation(false);
        co_yield operation;
        resumed = true;
    }
};

// With activation held back, progress stops at 0.9 however many frames pass, and the builder has
// not run: no crate exists yet.
TEST_F(Scenes, ALoadHeldBackWaitsAtNinetyPercentUntilAllowed) {
    auto* loader = MakeWith<Loader>("Loader");
    loader->StartCoroutine(loader->Load());
    loop.RunFrames(3, kFrame);
    EXPECT_FLOAT_EQ(loader->operation->Progress(), 0.9f);
    EXPECT_FALSE(loader->operation->IsDone());
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);

    loader->operation->SetAllowSceneActivation(true);
    // One step is enough both to finish the load and to resume the routine waiting on it.
    loop.Step(kFrame);
    EXPECT_TRUE(loader->operation->IsDone());
    EXPECT_TRUE(loader->resumed);
    EXPECT_NE(GameObject::Find("Crate"), nullptr);

    bool late = false;
    // Subscribing to a finished operation calls the handler at once, so a late subscriber does not
    // wait for an event that has passed.
    Runtime::Connection none = loader->operation->SubscribeCompleted([&late](Engine::AsyncOperation&) { late = true; });
    EXPECT_TRUE(late);
}

TEST_F(Scenes, AnUnregisteredSceneLogsAnErrorAndLoadsNothing) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // Just the indices 0 and 1 are registered. With the unknown name above this makes the two
    // errors counted below.
    SceneManager::LoadScene(7);
    loop.Step(kFrame);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Untitled");
}

// Five frames of 0.02 seconds give 0.1. The frame that performs the load reads 0, and the one
// after it 0.02.
TEST_F(Scenes, TimeSinceLevelLoadStartsAgainWithEachSingleLoad) {
    loop.RunFrames(5, kFrame);
    EXPECT_NEAR(Engine::Time::TimeSinceLevelLoad(), 0.1f, 1e-6);
    SceneManager::LoadScene("Menu");
    loop.Step(kFrame);
    EXPECT_NEAR(Engine::Time::TimeSinceLevelLoad(), 0.0f, 1e-6);
    loop.Step(kFrame);
    EXPECT_NEAR(Engine::Time::TimeSinceLevelLoad(), 0.02f, 1e-6);
}

TEST_F(Scenes, SetActiveSceneNeedsALoadedScene) {
    SceneManager::LoadScene("Level", Engine::LoadSceneMode::Additive);
    loop.Step(kFrame);
    TakeCalls();
    Scene level = SceneManager::GetSceneByName("Level");
    EXPECT_TRUE(SceneManager::SetActiveScene(level));
    EXPECT_THAT(TakeCalls(), ElementsAre("active:Untitled->Level"));
    // New objects go into the active scene, which is now Level, until they are moved explicitly.
    GameObject* created = Make("New");
    EXPECT_EQ(created->Scene(), level);
    SceneManager::MoveGameObjectToScene(created, SceneManager::GetSceneByName("Untitled"));
    EXPECT_EQ(created->Scene().Name(), "Untitled");
    // A default scene value stands for no loaded scene, so the call returns false.
    EXPECT_FALSE(SceneManager::SetActiveScene(Scene()));
}

}  // namespace
