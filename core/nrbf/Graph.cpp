// The object table of a graph.
#include "core/nrbf/Graph.h"

namespace nrbf {

// Validates texts, sizes primitives and keeps the object table. Objects lie in a vector in the
// order they were added, beside a map from id to position; both grow in the same step, and lookups
// by id go through the map. The text pool builds on this, adding a string object the first time a
// text is asked for.
bool isValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    unsigned any = 0;  // most texts are plain ASCII: one pass the compiler can widen
    for (std::size_t k = 0; k < n; ++k) any |= p[k];
    if (any < 0x80) return true;
    std::size_t i = 0;
    while (i < n) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned lo = 0x80, hi = 0xBF;  // range of the first continuation byte
        // 0xC0 and 0xC1 are refused because they could only begin overlong forms of ASCII
        // characters.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            // E0 9F BF would spell U+07FF, which fits in two bytes, so the second byte starts at
            // A0.
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;
            // F4 8F BF BF is U+10FFFF, the highest code point.
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The count n - i includes the lead byte: with 2 bytes left and 2 continuations needed,
        // the text is cut short and must not be read further.
        if (n - i <= std::size_t(extra)) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (int k = 2; k <= extra; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

int primitiveSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 0;
    }
}

std::size_t Graph::indexOf(std::int32_t id) const {
    auto it = index_.find(id);
    return it == index_.end() ? npos : it->second;
}

const Object* Graph::find(std::int32_t id) const {
    const std::size_t i = indexOf(id);
    // The pointer goes stale when a later add makes the vector grow.
    return i == npos ? nullptr : &objects_[i];
}

std::size_t Graph::add(Object o) {
    if (o.id == 0) throw FormatError("object id 0");
    // The id is entered with the position the object is about to take, so a duplicate throws
    // before the table changes.
    if (!index_.emplace(o.id, objects_.size()).second) throw FormatError("object id " + std::to_string(o.id) + " twice");
    objects_.push_back(std::move(o));
    return objects_.size() - 1;
}

std::int32_t Graph::addLayout(ClassLayout l) {
    layouts.push_back(std::move(l));
    return std::int32_t(layouts.size() - 1);
}

std::int32_t TextPool::idOf(const std::string& text, std::int32_t& nextId) {
    // An existing entry stays as it is: with nextId 5, asking for "a", "b", "a" gives 5, 6, 5 and
    // leaves nextId at 7.
    auto [it, fresh] = ids_.emplace(text, nextId);
    if (fresh) {
        Object o;
        o.kind = Object::Kind::String;
        o.id = nextId++;
        o.text = text;
        g_.add(std::move(o));
    }
    return it->second;
}

}  // namespace nrbf
