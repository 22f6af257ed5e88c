/*
 * Turns the JSON members of an object template into typed C++ values and stops with a
 * FormatException at the first one that does not fit. Claim looks a member up and remembers its
 * name; Finish and FinishRecord then reject every key that was not claimed, so they have to run
 * after the last read. The Read methods check kind and range before they convert, and Resolve
 * follows references through the object tree below m_root. Problems with a single value go through
 * Fail, which adds the template, object, component and field path to the message.
 */
#include "engine/content/SceneFieldReader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Font.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

// The JSON text of a value for an error message. Text over 60 bytes is cut there and gets "...",
// so a large array or object cannot swamp the message.
std::string Describe(const nlohmann::ordered_json& in) {
    std::string text = in.dump();
    constexpr size_t kLimit = 60;
    if (text.size() > kLimit) text = text.substr(0, kLimit) + "...";
    return text;
}

}  // namespace

SceneFieldReader::SceneFieldReader(const Json* fields, GameObject* root, std::string templateName,
                                   std::string objectPath, std::string componentName)
    : m_fields(fields),
      m_root(root),
      m_templateName(std::move(templateName)),
      m_objectPath(std::move(objectPath)),
      m_componentName(std::move(componentName)) {}

// The name is remembered even when the member is absent or there are no fields at all: claimed
// means known to the component, not present in the template. The result is null in both of those
// cases, while a member written as JSON null gives a pointer to that null value.
const SceneFieldReader::Json* SceneFieldReader::Claim(std::string_view name) {
    m_claimed.emplace_back(name);
    if (m_fields == nullptr) return nullptr;
    auto found = m_fields->find(name);
    return found != m_fields->end() ? &*found : nullptr;
}

// Claims a name without reading it, so that Finish accepts the key and its value goes unchecked.
void SceneFieldReader::Ignore(std::string_view name) { m_claimed.emplace_back(name); }

void SceneFieldReader::Finish() const {
    if (m_fields == nullptr) return;
    for (const auto& [key, value] : m_fields->items()) {
        if (std::find(m_claimed.begin(), m_claimed.end(), key) == m_claimed.end()) {
            // Without a component name the fields belong to the object itself, so the message
            // speaks of a member instead of a scene field.
            std::string what = m_componentName.empty() ? "member '" : "scene field '";
            throw Runtime::FormatException("Object template '" + m_templateName + "': " + Place() + " has no " +
                                           what +  // NOLINT(performance-inefficient-string-concatenation): error path
                                           key + "'.");
        }
    }
}

std::string SceneFieldReader::Place() const {
    std::string place = "object '" + m_objectPath + "'";
    if (!m_componentName.empty()) place += ", component '" + m_componentName + "'";
    return place;
}

bool SceneFieldReader::IsNull(const Json& in) const { return in.is_null(); }

bool SceneFieldReader::IsText(const Json& in) const { return in.is_string(); }

// Existence is checked here, so that when a loader then returns null the callers can report a
// malformed resource rather than a missing one.
std::string SceneFieldReader::ResourcePath(const Json& in, const char* kind) const {
    if (!in.is_string())
        Fail(std::string("expected the path of the ") + kind + " resource, found " + Describe(in) + ".");
    std::string path = in.get<std::string>();
    if (!Resources::Exists(path)) Fail(std::string("there is no ") + kind + " resource at '" + path + "'.");
    return path;
}

void SceneFieldReader::ReadAtlas(const Json& in, std::shared_ptr<Widgets::Atlas>& value) const {
    // An explicit null clears the field, which differs from leaving the member out of the
    // template.
    if (in.is_null()) {
        value = nullptr;
        return;
    }
    const std::string path = ResourcePath(in, "atlas");
    value = Widgets::Atlas::Load(path);
    if (!value) Fail("the atlas resource '" + path + "' is malformed.");
}

void SceneFieldReader::ReadFont(const Json& in, std::shared_ptr<Widgets::Font>& value) const {
    if (in.is_null()) {
        value = nullptr;
        return;
    }
    const std::string path = ResourcePath(in, "font");
    value = Widgets::Font::Load(path);
    if (!value) Fail("the font resource '" + path + "' is malformed.");
}

