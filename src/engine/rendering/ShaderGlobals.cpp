/*
 * Stores global colours by property identifier. The name overloads go through PropertyToID, so a
 * colour set by name can be read by identifier.
 */
#include <unordered_map>

#include "engine/rendering/Shader.h"

namespace Engine {

namespace {

std::unordered_map<int32_t, Color>& GlobalColors() {
    static std::unordered_map<int32_t, Color> colors;
    return colors;
}

}  // namespace

void Shader::SetGlobalColor(const std::string& name, Color value) { SetGlobalColor(PropertyToID(name), value); }

void Shader::SetGlobalColor(int32_t id, Color value) { GlobalColors()[id] = value; }

Color Shader::GetGlobalColor(const std::string& name) { return GetGlobalColor(PropertyToID(name)); }

Color Shader::GetGlobalColor(int32_t id) {
    // Looks up with find because operator[] would add an entry on a mere read.
    auto found = GlobalColors().find(id);
    return found == GlobalColors().end() ? Color(0.0f, 0.0f, 0.0f, 0.0f) : found->second;
}

}  // namespace Engine
