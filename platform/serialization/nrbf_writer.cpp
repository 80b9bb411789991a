/*
 * Walks a graph breadth first from its root and turns it into bytes. Write numbers the root, emits
 * the header and drains queue_; a referenced object gets its id in ids_ when first met and its
 * record when its turn comes, so objects that refer to each other in a loop still end. Text
 * members and inline values are written on the spot instead. libraries_, classes_ and layouts_
 * remember what the stream already holds, so that later records can name it by id. A step that
 * fails sets error_ and returns false, which its callers pass straight up.
 */
#include "platform/serialization/nrbf_writer.h"

#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/serialization/byte_writer.h"
#include "platform/serialization/nrbf_enums.h"

namespace platform::nrbf {
namespace {

// Inline values hold inline values; past this depth the graph must loop back on itself.
constexpr int kMaxInlineDepth = 64;
// Array counts go out as signed 32-bit numbers, so sizes are checked against this before they are
// cast.
constexpr std::size_t kMaxLength = std::numeric_limits<std::int32_t>::max();

// Compares by content, so two layouts built separately for the same class still match. The order
// of members counts, because the values follow it without names.
bool SameLayout(const ClassLayout& a, const ClassLayout& b) {
    return a.type == b.type && a.memberNames == b.memberNames && a.memberTypes == b.memberTypes;
}

// Good for a single Run, as the ids and known records belong to the one buffer being filled. It
// keeps a reference to the graph and pointers to its layouts, so the graph must outlive it
// unchanged.
class StreamWriter {
public:
    // A node takes some twenty bytes of the stream.
    explicit StreamWriter(const Graph& graph) : graph_(graph), ids_(graph.size(), kNoId) {
        out_.Reserve(graph.size() * 32);
    }

    // On failure the bytes written so far are dropped with the writer and only the message is
    // returned.
    Result<std::vector<std::uint8_t>> Run() {
        if (Write()) return out_.Take();
        return Error{error_};
    }

private:
    bool Write() {
        const auto root = graph_.root();
        if (!root || !graph_.Find(*root)) return Fail("the graph has no root");
        std::int32_t rootId = 0;
        // Must come before any other NewId so that the root gets 1, and ids_ must know it before
        // the walk so that a member pointing back to the root finds an id and does not queue it
        // again.
        if (!NewId(rootId)) return false;
        ids_[*root] = rootId;
        out_.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        out_.I32(rootId);
        out_.I32(-1);
        out_.I32(1);
        out_.I32(0);
        queue_.push_back(*root);
        // A node enters the queue only when it is given its id, so each is written once, in the
        // order of first reference.
        while (!queue_.empty()) {
            const NodeId node = queue_.front();
            queue_.pop_front();
            if (!WriteNode(node, ids_[node])) return false;
        }
        out_.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return true;
    }

    // Counts on the id naming a node: Write has looked up the root, and other targets get here
    // only after Conforms accepted the value that holds them. The string branch serves a text that
    // is itself the root, since text members are written by WriteMemberValue.
    bool WriteNode(NodeId id, std::int32_t objectId) {
        const Node& node = *graph_.Find(id);
        if (const auto* object = std::get_if<ClassObject>(&node)) return WriteClass(*object, objectId, 0);
        if (const auto* text = std::get_if<StringObject>(&node)) return WriteString(*text, objectId);
        if (const auto* array = std::get_if<PrimitiveArray>(&node)) return WritePrimitiveArray(*array, objectId);
        return WriteObjectArray(std::get<ObjectArray>(node), objectId);
    }