std::shared_ptr<const SceneFieldReader::Json> SceneFieldReader::LoadRecordResource(const std::string& path) const {
    // As deep as an object template may nest.
    constexpr int kMaxNesting = 256;
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) Fail("there is no record resource at '" + path + "'.");
    // The parser calls this as it goes, so a document that nests too deeply is stopped before it
    // is built in full. The outermost container starts at depth 0, so 256 nested levels pass and
    // the start of the 257th, at depth 256, fails.
    const Json::parser_callback_t depthLimit = [this, &path](int depth, Json::parse_event_t event, Json&) {
        // `depth` counts the containers around the one that starts.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxNesting) {
            Fail("the record resource '" + path + "' nests deeper than " + std::to_string(kMaxNesting) +
                 " arrays and objects.");
        }
        // True keeps the value; false would make the parser drop it from the document.
        return true;
    };
    Json document;
    try {
        document = Json::parse(*text, depthLimit);
    } catch (const Json::exception& error) {
        // Only the JSON library's own errors are reworded here. The exception thrown for the
        // nesting limit is of another type and passes through unchanged.
        Fail("the record resource '" + path + "' is not valid JSON: " + error.what());
    }
    return std::make_shared<const Json>(std::move(document));
}

namespace {

// A resource path with its empty and "." segments dropped: "UI//Cards/./X" and "UI/Cards/X" name one
// resource.
std::string SceneFieldReaderNormalPath(const std::string& path) {
    std::string normal;
    size_t start = 0;
    // The bound includes path.size(), so a path ending in '/' yields one last empty segment, which
    // is dropped like the others. A leading '/' goes the same way, but ".." is kept as an ordinary
    // segment.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view segment(path.data() + start, end - start);
        if (!segment.empty() && segment != ".") {
            if (!normal.empty()) normal += '/';
            normal += segment;
        }
        start = end + 1;
    }
    return normal;
}

}  // namespace

// Returns the cache slot for a record, which is a null pointer the first time a key is asked for
// and is there for the caller to fill. The type is part of the key because shared_ptr<void>
// forgets what it holds, so one file read as two types needs two slots. The resource root is part
// of it too, so that the same path under another root is another record. Map slots do not move, so
// the reference outlives later insertions.
std::shared_ptr<void>& SceneFieldReader::SharedRecord(const std::string& path, const std::type_info& type) {
    static std::map<std::tuple<std::string, std::string, std::type_index>, std::shared_ptr<void>> records;
    return records[{Resources::Root(), SceneFieldReaderNormalPath(path), std::type_index(type)}];
}

bool SceneFieldReader::ReadBool(const Json& in) const {
    if (!in.is_boolean()) Fail("expected true or false, found " + Describe(in) + ".");
    return in.get<bool>();
}

int64_t SceneFieldReader::ReadSigned(const Json& in, int64_t min, int64_t max) const {
    // Unsigned has to be tested first, because is_number_integer is also true for unsigned
    // numbers. The parser stores non-negative integers as unsigned, so only max is checked here,
    // which relies on min being at most 0 and max at least 0. For a Vector2Int, 2147483648 comes
    // this way and fails against INT32_MAX, while -5 takes the signed branch.
    if (in.is_number_unsigned()) {
        uint64_t value = in.get<uint64_t>();
        if (value <= static_cast<uint64_t>(max)) return static_cast<int64_t>(value);
    } else if (in.is_number_integer()) {
        int64_t value = in.get<int64_t>();
        if (value >= min && value <= max) return value;
    } else {
        Fail("expected an integer, found " + Describe(in) + ".");
    }
    Fail(Describe(in) + " is outside " + std::to_string(min) + ".." + std::to_string(max) + ".");
}

uint64_t SceneFieldReader::ReadUnsigned(const Json& in, uint64_t max) const {
    if (in.is_number_unsigned()) {
        uint64_t value = in.get<uint64_t>();
        // A negative integer is still an integer, so it skips this error and gets the range
        // message below: -1 for a colour channel reports "-1 is outside 0..255."
        if (value <= max) return value;
    } else if (!in.is_number_integer()) {
        Fail("expected an integer, found " + Describe(in) + ".");
    }
    Fail(Describe(in) + " is outside 0.." + std::to_string(max) + ".");
}

