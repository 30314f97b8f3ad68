// An object graph of the MS-NRBF binary format (the .NET binary serialiser's records), as the reader
// builds it and the writer takes it: class objects, texts and single-dimension arrays, keyed by their ids.
// Only the records a graph of system-library dictionaries and text arrays needs are covered. The store
// itself reads through the flat tables of Scan.h; a graph is for tools, tests and the writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nrbf {

// Malformed or unsupported input, or a graph the writer cannot put into records.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9, SByte = 10,
    Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16, Null = 17, String = 18,
};

// True for well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF): the format's texts.
bool isValidUtf8(std::string_view s);

// Bytes of a fixed-width primitive; 0 for the ones this codec does not carry (Char, Decimal, Null, String).
int primitiveSize(PrimitiveType t);

enum class BinaryType : std::uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6,
    PrimitiveArray = 7,
};

// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // for Primitive
    std::string className;                           // for SystemClass and Class
    std::string library;                             // for Class: the name of the class's library

    static TypeInfo ofPrimitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static TypeInfo ofString() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static TypeInfo ofSystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
    }
    bool operator==(const TypeInfo&) const = default;
};

// A class's name and members, shared by every object written with it.
struct ClassLayout {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;
    std::string library;  // empty for the system library's classes, written without a library record
    bool operator==(const ClassLayout&) const = default;
};

// One member or array slot: null (in arrays, a run of `nulls` slots), a primitive, or a reference to an object.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::uint64_t bits = 0;  // a primitive's little-endian bytes
    std::int32_t id = 0;     // the object referred to
    std::int32_t nulls = 1;  // slots a null covers

    static Value null(std::int32_t count = 1) {
        Value v;
        v.nulls = count;
        return v;
    }
    static Value reference(std::int32_t id) {
        Value v;
        v.kind = Kind::Reference;
        v.id = id;
        return v;
    }
    static Value int32(std::int32_t x) { return raw(PrimitiveType::Int32, std::uint32_t(x)); }
    static Value boolean(bool x) { return raw(PrimitiveType::Boolean, x ? 1 : 0); }
    static Value single(float x) {
        std::uint32_t b;
        std::memcpy(&b, &x, 4);
        return raw(PrimitiveType::Single, b);
    }
    static Value raw(PrimitiveType p, std::uint64_t bits) {
        Value v;
        v.kind = Kind::Primitive;
        v.primitive = p;
        v.bits = bits;
        return v;
    }

    bool isNull() const { return kind == Kind::Null; }
    bool isPrimitive(PrimitiveType p) const { return kind == Kind::Primitive && primitive == p; }
    std::int32_t asInt32() const { return std::int32_t(std::uint32_t(bits)); }
    bool asBoolean() const { return bits != 0; }
    float asSingle() const {
        const std::uint32_t b = std::uint32_t(bits);
        float f;
        std::memcpy(&f, &b, 4);
        return f;
    }
    bool operator==(const Value&) const = default;
};

struct Object {
    enum class Kind : std::uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    std::int32_t id = 0;        // negative for a value type, written inside the object that holds it
    std::int32_t layout = -1;   // Class: index into Graph::layouts
    std::string text;           // String: UTF-8
    TypeInfo element;           // Array: the elements' type
    std::int32_t length = 0;    // Array: slots, a null run counting its length
    std::vector<Value> values;  // Class: members in layout order; Array: the slots
    bool operator==(const Object&) const = default;
};

class Graph {
public:
    std::int32_t rootId = 1;
    std::vector<ClassLayout> layouts;

    const std::vector<Object>& objects() const { return objects_; }
    const Object* find(std::int32_t id) const;
    const Object* root() const { return find(rootId); }
    const ClassLayout& layoutOf(const Object& o) const { return layouts.at(std::size_t(o.layout)); }

    // The position of an object in objects(), or npos.
    static constexpr std::size_t npos = std::size_t(-1);
    std::size_t indexOf(std::int32_t id) const;

    void reserve(std::size_t objects) {
        objects_.reserve(objects);
        index_.reserve(objects);
    }
    // Adds an object; its id must be new and not 0. Returns its position.
    std::size_t add(Object o);
    // For builders: an object already added, to fill in.
    Object& at(std::size_t i) { return objects_[i]; }
    std::int32_t addLayout(ClassLayout l);

    bool operator==(const Graph& o) const {
        return rootId == o.rootId && layouts == o.layouts && objects_ == o.objects_;
    }

private:
    std::vector<Object> objects_;
    std::unordered_map<std::int32_t, std::size_t> index_;
};

// Gives each distinct text one string object, so a text that repeats is written once and referred to after.
class TextPool {
public:
    explicit TextPool(Graph& g) : g_(g) {}
    // The id of the text's object, adding it with id `nextId++` when the text is new.
    std::int32_t idOf(const std::string& text, std::int32_t& nextId);

private:
    Graph& g_;
    std::unordered_map<std::string, std::int32_t> ids_;
};

}  // namespace nrbf
