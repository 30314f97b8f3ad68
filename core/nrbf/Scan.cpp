// The stream's one pass: records read with an explicit stack of objects being filled, each object's slots
// gathered on a work stack and moved to the shared table when it is complete; then every id indexed, every
// reference resolved and type-checked, and the graph walked from the root for cycles and leftovers.
#include "core/nrbf/Scan.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "core/nrbf/Record.h"

namespace nrbf {

namespace {

// Turns a byte stream, or a graph already in memory, into the flat tables of a Scan, where nodes,
// slots, layouts and types refer to each other by row number. For a stream, Parser::run()
// alternates between begin(), which reads an object's head and opens a frame if it has slots, and
// fill(), which works on the top frame and calls begin() for an object written inline. link() has
// to come last, since a reference may name an object further on. scanOf() fills the same tables
// from a graph and resolves references through the graph's own index. Faults in the input are
// thrown as FormatError.
[[noreturn]] void fail(const std::string& what) { throw FormatError(what); }

// Reads forward through the bytes, lowest byte first for numbers. Each read checks the bytes left
// before it touches them, so pos_ never passes the end and left() cannot wrap below zero.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> b) : b_(b) {}

    std::size_t left() const { return b_.size() - pos_; }

    // Compares n with the bytes left instead of pos_ + n with the size, so a very large n cannot
    // overflow a sum.
    void need(std::size_t n) const {
        if (n > left()) fail("truncated at byte " + std::to_string(pos_));
    }
    std::uint8_t u8() {
        need(1);
        return b_[pos_++];
    }
    // Takes n up to 8, the width of the result: with n = 2 the bytes 01 02 give 0x0201.
    std::uint64_t little(int n) {
        need(std::size_t(n));
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= std::uint64_t(b_[pos_ + std::size_t(i)]) << (8 * i);
        pos_ += std::size_t(n);
        return v;
    }
    std::int32_t i32() {
        need(4);
        const std::uint8_t* p = b_.data() + pos_;
        pos_ += 4;
        // The bytes are widened to unsigned before the shift; as plain int, a top byte of 0x80 or
        // more would be shifted into the sign bit.
        return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                            std::uint32_t(p[3]) << 24);
    }

    // A count that must also fit in the bytes left, each counted item taking at least `each` bytes.
    std::int32_t count(const char* what, std::size_t each) {
        // Dividing the bytes left avoids an overflowing product: with 9 bytes left and 2 for each
        // item, 4 items pass and 5 do not. A caller can then loop up to n knowing that the stream
        // could hold that many.
        const std::int32_t n = i32();
        if (n < 0) fail(std::string("negative ") + what);
        if (std::size_t(n) > left() / each) fail(std::string(what) + " larger than the bytes left");
        return n;
    }

    // An array's length. A run of nulls takes a few bytes whatever its length, so the bytes left bound the
    // records read, not the length.
    std::int32_t length() {
        const std::int32_t n = i32();
        if (n < 0) fail("negative array length");
        return n;
    }

    // Text with a 7-bit encoded byte length: at most 5 bytes, no value above 2^31-1, no redundant zero bytes.
    std::string_view text() {
        std::uint32_t len = 0;
        if (left() > 0 && b_[pos_] < 0x80) {  // the usual one-byte length
            len = b_[pos_++];
        } else {
            // Also taken when no byte is left; u8() then reports the truncation.
            prefix(len);
        }
        need(len);
        const std::string_view s(reinterpret_cast<const char*>(b_.data() + pos_), len);
        pos_ += len;
        if (!isValidUtf8(s)) fail("text is not UTF-8");
        return s;
    }

private:
    // Each byte gives seven bits, lowest group first, and its high bit says that another follows:
    // AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300. The caller passes len as 0, since the groups
    // are only or-ed in.
    void prefix(std::uint32_t& len) {
        for (int i = 0;; ++i) {
            const std::uint8_t c = u8();
            // The fifth byte supplies bits 28 to 30, so 7 is its highest value. As that excludes
            // the high bit too, there is never a sixth byte.
            if (i == 4 && c > 0x07) fail("over-long length prefix");
            // A closing zero byte adds nothing to the value: 80 00 would be a second spelling of
            // 0.
            if (i > 0 && c == 0) fail("over-long length prefix");
            len |= std::uint32_t(c & 0x7F) << (7 * i);
            if (!(c & 0x80)) break;
        }
    }

