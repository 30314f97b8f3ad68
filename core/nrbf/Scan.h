// One MS-NRBF stream as flat tables: every object record a row, its members and slots in one shared table,
// texts and names as views into the bytes read. No text is copied and nothing is looked up by hashing, so a
// save file is checked whole and read in one pass and a few sorts of small integers.
//
// The input is untrusted: every count and length is checked against the bytes left before anything is
// allocated, nothing is loaded by name, nesting is walked without recursion, and anything unknown, dangling,
// duplicated, cyclic, ill-typed, unreached from the root or left over is a FormatError.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/nrbf/Graph.h"

namespace nrbf {

struct Scan {
    static constexpr std::uint32_t none = std::uint32_t(-1);

    // A declared type; `library` is a row of `libraries` for a class of a named library, else `none`.
    struct Type {
        BinaryType type = BinaryType::Object;
        PrimitiveType primitive = PrimitiveType::Int32;
        std::string_view className;
        std::uint32_t library = none;
    };
    struct Layout {
        std::string_view name;
        std::uint32_t library = none;  // none: the system library
        std::uint32_t first = 0;       // into memberNames
        std::uint32_t firstType = 0;   // into memberTypes
        std::uint32_t count = 0;
    };
    // A member or array slot: Value's meaning, with a reference already resolved to its row.
    struct Slot {
        Value::Kind kind = Value::Kind::Null;
        PrimitiveType primitive = PrimitiveType::Int32;
        std::int32_t id = 0;     // Reference: the object's id; Null: the slots it covers
        std::uint32_t target = none;
        std::uint64_t bits = 0;  // Primitive
        bool isPrimitive(PrimitiveType p) const { return kind == Value::Kind::Primitive && primitive == p; }
    };
    struct Node {
        Object::Kind kind = Object::Kind::Class;
        std::int32_t id = 0;
        std::uint32_t layout = none;   // Class: a row of layouts
        std::uint32_t element = none;  // Array: the elements' type, a row of memberTypes
        std::int32_t length = 0;       // Array: slots, a null run counting its length
        std::uint32_t first = 0;       // into slots
        std::uint32_t count = 0;
        std::string_view text;         // String
    };

    std::int32_t rootId = 1;
    std::uint32_t root = none;
    std::vector<Node> nodes;
    std::vector<Layout> layouts;
    std::vector<std::string_view> memberNames;
    std::vector<Type> memberTypes;  // the classes' members, and the arrays' elements
    std::vector<Slot> slots;
    std::vector<std::string_view> libraries;

    std::span<const Slot> slotsOf(const Node& n) const { return {slots.data() + n.first, n.count}; }
    const Layout& layoutOf(const Node& n) const { return layouts[n.layout]; }
    const Type& elementOf(const Node& n) const { return memberTypes[n.element]; }
    std::string_view memberName(const Layout& l, std::uint32_t i) const { return memberNames[l.first + i]; }
    const Type& memberType(const Layout& l, std::uint32_t i) const { return memberTypes[l.firstType + i]; }
    // True for a class of the system library ("mscorlib"), written as a system class or under its name.
    bool isSystem(std::uint32_t library) const;
};

// Reads a whole stream; the views point into `bytes`.
Scan scan(std::span<const std::uint8_t> bytes);

// The same tables over a graph built in memory; the views point into `g`, which must be sound (as read).
Scan scanOf(const Graph& g);

}  // namespace nrbf
