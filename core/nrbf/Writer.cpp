// The stream writer: a queue of objects to write at the top level, and for each an explicit stack of the
// objects written inside it.
#include "core/nrbf/Writer.h"

#include <deque>
#include <string>
#include <unordered_set>

#include "core/nrbf/Record.h"

namespace nrbf {

namespace {

// Turns an object graph into bytes with work on two levels. run() takes ids from a queue and gives
// each object to writeTree(), which keeps its own stack of frames, so deep nesting costs no call
// depth. head() writes the start of a record and pushes a frame when there are values to follow.
// written_ knows the records already out and queued_ the ids already lined up. An inconsistent
// graph ends the write with a FormatError, and the bytes made so far are dropped.
[[noreturn]] void fail(const std::string& what) { throw FormatError(what); }

// Good for one run(), which moves the bytes out and leaves the sets filled. Holds the graph by
// reference, and its frames point into it, so the graph must stay alive and unchanged meanwhile.
// In layoutWrittenAs_ a 0 means "not written yet".
class Emitter {
public:
    explicit Emitter(const Graph& g) : g_(g), layoutWrittenAs_(g.layouts.size(), 0) {}

    std::vector<std::uint8_t> run() {
        // The header takes the root id, the header id, then the major and minor format version.
        u8(Record::SerializedStreamHeader);
        i32(g_.rootId);
        i32(-1);
        i32(1);
        i32(0);
        queue_.push_back(g_.rootId);
        // Marked as queued too, so an object that refers back to the root does not line it up
        // again.
        queued_.insert(g_.rootId);
        while (!queue_.empty()) {
            const std::int32_t id = queue_.front();
            queue_.pop_front();
            if (!written_.count(id)) writeTree(object(id));
        }
        u8(Record::MessageEnd);
        return std::move(out_);
    }

private:
    // `next` is the index of the first value still to write; the frame is popped once it reaches
    // the end.
    struct Frame {
        const Object* o;
        std::size_t next;
    };

    const Object& object(std::int32_t id) const {
        const Object* o = g_.find(id);
        if (!o) fail("reference to missing object " + std::to_string(id));
        return *o;
    }

    void u8(Record r) { out_.push_back(std::uint8_t(r)); }
    void u8(std::uint8_t b) { out_.push_back(b); }
    // The lowest n bytes, lowest first: 0x0102 with n = 4 gives 02 01 00 00.
    void little(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out_.push_back(std::uint8_t(v >> (8 * i)));
    }
    void i32(std::int32_t v) { little(std::uint32_t(v), 4); }
    void text(const std::string& s) { writeText(out_, s); }
    // What follows a type byte: one byte for a primitive, the class name for a system class,
    // nothing for strings, objects and string arrays. Other types are refused.
    void typeExtra(const TypeInfo& t) {
        switch (t.type) {
            case BinaryType::Primitive:
                if (primitiveSize(t.primitive) == 0) fail("unsupported primitive type");
                u8(std::uint8_t(t.primitive));
                break;
            case BinaryType::SystemClass: text(t.className); break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::StringArray: break;
            default: fail("unsupported member type");
        }
    }
    // Expects n >= 1. A run of 1 takes one byte, 2 to 255 take two, and from 256 on the count
    // needs four bytes of its own.
    void nulls(std::int64_t n) {
        if (n == 1) {
            u8(Record::ObjectNull);
        } else if (n < 256) {
            u8(Record::ObjectNullMultiple256);
            u8(std::uint8_t(n));
        } else {
            u8(Record::ObjectNullMultiple);
            i32(std::int32_t(n));
        }
    }

    // The record's head; pushes the object when it has slots to write.
    void head(const Object& o) {
        // Marked before its values are written, so a value type that holds itself is caught in
        // writeTree() instead of nesting without end.
        written_.insert(o.id);
        switch (o.kind) {
            case Object::Kind::String:
                u8(Record::BinaryObjectString);
                i32(o.id);
                text(o.text);
                return;
            case Object::Kind::Class: {
                if (o.layout < 0 || std::size_t(o.layout) >= g_.layouts.size()) fail("object without a class");
                const ClassLayout& l = g_.layouts[std::size_t(o.layout)];
                // writeTree() indexes memberTypes by value position without a check and relies on
                // this one.
                if (l.memberNames.size() != l.memberTypes.size() || o.values.size() != l.memberNames.size())
                    fail("object " + std::to_string(o.id) + " does not match its class");
                if (!l.library.empty()) fail("class " + l.name + " of a named library: not written");
                // A reference into the table, so the assignment below records the id. If objects 5
                // and 9 share a layout, 5 carries names and types, and 9 writes just its own id
                // and 5.
                std::int32_t& meta = layoutWrittenAs_[std::size_t(o.layout)];
                if (meta != 0) {
                    u8(Record::ClassWithId);
                    i32(o.id);
                    i32(meta);
                } else {
                    meta = o.id;
                    u8(Record::SystemClassWithMembersAndTypes);
                    i32(o.id);
                    text(l.name);
                    i32(std::int32_t(l.memberNames.size()));
                    for (const auto& n : l.memberNames) text(n);
                    // Two loops, because the format puts all the type bytes first and the extra
                    // data after them.
                    for (const auto& t : l.memberTypes) u8(std::uint8_t(t.type));
                    for (const auto& t : l.memberTypes) typeExtra(t);
                }
                break;
            }
            case Object::Kind::Array: {
                std::int64_t slots = 0;
                // A null entry counts for its whole run: a reference, a run of 3 and a reference
                // make 5 slots.
                for (const auto& v : o.values) slots += v.isNull() ? v.nulls : 1;
                if (slots != o.length || o.length < 0) fail("array " + std::to_string(o.id) + " length mismatch");
                if (o.element.type == BinaryType::Primitive) fail("arrays of primitives are not supported");
                if (o.element.type == BinaryType::String) {
                    u8(Record::ArraySingleString);
                    i32(o.id);
                    i32(o.length);
                } else {
                    u8(Record::BinaryArray);
                    i32(o.id);
                    u8(0);  // single dimension
                    i32(1);
                    i32(o.length);
                    u8(std::uint8_t(o.element.type));
                    typeExtra(o.element);
                }
                break;
            }
        }
        if (!o.values.empty()) stack_.push_back({&o, 0});
    }

