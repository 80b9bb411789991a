/*
 * Parses a binary object stream into a Graph, refusing input that breaks the format, the limits or
 * the allowed types. ReadStream runs a StreamParser, which reads the header and then one top-level
 * record after another, adding nodes as it goes. References are put aside in pending_, because
 * their targets may come later; once the end record is read, they are resolved and type-checked,
 * the root is looked up, and cycles are ruled out where one is possible. Methods return false on
 * failure and their callers stop at once, with the reason in error_.
 */
#include "platform/serialization/nrbf_reader.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/serialization/byte_reader.h"
#include "platform/serialization/object_ids.h"
#include "platform/serialization/utf8.h"

namespace platform::nrbf {
namespace {

constexpr std::size_t kMaxDecimalBytes = 64;

// Input in an error message: short and printable.
std::string Quote(std::string_view text) {
    constexpr std::size_t kShown = 80;
    std::string out = "\"";
    for (char c : text.substr(0, kShown)) out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    if (text.size() > kShown) out += "...";
    return out + "\"";
}

// The fewest bytes one value takes in the stream, used to bound an array's length before memory is
// taken for it. A decimal is a text with its length in front, so it has at least the length's
// byte.
std::size_t MinimumSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Int32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64: return 8;
    case PrimitiveType::Boolean:
    case PrimitiveType::Decimal: return 1;
    }
    return 1;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsClassRecord(RecordType type) {
    return type == RecordType::ClassWithId || type == RecordType::SystemClassWithMembersAndTypes ||
           type == RecordType::ClassWithMembersAndTypes;
}

// Serves for one Run, which moves the graph out. It keeps references to the options and their
// limits, so the caller's options must outlive it.
class StreamParser {
public:
    StreamParser(std::span<const std::uint8_t> bytes, const ReadOptions& options)
        : in_(bytes), options_(options), limits_(options.limits) {}

    Result<Graph> Run() {
        if (Parse()) return std::move(graph_);
        return Error{error_};
    }

private:
    // A reference met while reading, resolved once every object has been read.
    struct Pending {
        // The slot is a member's index in a class object, or an element's index in an array.
        NodeId owner;
        std::size_t slot;
        std::int32_t id;
    };

    bool Parse() {
        // Checked first, since the reservation below grows with the size of the input.
        if (in_.remaining() > limits_.maxStreamBytes) return Fail("the stream is too large");
        ReserveFor(in_.remaining());
        if (!ReadHeader()) return false;
        for (;;) {
            std::uint8_t record = 0;
            if (!in_.U8(record)) return FailHere("the stream ends before its end record");
            if (static_cast<RecordType>(record) == RecordType::MessageEnd) break;
            if (!ReadTopLevel(static_cast<RecordType>(record))) return false;
        }
        if (in_.remaining() != 0) return FailHere("bytes follow the end record");
        // The order matters: Resolve fills in the references and sets referencesBack_, and the
        // cycle check depends on both.
        return Resolve() && FindRoot() && (!referencesBack_ || CheckAcyclic());
    }

    // A record takes a dozen bytes or more: room for that many, up to a large save's count,
    // spares growing the tables by doubling (and the arena keeping every outgrown copy).
    void ReserveFor(std::size_t bytes) {
        constexpr std::size_t kMostReserved = 1 << 16;
        // 1,200 bytes reserve room for 100 records; from 786,432 bytes on, the cap of 65,536
        // holds.
        const std::size_t records = std::min(bytes / 12, kMostReserved);
        graph_.Reserve(records);
        pending_.reserve(records);
    }

    bool ReadHeader() {
        std::uint8_t record = 0;
        if (!in_.U8(record) || static_cast<RecordType>(record) != RecordType::SerializedStreamHeader) {
            return Fail("not a binary object stream: no header record");
        }
        std::int32_t headerId = 0, major = 0, minor = 0;
        // The root's id comes before any object, so it is just kept here and looked up by FindRoot
        // at the end.
        if (!in_.I32(rootId_) || !in_.I32(headerId) || !in_.I32(major) || !in_.I32(minor)) return Truncated();
        if (major != 1 || minor != 0)
            return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        return true;
    }

