/*
 * Checks that JSON object templates build wired game objects, that bad ones are refused with a
 * precise message, and that component names map to types. The fixture registers the test
 * components and points the resources at a temporary folder, into which tests write templates and
 * records. Building sets fields through a component's SceneFields visitor, resolves reference
 * paths from the template's root, and wakes the components afterwards. The components record their
 * callbacks, so tests can compare the order of waking through TakeCalls. The registry is static
 * and outlasts a test, which is why repeating a registration has to be harmless.
 */
#include "engine/tests/EngineTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ScopedComponentName.h"
#include "engine/content/Templates.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/SceneManager.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

using namespace EngineTests;
using Engine::Color;
using Engine::Component;
using Engine::ComponentRegistry;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Ref;
using Engine::SceneManager;
using Engine::Templates;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

namespace contentTemplateTestsFs = std::filesystem;

// The values leave a gap, so a name read from a template must map to its declared value: Grumpy is
// 2, though it is second in the list.
enum class ContentMood { Calm = 0, Grumpy = 2 };
TEZRA_ENUM(ContentMood, Calm, Grumpy)
enum class ContentSides { None = 0, Left = 1, Right = 2 };
// As flags, several names can be joined in one string: "Left, Right" reads as 1 | 2 = 3.
TEZRA_FLAGS(ContentSides, None, Left, Right)

class IContentClickable {
public:
    // Not a component, so a reference to this interface has to be matched against the components
    // of the object it names.
    virtual ~IContentClickable() = default;
    virtual void Click() = 0;
};

// Stands for the referenced side in these tests: a component with plain values and no references,
// usually found somewhere below the button that points at it.
class ContentLabel : public Engine::Behaviour {
public:
    std::string m_text;
    Color m_color = Color::White();

    // The visitor receives a field's template name together with the member itself. Self is
    // deduced, so the same list serves const and mutable objects. A member not visited here cannot
    // be set by a template.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_text", s.m_text);
        v("m_color", s.m_color);
    }

protected:
    // The object's name is read when the callback runs, so a copy shows up with its "(Clone)"
    // name.
    void Awake() override { Record(Name() + ":Awake"); }
    void OnDestroy() override { Record(Name() + ":OnDestroy"); }
};

class ContentButton : public Engine::Behaviour, public IContentClickable {
public:
    // Written in a template as paths from its root. They must end up at the objects of the same
    // instance, not at those of the template or of another copy.
    Ref<ContentLabel> m_label;
    Ref<Engine::GameObject> m_panel;
    std::vector<Ref<Engine::GameObject>> m_targets;
    // Left out of SceneFields, like the text below, so neither is a scene field; they are runtime
    // state of the button.
    int32_t clicks = 0;
    // What the label reference showed when the button woke.
    std::string labelTextAtAwake = "(no label)";

    void Click() override { ++clicks; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
        v("m_panel", s.m_panel);
        v("m_targets", s.m_targets);
    }

protected:
    void Awake() override {
        Record(Name() + ":Awake");
        // Reading through the reference during Awake shows whether wiring was finished by then. If
        // fields were set after waking, the text would stay "(no label)".
        if (m_label) labelTextAtAwake = m_label->m_text;
    }
    void OnDestroy() override { Record(Name() + ":OnDestroy"); }
};

// Settings that components share by reference.
struct ContentSharedSettings {
    // Visited like a component's fields, so a record can hold plain values as well as references
    // into the tree being built.
    int32_t m_level = 0;
    Ref<Engine::Transform> m_anchor;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_level", s.m_level);
        v("m_anchor", s.m_anchor);
    }
};

// Not a behaviour; holds one field of every kind a template can set.
class ContentKinds : public Component {
public:
    bool m_flag = false;
    uint8_t m_byte = 0;
    // Starts at a value other than zero and is left out of the template, so the test can tell an
    // untouched field from a cleared one.
    int32_t m_count = 7;
    int64_t m_big = 0;
    float m_speed = 0.0f;
    double m_ratio = 0.0;
    std::string m_title;
    ContentMood m_mood = ContentMood::Calm;
    ContentSides m_sides = ContentSides::None;
    Engine::Vector2 m_size;
    Vector3 m_offset;
    Engine::Vector4 m_margins;
    Engine::Vector2Int m_cell;
    Engine::Vector3Int m_voxel;
    // Both turns have the same type and differ only in how they are written: three numbers are
    // Euler angles in degrees, four are the quaternion's own components.
    Quaternion m_turn;
    Quaternion m_exactTurn;
    Color m_tint;
    Engine::Color32 m_tint32;
    Engine::Rect m_area;
    std::vector<int32_t> m_scores;
    std::vector<std::string> m_names;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so it
    // cannot be filled the way the other vectors are.
    std::vector<bool> m_switches;
    Ref<Engine::Transform> m_anchor;
    // Found by interface: of the components on the named object, the one that implements it is
    // taken.
    Ref<IContentClickable> m_clickable;
    // Any component would fit this type, so the template says which one it means by adding a
    // component name to the path.
    Ref<Component> m_named;
    Ref<Engine::GameObject> m_nothing;
    // Plain pointers accept the same path form as the Ref fields above.
    ContentLabel* m_plainLabel = nullptr;
    Engine::GameObject* m_plainChild = nullptr;
    Engine::AnimationCurve m_falloff;
    std::shared_ptr<Engine::PhysicsMaterial2D> m_surface;
    std::shared_ptr<Engine::PhysicsMaterial2D> m_plainSurface;
    // Starts out set, so a null in the template has something to clear. An ignored null would
    // leave "Old" here.
    std::shared_ptr<Engine::PhysicsMaterial2D> m_noSurface = std::make_shared<Engine::PhysicsMaterial2D>("Old");
    // Read-only view of a record. When a template names a record resource, this and the mutable
    // pointer below lead to the same object.
    std::shared_ptr<const ContentSharedSettings> m_shared;
    std::shared_ptr<ContentSharedSettings> m_unshared = std::make_shared<ContentSharedSettings>();
    // Held by value, so it receives its own copy of a record even when the template names a shared
    // resource.
    ContentSharedSettings m_settings;
    // Copies, but templates have no form for it.
    std::optional<int32_t> m_maybe;