    // Writes the class record and then the bare values in member order. depth is 0 for a queued
    // object and grows by one for each inline value inside another; a value that holds itself
    // would otherwise recurse without end, and is refused at depth 65.
    bool WriteClass(const ClassObject& object, std::int32_t objectId, int depth) {
        if (depth > kMaxInlineDepth) return Fail("inline values nest too deeply (does one hold itself?)");
        if (!object.layout) return Fail("a class object has no layout");
        const ClassLayout& layout = *object.layout;
        // The values carry no names in the stream, so a count that differs from the layout would
        // shift everything after it.
        if (layout.memberNames.size() != layout.memberTypes.size() ||
            layout.memberNames.size() != object.values.size()) {
            return Fail(layout.type.name + ": members, types and values differ in number");
        }
        if (!WriteLayout(layout, objectId)) return false;
        for (std::size_t i = 0; i < object.values.size(); ++i) {
            // Has to come before WriteMemberValue, which takes the value's alternative and the
            // target's kind from the declared type without checking them again.
            if (!Conforms(graph_, object.values[i], layout.memberTypes[i])) {
                return Fail(layout.type.name + "." + layout.memberNames[i] +
                            ": the value does not fit the member's type");
            }
            if (!WriteMemberValue(object.values[i], layout.memberTypes[i], depth)) return false;
        }
        return true;
    }

    // Objects that share a layout share what its first object settled: the libraries it needed,
    // and whether the class record it wrote (or matched) can be named by id.
    bool WriteLayout(const ClassLayout& layout, std::int32_t objectId) {
        // Looked up by address, which is quick for objects that share a layout object; separate
        // but equal layouts are matched further down through classes_.
        if (const auto known = layouts_.find(&layout); known != layouts_.end()) {
            if (known->second.classRecord) return WriteClassWithId(objectId, *known->second.classRecord);
            return WriteFullClassRecord(layout, objectId, known->second.libraryId);
        }
        KnownLayout known;
        // The libraries of the class and of its class-typed members are announced before the class
        // record begins. LibraryId may write a record of its own, which must not land in the
        // middle of this one, and WriteTypeInfo later expects to find the ids.
        if (!LibraryId(layout.type.library, known.libraryId)) return false;
        for (const MemberType& type : layout.memberTypes) {
            std::int32_t unused = 0;
            if (type.binary == BinaryType::Class && !LibraryId(type.classType.library, unused)) return false;
        }
        // Only the first record under a class name can be referred to. A new name makes this
        // object that record, an equal layout points to the earlier one, and a layout with other
        // members leaves classRecord empty, so its objects all get full records.
        const auto first = classes_.find(layout.type.name);
        if (first == classes_.end()) {
            classes_.emplace(layout.type.name, FirstRecord{objectId, &layout});
            known.classRecord = objectId;
        } else if (first->second.layout == &layout || SameLayout(*first->second.layout, layout)) {
            known.classRecord = first->second.objectId;
        }
        layouts_.emplace(&layout, known);
        // The object that set the record finds its own id here and goes on to write it in full.
        // With two inline locations numbered -3 and -4, the first writes the full record and the
        // second a ClassWithId naming -3.
        if (known.classRecord && *known.classRecord != objectId) return WriteClassWithId(objectId, *known.classRecord);
        return WriteFullClassRecord(layout, objectId, known.libraryId);
    }

    bool WriteClassWithId(std::int32_t objectId, std::int32_t classRecord) {
        out_.U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
        out_.I32(objectId);
        out_.I32(classRecord);
        return true;
    }

    // The type bytes of all members come first and their details after them, in two separate
    // passes: five primitive members give 00 00 00 00 00 and then 01 08 09 0B 05. A system class
    // ends there, without a library id.
    bool WriteFullClassRecord(const ClassLayout& layout, std::int32_t objectId, std::int32_t libraryId) {
        const bool system = layout.type.isSystem();
        out_.U8(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                                 : RecordType::ClassWithMembersAndTypes));
        out_.I32(objectId);
        if (!Text(layout.type.name)) return false;
        out_.I32(static_cast<std::int32_t>(layout.memberNames.size()));
        for (const std::string& name : layout.memberNames) {
            if (!Text(name)) return false;
        }
        for (const MemberType& type : layout.memberTypes) out_.U8(static_cast<std::uint8_t>(type.binary));
        for (const MemberType& type : layout.memberTypes) {
            if (!WriteTypeInfo(type)) return false;
        }
        if (!system) out_.I32(libraryId);
        return true;
    }

