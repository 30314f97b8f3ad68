// The stream reader: one pass over the records with an explicit stack of objects being filled, then a check
// of every reference (it exists, it has the declared type, no cycle).
#include "core/nrbf/Reader.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/nrbf/Record.h"

namespace nrbf {

namespace {

[[noreturn]] void fail(const std::string& what) { throw FormatError(what); }

class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> b) : b_(b) {}

    std::size_t left() const { return b_.size() - pos_; }
    std::size_t pos() const { return pos_; }

    void need(std::size_t n) const {
        if (n > left()) fail("truncated at byte " + std::to_string(pos_));
    }
    std::uint8_t u8() {
        need(1);
        return b_[pos_++];
    }
    std::uint64_t little(int n) {
        need(std::size_t(n));
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= std::uint64_t(b_[pos_ + std::size_t(i)]) << (8 * i);
        pos_ += std::size_t(n);
        return v;
    }
    std::int32_t i32() { return std::int32_t(std::uint32_t(little(4))); }

    // A count that must also fit in the bytes left, each counted item taking at least `each` bytes.
    std::int32_t count(const char* what, std::size_t each) {
        const std::int32_t n = i32();
        if (n < 0) fail(std::string("negative ") + what);
        if (std::size_t(n) > left() / each) fail(std::string(what) + " larger than the bytes left");
        return n;
    }

    // An array's length. A run of nulls takes a few bytes whatever its length, so the bytes left bound the
    // records read, not the length; slots are stored as read, a null run as one value.
    std::int32_t length() {
        const std::int32_t n = i32();
        if (n < 0) fail("negative array length");
        return n;
    }

    // Text with a 7-bit encoded byte length: at most 5 bytes, no value above 2^31-1, no redundant zero bytes.
    std::string text() {
        std::uint32_t len = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t c = u8();
            if (i == 4 && c > 0x07) fail("over-long length prefix");
            if (i > 0 && c == 0) fail("over-long length prefix");
            len |= std::uint32_t(c & 0x7F) << (7 * i);
            if (!(c & 0x80)) break;
        }
        need(len);
        std::string s(reinterpret_cast<const char*>(b_.data() + pos_), len);
        pos_ += len;
        if (!isValidUtf8(s)) fail("text is not UTF-8");
        return s;
    }

private:
    std::span<const std::uint8_t> b_;
    std::size_t pos_ = 0;
};

TypeInfo readTypeInfo(Cursor& in, BinaryType t) {
    TypeInfo info;
    info.type = t;
    switch (t) {
        case BinaryType::Primitive: {
            info.primitive = PrimitiveType(in.u8());
            if (primitiveSize(info.primitive) == 0) fail("unsupported primitive type");
            break;
        }
        case BinaryType::SystemClass: info.className = in.text(); break;
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::StringArray: break;
        default: fail("unsupported member type " + std::to_string(int(t)));
    }
    return info;
}

BinaryType binaryType(std::uint8_t b) {
    if (b > std::uint8_t(BinaryType::PrimitiveArray)) fail("unknown member type " + std::to_string(b));
    return BinaryType(b);
}

struct Frame {
    std::size_t object;      // index into the objects read so far
    std::int64_t filled = 0; // slots filled (a null run counts its length)
};

class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    Graph run() {
        if (in_.u8() != std::uint8_t(Record::SerializedStreamHeader)) fail("no stream header");
        const std::int32_t rootId = in_.i32();
        in_.i32();  // header id: not used by a reader
        if (in_.i32() != 1 || in_.i32() != 0) fail("unsupported format version");
        g_.reserve(std::min<std::size_t>(in_.left() / 16 + 4, 1 << 16));  // a guess: most records are short

        for (;;) {
            if (stack_.empty()) {
                const std::uint8_t r = in_.u8();
                if (r == std::uint8_t(Record::MessageEnd)) break;
                if (!isObjectRecord(r)) fail("unexpected record " + std::to_string(r) + " at top level");
                begin(r);
                continue;
            }
            fillOne();
        }
        if (in_.left() != 0) fail("bytes after the end of the stream");

        g_.rootId = rootId;
        check(g_);
        return std::move(g_);
    }

