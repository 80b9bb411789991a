/*
 * Reads the nodes of a graph as typed views and arrays, turning each mismatch into a recorded
 * error and an empty result. GraphReader looks a node up, checks its type and marks it as reached;
 * ClassView then finds members by name and passes the references they hold back to the reader.
 * They share the reader's error and its reached marks, so a second reading of the same graph needs
 * a new GraphReader.
 */
#include "platform/serialization/graph_reader.h"

namespace platform::nrbf {

void GraphReader::Fail(std::string message) {
    // Later errors are often consequences of the first, so they are dropped.
    if (!error_) error_ = std::move(message);
}

bool GraphReader::Reach(NodeId node) {
    if (node >= reached_.size()) return true;
    if (reached_[node]) {
        Fail("an object is held by more than one record");
        return false;
    }
    reached_[node] = true;
    return true;
}

bool GraphReader::ReachText(NodeId node, std::size_t bytes) {
    if (node >= reached_.size() || !reached_[node]) {
        if (node < reached_.size()) reached_[node] = true;
        return true;
    }
    // Just the repeats are charged: a text of 1,000 bytes read three times adds 2,000. A total
    // equal to the budget still passes.
    repeatedTextBytes_ += bytes;
    if (repeatedTextBytes_ <= kRepeatedTextBudget) return true;
    Fail("shared texts are repeated too often");
    return false;
}

ClassView GraphReader::Class(std::optional<NodeId> node, std::string_view className) {
    if (!node) {
        Fail(std::string{className} + " is missing (null)");
        return ClassView(*this, nullptr);
    }
    const auto* object = graph_.As<ClassObject>(*node);
    if (!object || !object->layout || object->layout->type.name != className) {
        Fail("expected an object of " + std::string{className});
        return ClassView(*this, nullptr);
    }
    // An object without members costs nothing to read again (the sets' shared comparer).
    if (!object->values.empty() && !Reach(*node)) return ClassView(*this, nullptr);
    return ClassView(*this, object);
}

ClassView GraphReader::Root(std::string_view className) { return Class(graph_.root(), className); }

const ObjectArray* GraphReader::ObjectArrayAt(std::optional<NodeId> node) {
    const ObjectArray* array = node ? graph_.As<ObjectArray>(*node) : nullptr;
    if (!array) Fail("expected an array of objects");
    if (array && !Reach(*node)) return nullptr;
    return array;
}

const PrimitiveArray* GraphReader::PrimitiveArrayAt(std::optional<NodeId> node, PrimitiveType type) {
    const PrimitiveArray* array = node ? graph_.As<PrimitiveArray>(*node) : nullptr;
    if (!array || array->type != type) {
        Fail("expected an array of primitives");
        return nullptr;
    }
    if (!Reach(*node)) return nullptr;
    return array;
}

// Runs when the member at next_ is not the one asked for, or is of the other kind. It looks from
// next_ to the end, then wraps round to the start, and names the reason when it fails.
const Value* ClassView::Search(std::string_view member, bool reference) {
    const ClassLayout& layout = *object_->layout;
    const auto index = layout.Find(member, next_);
    if (!index) {
        reader_->Fail(layout.type.name + " has no member " + std::string{member});
        return nullptr;
    }
    if (*index >= layout.memberTypes.size() || *index >= object_->values.size()) {
        reader_->Fail(layout.type.name + "." + std::string{member} + " has no value");
        return nullptr;
    }
    if (layout.memberTypes[*index].isReference() != reference) {
        reader_->Fail(layout.type.name + "." + std::string{member} + " is of another kind");
        return nullptr;
    }
    // Moved on success alone, so a failed lookup leaves the reading position as it was.
    next_ = *index + 1;
    return &object_->values[*index];
}

void ClassView::OtherPrimitive(std::string_view member) {
    reader_->Fail(object_->layout->type.name + "." + std::string{member} + " is of another primitive type");
}

std::optional<std::string> ClassView::String(std::string_view member) {
    const Value* value = Find(member, true);
    // Null holds no Ref, so it gives none without an error, the same result as after a failed
    // lookup.
    const Ref* ref = value ? std::get_if<Ref>(value) : nullptr;
    if (!ref) return std::nullopt;
    const auto* text = reader_->graph().As<StringObject>(ref->node);
    if (!text) {
        reader_->Fail(object_->layout->type.name + "." + std::string{member} + " is not a text");
        return std::nullopt;
    }
    if (!reader_->ReachText(ref->node, text->text.size())) return std::nullopt;
    return std::string{text->text};
}

std::optional<NodeId> ClassView::Reference(std::string_view member) {
    const Value* value = Find(member, true);
    const Ref* ref = value ? std::get_if<Ref>(value) : nullptr;
    if (!ref) return std::nullopt;
    return ref->node;
}

ClassView ClassView::Inline(std::string_view member, std::string_view className) {
    // A view without an object exists only after a failure was recorded, so it is passed on and
    // nested reads stay empty as well.
    if (!object_) return *this;
    return reader_->Class(Reference(member), className);
}

} // namespace platform::nrbf
