#pragma once
// SceneFieldReader: sets the declared scene fields of one component (see
// ComponentType.h) from the "fields" object that an object template gives
// it. It is the visitor that a component's SceneFields sees when the
// component is built from a template.
//
// Field kinds and their JSON form:
// - bool: true / false; integers of every width: an integer in the field's
//   range; float, double: a number;
// - std::string: a string; an enumeration with a name table: a member name
//   (or a flag list) or an integer in range;
// - Vector2/3/4, Vector2Int/3Int, Rect (x, y, width, height): an array of
//   that many numbers; Color: [r, g, b] or [r, g, b, a] (alpha 1), Color32:
//   the same in 0..255 (alpha 255); Quaternion: [x, y, z, w], or three Euler
//   angles in degrees;
// - Ref<GameObject>, Ref<T>: a path inside the template ("Panel/Label":
//   child names from the template root, each step taking the first child of
//   that name; "." is the root itself), null for none, or
//   {"path": "Panel/Label", "component": "Label"} naming the registered
//   component type to take on that object. Without one, a Ref<T> takes the
//   first component of the object that is a T; GameObject* and T* read the
//   same way and keep the plain pointer (a copy made with Object::Instantiate
//   keeps pointing at the original's objects: use Ref<T> where copies are made);
// - std::shared_ptr<PhysicsMaterial2D>: a surface, {"name": "StaticGround", "friction": 0.4,
//   "bounciness": 0} (friction and bounciness optional, the material's defaults), or null for none;
// - AnimationCurve: its data form, {"keys": [{"time": 0, "value": 1, "inTangent": 0,
//   "outTangent": 0}, ...], "preWrapMode": "ClampForever", "postWrapMode": "ClampForever"} (each
//   member optional, keys in time order);
// - std::vector of any of these: an array;
// - std::shared_ptr<T> or std::shared_ptr<const T> of a record (below): the record's object, or
//   null for none; copies made with Object::Instantiate share the one record. Or the path of a
//   record resource (below): every field of that record type naming the path shares the one
//   record, read at the first such field;
// - a record that declares SceneFields like a component: an object of its
//   members (members it does not mention keep their values; an unknown one
//   is an error), or the path of a record resource: a resource (see
//   Resources.h) holding that object, read as if it were written in place.
//   A record resource holds values only: a reference in it would resolve in
//   the template that reads it. A copy made with Object::Instantiate remaps a record's
//   Ref fields only through a CopyField overload declared beside the record
//   (found by argument-dependent lookup; see Detail::CopyField in
//   ComponentType.h); without one they keep pointing at the original's objects;
// - std::shared_ptr<Widgets::Atlas>, std::shared_ptr<Widgets::Font>: the path of the atlas or
//   font resource (Atlas::Load, Font::Load: one shared object per path), or null for none;
// A member the JSON does not mention keeps what the constructor gave it. A
// declared field of any other kind still copies with Object::Instantiate,
// but naming it in a template is an error. A value of the wrong shape, a
// path that leads nowhere, a resource that is missing or malformed and a
// member no declaration names raise FormatException naming the template, the
// object, the component and the field (and the record resource it was read
// from).
//
// Threads: main thread only (it reads the scene).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/math/VectorInt.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "runtime/Enum.h"

namespace Engine {

class GameObject;
class PhysicsMaterial2D;

namespace Widgets {
class Atlas;
class Font;
}  // namespace Widgets

namespace Detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
inline constexpr bool IsObjectPointer = std::is_pointer_v<T>&& std::is_class_v<std::remove_pointer_t<T>>;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsSharedPointer : std::false_type {};
template <class T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept SceneMathValue = std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
    std::is_same_v<T, Vector2Int> || std::is_same_v<T, Vector3Int> || std::is_same_v<T, Quaternion> ||
    std::is_same_v<T, Color> || std::is_same_v<T, Color32> || std::is_same_v<T, Rect>;

// A settings record held by shared pointer whose type lists its scene fields for the reader R. A
// concept, so that the record's requirement is looked at only for shared pointers.
template <class F, class R>
concept SharedSceneRecord = IsSharedPointer<F>::value &&
    requires(R& reader, std::remove_const_t<typename F::element_type>& record) {
    std::remove_const_t<typename F::element_type>::SceneFields(reader, record);
};

}  // namespace Detail

class SceneFieldReader {
public:
    using Json = nlohmann::ordered_json;

    // `fields` is the component's "fields" object (null when it has none);
    // references resolve under `root`. The names place errors; without a
    // component name the members are those of the object itself.
    SceneFieldReader(const Json* fields, GameObject* root, std::string templateName, std::string objectPath,
                     std::string componentName);
    SceneFieldReader(const SceneFieldReader&) = delete;
    SceneFieldReader& operator=(const SceneFieldReader&) = delete;

