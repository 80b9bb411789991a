#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// A list that keeps the class library's capacity and modification counter, because the save
// file carries both: the backing array's length is the capacity (0, then 4, then doubling when
// an Add finds it full), Clear keeps the capacity, and every Add and every Clear counts one
// change. Changing an entry in place is no change of the list.
template <class T>
class ClrList {
public:
    ClrList() = default;

    // A list as a stream held it; none when the capacity cannot hold the entries.
    static std::optional<ClrList> Restore(std::vector<T> entries, std::int32_t capacity, std::int32_t version) {
        if (capacity < 0 || entries.size() > static_cast<std::size_t>(capacity)) return std::nullopt;
        ClrList list;
        list.items_ = std::move(entries);
        list.capacity_ = capacity;
        list.version_ = version;
        return list;
    }

    void Add(T item) {
        if (count() == capacity_) Grow(count() + 1);
        items_.push_back(std::move(item));
        Changed();
    }

    void Clear() {
        items_.clear();
        Changed();
    }

    std::int32_t count() const { return static_cast<std::int32_t>(items_.size()); }
    std::int32_t capacity() const { return capacity_; }
    std::int32_t version() const { return version_; }

    T& operator[](std::size_t index) { return items_[index]; }
    const T& operator[](std::size_t index) const { return items_[index]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const ClrList&) const = default;

private:
    static constexpr std::int32_t kDefaultCapacity = 4;
    static constexpr std::int64_t kMaxArrayLength = 0x7FEFFFFF;

    void Grow(std::int32_t needed) {
        std::int64_t next = capacity_ == 0 ? kDefaultCapacity : std::int64_t{capacity_} * 2;
        if (next > kMaxArrayLength) next = kMaxArrayLength;
        if (next < needed) next = needed;
        capacity_ = static_cast<std::int32_t>(next);
    }

    // The counter wraps as the class library's unchecked int does.
    void Changed() { version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u); }

    std::vector<T> items_;
    std::int32_t capacity_ = 0;
    std::int32_t version_ = 0;
};

} // namespace platform
