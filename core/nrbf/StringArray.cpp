// Text arrays both ways.
#include "core/nrbf/StringArray.h"

namespace nrbf {

std::optional<Texts> stringArrayFromGraph(const Graph& g, std::size_t maxLength) {
    const Object* root = g.root();
    if (!root || root->kind != Object::Kind::Array || root->element.type != BinaryType::String) return std::nullopt;
    if (std::size_t(root->length) > maxLength) throw FormatError("text array longer than " + std::to_string(maxLength));
    Texts out;
    out.reserve(std::size_t(root->length));
    for (const Value& v : root->values) {
        if (v.isNull()) {
            out.insert(out.end(), std::size_t(v.nulls), std::nullopt);
        } else {
            const Object* t = v.kind == Value::Kind::Reference ? g.find(v.id) : nullptr;
            if (!t || t->kind != Object::Kind::String) throw FormatError("text array holds another object");
            out.emplace_back(t->text);
        }
    }
    return out;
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
    std::int32_t next = 2;
    TextPool pool(g);
    for (const auto& t : texts) array.values.push_back(t ? Value::reference(pool.idOf(*t, next)) : Value::null());
    g.add(std::move(array));
    return g;
}

}  // namespace nrbf