    std::span<const std::uint8_t> b_;
    std::size_t pos_ = 0;
};

// Checks the range only. A type within it that the parser cannot read is refused later, by
// readType().
BinaryType binaryType(std::uint8_t b) {
    if (b > std::uint8_t(BinaryType::PrimitiveArray)) fail("unknown member type " + std::to_string(b));
    return BinaryType(b);
}

// These are the records that start an object with an id, and begin() has a case for each of them.
// A record added here needs a case there, or it passes this test and then fails in begin().
bool isObjectRecord(std::uint8_t r) {
    switch (Record(r)) {
        case Record::ClassWithId:
        case Record::ClassWithMembersAndTypes:
        case Record::SystemClassWithMembersAndTypes:
        case Record::BinaryObjectString:
        case Record::BinaryArray:
        case Record::ArraySingleString: return true;
        default: return false;
    }
}

// What may stand in a slot of the declared type, written inline.
bool allowedInline(std::uint8_t r, BinaryType declared) {
    switch (declared) {
        case BinaryType::String: return r == std::uint8_t(Record::BinaryObjectString);
        case BinaryType::Object: return isObjectRecord(r);
        case BinaryType::SystemClass:
        // Arrays pass as well, because a member that holds an array of classes is declared as a
        // class whose name ends in [], as a dictionary's pair array is.
        case BinaryType::Class: return isObjectRecord(r) && r != std::uint8_t(Record::BinaryObjectString);
        case BinaryType::StringArray:
            // Nothing but the record byte is known at this point, so a BinaryArray of another
            // element type still passes; fits() looks at the element type once everything is read.
            return r == std::uint8_t(Record::ArraySingleString) || r == std::uint8_t(Record::BinaryArray);
        default: return false;
    }
}

// Whether an object of the target's kind may be held where `declared` is declared.
bool fits(const Scan& s, const Scan::Node& t, BinaryType declared) {
    switch (declared) {
        case BinaryType::Object: return true;
        case BinaryType::String: return t.kind == Object::Kind::String;
        case BinaryType::SystemClass:
        case BinaryType::Class: return t.kind != Object::Kind::String;
        case BinaryType::StringArray:
            return t.kind == Object::Kind::Array && s.elementOf(t).type == BinaryType::String;
        default: return false;
    }
}

// Ids to rows: a table indexed by id when the ids are dense (as every writer numbers them), else a sorted
// list searched by halves. Refuses an id seen twice.
class IdIndex {
public:
    explicit IdIndex(const std::vector<Scan::Node>& nodes) {
        // With no nodes both tables stay empty, and find() answers none for any id.
        if (nodes.empty()) return;
        // Held in 64 bits, because ids may lie at both ends of the 32-bit range and their
        // difference would overflow.
        std::int64_t lo = nodes[0].id, hi = lo;
        for (const auto& n : nodes) {
            lo = std::min<std::int64_t>(lo, n.id);
            hi = std::max<std::int64_t>(hi, n.id);
        }
        lo_ = lo;
        // The table may take about four entries for each node plus 64, which keeps its size in
        // proportion to the nodes. For 10 nodes the limit is 104: ids from 1 to 104 differ by 103
        // and get a table of 104 entries, while ids from 1 to 105 go to the sorted list.
        if (hi - lo < 4 * std::int64_t(nodes.size()) + 64) {
            dense_.assign(std::size_t(hi - lo + 1), Scan::none);
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                std::uint32_t& at = dense_[std::size_t(nodes[i].id - lo)];
                if (at != Scan::none) twice(nodes[i].id);
                at = std::uint32_t(i);
            }
            return;
        }
        sorted_.reserve(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) sorted_.emplace_back(nodes[i].id, std::uint32_t(i));
        std::sort(sorted_.begin(), sorted_.end());
        for (std::size_t i = 1; i < sorted_.size(); ++i)
            if (sorted_[i].first == sorted_[i - 1].first) twice(sorted_[i].first);
    }

    std::uint32_t find(std::int32_t id) const {
        // A table, once built, has at least one entry, so an empty one means that the ids are in
        // the sorted list.
        if (!dense_.empty()) {
            const std::int64_t at = std::int64_t(id) - lo_;
            return at >= 0 && at < std::int64_t(dense_.size()) ? dense_[std::size_t(at)] : Scan::none;
        }
        // Pairs are ordered by id and then by row, so searching with row 0 lands on the entry for
        // this id if there is one.
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), std::pair<std::int32_t, std::uint32_t>(id, 0));
        return it != sorted_.end() && it->first == id ? it->second : Scan::none;
    }