    // The visitor that SceneFields calls.
    template <class F>
    void operator()(std::string_view name, F& field) {
        const Json* node = Claim(name);
        if (node == nullptr) return;
        PathScope scope(*this, std::string(name));
        Read(*node, field);
    }

    // Marks a member as read by someone else, so Finish accepts it.
    void Ignore(std::string_view name);
    // After the declaration has run: raises for a member it did not name.
    void Finish() const;

private:
    struct Target {
        GameObject* object = nullptr;
        const ComponentType* type = nullptr;  // named in the reference, else null
        std::string path;
    };
    class PathScope {
    public:
        PathScope(SceneFieldReader& reader, std::string segment) : m_reader(reader) {
            m_reader.m_fieldPath.push_back(std::move(segment));
        }
        ~PathScope() { m_reader.m_fieldPath.pop_back(); }
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

    private:
        SceneFieldReader& m_reader;
    };

    template <class F>
    void Read(const Json& in, F& value);
    const Json* Claim(std::string_view name);
    std::string Place() const;

    bool IsNull(const Json& in) const;
    bool ReadBool(const Json& in) const;
    int64_t ReadSigned(const Json& in, int64_t min, int64_t max) const;
    uint64_t ReadUnsigned(const Json& in, uint64_t max) const;
    double ReadDouble(const Json& in) const;
    float ReadFloat(const Json& in) const;
    void ReadString(const Json& in, std::string& value) const;
    uint64_t ReadEnum(const Json& in, const Runtime::EnumTable& table) const;
    void ReadMath(const Json& in, Vector2& value) const;
    void ReadMath(const Json& in, Vector3& value) const;
    void ReadMath(const Json& in, Vector4& value) const;
    void ReadMath(const Json& in, Vector2Int& value) const;
    void ReadMath(const Json& in, Vector3Int& value) const;
    void ReadMath(const Json& in, Quaternion& value) const;
    void ReadMath(const Json& in, Color& value) const;
    void ReadMath(const Json& in, Color32& value) const;
    void ReadMath(const Json& in, Rect& value) const;
    void ReadMaterial(const Json& in, std::shared_ptr<PhysicsMaterial2D>& value);
    void ReadAtlas(const Json& in, std::shared_ptr<Widgets::Atlas>& value) const;
    void ReadFont(const Json& in, std::shared_ptr<Widgets::Font>& value) const;
    bool IsText(const Json& in) const;
    // The resource path a string names; raises for anything else and for a missing resource.
    std::string ResourcePath(const Json& in, const char* kind) const;
    // The record resource at `path`, parsed; raises when it is not valid JSON.
    std::shared_ptr<const Json> LoadRecordResource(const std::string& path) const;
    // The record of that type shared by the fields naming the resource `path` (under the resource
    // root in use); null until the first of them has been read.
    static std::shared_ptr<void>& SharedRecord(const std::string& path, const std::type_info& type);
    // A record read from the record resource that `in` names.
    template <class F>
    void ReadRecordResource(const Json& in, F& value);
    // The length of an array of `least`..`most` items; raises for anything else.
    size_t Tuple(const Json& in, size_t least, size_t most, const char* kind) const;
    // The array's length; raises for anything else.
    size_t ArraySize(const Json& in) const;
    const Json& Element(const Json& in, size_t index) const;

    template <class U>
    void ReadRef(const Json& in, Ref<U>& value);
    // A record's members from a JSON object, with the same rules as a component's fields.
    template <class F>
    void ReadRecord(const Json& in, F& value);
    template <class F, class Members>
    void ReadRecord(const Json& in, F& value, Members members);
    void RequireObject(const Json& in) const;
    // Raises for a member of the record that its declaration did not name.
    void FinishRecord() const;
    Target Resolve(const Json& in) const;
    static Ref<GameObject> HandleOf(GameObject* object);
    std::vector<Component*> ComponentsOf(const Target& target) const;
    [[noreturn]] void FailNoComponent(const Target& target, const std::type_info& wanted) const;
    [[noreturn]] void FailComponentOnGameObject(const Target& target) const;
    [[noreturn]] void FailUnsupported(const std::type_info& kind) const;
    [[noreturn]] void Fail(const std::string& problem) const;

    const Json* m_fields;
    GameObject* m_root;
    std::string m_templateName;
    std::string m_objectPath;
    std::string m_componentName;
    std::vector<std::string> m_claimed;
    std::vector<std::string> m_fieldPath;
    // The record resource being read, named in errors.
    std::string m_recordResource;
};

