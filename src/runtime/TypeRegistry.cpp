/*
 * Keeps one TypeInfo for each type asked about or registered, and finds it by std::type_index,
 * full name or short name. TypeOf reaches Obtain, which creates the entry under a name taken from
 * the compiler and then runs the type's describe function; Register reaches RegisterDetails, which
 * replaces the details already there. Both take the entry out of the name indexes before Apply can
 * rename it and put it back afterwards. The registry is a single shared object behind one mutex.
 * CreateAs and CastTo follow the declared bases to hand out a new object as one of them.
 */
#include "runtime/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "runtime/Exception.h"

namespace Runtime {

namespace {

std::string TypeRegistryDemangle(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status != 0 || demangled == nullptr) return mangled;
    std::string result(demangled);
    // __cxa_demangle allocates its result with malloc, so it is released with free.
    std::free(demangled);
    return result;
}

std::string Dotted(std::string name) {
    // In place: each "::" becomes ".".
    size_t out = 0;
    // out never runs ahead of i, so no unread character is overwritten. "a::b" becomes "a.b", and
    // resize cuts the character left over.
    for (size_t i = 0; i < name.size(); ++i, ++out) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            name[out] = '.';
            ++i;
        } else {
            name[out] = name[i];
        }
    }
    name.resize(out);
    return name;
}

// The last dotted segment outside template arguments.
std::string ShortName(const std::string& fullName) {
    // Dots inside brackets do not count: "Runtime.List<Runtime.Foo>" gives "List<Runtime.Foo>".
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < fullName.size(); ++i) {
        char c = fullName[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (c == '.' && depth == 0) start = i + 1;
    }
    return fullName.substr(start);
}

struct Registry {
    // Recursive because the thread holding it comes back: Obtain runs describe under the lock,
    // which may call TypeOf for other types, and the TypeInfo constructor calls CompilerName.
    std::recursive_mutex mutex;
    // The compiler's name of each type asked about, demangled and dotted once.
    std::unordered_map<std::type_index, std::string> compilerNames;
    // Owns the entries. The unique_ptr keeps each TypeInfo at a fixed address when the map grows,
    // which the name indexes and TypeOf's cached pointers rely on.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::unordered_map<std::string, const TypeInfo*> byFullName;
    std::unordered_multimap<std::string, const TypeInfo*> byShortName;

    // Looks the entry up by its present names, so it must run before Apply changes them. The
    // pointer comparisons leave alone another type that has the same name.
    void Unindex(const TypeInfo& info) {
        if (auto found = byFullName.find(info.FullName()); found != byFullName.end() && found->second == &info) {
            byFullName.erase(found);
        }
        auto range = byShortName.equal_range(info.Name());
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == &info) {
                byShortName.erase(it);
                break;
            }
        }
    }

    // When two types share a full name, the one indexed last is found by it; short names keep
    // every type, so that Find can report the clash.
    void Index(const TypeInfo& info) {
        byFullName[info.FullName()] = &info;
        byShortName.emplace(info.Name(), &info);
    }

    TypeInfo& Entry(std::type_index type) {
        auto& slot = byType[type];
        if (!slot) {
            slot = std::make_unique<TypeInfo>(type);
            Index(*slot);
        }
        return *slot;
    }
};

// Built on first use, so static initializers in other source files can already register types.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The dotted name of a plain class or enumeration, read straight from its
// mangled name ("3Foo", or "N2ns5Outer5InnerE" for ns::Outer::Inner); false
// for any other form (templates, std, anonymous namespaces, local types...),
// which go through the demangler.
bool ReadPlainName(const char* mangled, std::string& name) {
    const char* p = mangled;
    const bool nested = *p == 'N';
    if (nested) ++p;
    int parts = 0;
    name.clear();
    while (*p >= '0' && *p <= '9') {
        size_t length = 0;
        while (*p >= '0' && *p <= '9') {
            length = length * 10 + static_cast<size_t>(*p - '0');
            // Bounds the length long before the multiplication could overflow.
            if (length > 4096) return false;
            ++p;
        }
        // strnlen stops at the terminator, so a length larger than the remaining text gives a
        // shorter part and is refused instead of read past the end.
        const std::string_view part(p, strnlen(p, length));
        if (length == 0 || part.size() != length || part.starts_with("_GLOBAL__N")) return false;
        if (parts++ > 0) name += '.';
        name += part;
        p += length;
    }
    if (nested) return parts > 0 && p[0] == 'E' && p[1] == '\0';
    return parts == 1 && *p == '\0';
}

// The compiler's name of `type`, dotted: computed once per type.
std::string CompilerName(std::type_index type) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto [slot, added] = registry.compilerNames.try_emplace(type);
    // A failed ReadPlainName may leave part of a name in the slot; the demangled name overwrites
    // it.
    if (added && !ReadPlainName(type.name(), slot->second)) slot->second = Dotted(TypeRegistryDemangle(type.name()));
    return slot->second;
}

}  // namespace

