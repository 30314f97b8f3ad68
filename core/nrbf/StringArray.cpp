// Text arrays both ways.
#include "core/nrbf/StringArray.h"

namespace nrbf {

// Reads a root array of texts out of a scan, and builds the graph for such an array again. Reading
// answers nullopt while the root is something else, but throws FormatError once it is known to be
// a text array whose contents do not fit. The graph overload only makes a Scan first, so both go
// through one set of checks.
std::optional<Texts> stringArrayFromScan(const Scan& s, std::size_t maxLength) {
    if (s.root == Scan::none) return std::nullopt;
    const Scan::Node& root = s.nodes[s.root];
    if (root.kind != Object::Kind::Array || s.elementOf(root).type != BinaryType::String) return std::nullopt;
    if (std::size_t(root.length) > maxLength) throw FormatError("text array longer than " + std::to_string(maxLength));
    Texts out;
    out.reserve(std::size_t(root.length));
    for (const Scan::Slot& v : s.slotsOf(root)) {
        if (v.kind == Value::Kind::Null) {
            // A run covers id slots: at length 5 with 2 texts out, 3 nulls pass and 4 throw before
            // the insert.
            if (v.id < 1 || std::size_t(v.id) > std::size_t(root.length) - out.size())
                throw FormatError("null run longer than the array");
            out.insert(out.end(), std::size_t(v.id), std::nullopt);
        } else {
            const Scan::Node* t = v.kind == Value::Kind::Reference ? &s.nodes[v.target] : nullptr;
            if (!t || t->kind != Object::Kind::String) throw FormatError("text array holds another object");
            out.emplace_back(t->text);
        }
    }
    if (out.size() != std::size_t(root.length)) throw FormatError("text array of another length than declared");
    return out;
}

std::optional<Texts> stringArrayFromGraph(const Graph& g, std::size_t maxLength) {
    return stringArrayFromScan(scanOf(g), maxLength);
}

Graph stringArrayToGraph(const Texts& texts) {
    if (texts.size() > 0x7FFFFFFF) throw FormatError("text array too long");
    Graph g;
    g.rootId = 1;
    Object array;
    array.kind = Object::Kind::Array;
    array.id = 1;
    array.element = TypeInfo::ofString();
    array.length = std::int32_t(texts.size());
    // The array itself holds id 1, so text ids start at 2.
    std::int32_t next = 2;
    TextPool pool(g);
    for (const auto& t : texts) array.values.push_back(t ? Value::reference(pool.idOf(*t, next)) : Value::null());
    g.add(std::move(array));
    return g;
}

}  // namespace nrbf