    // Writes what the type byte leaves open: the primitive's kind, or a class name, with its
    // library id if it has one. A string needs nothing more.
    bool WriteTypeInfo(const MemberType& type) {
        switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: out_.U8(static_cast<std::uint8_t>(type.primitive)); return true;
        case BinaryType::String: return true;
        case BinaryType::SystemClass:
            if (!type.classType.isSystem()) return Fail(type.classType.name + ": a system class has no library");
            return Text(type.classType.name);
        case BinaryType::Class: {
            // Checked before the lookup below, because LibraryId never stores the core library and
            // at() would throw for it.
            if (type.classType.isSystem()) return Fail(type.classType.name + ": a class needs its library");
            if (!Text(type.classType.name)) return false;
            // Relies on the caller having announced the library: WriteLayout does so for members,
            // WriteObjectArray for elements.
            out_.I32(libraries_.at(type.classType.library));
            return true;
        }
        }
        return Fail("unknown binary type");
    }

    // Expects a value that Conforms has accepted. Primitives go out bare, while null, texts and
    // objects each start with a record type byte.
    bool WriteMemberValue(const Value& value, const MemberType& type, int depth) {
        if (type.binary == BinaryType::Primitive) return WritePrimitive(value);
        if (std::holds_alternative<Null>(value)) {
            out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
            return true;
        }
        const NodeId target = std::get<Ref>(value).node;
        // A text met for the first time is written here, in the middle of its owner. If the same
        // node comes up again it has an id, falls through to WriteHeld and becomes a reference.
        if (type.binary == BinaryType::String && ids_[target] == kNoId) {
            std::int32_t id = 0;
            if (!NewId(id)) return false;
            ids_[target] = id;
            return WriteString(*graph_.As<StringObject>(target), id);
        }
        return WriteHeld(target, depth);
    }

    // A member's or element's object: in place when it is an inline value, else a reference.
    bool WriteHeld(NodeId target, int depth) {
        const auto* object = graph_.As<ClassObject>(target);
        if (object && object->inlineValue) {
            // The id is not stored in ids_, so an inline value held in two places is written in
            // both, each time under a new negative id.
            std::int32_t id = 0;
            if (!NewId(id)) return false;
            return WriteClass(*object, -id, depth + 1);
        }
        std::int32_t& known = ids_[target];
        // Numbered and queued only at the first reference. The id is already final at this point,
        // so the reference can be written long before the object's own record.
        if (known == kNoId) {
            if (!NewId(known)) return false;
            queue_.push_back(target);
        }
        out_.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        out_.I32(known);
        return true;
    }

    // Goes by what the value holds, not by the declared type, so callers check Conforms first. A
    // decimal is written as text with a length in front: 12.50 becomes 05 and five characters.
    bool WritePrimitive(const Value& value) {
        if (const bool* flag = std::get_if<bool>(&value)) {
            out_.U8(*flag ? 1 : 0);
        } else if (const auto* int32 = std::get_if<std::int32_t>(&value)) {
            out_.I32(*int32);
        } else if (const auto* int64 = std::get_if<std::int64_t>(&value)) {
            out_.I64(*int64);
        } else if (const float* single = std::get_if<float>(&value)) {
            out_.F32(*single);
        } else if (const auto* decimal = std::get_if<DecimalText>(&value)) {
            return Text(decimal->text());
        } else {
            return Fail("a primitive member holds no primitive");
        }
        return true;
    }

    bool WriteString(const StringObject& text, std::int32_t objectId) {
        out_.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
        out_.I32(objectId);
        return Text(text.text);
    }

    // The element type is stated once, and the values follow with no record bytes between them.
    bool WritePrimitiveArray(const PrimitiveArray& array, std::int32_t objectId) {
        if (array.values.size() > kMaxLength) return Fail("an array is too long for the format");
        out_.U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
        out_.I32(objectId);
        out_.I32(static_cast<std::int32_t>(array.values.size()));
        out_.U8(static_cast<std::uint8_t>(array.type));
        const MemberType element = MemberType::Primitive(array.type);
        for (const Value& value : array.values) {
            if (!Conforms(graph_, value, element)) return Fail("an array element does not fit the array's type");
            if (!WritePrimitive(value)) return false;
        }
        return true;
    }