TypeInfo::TypeInfo(std::type_index index) : m_index(index), m_fullName(CompilerName(index)) {
    // Set in the body because m_name is declared before m_fullName and would be initialized first,
    // from a string not yet constructed.
    m_name = ShortName(m_fullName);
}

const MemberInfo* TypeInfo::FindMember(std::string_view name) const {
    for (const auto& member : m_members) {
        if (member.Name() == name) return &member;
    }
    return nullptr;
}

std::vector<const TypeInfo*> TypeInfo::BaseTypes() const {
    std::vector<const TypeInfo*> result;
    result.reserve(m_bases.size());
    // type is TypeOf of the base, so this call also creates and describes a base not seen before.
    for (const auto& base : m_bases) result.push_back(&base.type());
    return result;
}

bool TypeInfo::IsAssignableTo(const TypeInfo& other) const {
    if (&other == this) return true;
    for (const auto& base : m_bases) {
        if (base.type().IsAssignableTo(other)) return true;
    }
    return false;
}

std::shared_ptr<void> TypeInfo::CastTo(const std::shared_ptr<void>& self, const TypeInfo& target) const {
    if (&target == this) return self;
    for (const auto& base : m_bases) {
        // Each step goes through upcast because a base may lie at another address within the
        // object. A branch that does not reach the target gives null, and the next base is tried.
        if (auto cast = base.type().CastTo(base.upcast(self), target)) return cast;
    }
    return nullptr;
}

std::shared_ptr<void> TypeInfo::CreateAs(const TypeInfo& target) const {
    if (!m_factory) throw InvalidOperationException("Type " + m_fullName + " has no factory.");
    // Tested before the factory runs, so no object is created only to be thrown away.
    if (&target != this && !IsAssignableTo(target)) {
        throw InvalidCastException("Type " + m_fullName + " does not derive from " + target.FullName() + ".");
    }
    return CastTo(m_factory(), target);
}

void TypeInfo::Apply(Detail::TypeDetails details) {
    if (!details.fullName.empty()) {
        m_fullName = std::move(details.fullName);
        m_name = ShortName(m_fullName);
    }
    // Pointers obtained from FindMember or GetAnnotation before this point do not survive it.
    m_members.clear();
    for (auto& member : details.members) m_members.emplace_back(std::move(member.name), std::move(member.annotations));
    m_annotations = std::move(details.annotations);
    m_bases = std::move(details.bases);
    m_factory = std::move(details.factory);
    m_described = true;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.byType.find(type);
    return found == registry.byType.end() ? nullptr : found->second.get();
}

std::string TypeRegistry::FullNameOf(std::type_index type) {
    if (const TypeInfo* known = Find(type)) return known->FullName();
    return CompilerName(type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::string key(name);
    if (auto found = registry.byFullName.find(key); found != registry.byFullName.end()) return found->second;
    auto range = registry.byShortName.equal_range(key);
    if (range.first == range.second) return nullptr;
    if (std::next(range.first) != range.second) {
        std::string names;
        for (auto it = range.first; it != range.second; ++it) {
            names += names.empty() ? "" : ", ";
            names += it->second->FullName();
        }
        throw InvalidOperationException("The type name " + key + " is ambiguous: " + names + ".");
    }
    return range.first->second;
}

const TypeInfo& TypeRegistry::Obtain(std::type_index type, Detail::TypeDetails (*describe)(), bool& complete) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    TypeInfo& info = registry.Entry(type);
    // A describe function that asks for its own type gets the unfinished entry instead of
    // recursing without end; complete is then false, so TypeOf does not cache it.
    if (!info.m_described && !info.m_describing) {
        info.m_describing = true;
        try {
            // Runs before the indexes are touched: if it throws, the entry keeps its compiler
            // name, can still be found, and is described again on the next request.
            auto details = describe();
            registry.Unindex(info);
            info.Apply(std::move(details));
            registry.Index(info);
        } catch (...) {
            info.m_describing = false;
            throw;
        }
        info.m_describing = false;
    }
    complete = info.m_described;
    return info;
}

const TypeInfo& TypeRegistry::RegisterDetails(std::type_index type, Detail::TypeDetails details) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    TypeInfo& info = registry.Entry(type);
    // Tests m_registered, not m_described: a type already described through TypeOf can still be
    // registered once, and references to its TypeInfo then show the new details.
    if (info.m_registered) throw InvalidOperationException("Type " + info.FullName() + " is already registered.");
    registry.Unindex(info);
    info.Apply(std::move(details));
    info.m_registered = true;
    registry.Index(info);
    return info;
}

}  // namespace Runtime