    // The order of visits differs slightly from the order of declaration, which is harmless
    // because fields are matched by name. m_maybe is visited on purpose: setting it must fail
    // because of its type and not as an unknown field.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_flag", s.m_flag);
        v("m_byte", s.m_byte);
        v("m_count", s.m_count);
        v("m_big", s.m_big);
        v("m_speed", s.m_speed);
        v("m_ratio", s.m_ratio);
        v("m_title", s.m_title);
        v("m_mood", s.m_mood);
        v("m_sides", s.m_sides);
        v("m_size", s.m_size);
        v("m_offset", s.m_offset);
        v("m_margins", s.m_margins);
        v("m_cell", s.m_cell);
        v("m_plainLabel", s.m_plainLabel);
        v("m_plainChild", s.m_plainChild);
        v("m_voxel", s.m_voxel);
        v("m_turn", s.m_turn);
        v("m_exactTurn", s.m_exactTurn);
        v("m_tint", s.m_tint);
        v("m_tint32", s.m_tint32);
        v("m_area", s.m_area);
        v("m_scores", s.m_scores);
        v("m_names", s.m_names);
        v("m_switches", s.m_switches);
        v("m_anchor", s.m_anchor);
        v("m_clickable", s.m_clickable);
        v("m_named", s.m_named);
        v("m_nothing", s.m_nothing);
        v("m_falloff", s.m_falloff);
        v("m_surface", s.m_surface);
        v("m_plainSurface", s.m_plainSurface);
        v("m_noSurface", s.m_noSurface);
        v("m_shared", s.m_shared);
        v("m_unshared", s.m_unshared);
        v("m_settings", s.m_settings);
        v("m_maybe", s.m_maybe);
    }
};

// Registered by no test.
class ContentSpare : public Component {};

// A button whose field points at a label inside the same template.
constexpr const char* kButtonTemplate = R"({
  "name": "Button", "tag": "Ui", "layer": 5,
  "position": [1, 2, 0], "rotation": [0, 0, 90], "scale": [2, 2, 1],
  "components": [
    {"type": "ContentButton", "fields": {
      "m_label": "Panel/Label", "m_panel": "Panel", "m_targets": [".", "Panel/Label", null]
    }}
  ],
  "children": [
    {"name": "Panel", "children": [
      {"name": "Label", "components": [{"type": "ContentLabel", "fields": {"m_text": "OK", "m_color": [1, 0, 0]}}]}
    ]},
    {"name": "Hidden", "active": false}
  ]
})";