template <class F>
void SceneFieldReader::Read(const Json& in, F& value) {
    if constexpr (std::is_same_v<F, bool>) {
        value = ReadBool(in);
    } else if constexpr (std::is_integral_v<F> && std::is_signed_v<F>) {
        value = static_cast<F>(ReadSigned(in, std::numeric_limits<F>::min(), std::numeric_limits<F>::max()));
    } else if constexpr (std::is_integral_v<F>) {
        value = static_cast<F>(ReadUnsigned(in, std::numeric_limits<F>::max()));
    } else if constexpr (std::is_same_v<F, float>) {
        value = ReadFloat(in);
    } else if constexpr (std::is_same_v<F, double>) {
        value = ReadDouble(in);
    } else if constexpr (std::is_same_v<F, std::string>) {
        ReadString(in, value);
    } else if constexpr (Runtime::NamedEnum<F>) {
        value = Runtime::EnumFromRaw<F>(ReadEnum(in, Runtime::EnumTableOf<F>()));
    } else if constexpr (Detail::SceneMathValue<F>) {
        ReadMath(in, value);
    } else if constexpr (std::is_same_v<F, std::shared_ptr<PhysicsMaterial2D>>) {
        ReadMaterial(in, value);
    } else if constexpr (Detail::IsRef<F>::value) {
        ReadRef(in, value);
    } else if constexpr (Detail::IsObjectPointer<F>) {
        Ref<std::remove_pointer_t<F>> ref;
        ReadRef(in, ref);
        value = ref.Get();
    } else if constexpr (std::is_same_v<F, std::shared_ptr<Widgets::Atlas>>) {
        ReadAtlas(in, value);
    } else if constexpr (std::is_same_v<F, std::shared_ptr<Widgets::Font>>) {
        ReadFont(in, value);
    } else if constexpr (requires(SceneFieldReader & reader, F & record) { F::SceneFields(reader, record); }) {
        if (IsText(in)) {
            ReadRecordResource(in, value);
        } else {
            ReadRecord(in, value);
        }
    } else if constexpr (Detail::SharedSceneRecord<F, SceneFieldReader>) {
        // A settings record shared by reference: the one record of the resource a path names, made
        // anew from an object, or none for null.
        using Record = std::remove_const_t<typename F::element_type>;
        if (IsNull(in)) {
            value = nullptr;
        } else if (IsText(in)) {
            std::shared_ptr<void>& shared = SharedRecord(ResourcePath(in, "record"), typeid(Record));
            if (!shared) {
                auto record = std::make_shared<Record>();
                ReadRecordResource(in, *record);
                shared = record;
            }
            value = std::static_pointer_cast<Record>(shared);
        } else {
            auto record = std::make_shared<std::remove_const_t<typename F::element_type>>();
            ReadRecord(in, *record);
            value = std::move(record);
        }
    } else if constexpr (std::is_same_v<F, AnimationCurve> || std::is_same_v<F, Keyframe>) {
        // The curve's data form: its members as its JSON fields name them.
        ReadRecord(in, value, [](SceneFieldReader& reader, F& record) { F::JsonFields(reader, record); });
    } else if constexpr (Detail::IsVector<F>::value) {
        using Item = typename F::value_type;
        size_t count = ArraySize(in);
        F list(count);
        for (size_t i = 0; i < count; ++i) {
            PathScope scope(*this, std::string("[").append(std::to_string(i)).append("]"));
            if constexpr (std::is_same_v<Item, bool>) {
                list[i] = ReadBool(Element(in, i));
            } else {
                Read(Element(in, i), list[i]);
            }
        }
        value = std::move(list);
    } else {
        FailUnsupported(typeid(F));
    }
}

template <class F>
void SceneFieldReader::ReadRecordResource(const Json& in, F& value) {
    const std::string path = ResourcePath(in, "record");
    const std::shared_ptr<const Json> document = LoadRecordResource(path);
    const std::string outerResource = m_recordResource;
    m_recordResource = path;
    ReadRecord(*document, value);
    m_recordResource = outerResource;
}

template <class F>
void SceneFieldReader::ReadRecord(const Json& in, F& value) {
    ReadRecord(in, value, [](SceneFieldReader& reader, F& record) { F::SceneFields(reader, record); });
}

template <class F, class Members>
void SceneFieldReader::ReadRecord(const Json& in, F& value, Members members) {
    RequireObject(in);
    const Json* outerFields = m_fields;
    std::vector<std::string> outerClaimed = std::move(m_claimed);
    m_fields = &in;
    m_claimed.clear();
    members(*this, value);
    FinishRecord();
    m_fields = outerFields;
    m_claimed = std::move(outerClaimed);
}

template <class U>
void SceneFieldReader::ReadRef(const Json& in, Ref<U>& value) {
    Target target = Resolve(in);
    if (target.object == nullptr) {
        value = nullptr;
        return;
    }
    if constexpr (std::is_same_v<std::remove_cv_t<U>, GameObject>) {
        if (target.type != nullptr) FailComponentOnGameObject(target);
        value = HandleOf(target.object);
    } else {
        for (Component* component : ComponentsOf(target)) {
            if (U* found = dynamic_cast<U*>(component)) {
                value = Ref<U>(found);
                return;
            }
        }
        FailNoComponent(target, typeid(U));
    }
}

}  // namespace Engine
