#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace platform {

class Component;

// The enabled components of one type on active objects, kept up to date as they enable,
// disable and go, so that a frame reads them without walking every object in the world.
// They stay in the order the world lists its objects (creation order), then each object's
// components in the order they were added.
class KeptComponents {
public:
    using Matches = bool (*)(const Component&);
    explicit KeptComponents(Matches matches) : matches_(matches) {}

    bool Takes(const Component& c) const { return matches_(c); }
    void Enter(Component& c);
    void Leave(const Component& c);
    // Rebuilt in place after a change: a loop over it that enables, disables or destroys a
    // component of this type must not read it again (take a copy first).
    const std::vector<Component*>& items() const;
    // Changes whenever one enters or leaves; unique across every list of every world.
    std::uint64_t version() const { return version_; }

private:
    // Ordered by the ids of the object and of the component, which rise in the order they are
    // made and added. One that left keeps its place, empty, so that its object may go away.
    struct Entry {
        std::uint64_t object;
        std::uint64_t component;
        Component* live;
        bool operator==(const Entry& other) const { return object == other.object && component == other.component; }
        auto operator<=>(const Entry& other) const {
            return object != other.object ? object <=> other.object : component <=> other.component;
        }
    };
    static Entry KeyOf(const Component& c);
    static std::uint64_t NextVersion();

    Matches matches_;
    std::vector<Entry> entries_;
    std::size_t left_ = 0;
    std::uint64_t version_ = NextVersion();
    mutable std::vector<Component*> items_;
    mutable std::uint64_t itemsVersion_ = 0;
};

// A kept list read as components of its type. Like items(), not to be read again inside a loop
// over it that enables, disables or destroys a component of the type.
template <class T>
class Kept {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;
        iterator() = default;
        explicit iterator(std::vector<Component*>::const_iterator at) : at_(at) {}
        T* operator*() const { return static_cast<T*>(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

    private:
        std::vector<Component*>::const_iterator at_;
    };

    explicit Kept(const KeptComponents& list) : list_(&list) {}
    iterator begin() const { return iterator(list_->items().begin()); }
    iterator end() const { return iterator(list_->items().end()); }
    std::uint64_t version() const { return list_->version(); }

private:
    const KeptComponents* list_;
};

} // namespace platform