// Gives a test its own resource folder and the registered component types. Tests add further files
// with Write before they load them by path.
class ContentTemplates : public EngineTest {
protected:
    void SetUp() override {
        // Runs before each test of the fixture. Registering the same type under the same name
        // again changes nothing, so the repetition is fine.
        ComponentRegistry::Register<ContentLabel>("ContentLabel");
        ComponentRegistry::Register<ContentButton>("ContentButton");
        ComponentRegistry::Register<ContentKinds>("ContentKinds");
        // mkdtemp replaces the six X characters inside the buffer, so the pattern has to be a
        // mutable string, and it holds the real folder name afterwards.
        std::string pattern = (contentTemplateTestsFs::temp_directory_path() / "tezra-templates-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        Engine::Resources::SetRoot(m_root.string());
        Write("templates/ContentButton", kButtonTemplate);
    }

    void TearDown() override {
        // The root is taken away before the folder is deleted, so the resources no longer point at
        // a path that is gone.
        Engine::Resources::SetRoot({});
        contentTemplateTestsFs::remove_all(m_root);
    }

    // Takes a path the way templates name it, relative to the root and without ".json", and
    // creates missing folders on the way. Writing to an existing path replaces the file.
    void Write(const std::string& path, const std::string& text) {
        contentTemplateTestsFs::path file = m_root / (path + ".json");
        contentTemplateTestsFs::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the caller goes on to load it.
        std::ofstream(file, std::ios::binary) << text;
    }

    // Looks the label up through the hierarchy, independently of the button's references, so the
    // two can be compared. Returns null when the path or the component is missing.
    static ContentLabel* LabelOf(GameObject* button) {
        Engine::Transform* label = button->Transform()->Find("Panel/Label");
        return label != nullptr ? label->GetComponent<ContentLabel>() : nullptr;
    }

    contentTemplateTestsFs::path m_root;
};

TEST_F(ContentTemplates, EachInstancePointsAtItsOwnObjectsAndWakesOnlyOnceWired) {
    GameObject* holder = Make("Holder");
    // Away from the origin, so local and world positions differ: the template's x of 1 becomes 10
    // + 1 = 11 in the world.
    holder->Transform()->SetPosition(Vector3(10, 0, 0));

    GameObject* first = Templates::Instantiate("templates/ContentButton");
    GameObject* second = Templates::Instantiate("templates/ContentButton", holder->Transform());

    for (GameObject* button : {first, second}) {
        auto* component = button->GetComponent<ContentButton>();
        ContentLabel* label = LabelOf(button);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(component->m_label.Get(), label);
        EXPECT_EQ(component->m_panel.Get(), button->Transform()->Find("Panel")->GameObject());
        // The null entry keeps its place as an empty reference instead of being dropped, so the
        // list still has three elements.
        ASSERT_EQ(component->m_targets.size(), 3u);
        EXPECT_EQ(component->m_targets[0].Get(), button);
        EXPECT_EQ(component->m_targets[1].Get(), label->GameObject());
        EXPECT_FALSE(component->m_targets[2]);
        // The button wakes before its label, yet it already sees "OK": the fields of the whole
        // tree are set before the first Awake.
        EXPECT_EQ(component->labelTextAtAwake, "OK");
        // Three numbers make an opaque colour.
        EXPECT_EQ(label->m_color, Color::Red());

        EXPECT_EQ(button->Name(), "Button");
        EXPECT_EQ(button->Tag(), "Ui");
        EXPECT_EQ(button->Layer(), 5);
        EXPECT_EQ(button->Transform()->LocalPosition(), Vector3(1, 2, 0));
        EXPECT_EQ(button->Transform()->LocalRotation(), Quaternion::Euler(0, 0, 90));
        EXPECT_EQ(button->Transform()->LocalScale(), Vector3(2, 2, 1));
        EXPECT_TRUE(button->ActiveInHierarchy());
        EXPECT_FALSE(button->Transform()->Find("Hidden")->GameObject()->ActiveSelf());
    }
    // Without this, both buttons could be wired to one shared label and still look right one at a
    // time.
    EXPECT_NE(LabelOf(first), LabelOf(second));
    EXPECT_EQ(first->Transform()->Parent(), nullptr);
    EXPECT_EQ(second->Transform()->Parent(), holder->Transform());
    // Under a parent the template's pose stays local.
    EXPECT_EQ(second->Transform()->Position(), Vector3(11, 2, 0));
    // Two calls for each instance, parent before child. Panel and Hidden carry no recording
    // component and add nothing.
    EXPECT_THAT(TakeCalls(), ElementsAre("Button:Awake", "Label:Awake", "Button:Awake", "Label:Awake"));
}

TEST_F(ContentTemplates, CopyingAnInstancePointsReferencesAtTheCopy) {
    GameObject* original = Templates::Instantiate("templates/ContentButton");
    // Empties the record, so the check at the end sees only the calls of the copy.
    TakeCalls();

    GameObject* copy = Engine::Object::Instantiate(original);

    auto* copied = copy->GetComponent<ContentButton>();
    EXPECT_EQ(copied->m_label.Get(), LabelOf(copy));
    EXPECT_EQ(copied->m_panel.Get(), copy->Transform()->Find("Panel")->GameObject());
    EXPECT_EQ(copied->m_targets[0].Get(), copy);
    EXPECT_EQ(copied->labelTextAtAwake, "OK");
    EXPECT_EQ(LabelOf(copy)->m_text, "OK");
    // Copying must not redirect the original's references either.
    EXPECT_EQ(original->GetComponent<ContentButton>()->m_label.Get(), LabelOf(original));
    // Only the copied root has its name changed; the label below it keeps its own.
    EXPECT_THAT(TakeCalls(), ElementsAre("Button(Clone):Awake", "Label:Awake"));
}

TEST_F(ContentTemplates, SetsEveryFieldKind) {
    // Sets one field of each supported form. A reference is written as a path, and the field's
    // type decides what is taken from the object found there: its transform, a component of that
    // type, or the object itself. The child has both a label and a button, so the right one has to
    // be picked.
    GameObject* root = Templates::InstantiateText(R"({
      "name": "Root",
      "components": [
        {"type": "ContentKinds", "fields": {
          "m_flag": true, "m_byte": 255, "m_big": -9000000000, "m_speed": 1.5, "m_ratio": 0.25,
          "m_title": "Hello", "m_mood": "Grumpy", "m_sides": "Left, Right",
          "m_size": [1, 2], "m_offset": [1, 2, 3], "m_margins": [1, 2, 3, 4],
          "m_cell": [-1, 4], "m_voxel": [1, 2, 3],
          "m_turn": [0, 90, 0], "m_exactTurn": [0, 0, 0.6, 0.8],
          "m_tint": [0, 1, 0, 0.5], "m_tint32": [10, 20, 30],
          "m_area": [0, 0, 100, 50],
          "m_scores": [3, 1, 2], "m_names": ["a", "b"], "m_switches": [true, false],
          "m_anchor": "Child", "m_clickable": "Child",
          "m_named": {"path": "Child", "component": "ContentLabel"}, "m_nothing": null,
          "m_plainLabel": "Child", "m_plainChild": "Child",
          "m_falloff": {"keys": [{"time": 0, "value": 1}, {"time": 10, "value": 0}], "preWrapMode": "Clamp"},
          "m_surface": {"name": "StaticGround", "friction": 0.8, "bounciness": 0.25},
          "m_plainSurface": {"name": "Ice"}, "m_noSurface": null,
          "m_shared": {"m_level": 3, "m_anchor": "Child"}, "m_unshared": null
        }}
      ],
      "children": [
        {"name": "Child", "components": [{"type": "ContentLabel"}, {"type": "ContentButton", "enabled": false}]}
      ]
    })",
                                                  "inline kinds");
    auto* kinds = root->GetComponent<ContentKinds>();
    GameObject* child = root->Transform()->Find("Child")->GameObject();

    EXPECT_TRUE(kinds->m_flag);
    EXPECT_EQ(kinds->m_byte, 255);
    EXPECT_EQ(kinds->m_count, 7);  // not in the template: the constructor's value
    // Below the 32-bit minimum of -2147483648, so a reader that went through int32_t would lose
    // it.
    EXPECT_EQ(kinds->m_big, -9000000000LL);
    EXPECT_EQ(kinds->m_speed, 1.5f);
    EXPECT_EQ(kinds->m_ratio, 0.25);
    EXPECT_EQ(kinds->m_title, "Hello");
    EXPECT_EQ(kinds->m_mood, ContentMood::Grumpy);
    EXPECT_EQ(kinds->m_sides, ContentSides::Left | ContentSides::Right);
    EXPECT_EQ(kinds->m_size, Engine::Vector2(1, 2));
    EXPECT_EQ(kinds->m_offset, Vector3(1, 2, 3));
    EXPECT_EQ(kinds->m_margins, Engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(kinds->m_cell, Engine::Vector2Int(-1, 4));
    EXPECT_EQ(kinds->m_voxel, Engine::Vector3Int(1, 2, 3));
    EXPECT_EQ(kinds->m_turn, Quaternion::Euler(0, 90, 0));
    // Four numbers are taken in the order x, y, z, w and stored as given. 0.6 and 0.8 already form
    // a unit quaternion, since 0.36 + 0.64 = 1.
    EXPECT_EQ(kinds->m_exactTurn.z, 0.6f);
    EXPECT_EQ(kinds->m_exactTurn.w, 0.8f);
    EXPECT_EQ(kinds->m_tint, Color(0, 1, 0, 0.5f));
    // With three numbers the alpha becomes 255, which is opaque.
    EXPECT_EQ(kinds->m_tint32, Engine::Color32(10, 20, 30, 255));
    EXPECT_EQ(kinds->m_area.width, 100.0f);
    EXPECT_EQ(kinds->m_area.height, 50.0f);
    EXPECT_THAT(kinds->m_scores, ElementsAre(3, 1, 2));
    EXPECT_THAT(kinds->m_names, ElementsAre("a", "b"));
    EXPECT_THAT(kinds->m_switches, ElementsAre(true, false));
    EXPECT_EQ(kinds->m_anchor.Get(), child->Transform());
    // The label on the same child does not implement the interface, so the button is the match.
    EXPECT_EQ(kinds->m_clickable.Get(), child->GetComponent<ContentButton>());
    EXPECT_EQ(kinds->m_named.Get(), child->GetComponent<ContentLabel>());
    EXPECT_FALSE(kinds->m_nothing);
    EXPECT_EQ(kinds->m_plainLabel, child->GetComponent<ContentLabel>());
    EXPECT_EQ(kinds->m_plainChild, child);
    ASSERT_EQ(kinds->m_falloff.Length(), 2);
    EXPECT_EQ(kinds->m_falloff.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(kinds->m_falloff.Evaluate(10.0f), 0.0f);
    // The curve falls from 1 at time 0 to 0 at time 10. Between the keys only the order of two
    // samples is checked, which does not depend on the exact shape of the curve.
    EXPECT_GT(kinds->m_falloff.Evaluate(2.0f), kinds->m_falloff.Evaluate(8.0f));
    EXPECT_EQ(kinds->m_falloff.PreWrapMode(), Engine::WrapMode::Clamp);
    ASSERT_TRUE(kinds->m_surface);
    EXPECT_EQ(kinds->m_surface->Name(), "StaticGround");
    EXPECT_EQ(kinds->m_surface->Friction(), 0.8f);
    EXPECT_EQ(kinds->m_surface->Bounciness(), 0.25f);
    ASSERT_TRUE(kinds->m_plainSurface);
    EXPECT_EQ(kinds->m_plainSurface->Name(), "Ice");
    // Members left out of the record keep the default material's values, so the friction is
    // compared with a fresh material instead of a fixed number.
    EXPECT_EQ(kinds->m_plainSurface->Friction(), Engine::PhysicsMaterial2D().Friction());
    EXPECT_EQ(kinds->m_plainSurface->Bounciness(), 0.0f);
    EXPECT_FALSE(kinds->m_noSurface);
    ASSERT_NE(kinds->m_shared, nullptr);
    EXPECT_EQ(kinds->m_shared->m_level, 3);
    // A path inside a record is resolved from the template's root, just like one in a component
    // field.
    EXPECT_EQ(kinds->m_shared->m_anchor.Get(), child->Transform());
    EXPECT_EQ(kinds->m_unshared, nullptr);
    EXPECT_FALSE(child->GetComponent<ContentButton>()->Enabled());
    // A disabled behaviour is awoken but not enabled.
    EXPECT_THAT(TakeCalls(), ElementsAre("Child:Awake", "Child:Awake"));
}

// Pairs a template text with a fragment its error message must contain.
struct BadTemplate {
    std::string text;
    const char* message;
};

// A root with a label (which would record its Awake) and a ContentKinds
// component given these fields.
std::string WithKinds(const std::string& kinds) {
    // The argument is raw JSON for further members of the component, not only its fields, so a
    // case can also pass something like "enabled".
    return R"({"name": "Root", "components": [{"type": "ContentLabel"}, {"type": "ContentKinds", )" + kinds + "}]}";
}

// A chain of `levels` objects, each the only child of the one before.
std::string Nested(int levels) {
    std::string text;
    // A level opens an object and an array, so it adds two to the JSON depth. With the leaf
    // object, n levels nest 2n + 1 deep.
    for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

TEST_F(ContentTemplates, ErrorsNameTheTemplateAndThePlaceAndLeaveTheSceneAsItWas) {
    // In the messages '.' is the root, other objects are given by their path, and list elements by
    // index, as in 'm_scores[1]'. Range cases sit just past the limit: layer 32 for 0..31 and 256
    // for a byte.
    const std::vector<BadTemplate> cases = {
        {R"({"name": "Root", "children": [)", "is not valid JSON"},
        {R"([1, 2])", "object '.': an object is written as a JSON object"},
        {R"({"components": []})", "object '.': every object needs a \"name\""},
        {R"({"name": "Root", "colour": 1})", "object '.' has no member 'colour'"},
        {R"({"name": "Root", "layer": 32})", "layer 32 is outside 0..31"},
        {R"({"name": "Root", "position": [1, 2]})", "field 'position': expected a Vector3 as an array of 3 numbers"},
        {R"({"name": "Root", "children": [{"name": "L", "components": [{"type": "ContentLabel"}]},)"
         R"( {"name": "B", "components": [{"type": "Missing"}]}]})",
         "object 'B': no component is registered as 'Missing'"},
        {R"({"name": "Root", "components": [{"type": "ContentButton", "fields": {"m_label": "Panel/Lable"}}],)"
         R"( "children": [{"name": "Panel", "children": [)"
         R"({"name": "Label", "components": [{"type": "ContentLabel"}]}]}]})",
         "component 'ContentButton', field 'm_label': the reference path 'Panel/Lable' leads to no object"},
        {R"({"name": "Root", "components": [{"type": "ContentButton", "fields": {"m_label": "Child"}}],)"
         R"( "children": [{"name": "Child"}]})",
         "field 'm_label': the object at 'Child' has no component that is a"},
        {R"({"name": "Root", "components": [{"type": "ContentLabel"},)"
         R"( {"type": "ContentButton", "fields": {"m_panel": {"path": ".", "component": "ContentLabel"}}}]})",
         "names a component, but the field holds a game object"},
        {WithKinds(R"("fields": {"m_count": "three"})"),
         "object '.', component 'ContentKinds', field 'm_count': expected an integer"},
        {WithKinds(R"("fields": {"m_byte": 256})"), "field 'm_byte': 256 is outside 0..255"},
        {WithKinds(R"("fields": {"m_mood": "Sleepy"})"), "field 'm_mood': \"Sleepy\" is not a value of ContentMood"},
        {WithKinds(R"("fields": {"m_scores": [1, "2"]})"), "field 'm_scores[1]': expected an integer"},
        {WithKinds(R"("fields": {"m_surface": {"name": "Ice", "grip": 1}})"),
         "field 'm_surface': the record has no member 'grip'"},
        {WithKinds(R"("fields": {"m_surface": "Ice"})"), "field 'm_surface': expected an object of members"},
        {WithKinds(R"("fields": {"m_speeed": 1})"), "component 'ContentKinds' has no scene field 'm_speeed'"},
        {WithKinds(R"("fields": {"m_maybe": 1})"), "field 'm_maybe': a field of type std::optional<int> cannot be set"},
        {WithKinds(R"("enabled": true)"), "'ContentKinds' is not a behaviour"},
        {WithKinds(R"("fields": {"m_shared": "settings/Missing"})"),
         "field 'm_shared': there is no record resource at 'settings/Missing'."},
        {WithKinds(R"("fields": {"m_settings": "settings/Misspelt"})"),
         "field 'm_settings' (in the record resource 'settings/Misspelt'): the record has no member 'm_levle'."},
        {WithKinds(R"("fields": {"m_shared": "settings/Broken"})"),
         "field 'm_shared': the record resource 'settings/Broken' is not valid JSON"},
        // Refused while it is read, so no nesting can exhaust the stack of the build.
        {Nested(5000), "nests deeper than 256 arrays and objects"},
        {WithKinds(R"("fields": {"m_scores": )" + std::string(300, '[') + std::string(300, ']') + "}"),
         "nests deeper than 256 arrays and objects"},
    };
    // These two must exist before the loop: one is valid JSON with a misspelt member, the other is
    // cut off. settings/Missing is deliberately not written.
    Write("settings/Misspelt", R"({"m_levle": 1})");
    Write("settings/Broken", R"({"m_level": )");
    // The one root in the scene and the parent for the builds, so anything left behind shows up
    // either as a second root or as its child.
    GameObject* holder = Make("Holder");
    const Engine::Scene scene = SceneManager::GetActiveScene();
    for (const BadTemplate& bad : cases) {
        SCOPED_TRACE(bad.text);
        // Caught by hand because the message has to be inspected. An exception of another type is
        // not caught here and fails the test.
        try {
            Templates::InstantiateText(bad.text, "templates/Bad", holder->Transform());
            ADD_FAILURE() << "no error raised";
        } catch (const Runtime::FormatException& error) {
            EXPECT_THAT(error.Message(), HasSubstr("Object template 'templates/Bad'"));
            EXPECT_THAT(error.Message(), HasSubstr(bad.message));
        }
        // Checked after each case, so a leftover object is reported with the template that caused
        // it.
        EXPECT_EQ(scene.RootCount(), 1);
        EXPECT_EQ(holder->Transform()->ChildCount(), 0);
        EXPECT_THAT(Engine::Object::FindObjectsOfType<Component>(true), IsEmpty());
    }
    // No case got as far as waking a component, not even those whose error sits in a later object
    // or component.
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

// A record is written in place or read from the record resource a path names: a plain record as if
// written there, and a shared one as the one record of every field that names the resource.
TEST_F(ContentTemplates, ARecordResourceIsReadInPlaceOrSharedByEveryFieldNamingIt) {
    // Named in one template by three fields: one that holds the record by value and two that hold
    // it by pointer.
    Write("settings/Level4", R"({"m_level": 4})");
    const std::string text = WithKinds(R"("fields": {"m_settings": "settings/Level4", "m_shared": "settings/Level4",)"
                                       R"( "m_unshared": "settings/Level4"})");
    auto* first = Templates::InstantiateText(text, "templates/Records")->GetComponent<ContentKinds>();
    auto* second = Templates::InstantiateText(text, "templates/Records")->GetComponent<ContentKinds>();

    EXPECT_EQ(first->m_settings.m_level, 4);
    ASSERT_NE(first->m_shared, nullptr);
    EXPECT_EQ(first->m_shared->m_level, 4);
    // Sharing reaches across separate builds, not only across the fields of one instance.
    EXPECT_EQ(second->m_shared, first->m_shared);
    EXPECT_EQ(first->m_unshared.get(), first->m_shared.get());
    // A change of the shared record is every holder's; the plain records are copies.
    first->m_unshared->m_level = 5;
    EXPECT_EQ(second->m_shared->m_level, 5);
    EXPECT_EQ(second->m_settings.m_level, 4);

    // Spellings of the one path share its record too.
    for (const char* spelling : {"settings//Level4", "./settings/Level4", "settings/./Level4"}) {
        SCOPED_TRACE(spelling);
        const std::string other = WithKinds(std::string(R"("fields": {"m_shared": ")") + spelling + R"("})");
        auto* third = Templates::InstantiateText(other, "templates/Records")->GetComponent<ContentKinds>();
        EXPECT_EQ(third->m_shared, first->m_shared);
    }
}

TEST_F(ContentTemplates, ATreeOfOverAHundredLevelsBuilds) {
    // 120 levels nest 2 * 120 + 1 = 241 arrays and objects deep, which stays under the limit of
    // 256. 128 levels would reach 257 and be refused.
    GameObject* root = Templates::InstantiateText(Nested(120), "templates/Deep");
    ASSERT_NE(root, nullptr);
    Engine::Transform* below = root->Transform();
    // Steps down one child at a time. The chain has 121 objects, so 120 steps from the root end at
    // the leaf.
    for (int level = 0; level < 120; ++level) {
        ASSERT_EQ(below->ChildCount(), 1) << level;
        below = below->GetChild(0);
    }
    EXPECT_EQ(below->GameObject()->Name(), "Leaf");
}

TEST_F(ContentTemplates, AMissingTemplateIsNotFound) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // The three paths fail in different ways: no such file, a path that leaves the resource root,
    // and a name that already carries the extension.
    for (const char* path : {"templates/Nowhere", "../outside", "templates/ContentButton.json"}) {
        EXPECT_THROW(Templates::Instantiate(path), Runtime::FileNotFoundException) << path;
    }
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 0);
}

TEST_F(ContentTemplates, CreatesFromATemplateByType) {
    ContentButton* button = Templates::InstantiateComponent<ContentButton>("templates/ContentButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GameObject()->Name(), "Button");
    EXPECT_EQ(button->m_label.Get(), LabelOf(button->GameObject()));
    // Any type the root's component is, interfaces included.
    auto* clickable =
        dynamic_cast<ContentButton*>(Templates::InstantiateComponent<IContentClickable>("templates/ContentButton"));
    // The interface pointer is cast back to the concrete type so it can be compared with the first
    // button. A separate call builds a separate object.
    ASSERT_NE(clickable, nullptr);
    EXPECT_NE(clickable, button);
    TakeCalls();

    // The label lives below the root, so the root has none: nothing is built.
    EXPECT_THROW(Templates::InstantiateComponent<ContentLabel>("templates/ContentButton"), Runtime::FormatException);
    // The two roots come from the successful builds above; the refused request adds none and wakes
    // nothing.
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 2);
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(ContentTemplates, APrototypeIsBuiltOnceAsleepAndSharedAndItsCopiesWake) {
    GameObject* prototype = Templates::Prototype("templates/ContentButton");
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(Templates::Prototype("templates/ContentButton"), prototype);
    // Active itself but not in the hierarchy: it is kept asleep from above and not by its own
    // flag. A copy placed in the scene is therefore awake without a call to SetActive.
    EXPECT_TRUE(prototype->ActiveSelf());
    EXPECT_FALSE(prototype->ActiveInHierarchy());
    EXPECT_THAT(TakeCalls(), IsEmpty());
    // Sleeping does not delay the wiring; the references are already set and point inside the
    // prototype.
    EXPECT_EQ(prototype->GetComponent<ContentButton>()->m_label.Get(), LabelOf(prototype));

    GameObject* copy = Engine::Object::Instantiate(prototype);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(copy->GetComponent<ContentButton>()->m_label.Get(), LabelOf(copy));
    EXPECT_THAT(TakeCalls(), ElementsAre("Button(Clone):Awake", "Label:Awake"));

    // Scene loads keep it; a destroyed one is built again.
    SceneManager::RegisterScene("ContentEmpty", [](Engine::Scene) {});
    SceneManager::LoadScene("ContentEmpty");
    // The load takes effect when the loop steps, so the prototype is compared only after that.
    loop.Step(kFrame);
    EXPECT_EQ(Templates::Prototype("templates/ContentButton"), prototype);
    Engine::Object::DestroyImmediate(prototype);
    // The cached pointer now names a destroyed object, so the lookup has to notice this and build
    // anew. The test does not compare the two addresses, since memory may be reused.
    GameObject* rebuilt = Templates::Prototype("templates/ContentButton");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FALSE(rebuilt->ActiveInHierarchy());
    EXPECT_EQ(Templates::Prototype("templates/ContentButton"), rebuilt);
}

TEST_F(ContentTemplates, APrototypeThatFailsIsNotKeptAndTextPrototypesAreKeptByName) {
    ::TestSupport::ExpectLoggedErrors expected;  // the refused path is logged by the resources
    EXPECT_THROW(Templates::Prototype("templates/Later"), Runtime::FileNotFoundException);
    EXPECT_THROW(Templates::Prototype("../outside"), Runtime::FileNotFoundException);
    // The same path failed a moment ago because there was no file. It must be read again now, and
    // once more after the repair below; a remembered failure would break both.
    Write("templates/Later", R"({"name": "Later", "components": [{"type": "NoSuchComponent"}]})");
    EXPECT_THROW(Templates::Prototype("templates/Later"), Runtime::FormatException);
    Write("templates/Later", R"({"name": "Later", "components": [{"type": "ContentLabel"}]})");
    GameObject* later = Templates::Prototype("templates/Later");
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later->GetComponent<ContentLabel>(), nullptr);

    EXPECT_THROW(Templates::PrototypeText("{", "texts/Broken"), Runtime::FormatException);
    GameObject* fromText = Templates::PrototypeText(R"({"name": "FromText"})", "texts/Named");
    EXPECT_EQ(fromText->Name(), "FromText");
    // The name alone is the key: the second text is not used, and the first prototype comes back.
    EXPECT_EQ(Templates::PrototypeText(R"({"name": "Other"})", "texts/Named"), fromText);
    // The successful prototypes, one of them with a label, all stay asleep.
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(ContentTemplates, AnInactiveRootStaysUnawokenUntilActivated) {
    GameObject* root = Templates::InstantiateText(
        R"({"name": "Sleeper", "active": false, "components": [{"type": "ContentLabel"}]})", "sleeper");
    EXPECT_FALSE(root->ActiveSelf());
    // The label exists at this point but has not been awoken; activating the root does that.
    EXPECT_THAT(TakeCalls(), IsEmpty());
    root->SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("Sleeper:Awake"));
}

TEST_F(ContentTemplates, ASceneRegisteredFromATemplateLoadsByName) {
    // The button comes before the label it names, so the path can only be resolved once the whole
    // tree exists.
    Write("scenes/ContentMenu", R"({"name": "Menu", "children": [
        {"name": "Button", "components": [{"type": "ContentButton", "fields": {"m_label": "Label"}}]},
        {"name": "Label", "components": [{"type": "ContentLabel"}]}]})");
    Templates::RegisterScene("ContentMenu", "scenes/ContentMenu");

    SceneManager::LoadScene("ContentMenu");
    // As with other scenes, the load is carried out by the next step of the loop.
    loop.Step(kFrame);

    Engine::Scene scene = SceneManager::GetActiveScene();
    EXPECT_EQ(scene.Name(), "ContentMenu");
    std::vector<GameObject*> roots = scene.GetRootGameObjects();
    // The template's root object becomes the only root of the loaded scene.
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->Name(), "Menu");
    auto* button = roots[0]->GetComponentInChildren<ContentButton>();
    EXPECT_EQ(button->m_label.Get(), roots[0]->GetComponentInChildren<ContentLabel>());
    EXPECT_THAT(TakeCalls(), ElementsAre("Button:Awake", "Label:Awake"));
}

