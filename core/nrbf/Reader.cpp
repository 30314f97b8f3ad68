// A graph built from the stream's flat tables: texts and names copied out of the bytes.
#include "core/nrbf/Reader.h"

#include "core/nrbf/Scan.h"

namespace nrbf {

// Scans the bytes first, so a malformed stream throws before there is a graph, then copies the
// flat tables into objects with their own strings and vectors. Layouts go in first and in table
// order, because a node's layout row is carried over as the graph's layout index. Nodes follow in
// stream order, each with its slots.
Graph read(std::span<const std::uint8_t> bytes) {
    const Scan s = scan(bytes);
    Graph g;
    g.rootId = s.rootId;
    auto typeOf = [&s](const Scan::Type& t) {
        return TypeInfo{t.type, t.primitive, std::string(t.className),
                        t.library == Scan::none ? std::string() : std::string(s.libraries[t.library])};
    };
    for (const auto& l : s.layouts) {
        ClassLayout c;
        c.name = l.name;
        if (l.library != Scan::none) c.library = s.libraries[l.library];
        for (std::uint32_t i = 0; i < l.count; ++i) {
            c.memberNames.emplace_back(s.memberName(l, i));
            c.memberTypes.push_back(typeOf(s.memberType(l, i)));
        }
        g.addLayout(std::move(c));
    }
    g.reserve(s.nodes.size());
    for (const auto& n : s.nodes) {
        Object o;
        o.kind = n.kind;
        o.id = n.id;
        // Scan::none marks a node without a class layout, such as a text or an array; the graph
        // says the same with -1.
        o.layout = n.layout == Scan::none ? -1 : std::int32_t(n.layout);
        o.text = n.text;
        if (n.kind == Object::Kind::Array) o.element = typeOf(s.elementOf(n));
        o.length = n.length;
        o.values.reserve(n.count);
        for (const auto& v : s.slotsOf(n)) {
            switch (v.kind) {
                // A null slot's id is a count of nulls, not an object id: 1 for a single null, 5
                // for a run of five, and the run stays one value.
                case Value::Kind::Null: o.values.push_back(Value::null(v.id)); break;
                case Value::Kind::Primitive: o.values.push_back(Value::raw(v.primitive, v.bits)); break;
                case Value::Kind::Reference: o.values.push_back(Value::reference(v.id)); break;
            }
        }
        g.add(std::move(o));
    }
    return g;
}

}  // namespace nrbf
