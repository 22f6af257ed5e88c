#pragma once
// The materials alive in the process, for code that patches every loaded material of a name
// (what an engine answers when asked for all loaded objects of a type). A Material joins when it is
// constructed (or copied) and leaves when it is destroyed; the list holds no ownership.
//
// Threads: any; the answer is a snapshot, and its pointers are valid only while their owners keep
// the materials (on the main thread, for the rest of the call).

#include <string>
#include <vector>

namespace Engine {

class Material;

class LiveMaterials {
public:
    LiveMaterials() = delete;

    // Every live material whose name is `name`, oldest first.
    static std::vector<Material*> Named(const std::string& name);

private:
    friend class Material;
    static void Add(Material* material);
    static void Remove(Material* material);
};

}  // namespace Engine
