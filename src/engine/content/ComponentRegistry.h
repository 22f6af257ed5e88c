#pragma once
// ComponentRegistry: component types by the name object templates write
// them under. A component class registers once, typically from the start-up
// or installer code of its subsystem:
//
//     Engine::ComponentRegistry::Register<Shops::UI::PriceLabel>("PriceLabel");
//
// Registering the same name for the same type again does nothing, so a test
// or an installer may register what it needs without knowing whether someone
// already did. A name belongs to one type and a type has one name.
//
// Registration is explicit on purpose: a registrar object placed in a source
// of a static library is dropped by the linker when nothing else of that
// source is used, which is exactly the case for a component only ever built
// by name.
//
// Threads: any thread may register and look up; entries are never removed,
// so an entry pointer stays valid for the life of the process.

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content/SceneFieldReader.h"
#include "engine/scene/ComponentType.h"

namespace Engine {

class Transform;

class ComponentRegistry {
public:
    using FieldReader = void (*)(Component& component, SceneFieldReader& reader);

    struct Entry {
        std::string name;
        // The type templates create through GameObject::AddComponent; the same
        // description Object::Instantiate copies with.
        const ComponentType* type = nullptr;
        // Sets the component's declared scene fields from a template.
        FieldReader readFields = nullptr;
    };

    // ArgumentException for an empty name; InvalidOperationException when the
    // name is taken by another type or the type has another name.
    template <class T>
    static void Register(std::string name) {  // NOLINT(performance-unnecessary-value-param): moved on
        static_assert(std::is_base_of_v<Component, T>, "Only components can be registered.");
        static_assert(!std::is_abstract_v<T>, "An abstract component cannot be created from a template.");
        static_assert(!std::is_same_v<T, Transform>, "Every game object has its Transform already.");
        Add(std::move(name), ComponentType::Of<T>(), &ReadFields<T>);
    }

    // The entry, or null when nothing is registered under that name or type.
    static const Entry* Find(std::string_view name);
    static const Entry* Find(const ComponentType& type);

    // T's scene fields read into a component of T; what a registration under T's name reads.
    template <class T>
    static void ReadFields(Component& component, SceneFieldReader& reader) {
        if constexpr (Detail::DeclaresSceneFields<T>) {
            T::SceneFields(reader, static_cast<T&>(component));
        } else {
            (void)component;
            (void)reader;
        }
    }

private:
    static void Add(std::string name, const ComponentType& type, FieldReader readFields);
};

}  // namespace Engine
