/*
 * Keeps two tables for the whole process, shaders by name and property names by number. Entries
 * are added on first request and not removed here, and access takes no lock.
 */
#include "engine/rendering/Shader.h"

#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// The members mirror each other: names[ids[n]] is n, so both must grow together.
struct PropertyTable {
    std::unordered_map<std::string, int32_t> ids;
    std::vector<std::string> names;
};

PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}

std::unordered_map<std::string, std::shared_ptr<Shader>>& Shaders() {
    static std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
    return shaders;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& shaders = Shaders();
    auto found = shaders.find(name);
    if (found != shaders.end()) return found->second;
    auto shader = std::make_shared<Shader>(name);
    shaders.emplace(name, shader);
    return shader;
}

int32_t Shader::PropertyToID(const std::string& name) {
    PropertyTable& table = Properties();
    auto found = table.ids.find(name);
    if (found != table.ids.end()) return found->second;
    // The size before the push is the new index: with two names stored, the third gets identifier
    // 2.
    const auto id = static_cast<int32_t>(table.names.size());
    table.names.push_back(name);
    table.ids.emplace(name, id);
    return id;
}

std::string Shader::PropertyName(int32_t id) {
    const PropertyTable& table = Properties();
    if (id < 0 || static_cast<size_t>(id) >= table.names.size()) return {};
    return table.names[static_cast<size_t>(id)];
}

}  // namespace Engine