    bool ReadTopLevel(RecordType record) {
        // A top-level object is found later through its object id, so its node id is not needed
        // here.
        NodeId unused = 0;
        switch (record) {
        case RecordType::BinaryLibrary: return ReadLibrary();
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: return ReadClass(record, false, 0, unused);
        case RecordType::BinaryObjectString: return ReadString(unused);
        case RecordType::BinaryArray: return ReadObjectArray();
        case RecordType::ArraySinglePrimitive: return ReadPrimitiveArray();
        default: return FailHere("unsupported record type " + std::to_string(static_cast<int>(record)));
        }
    }

    bool ReadLibrary() {
        std::int32_t id = 0;
        std::string name;
        if (!in_.I32(id) || !in_.Text(name, limits_.maxNameBytes)) return Truncated();
        if (id <= 0) return FailHere("library id " + std::to_string(id) + " is not allowed");
        if (!options_.types.AllowsLibrary(name)) return FailHere("unknown library " + Quote(name));
        // emplace does not replace an existing entry, so a second announcement of an id shows up
        // as a failed insertion.
        if (!libraries_.emplace(id, std::move(name)).second)
            return FailHere("library id " + std::to_string(id) + " is announced twice");
        return true;
    }

    // Reads one object: its id, its layout (read here, or shared with an earlier object of the
    // class), then its member values in the layout's order. A value held in place comes back here
    // through ReadMemberValue and ReadInlineValue, so the depth limit also bounds the recursion.
    bool ReadClass(RecordType record, bool inlineValue, int depth, NodeId& node) {
        if (depth > limits_.maxInlineDepth) return FailHere("inline values nest too deeply");
        std::int32_t objectId = 0;
        if (!in_.I32(objectId)) return Truncated();
        // An inline value is not referred to by id, so it may carry a negative one.
        if (!Claim(objectId, !inlineValue)) return false;
        std::shared_ptr<const ClassLayout> layout;
        if (record == RecordType::ClassWithId) {
            std::int32_t metadataId = 0;
            if (!in_.I32(metadataId)) return Truncated();
            layout = FindLayout(metadataId);
            if (!layout)
                return FailHere("ClassWithId names class " + std::to_string(metadataId) + ", which has not been read");
        } else {
            auto fresh = std::make_shared<ClassLayout>();
            if (!ReadLayout(record == RecordType::ClassWithMembersAndTypes, *fresh)) return false;
            layout = fresh;
            // Registered before the members are read, so that a value nested in this object can
            // already name the class by this id.
            layouts_.emplace(objectId, layout);
        }
        // Refers to the layout itself and not to the pointer, so it stays valid when the pointer
        // is moved into the node.
        const ClassLayout& members = *layout;
        // Added before its members are read, so that each value nested in it gets a higher node id
        // than its owner. CheckAcyclic can be skipped on the strength of that order.
        node = graph_.Add(ClassObject{std::move(layout), std::pmr::vector<Value>(graph_.arena()), inlineValue});
        // An inline value's id stays unbound, so a reference to it fails in Resolve.
        if (!inlineValue) ids_.Bind(objectId, node);
        // Collected outside the node: reading a nested value adds nodes, which may move this one
        // in memory. That is also why the node is looked up again by id below.
        std::pmr::vector<Value> values(members.memberTypes.size(), graph_.arena());
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!ReadMemberValue(members.memberTypes[i], node, i, depth, values[i])) return false;
        }
        std::get<ClassObject>(*graph_.FindMutable(node)).values = std::move(values);
        return true;
    }

    // Objects name their class by the id of its first object, the same few ids over and over:
    // a small cache keyed by id keeps most of those lookups out of the map.
    SharedLayout FindLayout(std::int32_t metadataId) {
        // The cast keeps the index in range for negative ids: -1 becomes 4294967295 and lands in
        // slot 31. Ids 1 and 33 share slot 1, where the later one replaces the earlier.
        CachedLayout& cached = layoutCache_[static_cast<std::uint32_t>(metadataId) % layoutCache_.size()];
        // An unused slot has id 0, so the id alone would not show that it is filled.
        if (cached.layout && cached.id == metadataId) return cached.layout;
        const auto found = layouts_.find(metadataId);
        if (found == layouts_.end()) return nullptr;
        cached = {metadataId, found->second};
        return found->second;
    }

    // Follows the stream's order: class name, member count, all names, all binary types, then the
    // details for those types, and last the library id, which a system class lacks.
    bool ReadLayout(bool withLibrary, ClassLayout& layout) {
        if (!in_.Text(layout.type.name, limits_.maxNameBytes)) return Truncated();
        std::int32_t count = 0;
        if (!in_.I32(count)) return Truncated();
        // Each member takes at least one byte, so a count above the bytes left cannot be met and
        // is refused before the vectors grow.
        if (count < 0 || count > limits_.maxMembers || static_cast<std::size_t>(count) > in_.remaining()) {
            return FailHere("member count " + std::to_string(count) + " is out of range");
        }
        layout.memberNames.resize(count);
        // Holds views into memberNames, which has its final size by now, so the strings stay where
        // they are.
        std::set<std::string_view> seen;
        for (std::string& name : layout.memberNames) {
            if (!in_.Text(name, limits_.maxNameBytes)) return Truncated();
            if (!seen.insert(name).second)
                return FailHere(layout.type.name + " names member " + Quote(name) + " twice");
        }
        layout.memberTypes.resize(count);
        for (MemberType& type : layout.memberTypes) {
            std::uint8_t binary = 0;
            if (!in_.U8(binary)) return Truncated();
            type.binary = static_cast<BinaryType>(binary);
            if (!IsSupported(type.binary)) return FailHere("unsupported binary type " + std::to_string(binary));
        }
        // A second pass, because the details start only after the last member's binary type.
        for (MemberType& type : layout.memberTypes) {
            if (!ReadTypeInfo(type)) return false;
        }
        if (withLibrary && !ReadLibraryId(layout.type.library)) return false;
        // Comes after the library id is read, since a class is allowed by its name and library
        // together.
        if (!options_.types.AllowsClass(layout.type.name, layout.type.library))
            return FailHere("unknown class " + Quote(layout.type.name));
        return true;
    }

    bool ReadTypeInfo(MemberType& type) {
        switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            std::uint8_t primitive = 0;
            if (!in_.U8(primitive)) return Truncated();
            type.primitive = static_cast<PrimitiveType>(primitive);
            if (!IsSupported(type.primitive))
                return FailHere("unsupported primitive type " + std::to_string(primitive));
            return true;
        }
        case BinaryType::String: return true;
        case BinaryType::SystemClass:
        case BinaryType::Class: {
            if (!in_.Text(type.classType.name, limits_.maxNameBytes)) return Truncated();
            // For a system class the library stays empty, which is how ClassType marks one.
            if (type.binary == BinaryType::Class && !ReadLibraryId(type.classType.library)) return false;
            if (!options_.types.AllowsClass(type.classType.name, type.classType.library)) {
                return FailHere("unknown class " + Quote(type.classType.name));
            }
            return true;
        }
        }
        return FailHere("unsupported binary type");
    }

    bool ReadLibraryId(std::string& library) {
        std::int32_t id = 0;
        if (!in_.I32(id)) return Truncated();
        // Libraries must be announced in a record of their own before a class names them.
        const auto found = libraries_.find(id);
        if (found == libraries_.end()) return FailHere("library " + std::to_string(id) + " has not been announced");
        library = found->second;
        return true;
    }

    bool ReadMemberValue(const MemberType& type, NodeId owner, std::size_t slot, int depth, Value& value) {
        // A primitive is stored bare, while a value of another type starts with a record type
        // byte.
        if (type.binary == BinaryType::Primitive) return ReadPrimitive(type.primitive, value);
        std::uint8_t byte = 0;
        if (!in_.U8(byte)) return Truncated();
        const auto record = static_cast<RecordType>(byte);
        if (record == RecordType::ObjectNull) {
            value = Null{};
            return true;
        }
        if (record == RecordType::MemberReference) {
            std::int32_t id = 0;
            if (!in_.I32(id)) return Truncated();
            // The target may not have been read yet, so the slot holds Null until Resolve checks
            // the type and fills it in.
            pending_.push_back({owner, slot, id});
            value = Null{};
            return true;
        }
        // A text may stand only in a String member and a class record only in a class member. A
        // primitive array is held by reference or is null, as neither branch admits its record.
        NodeId held = 0;
        if (record == RecordType::BinaryObjectString && type.binary == BinaryType::String) {
            if (!ReadString(held)) return false;
        } else if (IsClassRecord(record) &&
                   (type.binary == BinaryType::Class || type.binary == BinaryType::SystemClass)) {
            if (!ReadInlineValue(record, type, depth + 1, held)) return false;
        } else {
            return FailHere("record type " + std::to_string(byte) + " cannot stand for a member's value");
        }
        value = Ref{held};
        return true;
    }

    bool ReadInlineValue(RecordType record, const MemberType& type, int depth, NodeId& node) {
        if (!ReadClass(record, true, depth, node)) return false;
        // Can be compared only now, because the record itself tells which class it holds.
        if (graph_.As<ClassObject>(node)->layout->type != type.classType) {
            return FailHere("an inline value of another class than " + Quote(type.classType.name));
        }
        return true;
    }

    bool ReadString(NodeId& node) {
        std::int32_t id = 0;
        std::string_view text;
        // The view lies in the input; the node below gets its own copy in the arena.
        if (!in_.I32(id) || !in_.TextView(text, in_.remaining())) return Truncated();
        if (!Claim(id, true)) return false;
        // Names are plain ASCII nearly always: copied straight into the arena, with no check.
        node = graph_.Add(StringObject{IsAscii(text) ? std::pmr::string(text, graph_.arena())
                                                     : std::pmr::string(ValidUtf8(text), graph_.arena())});
        ids_.Bind(id, node);
        return true;
    }

    bool ReadObjectArray() {
        std::int32_t id = 0, rank = 0, length = 0;
        std::uint8_t shape = 0, binary = 0;
        if (!in_.I32(id) || !in_.U8(shape) || !in_.I32(rank)) return Truncated();
        if (!Claim(id, true)) return false;
        if (shape != 0 || rank != 1) return FailHere("only single-dimensional, zero-based arrays are supported");
        if (!in_.I32(length) || !in_.U8(binary)) return Truncated();
        if (length < 0 || length > limits_.maxArrayLength)
            return FailHere("array length " + std::to_string(length) + " is out of range");
        // Summed over the whole stream, because a run of nulls fills many slots from a few bytes:
        // the bytes left do not bound an array's length, and many arrays within the limit for one
        // could still add up.
        arraySlots_ += length;
        if (arraySlots_ > limits_.maxArraySlots) return FailHere("the arrays of this stream hold too many slots");
        MemberType element;
        element.binary = static_cast<BinaryType>(binary);
        if (element.binary != BinaryType::Class && element.binary != BinaryType::SystemClass) {
            return FailHere("an array must hold class objects");
        }
        if (!ReadTypeInfo(element)) return false;
        // Added empty and filled at the end, for the same reasons as a class object in ReadClass.
        const NodeId node = graph_.Add(ObjectArray{element, std::pmr::vector<std::optional<NodeId>>(graph_.arena())});
        ids_.Bind(id, node);
        std::pmr::vector<std::optional<NodeId>> elements(length, graph_.arena());
        std::int32_t at = 0;
        // Each successful call moves `at` on by one or more, so the loop ends, and never past the
        // length.
        while (at < length) {
            if (!ReadElement(node, element, elements, at)) return false;
        }
        std::get<ObjectArray>(*graph_.FindMutable(node)).elements = std::move(elements);
        return true;
    }

    // Reads one record, which fills one slot with an object or a pending reference, or skips a run
    // of nulls.
    bool ReadElement(NodeId array, const MemberType& element, std::pmr::vector<std::optional<NodeId>>& elements,
                     std::int32_t& at) {
        const std::int32_t left = static_cast<std::int32_t>(elements.size()) - at;
        std::uint8_t byte = 0;
        if (!in_.U8(byte)) return Truncated();
        const auto record = static_cast<RecordType>(byte);
        std::int32_t nulls = 0;
        switch (record) {
        case RecordType::ObjectNull: nulls = 1; break;
        case RecordType::ObjectNullMultiple256: {
            std::uint8_t count = 0;
            if (!in_.U8(count)) return Truncated();
            nulls = count;
            break;
        }
        case RecordType::ObjectNullMultiple:
            if (!in_.I32(nulls)) return Truncated();
            break;
        case RecordType::MemberReference: {
            std::int32_t id = 0;
            if (!in_.I32(id)) return Truncated();
            pending_.push_back({array, static_cast<std::size_t>(at), id});
            ++at;
            return true;
        }
        default: {
            if (!IsClassRecord(record))
                return FailHere("record type " + std::to_string(byte) + " cannot stand in an array");
            NodeId held = 0;
            // Depth 1, the same as for a value held directly by a top-level object.
            if (!ReadInlineValue(record, element, 1, held)) return false;
            elements[at++] = held;
            return true;
        }
        }
        // With 5 slots and `at` at 2, three are left: a run of 3 ends the array and a run of 4 is
        // refused. So is an empty run, which would not move `at`.
        if (nulls <= 0 || nulls > left)
            return FailHere("a run of " + std::to_string(nulls) + " nulls does not fit the array");
        // The slots were created empty, so nulls need no writing.
        at += nulls;
        return true;
    }

    bool ReadPrimitiveArray() {
        std::int32_t id = 0, length = 0;
        std::uint8_t primitive = 0;
        if (!in_.I32(id) || !in_.I32(length) || !in_.U8(primitive)) return Truncated();
        if (!Claim(id, true)) return false;
        const auto type = static_cast<PrimitiveType>(primitive);
        if (!IsSupported(type)) return FailHere("unsupported primitive type " + std::to_string(primitive));
        // Dividing the bytes left avoids a product that could overflow: with 100 bytes left, 25
        // Int32 values pass and 26 do not.
        if (length < 0 || static_cast<std::size_t>(length) > in_.remaining() / MinimumSize(type)) {
            return FailHere("array length " + std::to_string(length) + " is out of range");
        }
        PrimitiveArray array{type, std::pmr::vector<Value>(graph_.arena())};
        array.values.resize(length);
        for (Value& value : array.values) {
            if (!ReadPrimitive(type, value)) return false;
        }
        // Primitives add no nodes, so unlike an object array this one can be filled first and
        // added whole.
        ids_.Bind(id, graph_.Add(std::move(array)));
        return true;
    }

    bool ReadPrimitive(PrimitiveType type, Value& value) {
        switch (type) {
        case PrimitiveType::Boolean: {
            std::uint8_t byte = 0;
            if (!in_.U8(byte)) return Truncated();
            if (byte > 1) return FailHere("a boolean must be 0 or 1");
            value = byte == 1;
            return true;
        }
        case PrimitiveType::Int32: return ReadInto<std::int32_t>(value, &ByteReader::I32);
        case PrimitiveType::Int64: return ReadInto<std::int64_t>(value, &ByteReader::I64);
        case PrimitiveType::Single: return ReadInto<float>(value, &ByteReader::F32);
        case PrimitiveType::Decimal: {
            std::string_view text;
            if (!in_.TextView(text, kMaxDecimalBytes)) return Truncated();
            auto decimal = DecimalText::Parse(text);
            if (!decimal) return FailHere(Quote(text) + " is not a decimal");
            value = std::move(*decimal);
            return true;
        }
        }
        return FailHere("unsupported primitive type");
    }

    template <class T>
    bool ReadInto(Value& value, bool (ByteReader::*read)(T&)) {
        T number{};
        if (!(in_.*read)(number)) return Truncated();
        // Names the alternative outright, so the variant holds exactly the type that
        // ConformsPrimitive and ClassView look for.
        value.emplace<T>(number);
        return true;
    }

    // Every object id once; objects that references can name have positive ids.
    bool Claim(std::int32_t id, bool referable) {
        if (id == 0 || (referable && id < 0))
            return FailHere("object id " + std::to_string(id) + " is not allowed here");
        if (!ids_.Claim(id)) return FailHere("object id " + std::to_string(id) + " appears twice");
        return true;
    }

    // A list's entries are all of its class: once one has fitted a member or element type, the
    // next of the same layout against the same type fits too.
    struct LastFit {
        const ClassLayout* layout = nullptr;
        const MemberType* type = nullptr;
    };

    // Compares layout and type by address. Objects read through ClassWithId share their layout, so
    // a list of 500 of them compares class names once. The addresses hold because no node is added
    // during Resolve. Texts and arrays have no layout and go through Conforms each time.
    bool Fits(NodeId target, const MemberType& type, LastFit& last) const {
        const auto* object = graph_.As<ClassObject>(target);
        if (object && object->layout.get() == last.layout && &type == last.type) return true;
        if (!Conforms(graph_, target, type)) return false;
        if (object) last = {object->layout.get(), &type};
        return true;
    }

    bool Resolve() {
        LastFit last;
        for (const Pending& pending : pending_) {
            const auto found = ids_.Find(pending.id);
            if (!found)
                return Fail("reference to object " + std::to_string(pending.id) + ", which the stream does not hold");
            const NodeId target = *found;
            // Equality counts as well: an object that refers to itself is a cycle of one.
            if (target <= pending.owner) referencesBack_ = true;
            Node& owner = *graph_.FindMutable(pending.owner);
            if (auto* object = std::get_if<ClassObject>(&owner)) {
                // The slot is in range, since the values were sized from the same memberTypes.
                if (!Fits(target, object->layout->memberTypes[pending.slot], last)) return WrongType(pending.id);
                object->values[pending.slot] = Ref{target};
            } else {
                // References are put aside only for class objects and object arrays, so the owner
                // must be an array here.
                auto& array = std::get<ObjectArray>(owner);
                if (!Fits(target, array.elementType, last)) return WrongType(pending.id);
                array.elements[pending.slot] = target;
            }
        }
        return true;
    }

    bool FindRoot() {
        const auto found = ids_.Find(rootId_);
        if (!found) return Fail("the root object " + std::to_string(rootId_) + " is missing");
        graph_.setRoot(*found);
        return true;
    }

    // Kahn's order: whatever is never freed of incoming references lies on a cycle. Only needed
    // when a reference points back: every other edge leads to a node added after its owner.
    bool CheckAcyclic() {
        std::vector<std::uint32_t> incoming(graph_.size());
        for (NodeId id = 0; id < graph_.size(); ++id) {
            // Counts references, not owners: a child held twice by one object gets 2, and is also
            // visited twice when that object is freed below.
            ForEachChild(*graph_.Find(id), [&](NodeId child) { ++incoming[child]; });
        }
        std::vector<NodeId> ready;
        for (NodeId id = 0; id < graph_.size(); ++id) {
            if (incoming[id] == 0) ready.push_back(id);
        }
        std::size_t freed = 0;
        while (!ready.empty()) {
            const NodeId id = ready.back();
            ready.pop_back();
            ++freed;
            ForEachChild(*graph_.Find(id), [&](NodeId child) {
                if (--incoming[child] == 0) ready.push_back(child);
            });
        }
        // If a root refers to A, and A and B refer to each other, only the root is freed, 1 of 3.
        // A cycle that the root does not reach is refused too.
        if (freed != graph_.size()) return Fail("the objects refer to each other in a cycle");
        return true;
    }

    bool WrongType(std::int32_t id) {
        return Fail("object " + std::to_string(id) + " is not of the type that refers to it");
    }
    bool Truncated() { return FailHere("the stream is cut off, or a length in it is out of range"); }
    bool FailHere(const std::string& message) {
        return Fail(message + " (at byte " + std::to_string(in_.offset()) + ")");
    }
    // Returns false so that a caller can record the reason and give up in one statement.
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    ByteReader in_;
    const ReadOptions& options_;
    const ReadLimits& limits_;
    Graph graph_;
    std::int32_t rootId_ = 0;
    std::unordered_map<std::int32_t, std::string> libraries_;
    // Keyed by the id of the object whose record spelled the layout out.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;
    struct CachedLayout {
        std::int32_t id = 0;
        SharedLayout layout;
    };
    std::array<CachedLayout, 32> layoutCache_;
    ObjectIds ids_;
    std::vector<Pending> pending_;
    // Wider than the 32-bit lengths added to it, so that the sum does not overflow before the
    // limit is tested.
    std::int64_t arraySlots_ = 0;
    bool referencesBack_ = false;
    std::string error_;
};

} // namespace

Result<Graph> ReadStream(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
    try {
        // Running out of memory becomes an ordinary error result, as for a malformed stream; other
        // exceptions pass through to the caller.
        return StreamParser(bytes, options).Run();
    } catch (const std::bad_alloc&) {
        return Error{"not enough memory to read the stream"};
    }
}

} // namespace platform::nrbf
