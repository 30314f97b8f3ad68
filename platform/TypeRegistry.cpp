// The registry of component classes by content name.
#include "platform/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

namespace zd {

namespace {
// Keeps one map from content name to class description and answers lookups of fields, methods and
// ancestry by walking the base links upwards. TypeBuilder::run fills a description first and calls
// add() last, during static initialisation of many sources in no fixed order, so the map is a
// function-local static, built by whichever registration comes first. It points at the statics of
// mutableTypeOf and owns none of them.
std::map<std::string, TypeInfo*>& byName() {
    static std::map<std::string, TypeInfo*> m;
    return m;
}
}  // namespace

// The search starts at the class itself, so its own field hides one of the same name in a base.
const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

// Entries that take an int keep `call` null, so a non-null `mp` matches only methods without an
// argument.
const MethodInfo* TypeInfo::method(Component::Method mp) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.call == mp) return &m;
    return nullptr;
}

bool TypeInfo::derivesFrom(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const TypeInfo* TypeRegistry::find(const std::string& name) {
    auto it = byName().find(name);
    return it == byName().end() ? nullptr : it->second;
}

void TypeRegistry::add(TypeInfo& info) {
    // emplace leaves an existing entry alone: adding the same description twice is harmless, while
    // a second class under that name throws.
    auto [it, fresh] = byName().emplace(info.name, &info);
    if (!fresh && it->second != &info) throw std::logic_error("two component classes named " + info.name);
}

std::string TypeRegistry::readableName(const std::type_info& t) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below, which also accepts
    // null after a failure.
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : t.name();
    std::free(d);
    if (s.rfind("zd::", 0) == 0) s = s.substr(4);
    return s;
}

}  // namespace zd