double SceneFieldReader::ReadDouble(const Json& in) const {
    if (!in.is_number()) Fail("expected a number, found " + Describe(in) + ".");
    return in.get<double>();
}

float SceneFieldReader::ReadFloat(const Json& in) const {
    double value = ReadDouble(in);
    // Checked before the cast, since converting a double beyond the float range is undefined
    // behaviour. 1e39 fails here, while 0.1 passes and is merely rounded to the nearest float.
    if (std::abs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail(Describe(in) + " is too large for a float.");
    }
    return static_cast<float>(value);
}

void SceneFieldReader::ReadString(const Json& in, std::string& value) const {
    if (!in.is_string()) Fail("expected a string, found " + Describe(in) + ".");
    value = in.get<std::string>();
}

void SceneFieldReader::ReadMaterial(const Json& in, std::shared_ptr<PhysicsMaterial2D>& value) {
    if (in.is_null()) {
        value = nullptr;
        return;
    }
    // The locals below start from a default-constructed material, so the default friction and
    // bounciness are defined in PhysicsMaterial2D alone.
    const PhysicsMaterial2D defaults;
    std::string name;
    float friction = defaults.Friction();
    float bounciness = defaults.Bounciness();
    ReadRecord(in, value, [&name, &friction, &bounciness](SceneFieldReader& reader, auto&) {
        reader("name", name);
        reader("friction", friction);
        reader("bounciness", bounciness);
    });
    // The material is built from the collected values after the read, so a new one is made even if
    // the field already held one.
    value = std::make_shared<PhysicsMaterial2D>(std::move(name), friction, bounciness);
}

// Gives the enum value as raw 64 bits, whatever its underlying type. A string has to be a name the
// table can parse; a number is put only to the table's range check, not looked up among the names.
uint64_t SceneFieldReader::ReadEnum(const Json& in, const Runtime::EnumTable& table) const {
    std::string typeName(table.TypeName());
    if (in.is_string()) {
        uint64_t raw = 0;
        if (table.TryParse(in.get<std::string>(), false, raw) == Runtime::EnumTable::ParseStatus::Ok) return raw;
        Fail(Describe(in) + " is not a value of " + typeName + ".");
    }
    if (in.is_number_unsigned()) {
        uint64_t value = in.get<uint64_t>();
        if (table.InRangeUnsigned(value)) return value;
    } else if (in.is_number_integer()) {
        int64_t value = in.get<int64_t>();
        // A negative value is carried as its two's complement bits: -1 becomes 0xFFFFFFFFFFFFFFFF,
        // and converting back to a signed type restores it.
        if (table.InRange(value)) return static_cast<uint64_t>(value);
    } else {
        Fail("expected a member name of " + typeName + ", found " + Describe(in) + ".");
    }
    Fail(Describe(in) + " is outside the range of " + typeName + ".");
}

// Checks the length before a caller indexes the array, because operator[] on a const JSON array
// does not check bounds. The kind of each element is left to the reader called for it. The size is
// returned so that callers taking two lengths can tell which one they got.
size_t SceneFieldReader::Tuple(const Json& in, size_t least, size_t most, const char* kind) const {
    if (!in.is_array() || in.size() < least || in.size() > most) {
        std::string count =
            least == most ? std::to_string(least) : std::to_string(least) + " or " + std::to_string(most);
        Fail(std::string("expected ") + kind + " as an array of " + count + " numbers, found " + Describe(in) + ".");
    }
    return in.size();
}

void SceneFieldReader::ReadMath(const Json& in, Vector2& value) const {
    Tuple(in, 2, 2, "a Vector2");
    for (int32_t i = 0; i < 2; ++i) value[i] = ReadFloat(in[static_cast<size_t>(i)]);
}

void SceneFieldReader::ReadMath(const Json& in, Vector3& value) const {
    Tuple(in, 3, 3, "a Vector3");
    for (int32_t i = 0; i < 3; ++i) value[i] = ReadFloat(in[static_cast<size_t>(i)]);
}

void SceneFieldReader::ReadMath(const Json& in, Vector4& value) const {
    Tuple(in, 4, 4, "a Vector4");
    for (int32_t i = 0; i < 4; ++i) value[i] = ReadFloat(in[static_cast<size_t>(i)]);
}