private:
    [[noreturn]] static void twice(std::int32_t id) { fail("object id " + std::to_string(id) + " twice"); }

    std::int64_t lo_ = 0;
    std::vector<std::uint32_t> dense_;
    std::vector<std::pair<std::int32_t, std::uint32_t>> sorted_;
};

class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    Scan run() {
        if (in_.u8() != std::uint8_t(Record::SerializedStreamHeader)) fail("no stream header");
        const std::int32_t rootId = in_.i32();
        in_.i32();  // header id: not used by a reader
        // Major version 1, then minor version 0; the || keeps the two reads in stream order.
        if (in_.i32() != 1 || in_.i32() != 0) fail("unsupported format version");
        // Only a starting size, and the tables grow past it when needed: 1200 bytes left give 104
        // rows. The cap of 65536 keeps a large input from claiming a large table before a record
        // has been read.
        const std::size_t guess = std::min<std::size_t>(in_.left() / 12 + 4, 1 << 16);  // most records are short
        s_.nodes.reserve(guess);
        s_.slots.reserve(guess);

        for (;;) {
            // An empty stack means the next record stands at the top level. Open objects are kept
            // in stack_ and not in nested calls, so deep nesting takes heap memory and does not
            // use up the call stack.
            if (stack_.empty()) {
                std::uint8_t r = in_.u8();
                if (r == std::uint8_t(Record::MessageEnd)) break;
                // The end record is tested before this, so a library record directly before the
                // end reaches pastLibraries() and is refused there.
                r = pastLibraries(r);
                if (!isObjectRecord(r)) fail("unexpected record " + std::to_string(r) + " at top level");
                begin(r);
                continue;
            }
            fill();
        }
        if (in_.left() != 0) fail("bytes after the end of the stream");
        // Set before link(), which looks the root up by this id.
        s_.rootId = rootId;
        link();
        // The tables are moved out here, so a Parser serves for one run.
        return std::move(s_);
    }

