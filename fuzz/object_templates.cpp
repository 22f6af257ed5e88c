// Object templates, the JSON scene templates read from content files (levels, effects, screens):
// building one raises the template reader's error or gives an object tree, never crashes, and a
// failed build leaves nothing behind. The tree is built with and without a parent and then copied,
// so that references the fields resolved are remapped as well. Components of every field kind a
// template can set are registered, beside the engine's own UI components.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "engine/EngineLoop.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/math/VectorInt.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiComponents.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace {

// Builds object trees from arbitrary template text in a live scene and uses the scene's object
// count to detect leftovers. The component types here list their fields through SceneFields and
// are registered by name once, before any input runs. Each run takes a byte of options, counts the
// objects, builds, perhaps copies, destroys, and counts again. The scene and g_parent are shared
// between runs, so a run has to remove what it built before it ends.
enum class FuzzMood { Calm = 0, Grumpy = 2 };
// Values combine as bits: Left with Right is 3.
enum class FuzzSides { None = 0, Left = 1, Right = 2 };
// Calm is 0 and Grumpy is 2, so the value 1 has no name.
TEZRA_ENUM(FuzzMood, Calm, Grumpy)
TEZRA_FLAGS(FuzzSides, None, Left, Right)

class FuzzLabel : public Engine::Behaviour {
public:
    std::string m_text;
    Engine::Color m_color = Engine::Color::White();

    // Pairs each field with the name the visitor sees. Self is deduced, so one list serves both
    // const and mutable objects; a field missing from the list is never shown to a visitor.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_text", s.m_text);
        v("m_color", s.m_color);
    }
};

// A record inside a component, with references of its own.
struct FuzzEntry {
    FuzzMood Mood = FuzzMood::Calm;
    // A reference inside a record, which FuzzKinds holds both singly and in a vector, so
    // references also occur below the component's own fields.
    Engine::Ref<Engine::GameObject> Target;
    std::vector<float> Weights;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Mood", s.Mood);
        v("Target", s.Target);
        v("Weights", s.Weights);
    }
};

// Every kind of field a template can set.
class FuzzKinds : public Engine::Behaviour {
public:
    bool m_flag = false;
    uint8_t m_byte = 0;
    int16_t m_short = 0;
    int32_t m_count = 0;
    int64_t m_big = 0;
    uint32_t m_unsigned = 0;
    float m_speed = 0.0f;
    double m_ratio = 0.0;
    std::string m_title;
    FuzzMood m_mood = FuzzMood::Calm;
    FuzzSides m_sides = FuzzSides::None;
    Engine::Vector2 m_size;
    Engine::Vector3 m_offset;
    Engine::Vector4 m_margins;
    Engine::Vector2Int m_cell;
    Engine::Vector3Int m_voxel;
    Engine::Quaternion m_turn;
    Engine::Color m_tint;
    Engine::Color32 m_tint32;
    Engine::Rect m_area;
    std::vector<int32_t> m_scores;
    std::vector<std::string> m_names;
    std::vector<bool> m_switches;
    std::vector<Engine::Vector3> m_points;
    Engine::Ref<Engine::Transform> m_anchor;
    Engine::Ref<FuzzLabel> m_label;
    Engine::Ref<Engine::Component> m_any;
    Engine::Ref<Engine::GameObject> m_object;
    std::vector<Engine::Ref<Engine::GameObject>> m_objects;
    // Plain pointers beside the Ref fields above, to cover both ways of holding a reference. This
    // class neither creates nor frees what they point to.
    FuzzLabel* m_plainLabel = nullptr;
    Engine::GameObject* m_plainObject = nullptr;
    FuzzEntry m_entry;
    std::vector<FuzzEntry> m_entries;
    std::optional<int32_t> m_noTemplateForm;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_flag", s.m_flag);
        v("m_byte", s.m_byte);
        v("m_short", s.m_short);
        v("m_count", s.m_count);
        v("m_big", s.m_big);
        v("m_unsigned", s.m_unsigned);
        v("m_speed", s.m_speed);
        v("m_ratio", s.m_ratio);
        v("m_title", s.m_title);
        v("m_mood", s.m_mood);
        v("m_sides", s.m_sides);
        v("m_size", s.m_size);
        v("m_offset", s.m_offset);
        v("m_margins", s.m_margins);
        v("m_cell", s.m_cell);
        v("m_voxel", s.m_voxel);
        v("m_turn", s.m_turn);
        v("m_tint", s.m_tint);
        v("m_tint32", s.m_tint32);
        v("m_area", s.m_area);
        v("m_scores", s.m_scores);
        v("m_names", s.m_names);
        v("m_switches", s.m_switches);
        v("m_points", s.m_points);
        v("m_anchor", s.m_anchor);
        v("m_label", s.m_label);
        v("m_any", s.m_any);
        v("m_object", s.m_object);
        v("m_objects", s.m_objects);
        v("m_plainLabel", s.m_plainLabel);
        v("m_plainObject", s.m_plainObject);
        v("m_entry", s.m_entry);
        v("m_entries", s.m_entries);
        v("m_noTemplateForm", s.m_noTemplateForm);
    }
};