// Runs without the fixture, so it registers what it needs. The registry may already hold these
// names from other tests, which changes nothing because the pairs are the same.
TEST(ContentRegistry, ANameBelongsToOneTypeAndATypeToOneName) {
    ComponentRegistry::Register<ContentLabel>("ContentLabel");
    ComponentRegistry::Register<ContentLabel>("ContentLabel");  // again: nothing changes
    ComponentRegistry::Register<ContentButton>("ContentButton");

    const ComponentRegistry::Entry* label = ComponentRegistry::Find("ContentLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->type, &Engine::ComponentType::Of<ContentLabel>());
    EXPECT_EQ(ComponentRegistry::Find(Engine::ComponentType::Of<ContentLabel>()), label);
    // Names are matched with their case.
    EXPECT_EQ(ComponentRegistry::Find("contentlabel"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find(Engine::ComponentType::Of<ContentSpare>()), nullptr);

    // Both directions are guarded: a taken name cannot go to a second type, and a registered type
    // cannot take a second name.
    EXPECT_THROW(ComponentRegistry::Register<ContentButton>("ContentLabel"), Runtime::InvalidOperationException);
    EXPECT_THROW(ComponentRegistry::Register<ContentLabel>("Label"), Runtime::InvalidOperationException);
    EXPECT_THROW(ComponentRegistry::Register<ContentSpare>(""), Runtime::ArgumentException);
    // A refused registration leaves nothing behind, neither for the type nor for the name.
    EXPECT_EQ(ComponentRegistry::Find(Engine::ComponentType::Of<ContentSpare>()), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("Label"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("ContentLabel"), label);
}

// Has no name of its own; it is built only while it borrows the label's.
class ContentStandIn : public Component {};
class ContentLoner : public Component {};

TEST_F(ContentTemplates, ALentNameBuildsTheStandInUntilItEndsAndThenGoesBack) {
    // Kept across the lending below to check that the very same entry returns and that the pointer
    // stays valid meanwhile.
    const ComponentRegistry::Entry* label = ComponentRegistry::Find("ContentLabel");
    ASSERT_NE(label, nullptr);
    // Each build under a template name of its own: text templates are kept by name.
    int32_t built = 0;
    // Counts up through the captured reference, giving templates/Lent1, templates/Lent2 and so on,
    // so no build can meet a template kept from an earlier one.
    const auto builds = [&built](const char* name) {
        return Templates::InstantiateText(std::string(R"({"name": "Lent", "components": [{"type": ")") + name + "\"}]}",
                                          "templates/Lent" + std::to_string(++built));
    };
    {
        // Covers a name that is in use, while the next line lends one that is free. Both results
        // need a variable: the lending lasts as long as the object, so a discarded one would end
        // at once.
        auto lent = Engine::ScopedComponentName::Lend<ContentStandIn>("ContentLabel");
        auto fresh = Engine::ScopedComponentName::Lend<ContentLoner>("ContentLoner");
        EXPECT_NE(builds("ContentLabel")->GetComponent<ContentStandIn>(), nullptr);
        // The lookup by type follows the lending too, not only the lookup by name.
        EXPECT_EQ(ComponentRegistry::Find(Engine::ComponentType::Of<ContentStandIn>())->name, "ContentLabel");
        EXPECT_NE(builds("ContentLoner")->GetComponent<ContentLoner>(), nullptr);
        EXPECT_EQ(label->type, &Engine::ComponentType::Of<ContentLabel>()) << "the earlier entry stays valid";
        // ContentLabel still counts as named while its name is lent out, so it cannot take
        // another.
        EXPECT_THROW(Engine::ScopedComponentName::Lend<ContentLabel>("Other"), Runtime::InvalidOperationException)
            << "a type keeps its one name";
    }
    // The block has ended, so both lendings are over: the old entry is back in place, and the same
    // JSON builds a label again.
    EXPECT_EQ(ComponentRegistry::Find("ContentLabel"), label);
    EXPECT_NE(builds("ContentLabel")->GetComponent<ContentLabel>(), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("ContentLoner"), nullptr) << "a free name is free again";
    EXPECT_EQ(ComponentRegistry::Find(Engine::ComponentType::Of<ContentStandIn>()), nullptr);
    // Works only if the lending left no trace of the name or the type; otherwise this would clash
    // with a leftover entry.
    EXPECT_NO_THROW(ComponentRegistry::Register<ContentLoner>("ContentLoner"));
}

}  // namespace