private:
    static bool isObjectRecord(std::uint8_t r) {
        switch (Record(r)) {
            case Record::ClassWithId:
            case Record::SystemClassWithMembersAndTypes:
            case Record::BinaryObjectString:
            case Record::BinaryArray:
            case Record::ArraySingleString: return true;
            default: return false;
        }
    }

    static std::int64_t slots(const Object& o, const std::vector<ClassLayout>& layouts) {
        if (o.kind == Object::Kind::Array) return o.length;
        if (o.kind == Object::Kind::Class) return std::int64_t(layouts[std::size_t(o.layout)].memberNames.size());
        return 0;
    }

    // Reads an object record's head and, when it has slots, pushes it to be filled. Returns its id.
    std::int32_t begin(std::uint8_t r) {
        Object o;
        o.id = in_.i32();
        switch (Record(r)) {
            case Record::ClassWithId: {
                o.kind = Object::Kind::Class;
                const std::int32_t meta = in_.i32();
                auto it = metadata_.find(meta);
                if (it == metadata_.end()) fail("class metadata " + std::to_string(meta) + " not found");
                o.layout = it->second;
                break;
            }
            case Record::SystemClassWithMembersAndTypes: {
                o.kind = Object::Kind::Class;
                ClassLayout l;
                l.name = in_.text();
                const std::int32_t n = in_.count("member count", 2);  // a name and a type byte each
                l.memberNames.reserve(std::size_t(n));
                std::unordered_set<std::string> seen;
                for (std::int32_t i = 0; i < n; ++i) {
                    l.memberNames.push_back(in_.text());
                    if (!seen.insert(l.memberNames.back()).second) fail("member " + l.memberNames.back() + " twice");
                }
                std::vector<BinaryType> kinds(static_cast<std::size_t>(n));
                for (auto& k : kinds) k = binaryType(in_.u8());
                l.memberTypes.reserve(std::size_t(n));
                for (auto k : kinds) l.memberTypes.push_back(readTypeInfo(in_, k));
                g_.layouts.push_back(std::move(l));
                o.layout = std::int32_t(g_.layouts.size() - 1);
                metadata_.emplace(o.id, o.layout);
                break;
            }
            case Record::BinaryObjectString: {
                o.kind = Object::Kind::String;
                o.text = in_.text();
                break;
            }
            case Record::BinaryArray: {
                o.kind = Object::Kind::Array;
                if (in_.u8() != 0) fail("only single-dimension arrays are supported");
                if (in_.i32() != 1) fail("array rank other than 1");
                o.length = in_.length();
                o.element = readTypeInfo(in_, binaryType(in_.u8()));
                if (o.element.type == BinaryType::Primitive) fail("arrays of primitives are not supported");
                break;
            }
            case Record::ArraySingleString: {
                o.kind = Object::Kind::Array;
                o.length = in_.length();
                o.element = TypeInfo::ofString();
                break;
            }
            default: fail("unexpected record " + std::to_string(r));
        }
        // Room for the slots grows as they are read, never from a count alone.
        const std::int64_t n = slots(o, g_.layouts);
        o.values.reserve(std::size_t(std::min<std::int64_t>(n, std::int64_t(in_.left()))));
        const std::int32_t id = o.id;
        const std::size_t at = g_.add(std::move(o));  // refuses id 0 and an id seen before
        if (n > 0) stack_.push_back({at, 0});
        return id;
    }

    static bool allowedInline(std::uint8_t r, BinaryType declared) {
        switch (declared) {
            case BinaryType::String: return r == std::uint8_t(Record::BinaryObjectString);
            case BinaryType::Object: return isObjectRecord(r);
            case BinaryType::SystemClass: return isObjectRecord(r) && r != std::uint8_t(Record::BinaryObjectString);
            case BinaryType::StringArray:
                return r == std::uint8_t(Record::ArraySingleString) || r == std::uint8_t(Record::BinaryArray);
            default: return false;
        }
    }

    void fillOne() {
        Frame& f = stack_.back();
        const std::size_t at = f.object;
        const std::int64_t total = slots(g_.at(at), g_.layouts);
        if (f.filled == total) {
            stack_.pop_back();
            return;
        }
        const bool isArray = g_.at(at).kind == Object::Kind::Array;
        const TypeInfo& declared =
            isArray ? g_.at(at).element : g_.layouts[std::size_t(g_.at(at).layout)].memberTypes[std::size_t(f.filled)];

        if (declared.type == BinaryType::Primitive) {
            const PrimitiveType p = declared.primitive;
            Value v = Value::raw(p, in_.little(primitiveSize(p)));
            if (p == PrimitiveType::Boolean && v.bits > 1) fail("boolean other than 0 or 1");
            g_.at(at).values.push_back(v);
            ++f.filled;
            return;
        }

        const std::uint8_t r = in_.u8();
        switch (Record(r)) {
            case Record::MemberReference: {
                const std::int32_t id = in_.i32();
                if (id == 0) fail("reference to id 0");
                g_.at(at).values.push_back(Value::reference(id));
                ++f.filled;
                return;
            }
            case Record::ObjectNull:
                g_.at(at).values.push_back(Value::null());
                ++f.filled;
                return;
            case Record::ObjectNullMultiple256:
            case Record::ObjectNullMultiple: {
                if (!isArray) fail("null run outside an array");
                const std::int64_t n = r == std::uint8_t(Record::ObjectNullMultiple256) ? in_.u8() : in_.i32();
                if (n < 1 || n > total - f.filled) fail("null run longer than the array");
                g_.at(at).values.push_back(Value::null(std::int32_t(n)));
                f.filled += n;
                return;
            }
            default: break;
        }
        if (!allowedInline(r, declared.type)) fail("unexpected record " + std::to_string(r) + " in a slot");
        ++f.filled;  // before begin(): it may push a frame and move the stack
        const std::int32_t id = begin(r);
        g_.at(at).values.push_back(Value::reference(id));
    }

    // Every reference names an object of the declared type, and no object reaches itself.
    static void check(const Graph& g) {
        if (!g.root()) fail("root object " + std::to_string(g.rootId) + " not found");
        const auto& objs = g.objects();
        for (const auto& o : objs) {
            for (std::size_t i = 0; i < o.values.size(); ++i) {
                const Value& v = o.values[i];
                if (v.kind != Value::Kind::Reference) continue;
                const Object* t = g.find(v.id);
                if (!t) fail("reference to missing object " + std::to_string(v.id));
                const BinaryType declared =
                    o.kind == Object::Kind::Array ? o.element.type : g.layoutOf(o).memberTypes[i].type;
                const bool ok = declared == BinaryType::Object ||
                                (declared == BinaryType::String && t->kind == Object::Kind::String) ||
                                (declared == BinaryType::SystemClass && t->kind != Object::Kind::String) ||
                                (declared == BinaryType::StringArray && t->kind == Object::Kind::Array &&
                                 t->element.type == BinaryType::String);
                if (!ok) fail("object " + std::to_string(v.id) + " has another type than declared");
            }
        }
        // Depth-first walk from the root with an explicit stack: 0 unseen, 1 on the path, 2 done. What the
        // root does not reach is left over, as bytes after the end would be.
        std::vector<char> state(objs.size(), 0);
        struct Step {
            std::size_t o;
            std::size_t next;
        };
        std::vector<Step> path;
        {
            const std::size_t start = g.indexOf(g.rootId);
            state[start] = 1;
            path.push_back({start, 0});
            while (!path.empty()) {
                Step& s = path.back();
                const Object& o = objs[s.o];
                if (s.next == o.values.size()) {
                    state[s.o] = 2;
                    path.pop_back();
                    continue;
                }
                const Value& v = o.values[s.next++];
                if (v.kind != Value::Kind::Reference) continue;
                const std::size_t t = g.indexOf(v.id);
                if (state[t] == 1) fail("reference cycle through object " + std::to_string(v.id));
                if (state[t] == 0) {
                    state[t] = 1;
                    path.push_back({t, 0});
                }
            }
        }
        for (std::size_t i = 0; i < objs.size(); ++i)
            if (state[i] == 0) fail("object " + std::to_string(objs[i].id) + " is not reached from the root");
    }

    Cursor in_;
    Graph g_;
    std::unordered_map<std::int32_t, std::int32_t> metadata_;  // class record id -> layout
    std::vector<Frame> stack_;
};

}  // namespace

Graph read(std::span<const std::uint8_t> bytes) { return Parser(bytes).run(); }

}  // namespace nrbf