// Not a behaviour: "enabled" is refused on it.
class FuzzPlain : public Engine::Component {
public:
    int32_t m_value = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_value", s.m_value);
    }
};

// The objects of the active scene, counted through its roots.
size_t SceneObjectCount() {
    // Walks the tree with a list of its own instead of recursion, so a deeply nested template
    // cannot exhaust the call stack here. A root with two children, one of which has a child,
    // counts as 4.
    size_t count = 0;
    std::vector<Engine::Transform*> pending;
    for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        pending.push_back(root->Transform());
    }
    while (!pending.empty()) {
        Engine::Transform* transform = pending.back();
        pending.pop_back();
        // Counted when taken off the list, and each transform is put there once, by its parent or
        // as a root.
        ++count;
        for (int32_t i = 0; i < transform->ChildCount(); ++i) pending.push_back(transform->GetChild(i));
    }
    return count;
}

// Created once at start-up and reused as the parent by later runs; it must outlive them, so only
// the objects built under it are destroyed.
Engine::GameObject* g_parent = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    // Static, so the engine outlives this function and is still there for every input.
    static Engine::EngineLoop loop;
    Engine::RegisterUiComponents();
    Engine::ComponentRegistry::Register<FuzzLabel>("FuzzLabel");
    Engine::ComponentRegistry::Register<FuzzKinds>("FuzzKinds");
    Engine::ComponentRegistry::Register<FuzzPlain>("FuzzPlain");
    // Made after the engine loop exists and before the first count.
    g_parent = Engine::GameObject::Create("Parent");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t variant = input.TakeByte();
    const std::string text(input.Rest());
    // Bit 0 chooses the parent and bit 1 the copy: variant 3 builds under g_parent and copies,
    // variant 2 copies a tree built without a parent.
    Engine::Transform* parent = (variant & 1) != 0 ? g_parent->Transform() : nullptr;
    // Taken before the build. Only the difference matters, so objects already standing in the
    // scene do not disturb the check.
    const size_t before = SceneObjectCount();
    Engine::GameObject* built = nullptr;
    try {
        // Only Runtime::Exception counts as a refusal; any other exception leaves the function and
        // ends the fuzzing run.
        built = Engine::Templates::InstantiateText(text, "fuzz", parent);
    } catch (const Runtime::Exception&) {
        // not a template
        if (SceneObjectCount() != before) Fuzz::Fail("a refused template left objects behind", text);
        return 0;
    }
    // The copy and destroy steps below need an object, so a null result ends the run here.
    if (built == nullptr) return 0;
    if ((variant & 2) != 0) {
        // Copied while the original still stands, and the copy is destroyed at once, so the final
        // count covers both trees.
        Engine::GameObject* copy = Engine::Object::Instantiate(built);
        if (copy != nullptr) Engine::Object::DestroyImmediate(copy);
    }
    // Destroyed immediately because no frame runs between this line and the count that follows.
    Engine::Object::DestroyImmediate(built);
    if (SceneObjectCount() != before) Fuzz::Fail("a destroyed template left objects behind", text);
    return 0;
}