void SceneFieldReader::ReadMath(const Json& in, Vector2Int& value) const {
    Tuple(in, 2, 2, "a Vector2Int");
    for (int32_t i = 0; i < 2; ++i) {
        value[i] = static_cast<int32_t>(ReadSigned(in[static_cast<size_t>(i)], INT32_MIN, INT32_MAX));
    }
}

void SceneFieldReader::ReadMath(const Json& in, Vector3Int& value) const {
    Tuple(in, 3, 3, "a Vector3Int");
    for (int32_t i = 0; i < 3; ++i) {
        value[i] = static_cast<int32_t>(ReadSigned(in[static_cast<size_t>(i)], INT32_MIN, INT32_MAX));
    }
}

void SceneFieldReader::ReadMath(const Json& in, Quaternion& value) const {
    // The length alone decides the meaning: [0, 90, 0] is a turn of 90 degrees about y, while [0,
    // 0, 0, 1] is taken as the quaternion's own components.
    if (Tuple(in, 3, 4, "a rotation (Euler angles in degrees, or x, y, z, w)") == 3) {
        value = Quaternion::Euler(ReadFloat(in[0]), ReadFloat(in[1]), ReadFloat(in[2]));
    } else {
        value = Quaternion(ReadFloat(in[0]), ReadFloat(in[1]), ReadFloat(in[2]), ReadFloat(in[3]));
    }
}

void SceneFieldReader::ReadMath(const Json& in, Color& value) const {
    bool hasAlpha = Tuple(in, 3, 4, "a Color (r, g, b[, a])") == 4;
    // in[3] is read only when the array has it; a colour of three numbers is opaque.
    value = Color(ReadFloat(in[0]), ReadFloat(in[1]), ReadFloat(in[2]), hasAlpha ? ReadFloat(in[3]) : 1.0f);
}

void SceneFieldReader::ReadMath(const Json& in, Color32& value) const {
    bool hasAlpha = Tuple(in, 3, 4, "a Color32 (r, g, b[, a] in 0..255)") == 4;
    // The limit of 255 makes the narrowing cast lossless. Channels must be written as integers, so
    // 0.5 is refused; [255, 128, 0] gets an alpha of 255.
    auto channel = [&](size_t i) { return static_cast<uint8_t>(ReadUnsigned(in[i], 255)); };
    value = Color32(channel(0), channel(1), channel(2), hasAlpha ? channel(3) : uint8_t{255});
}

void SceneFieldReader::ReadMath(const Json& in, Rect& value) const {
    Tuple(in, 4, 4, "a Rect (x, y, width, height)");
    value = Rect(ReadFloat(in[0]), ReadFloat(in[1]), ReadFloat(in[2]), ReadFloat(in[3]));
}

size_t SceneFieldReader::ArraySize(const Json& in) const {
    if (!in.is_array()) Fail("expected an array, found " + Describe(in) + ".");
    return in.size();
}

void SceneFieldReader::RequireObject(const Json& in) const {
    if (!in.is_object()) Fail("expected an object of members, found " + Describe(in) + ".");
}

// The counterpart of Finish for a record inside a field. It reports through Fail, so the message
// includes the field path, and it uses m_fields without a null check, so it may only be called on
// a reader that has fields.
void SceneFieldReader::FinishRecord() const {
    for (const auto& [key, value] : m_fields->items()) {
        if (std::find(m_claimed.begin(), m_claimed.end(), key) == m_claimed.end()) {
            Fail("the record has no member '" + key + "'.");
        }
    }
}

// The index has to be below ArraySize(in), as the access itself is unchecked.
const SceneFieldReader::Json& SceneFieldReader::Element(const Json& in, size_t index) const { return in[index]; }

Ref<GameObject> SceneFieldReader::HandleOf(GameObject* object) { return Ref<GameObject>(object); }