private:
    // An object whose slots are still being read. It names its node and its slots by position,
    // because the vectors behind them may move as inline objects are added.
    struct Frame {
        std::uint32_t node;
        std::int64_t filled;  // slots filled (a null run counts its length)
        std::int64_t total;
        std::size_t work;     // where the object's slots begin on the work stack
    };

    // Library records name the library of the class records after them; one or more may stand before a
    // class or array record, at the top level or in a slot. Returns the record after them.
    std::uint8_t pastLibraries(std::uint8_t r) {
        if (r != std::uint8_t(Record::BinaryLibrary)) return r;
        while (r == std::uint8_t(Record::BinaryLibrary)) {
            const std::int32_t id = in_.i32();
            const std::string_view name = in_.text();
            // The row is the size before the push, so it names the entry added just below.
            if (!libraryRows_.emplace(id, std::uint32_t(s_.libraries.size())).second)
                fail("library " + std::to_string(id) + " twice");
            s_.libraries.push_back(name);
            r = in_.u8();
        }
        const bool classOrArray = isObjectRecord(r) && r != std::uint8_t(Record::BinaryObjectString);
        if (!classOrArray) fail("library record before record " + std::to_string(r));
        return r;
    }

    std::uint32_t library(std::int32_t id) {
        auto it = libraryRows_.find(id);
        if (it == libraryRows_.end()) fail("library " + std::to_string(id) + " not found");
        return it->second;
    }

    // Expects t.type to be set and reads what the stream holds for it: a primitive's type byte, a
    // class name, a class name with a library id, or nothing.
    void readType(Scan::Type& t) {
        switch (t.type) {
            case BinaryType::Primitive:
                t.primitive = PrimitiveType(in_.u8());
                // Size 0 means a primitive that is not supported. Refusing it here means fill()
                // has a real width for each primitive slot.
                if (primitiveSize(t.primitive) == 0) fail("unsupported primitive type");
                break;
            case BinaryType::SystemClass: t.className = in_.text(); break;
            case BinaryType::Class:
                t.className = in_.text();
                // The library's record has to come earlier in the stream, since only those already
                // read are in libraryRows_.
                t.library = library(in_.i32());
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::StringArray: break;
            default: fail("unsupported member type " + std::to_string(int(t.type)));
        }
    }

    // A class record's name, members and member types.
    std::uint32_t readLayout(bool withLibrary) {
        Scan::Layout l;
        l.name = in_.text();
        const std::int32_t n = in_.count("member count", 2);  // a name and a type byte each
        // Both starts are taken before anything is pushed. They can differ, because an array adds
        // its element type to memberTypes without adding a name.
        l.first = std::uint32_t(s_.memberNames.size());
        l.firstType = std::uint32_t(s_.memberTypes.size());
        l.count = std::uint32_t(n);
        // Three loops, because the stream holds all the names, then all the type bytes, then the
        // details of each type in turn. An Int32 member followed by a class member gives two
        // names, two type bytes, then the primitive's byte and the class name.
        for (std::int32_t i = 0; i < n; ++i) s_.memberNames.push_back(in_.text());
        refuseRepeatedNames(l);
        for (std::int32_t i = 0; i < n; ++i) s_.memberTypes.push_back({binaryType(in_.u8()), {}, {}, Scan::none});
        for (std::int32_t i = 0; i < n; ++i) readType(s_.memberTypes[l.firstType + std::uint32_t(i)]);
        if (withLibrary) l.library = library(in_.i32());
        s_.layouts.push_back(l);
        return std::uint32_t(s_.layouts.size() - 1);
    }

    void refuseRepeatedNames(const Scan::Layout& l) {
        const auto names = std::span(s_.memberNames).subspan(l.first, l.count);
        auto twice = [](std::string_view name) { fail("member " + std::string(name) + " twice"); };
        // Up to 16 names are compared pair by pair, at most 120 comparisons and no allocation.
        // Longer lists are sorted in a copy, which brings equal names side by side and leaves the
        // table in member order.
        if (names.size() <= 16) {
            for (std::size_t i = 0; i < names.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (names[i] == names[j]) twice(names[i]);
            return;
        }
        std::vector<std::string_view> sorted(names.begin(), names.end());
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 1; i < sorted.size(); ++i)
            if (sorted[i] == sorted[i - 1]) twice(sorted[i]);
    }

    // Reads an object record's head and, when it has slots, pushes it to be filled. Returns its id.
    std::int32_t begin(std::uint8_t r) {
        Scan::Node o;
        o.id = in_.i32();
        if (o.id == 0) fail("object id 0");
        std::int64_t slots = 0;
        switch (Record(r)) {
            case Record::ClassWithId: {
                const std::int32_t meta = in_.i32();
                // Runs of objects of one class, such as a dictionary's pairs, name the same
                // metadata id, so the last answer is kept and the map is searched only on a
                // change. The test for none matters at the start, when the stored id is 0 and a
                // record naming 0 must not match it. The class itself must have been read earlier.
                if (meta != lastMeta_.first || lastMeta_.second == Scan::none) {
                    auto it = metadata_.find(meta);
                    if (it == metadata_.end()) fail("class metadata " + std::to_string(meta) + " not found");
                    lastMeta_ = *it;
                }
                o.layout = lastMeta_.second;
                slots = s_.layouts[o.layout].count;
                break;
            }
            case Record::ClassWithMembersAndTypes:
            case Record::SystemClassWithMembersAndTypes: {
                o.layout = readLayout(r == std::uint8_t(Record::ClassWithMembersAndTypes));
                // Entered before the slots are filled, so an object written inline within this one
                // can already name its class.
                metadata_.emplace(o.id, o.layout);  // an id seen twice is refused once all are read
                slots = s_.layouts[o.layout].count;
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
                Scan::Type t;
                t.type = binaryType(in_.u8());
                readType(t);
                if (t.type == BinaryType::Primitive) fail("arrays of primitives are not supported");
                // The element type takes a row of its own in memberTypes, and fill() checks each
                // slot of the array against that row.
                o.element = std::uint32_t(s_.memberTypes.size());
                s_.memberTypes.push_back(t);
                slots = o.length;
                break;
            }
            case Record::ArraySingleString: {
                o.kind = Object::Kind::Array;
                o.length = in_.length();
                o.element = std::uint32_t(s_.memberTypes.size());
                s_.memberTypes.push_back({BinaryType::String, {}, {}, Scan::none});
                slots = o.length;
                break;
            }
            default: fail("unexpected record " + std::to_string(r));
        }
        const std::int32_t id = o.id;
        // This start is provisional for an object with slots: finish() sets it again, since
        // objects nested in it store theirs first.
        o.first = std::uint32_t(s_.slots.size());
        s_.nodes.push_back(o);
        if (s_.nodes.size() > 0x7FFFFFFF) fail("too many objects");
        // A text, an empty array or a class without members is complete at this point and gets no
        // frame.
        if (slots > 0) stack_.push_back({std::uint32_t(s_.nodes.size() - 1), 0, slots, work_.size()});
        return id;
    }

    // Moves a complete object's slots from the work stack to the table.
    void finish(const Frame& f) {
        // Nested objects have already cut their slots off work_, so everything from f.work on
        // belongs to this object and lands in the table as one unbroken stretch. If A holds B
        // inline, B's slots come before A's. The count is of entries, not of elements: an array of
        // 10 with two references and a run of 8 nulls has length 10 and count 3.
        Scan::Node& n = s_.nodes[f.node];
        n.first = std::uint32_t(s_.slots.size());
        n.count = std::uint32_t(work_.size() - f.work);
        s_.slots.insert(s_.slots.end(), work_.begin() + std::ptrdiff_t(f.work), work_.end());
        work_.resize(f.work);
    }

    // Fills the top object's slots until it is complete or an object written inline begins.
    void fill() {
        // This reference, n and types all point into vectors that begin() may grow, so none of
        // them may be used after it is called. For that reason fill() returns right after begin()
        // and looks them up afresh when the object's turn comes again.
        Frame& f = stack_.back();
        const Scan::Node& n = s_.nodes[f.node];
        const bool isArray = n.kind == Object::Kind::Array;
        const Scan::Type* types =
            isArray ? &s_.memberTypes[n.element] : s_.memberTypes.data() + s_.layouts[n.layout].firstType;
        while (f.filled < f.total) {
            // An array has one type for all its slots. In a class, filled is also the member's
            // index, which holds because null runs are refused outside arrays.
            const Scan::Type& declared = isArray ? *types : types[f.filled];
            Scan::Slot v;
            if (declared.type == BinaryType::Primitive) {
                v.kind = Value::Kind::Primitive;
                v.primitive = declared.primitive;
                v.bits = in_.little(primitiveSize(v.primitive));
                if (v.primitive == PrimitiveType::Boolean && v.bits > 1) fail("boolean other than 0 or 1");
                work_.push_back(v);
                ++f.filled;
                continue;
            }
            std::uint8_t r = in_.u8();
            switch (Record(r)) {
                case Record::MemberReference:
                    v.kind = Value::Kind::Reference;
                    v.id = in_.i32();
                    if (v.id == 0) fail("reference to id 0");
                    work_.push_back(v);
                    ++f.filled;
                    continue;
                case Record::ObjectNull:
                    // The id of a null slot is the number of nulls it stands for, one in this
                    // case.
                    v.id = 1;
                    work_.push_back(v);
                    ++f.filled;
                    continue;
                case Record::ObjectNullMultiple256:
                case Record::ObjectNullMultiple: {
                    if (!isArray) fail("null run outside an array");
                    const std::int64_t run = r == std::uint8_t(Record::ObjectNullMultiple256) ? in_.u8() : in_.i32();
                    // The run must fit in what is still open: with 3 of 10 slots filled, 7 passes
                    // and 8 does not. A run below 1 is refused, as zero would fill nothing and a
                    // negative one would move filled backwards.
                    if (run < 1 || run > f.total - f.filled) fail("null run longer than the array");
                    v.id = std::int32_t(run);
                    work_.push_back(v);
                    f.filled += run;
                    continue;
                }
                // The cases above end in continue, so only a record that may start an inline
                // object, or a library before it, gets past the switch.
                default: break;
            }
            r = pastLibraries(r);
            if (!allowedInline(r, declared.type)) fail("unexpected record " + std::to_string(r) + " in a slot");
            ++f.filled;  // before begin(): it may push a frame and move the stack
            v.kind = Value::Kind::Reference;
            // The slot is stored first to keep the slots in order, and gets its id when begin()
            // has read it. begin() does not change work_, so the position holds, and the nested
            // object's own slots start after this one.
            const std::size_t at = work_.size();
            work_.push_back(v);
            work_[at].id = begin(r);
            return;
        }
        // f refers to the top of the stack, so the pop has to wait until finish() is done with it.
        finish(f);
        stack_.pop_back();
    }

    // Every reference names an object of the declared type, and the root reaches every object, none of them
    // twice on one path.
    void link() {
        // Building the index also refuses an id used by two objects, so from here on an id stands
        // for one row.
        const IdIndex index(s_.nodes);
        s_.root = index.find(s_.rootId);
        if (s_.root == Scan::none) fail("root object " + std::to_string(s_.rootId) + " not found");
        for (const auto& n : s_.nodes) {
            for (std::uint32_t i = 0; i < n.count; ++i) {
                Scan::Slot& v = s_.slots[n.first + i];
                if (v.kind != Value::Kind::Reference) continue;
                v.target = index.find(v.id);
                if (v.target == Scan::none) fail("reference to missing object " + std::to_string(v.id));
                // In a class, slot i belongs to member i. In an array a null run makes i fall
                // behind the element's position, which does no harm because all elements share one
                // type.
                const BinaryType declared =
                    n.kind == Object::Kind::Array ? s_.elementOf(n).type : s_.memberTypes[s_.layouts[n.layout].firstType + i].type;
                if (!fits(s_, s_.nodes[v.target], declared))
                    fail("object " + std::to_string(v.id) + " has another type than declared");
            }
        }
        // Depth-first from the root: 0 unseen, 1 on the path, 2 done.
        std::vector<std::uint8_t> state(s_.nodes.size(), 0);
        // A place in the walk: the object and the slot to look at when the walk returns to it.
        // Keeping these in a vector lets a long chain of references be followed without recursion.
        struct Step {
            std::uint32_t node;
            std::uint32_t next;
        };
        std::vector<Step> path;
        state[s_.root] = 1;
        path.push_back({s_.root, 0});
        while (!path.empty()) {
            Step& st = path.back();
            const Scan::Node& n = s_.nodes[st.node];
            if (st.next == n.count) {
                // Once done, an object may be met again by another route, so two members can share
                // one text.
                state[st.node] = 2;
                path.pop_back();
                continue;
            }
            // next moves on before the push below, which may reallocate path and leave st invalid.
            const Scan::Slot& v = s_.slots[n.first + st.next++];
            if (v.kind != Value::Kind::Reference) continue;
            // If A refers to B and B back to A, A is still 1 when B is looked at, and that is a
            // cycle. If A refers to B and C and both refer to D, D is already 2 when C reaches it,
            // and it passes.
            if (state[v.target] == 1) fail("reference cycle through object " + std::to_string(v.id));
            if (state[v.target] == 0) {
                state[v.target] = 1;
                path.push_back({v.target, 0});
            }
        }
        // A 0 left over is an object that no chain of references from the root leads to, such as a
        // stray text at the top level.
        for (std::size_t i = 0; i < state.size(); ++i)
            if (state[i] == 0) fail("object " + std::to_string(s_.nodes[i].id) + " is not reached from the root");
    }

    Cursor in_;
    Scan s_;
    // The objects still open, outermost first; fill() works on the last.
    std::vector<Frame> stack_;
    // The slots of the open objects back to back, in the order of stack_.
    std::vector<Scan::Slot> work_;
    std::map<std::int32_t, std::uint32_t> metadata_;  // class record id -> layout: a few per stream
    std::pair<std::int32_t, std::uint32_t> lastMeta_{0, Scan::none};
    std::map<std::int32_t, std::uint32_t> libraryRows_;
};

}  // namespace

