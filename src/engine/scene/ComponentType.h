#pragma once
// The run-time description of a component class: how to create one and how
// to copy one onto another. Instantiate uses it to copy objects.
//
// A component declares the fields a copy carries once, as records do:
//
//     template <class V, class Self>
//     static void SceneFields(V& v, Self& s) {
//         Base::SceneFields(v, s);  // when the base class declares some
//         v("m_speed", s.m_speed);
//         v("m_target", s.m_target);
//     }
//
// Copying assigns each declared field; a Ref<T> (or a vector of them) that
// leads into the tree being copied is pointed at the copy's counterpart, also
// inside a record that declares its fields the same way (or a vector of them).
// Fields that are not declared keep what the constructor gave them. The
// declaration must visit the same fields in the same order every time.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

namespace Detail {

// Source object of a copy to its counterpart in the copy.
using CloneMap = std::unordered_map<const Object*, Object*>;

class FieldAddressCollector {
public:
    template <class F>
    void operator()(std::string_view, const F& field) {
        m_addresses.push_back(&field);
    }
    std::vector<const void*> m_addresses;
};

template <class T>
concept DeclaresSceneFields = requires(FieldAddressCollector& collector, const T& source) {
    T::SceneFields(collector, source);
};

// A plain record that declares its fields (an entry of a component's list): copied field by
// field, so that its references are pointed at the copy too.
template <class T>
concept SceneRecord = DeclaresSceneFields<T> && !std::is_base_of_v<Object, T>;

template <class F>
void CopyDeclaredFields(F& destination, const F& source, const CloneMap& map);

template <class U>
void CopyField(Ref<U>& destination, const Ref<U>& source, const CloneMap& map) {
    U* object = source.Get();
    if (object != nullptr) {
        const Object* engineObject = nullptr;
        if constexpr (std::is_base_of_v<Object, U>) {
            engineObject = object;
        } else {
            engineObject = dynamic_cast<const Object*>(object);
        }
        auto found = map.find(engineObject);
        if (found != map.end()) {
            destination = Ref<U>(dynamic_cast<U*>(found->second));
            return;
        }
    }
    destination = source;
}

template <class U>
void CopyField(std::vector<Ref<U>>& destination, const std::vector<Ref<U>>& source, const CloneMap& map) {
    destination.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i) CopyField(destination[i], source[i], map);
}

template <SceneRecord R>
void CopyField(R& destination, const R& source, const CloneMap& map) {
    destination = source;
    CopyDeclaredFields(destination, source, map);
}

template <SceneRecord R>
void CopyField(std::vector<R>& destination, const std::vector<R>& source, const CloneMap& map) {
    destination = source;
    for (size_t i = 0; i < source.size(); ++i) CopyDeclaredFields(destination[i], source[i], map);
}

template <class F>
void CopyField(F& destination, const F& source, const CloneMap&) {
    destination = source;
}

class FieldCopier {
public:
    FieldCopier(const std::vector<const void*>& sources, const CloneMap& map) : m_sources(sources), m_map(map) {}
    template <class F>
    void operator()(std::string_view, F& field) {
        CopyField(field, *static_cast<const F*>(m_sources.at(m_index++)), m_map);
    }

private:
    const std::vector<const void*>& m_sources;
    const CloneMap& m_map;
    size_t m_index = 0;
};

template <class F>
void CopyDeclaredFields(F& destination, const F& source, const CloneMap& map) {
    FieldAddressCollector collector;
    F::SceneFields(collector, source);
    FieldCopier copier(collector.m_addresses, map);
    F::SceneFields(copier, destination);
}

std::string ReadableTypeName(const std::type_info& type);

}  // namespace Detail

class ComponentType {
public:
    using Factory = Component* (*)();
    using FieldCopy = void (*)(const Component& source, Component& destination, const Detail::CloneMap& map);

    template <class T>
    static const ComponentType& Of() {
        static const ComponentType type(typeid(T), &Create<T>, &CopyFields<T>, Component::PassesOf<T>());
        return type;
    }

    // The class's name as the compiler spells it, for messages.
    const std::string& Name() const noexcept { return m_name; }
    const std::type_info& TypeInfo() const noexcept { return *m_typeInfo; }
    Factory GetFactory() const noexcept { return m_factory; }
    // Bit p is set when the class overrides the callback of frame pass p
    // (FixedUpdate, Update, LateUpdate); the loop skips the others.
    uint8_t Passes() const noexcept { return m_passes; }
    void CopyFields(const Component& source, Component& destination, const Detail::CloneMap& map) const {
        m_copy(source, destination, map);
    }

    friend bool operator==(const ComponentType& a, const ComponentType& b) noexcept { return &a == &b; }

private:
    ComponentType(const std::type_info& typeInfo, Factory factory, FieldCopy copy, uint8_t passes)
        : m_name(Detail::ReadableTypeName(typeInfo)),
          m_typeInfo(&typeInfo),
          m_factory(factory),
          m_copy(copy),
          m_passes(passes) {}

    template <class T>
    static Component* Create() {
        return new T();
    }
    template <class T>
    static void CopyFields(const Component& source, Component& destination, const Detail::CloneMap& map) {
        if constexpr (Detail::DeclaresSceneFields<T>) {
            Detail::CopyDeclaredFields(static_cast<T&>(destination), static_cast<const T&>(source), map);
        } else {
            (void)source;
            (void)destination;
            (void)map;
        }
    }

    std::string m_name;
    const std::type_info* m_typeInfo;
    Factory m_factory;
    FieldCopy m_copy;
    uint8_t m_passes;
};

}  // namespace Engine