    bool WriteObjectArray(const ObjectArray& array, std::int32_t objectId) {
        const MemberType& element = array.elementType;
        if (element.binary != BinaryType::Class && element.binary != BinaryType::SystemClass) {
            return Fail("an object array must hold class objects");
        }
        if (array.elements.size() > kMaxLength) return Fail("an array is too long for the format");
        std::int32_t unused = 0;
        // Announced before the array's record starts, for the same reason as in WriteLayout; the
        // id itself is looked up again by WriteTypeInfo.
        if (element.binary == BinaryType::Class && !LibraryId(element.classType.library, unused)) return false;
        out_.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
        out_.I32(objectId);
        out_.U8(0); // single-dimensional, zero-based
        out_.I32(1);
        out_.I32(static_cast<std::int32_t>(array.elements.size()));
        out_.U8(static_cast<std::uint8_t>(element.binary));
        if (!WriteTypeInfo(element)) return false;
        // Empty slots are only counted until a filled one, or the end of the array, forces them
        // out. Eight slots with the first two filled give two references and then one record for
        // six nulls.
        std::int32_t nulls = 0;
        for (const auto& slot : array.elements) {
            if (!slot) {
                ++nulls;
                continue;
            }
            WriteNulls(nulls);
            nulls = 0;
            if (!Conforms(graph_, *slot, element))
                return Fail(element.classType.name + "[]: an element is of another type");
            if (!WriteHeld(*slot, 0)) return false;
        }
        // Writes the run at the end of the array, which no filled slot has flushed.
        WriteNulls(nulls);
        return true;
    }

    // A run of empty slots is one record.
    void WriteNulls(std::int32_t count) {
        if (count == 0) return;
        if (count == 1) {
            out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (count < 256) {
            out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            // Fits in one byte because this branch sees only 2 to 255; 256 would wrap to 0.
            out_.U8(static_cast<std::uint8_t>(count));
        } else {
            out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            out_.I32(count);
        }
    }

    // 0 for the core library, which is never announced.
    bool LibraryId(const std::string& library, std::int32_t& id) {
        if (library.empty()) {
            id = 0;
            return true;
        }
        if (const auto known = libraries_.find(library); known != libraries_.end()) {
            id = known->second;
            return true;
        }
        // From here on the call writes to the stream, so LibraryId may be used only between
        // records, never inside one.
        if (!NewId(id)) return false;
        libraries_.emplace(library, id);
        out_.U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        out_.I32(id);
        return Text(library);
    }

    // Stops one short of the largest int, so the increment cannot overflow, and ids stay positive,
    // which lets WriteHeld negate them.
    bool NewId(std::int32_t& id) {
        if (nextId_ == std::numeric_limits<std::int32_t>::max()) return Fail("the graph has too many objects");
        id = nextId_++;
        return true;
    }

    bool Text(std::string_view text) {
        if (text.size() > kMaxLength) return Fail("a text is too long for the format");
        out_.Text(text);
        return true;
    }

    // Returns false so that a failing step can report and leave in one statement.
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // The object whose full record came first under a class name. objectId is negative if that
    // object was an inline value.
    struct FirstRecord {
        std::int32_t objectId;
        const ClassLayout* layout;
    };
    struct KnownLayout {
        std::int32_t libraryId = 0;
        // None when the class's first record had other members: each object writes its own.
        std::optional<std::int32_t> classRecord;
    };
    // Ids start at 1.
    static constexpr std::int32_t kNoId = 0;

    const Graph& graph_;
    ByteWriter out_;
    std::int32_t nextId_ = 1;
    // Each node's object id, once it has one.
    std::vector<std::int32_t> ids_;
    // Holds only libraries already announced in the stream, never the core library.
    std::map<std::string, std::int32_t, std::less<>> libraries_;
    std::map<std::string, FirstRecord, std::less<>> classes_;
    std::unordered_map<const ClassLayout*, KnownLayout> layouts_;
    // Nodes that have an id and have been referred to, but whose records are still to be written.
    std::deque<NodeId> queue_;
    std::string error_;
};

} // namespace

Result<std::vector<std::uint8_t>> WriteStream(const Graph& graph) { return StreamWriter(graph).Run(); }

} // namespace platform::nrbf