bool Scan::isSystem(std::uint32_t lib) const {
    // A class record without a library is a system class.
    if (lib == none) return true;
    const std::string_view name = libraries[lib];
    // The comma stops a longer name from matching: mscorlib followed by a comma and more text
    // passes, mscorlibx does not.
    return name == "mscorlib" || name.starts_with("mscorlib,");
}

Scan scan(std::span<const std::uint8_t> bytes) { return Parser(bytes).run(); }

// Nodes are added in the order of g.objects(), one for each object, so the graph's index of an
// object is also its row here and indexOf() can give targets before all the nodes are in.
Scan scanOf(const Graph& g) {
    Scan s;
    s.rootId = g.rootId;
    auto libraryOf = [&s](const std::string& name) {
        // An empty name means no library. Other names get a new row at each call, so a name used
        // by two classes stands in the table twice.
        if (name.empty()) return Scan::none;
        s.libraries.push_back(name);
        return std::uint32_t(s.libraries.size() - 1);
    };
    auto typeOf = [&](const TypeInfo& t) {
        return Scan::Type{t.type, t.primitive, t.className, libraryOf(t.library)};
    };
    for (const auto& l : g.layouts) {
        // The loop below walks names and types by one index, so lists of unequal length are
        // refused first.
        if (l.memberNames.size() != l.memberTypes.size()) fail("class " + l.name + " does not match its members");
        s.layouts.push_back({l.name, libraryOf(l.library), std::uint32_t(s.memberNames.size()),
                             std::uint32_t(s.memberTypes.size()), std::uint32_t(l.memberNames.size())});
        for (std::size_t i = 0; i < l.memberNames.size(); ++i) {
            s.memberNames.push_back(l.memberNames[i]);
            s.memberTypes.push_back(typeOf(l.memberTypes[i]));
        }
    }
    for (const auto& o : g.objects()) {
        Scan::Node n;
        n.kind = o.kind;
        n.id = o.id;
        n.text = o.text;
        if (o.kind == Object::Kind::Array) {
            n.element = std::uint32_t(s.memberTypes.size());
            s.memberTypes.push_back(typeOf(o.element));
        }
        n.length = o.length;
        if (o.kind == Object::Kind::Class) {
            // The tests run from left to right, so layouts is indexed only by a number known to be
            // in range. The last one makes sure there is one value for each member.
            if (o.layout < 0 || std::size_t(o.layout) >= g.layouts.size() ||
                g.layouts[std::size_t(o.layout)].memberNames.size() != o.values.size())
                fail("object " + std::to_string(o.id) + " does not match its class");
            n.layout = std::uint32_t(o.layout);
        }
        n.first = std::uint32_t(s.slots.size());
        n.count = std::uint32_t(o.values.size());
        for (const Value& v : o.values) {
            // As in a parsed stream, id holds the count of nulls for a null slot. The target stays
            // none unless the value is a reference.
            Scan::Slot slot{v.kind, v.primitive, v.kind == Value::Kind::Null ? v.nulls : v.id, Scan::none, v.bits};
            if (v.kind == Value::Kind::Reference) {
                const std::size_t t = g.indexOf(v.id);
                if (t == Graph::npos) fail("reference to missing object " + std::to_string(v.id));
                slot.target = std::uint32_t(t);
            }
            s.slots.push_back(slot);
        }
        s.nodes.push_back(n);
    }
    const std::size_t root = g.indexOf(g.rootId);
    if (root == Graph::npos) fail("root object " + std::to_string(g.rootId) + " not found");
    s.root = std::uint32_t(root);
    return s;
}

}  // namespace nrbf