// Turns a reference into an object of the template and, if one is named, a component type. The
// JSON is null, a plain path string, or an object with "path" and an optional "component". Null
// gives back the untouched Target, so callers must allow for a reference that leads nowhere.
SceneFieldReader::Target SceneFieldReader::Resolve(const Json& in) const {
    Target target;
    if (in.is_null()) return target;
    const Json* path = &in;
    if (in.is_object()) {
        for (const auto& [key, value] : in.items()) {
            // Other keys are refused, so a misspelt "component" cannot quietly pass as a reference
            // without one.
            if (key != "path" && key != "component") {
                Fail("a reference has no member '" + key + "' (it takes \"path\" and \"component\").");
            }
        }
        auto foundPath = in.find("path");
        if (foundPath == in.end()) Fail("a reference needs a \"path\".");
        path = &*foundPath;
        auto foundComponent = in.find("component");
        if (foundComponent != in.end()) {
            if (!foundComponent->is_string()) {
                Fail("a reference's \"component\" must be a registered component name, found " +
                     Describe(*foundComponent) + ".");
            }
            const std::string name = foundComponent->get<std::string>();
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(name);
            if (entry == nullptr) Fail("the reference names the unknown component '" + name + "'.");
            // The type is kept rather than the name, so that ComponentsOf can compare it with each
            // component's own type.
            target.type = entry->type;
        }
    }
    if (!path->is_string()) Fail("expected a path inside the template, found " + Describe(in) + ".");
    target.path = path->get<std::string>();
    // Child names from the root, each segment non-empty; "." alone is the root.
    GameObject* current = m_root;
    if (target.path != ".") {
        std::string_view rest = target.path;
        // Takes one child name per turn. "Panel/Button" finds Panel below the root, then Button
        // below Panel, and ends because no slash is left. Without a slash, substr(0, npos) is the
        // whole rest.
        while (true) {
            size_t slash = rest.find('/');
            std::string_view name = rest.substr(0, slash);
            // Catches an empty path, a leading or doubled slash, and a trailing one: after
            // "Panel/" the rest is empty and the loop comes round once more.
            if (name.empty()) Fail("the reference path '" + target.path + "' has an empty step.");
            Transform* child = current->Transform()->Find(name);
            if (child == nullptr) {
                Fail("the reference path '" + target.path + "' leads to no object of the template.");
            }
            current = child->GameObject();
            if (slash == std::string_view::npos) break;
            rest.remove_prefix(slash + 1);
        }
    }
    target.object = current;
    return target;
}

// Needs a target whose object is set, so a null reference has to be dealt with beforehand.
std::vector<Component*> SceneFieldReader::ComponentsOf(const Target& target) const {
    std::vector<Component*> components = target.object->GetComponents<Component>();
    if (target.type != nullptr) {
        // The type must match exactly: a component of a class derived from the named one is
        // dropped.
        std::erase_if(components, [&](Component* component) { return !(component->Type() == *target.type); });
    }
    return components;
}

void SceneFieldReader::FailNoComponent(const Target& target, const std::type_info& wanted) const {
    std::string wantedName = Detail::ReadableTypeName(wanted);
    if (target.type != nullptr) {
        // Target holds only the type, so the registry is asked for the name the template's author
        // wrote.
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(*target.type);
        Fail("the object at '" + target.path + "' has no component '" + entry->name + "' that is a " + wantedName +
             ".");
    }
    Fail("the object at '" + target.path + "' has no component that is a " + wantedName + ".");
}

void SceneFieldReader::FailComponentOnGameObject(const Target& target) const {
    Fail("the reference to '" + target.path + "' names a component, but the field holds a game object.");
}

void SceneFieldReader::FailUnsupported(const std::type_info& kind) const {
    Fail("a field of type " + Detail::ReadableTypeName(kind) + " cannot be set from a template.");
}

// Always throws, which is why the readers above can end in a call to it without returning a value.
void SceneFieldReader::Fail(const std::string& problem) const {
    std::string field;
    for (const std::string& segment : m_fieldPath) {
        // An index segment follows its array without a dot: "items", "[2]", "name" becomes
        // "items[2].name". Segments after the first must not be empty, since front() is taken of
        // them.
        if (!field.empty() && segment.front() != '[') field += '.';
        field += segment;
    }
    // Named only while a record resource is being read, because the faulty value is then in that
    // file and not in the template.
    const std::string from =
        m_recordResource.empty() ? std::string() : " (in the record resource '" + m_recordResource + "')";
    throw Runtime::FormatException("Object template '" + m_templateName + "': " + Place() + ", field '" + field + "'" +
                                   from + ": " + problem);
}

}  // namespace Engine