    // The top frame is served first, so a nested value type is complete before its holder goes on.
    // A holder with {1, 2} inside and then 7 writes its head, the inner head, 1, 2, 7.
    void writeTree(const Object& top) {
        head(top);
        while (!stack_.empty()) {
            Frame& f = stack_.back();
            const Object& h = *f.o;
            if (f.next == h.values.size()) {
                stack_.pop_back();
                continue;
            }
            // Advanced before the value is written, so the holder resumes at the following value
            // after a nested object is done.
            const std::size_t i = f.next++;
            const bool isArray = h.kind == Object::Kind::Array;
            const TypeInfo& declared = isArray ? h.element : g_.layouts[std::size_t(h.layout)].memberTypes[i];
            const Value& v = h.values[i];

            // Primitives go out as bare bytes with no record byte, since the class already
            // declared their type.
            if (declared.type == BinaryType::Primitive) {
                if (!v.isPrimitive(declared.primitive)) fail("member of object " + std::to_string(h.id) + " mistyped");
                little(v.bits, primitiveSize(declared.primitive));
                continue;
            }
            switch (v.kind) {
                case Value::Kind::Null: {
                    if (!isArray) {
                        if (v.nulls != 1) fail("null run in a class member");
                        u8(Record::ObjectNull);
                        continue;
                    }
                    if (v.nulls < 1) fail("empty null run");
                    // Neighbouring null entries are joined into one record: runs of 2 and 254
                    // become a single run of 256.
                    std::int64_t run = v.nulls;
                    while (f.next < h.values.size() && h.values[f.next].isNull()) run += h.values[f.next++].nulls;
                    nulls(run);
                    continue;
                }
                case Value::Kind::Primitive: fail("primitive in an object slot of " + std::to_string(h.id));
                case Value::Kind::Reference: break;
            }
            const Object& t = object(v.id);
            if (t.kind == Object::Kind::String) {
                if (written_.count(t.id)) {
                    u8(Record::MemberReference);
                    i32(t.id);
                } else {
                    head(t);
                }
            } else if (t.id < 0) {
                if (written_.count(t.id)) fail("value type " + std::to_string(t.id) + " held twice");
                head(t);  // may push: f is not used past here
            } else {
                u8(Record::MemberReference);
                i32(t.id);
                // insert() reports whether the id is new, so an object referred to from several
                // places is queued once.
                if (queued_.insert(t.id).second) queue_.push_back(t.id);
            }
        }
    }

    const Graph& g_;
    std::vector<std::int32_t> layoutWrittenAs_;  // id of the first object written with each layout
    std::vector<std::uint8_t> out_;
    std::deque<std::int32_t> queue_;
    std::unordered_set<std::int32_t> queued_;
    std::unordered_set<std::int32_t> written_;
    std::vector<Frame> stack_;
};

}  // namespace

void writeText(std::vector<std::uint8_t>& out, std::string_view s) {
    // Both checks come before the first push, so a refused text leaves `out` as it was.
    if (!isValidUtf8(s)) fail("text is not UTF-8");
    if (s.size() > 0x7FFFFFFF) fail("text too long");
    std::uint32_t n = std::uint32_t(s.size());
    // A do-while, so that an empty text still writes its length byte 0. A length of 300 gives AC
    // 02: the low seven bits with the continue bit, then 2.
    do {
        std::uint8_t c = n & 0x7F;
        n >>= 7;
        if (n) c |= 0x80;
        out.push_back(c);
    } while (n);
    out.insert(out.end(), s.begin(), s.end());
}

std::vector<std::uint8_t> write(const Graph& g) { return Emitter(g).run(); }

}  // namespace nrbf
