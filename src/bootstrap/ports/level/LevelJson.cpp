/*
 * Maps the engine's vectors and quaternions to JSON by way of small mirror structs that carry the
 * field list the record mapping asks for. Each writer copies the value into its mirror and passes
 * that on; each reader fills a mirror and builds the engine value from it. The overloads stand in
 * the engine's namespace so that argument lookup finds them, while the mirrors stay private to the
 * level code.
 */
#include "bootstrap/ports/level/LevelJson.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Level::Detail {

// The quoted names are the stored format: if one changes, level data already written reads as 0
// for that member.
struct Vector2Form {
    float x = 0.0f;
    float y = 0.0f;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("x", s.x);
        v("y", s.y);
    }
};

struct Vector3Form {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("x", s.x);
        v("y", s.y);
        v("z", s.z);
    }
};

struct QuaternionForm {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // An empty object therefore reads as the rotation (0, 0, 0, 0), not as the identity.
    float w = 0.0f;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("x", s.x);
        v("y", s.y);
        v("z", s.z);
        v("w", s.w);
    }
};

}  // namespace Brask::Tezra::Level::Detail

namespace Engine {

using namespace Brask::Tezra::Level::Detail;

void JsonWriteValue(Runtime::Json::JsonWriter& writer, nlohmann::ordered_json& out, const Vector2& value) {
    Runtime::Json::JsonWriteValue(writer, out, Vector2Form{value.x, value.y});
}
void JsonReadValue(Runtime::Json::JsonReader& reader, const nlohmann::ordered_json& in, Vector2& value) {
    Vector2Form form;
    // Reading goes into the mirror first, so a read that throws leaves the caller's value
    // untouched.
    Runtime::Json::JsonReadValue(reader, in, form);
    value = Vector2(form.x, form.y);
}
void JsonWriteValue(Runtime::Json::JsonWriter& writer, nlohmann::ordered_json& out, const Vector3& value) {
    Runtime::Json::JsonWriteValue(writer, out, Vector3Form{value.x, value.y, value.z});
}
void JsonReadValue(Runtime::Json::JsonReader& reader, const nlohmann::ordered_json& in, Vector3& value) {
    Vector3Form form;
    Runtime::Json::JsonReadValue(reader, in, form);
    value = Vector3(form.x, form.y, form.z);
}
void JsonWriteValue(Runtime::Json::JsonWriter& writer, nlohmann::ordered_json& out, const Quaternion& value) {
    Runtime::Json::JsonWriteValue(writer, out, QuaternionForm{value.x, value.y, value.z, value.w});
}
void JsonReadValue(Runtime::Json::JsonReader& reader, const nlohmann::ordered_json& in, Quaternion& value) {
    QuaternionForm form;
    Runtime::Json::JsonReadValue(reader, in, form);
    value = Quaternion(form.x, form.y, form.z, form.w);
}

}  // namespace Engine

namespace Brask::Tezra::Level {

const Runtime::Json::JsonSettings& LevelJsonSettings() {
    // Built once, on the first call; all callers share this one constant object.
    static const Runtime::Json::JsonSettings settings = [] {
        Runtime::Json::JsonSettings made;
        made.Enums = Runtime::Json::JsonEnumHandling::Numbers;
        made.Indented = true;
        made.NewLine = "\r\n";
        return made;
    }();
    return settings;
}

}  // namespace Brask::Tezra::Level
