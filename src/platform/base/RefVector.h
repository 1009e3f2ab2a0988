// Containers of Ref objects that hold their own reference to every element.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Ref.h"

namespace platform {

/// An ordered sequence of T* that retains what it holds.
template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& o) : items_(o.items_) {
        // The copied pointers need references of their own, since both vectors will release them.
        for (T* t : items_) t->retain();
    }
    RefVector& operator=(const RefVector& o) {
        if (this != &o) {
            // Copy and swap: the new elements are retained before the old ones are released, so an
            // object present in both never drops to zero on the way.
            RefVector copy(o);
            swap(copy);
        }
        return *this;
    }
    RefVector(RefVector&& o) noexcept { items_.swap(o.items_); }
    RefVector& operator=(RefVector&& o) noexcept {
        if (this != &o) {
            // Releasing first leaves `items_` empty, so the swap leaves `o` empty too.
            clear();
            items_.swap(o.items_);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* t) {
        // `t` must not be null. Adding the same object twice is allowed and takes two references.
        t->retain();
        items_.push_back(t);
    }
    void insert(std::size_t index, T* t) {
        // `index` runs from 0 to `size()`; `size()` itself appends.
        t->retain();
        items_.insert(items_.begin() + index, t);
    }
    void erase(std::size_t index) {
        T* t = items_[index];
        // The slot goes before the release, because the release may run a destructor that looks at
        // this vector.
        items_.erase(items_.begin() + index);
        t->release();
    }
    void eraseObject(T* t) {
        // Removes the first match only, with its one reference; an absent object changes nothing.
        auto it = std::find(items_.begin(), items_.end(), t);
        if (it != items_.end()) {
            items_.erase(it);
            t->release();
        }
    }
    void clear() {
        // The list is emptied before anything is released, so destructors that reach back here see
        // an empty vector and cannot disturb the loop.
        std::vector<T*> old;
        old.swap(items_);
        for (T* t : old) t->release();
    }
    void swap(RefVector& o) noexcept { items_.swap(o.items_); }
    // Returns a borrowed pointer without a range check; a caller that keeps it past the element's
    // removal must retain it.
    T* at(std::size_t i) const { return items_[i]; }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const T* t) const { return std::find(items_.begin(), items_.end(), t) != items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T*>& raw() const { return items_; }

private:
    // Every entry stands for one reference held by this vector.
    std::vector<T*> items_;
};

/// A string-keyed dictionary of T* that retains what it holds, iterated in key order.
/// Inserting under an existing key replaces (and releases) the old value. The entries lie
/// in one sorted array: a dictionary is filled once and then read (the question bank, the
/// caches), so a lookup is a binary search and an entry costs no allocation of its own.
template <class T>
class RefMap {
public:
    using Entry = std::pair<std::string, T*>;

    RefMap() = default;
    RefMap(const RefMap&) = delete;
    RefMap& operator=(const RefMap&) = delete;
    RefMap(RefMap&& o) noexcept { items_.swap(o.items_); }
    RefMap& operator=(RefMap&& o) noexcept {
        if (this != &o) {
            clear();
            items_.swap(o.items_);
        }
        return *this;
    }
    ~RefMap() { clear(); }

    void insert(const std::string& key, T* t) {
        t->retain();
        auto it = lowerBound(items_, key);
        if (it != items_.end() && it->first == key) {
            T* old = it->second;
            it->second = t;
            old->release();
            return;
        }
        items_.emplace(it, key, t);
    }
    /// insert() for keys coming in ascending order: one comparison with the last key instead
    /// of a search. Any other key goes through insert().
    void insertAfterLast(const std::string& key, T* t) {
        if (!items_.empty() && !(items_.back().first < key)) {
            if (items_.back().first != key) return insert(key, t);
            t->retain();
            T* old = items_.back().second;
            items_.back().second = t;
            old->release();
            return;
        }
        t->retain();
        items_.emplace_back(key, t);
    }
    /// insertAfterLast() that takes over one reference the caller holds instead of adding one.
    void adoptAfterLast(std::string key, T* t) {
        if (items_.empty() || items_.back().first < key) {
            items_.emplace_back(std::move(key), t);
            return;
        }
        insertAfterLast(key, t);
        t->release();
    }
    /// Room for `count` entries, so that filling the dictionary moves none.
    void reserve(std::size_t count) { items_.reserve(count); }
    T* at(const std::string& key) const {
        auto it = lowerBound(items_, key);
        return it != items_.end() && it->first == key ? it->second : nullptr;
    }
    void erase(const std::string& key) {
        auto it = lowerBound(items_, key);
        if (it != items_.end() && it->first == key) {
            T* t = it->second;
            items_.erase(it);
            t->release();
        }
    }
    void clear() {
        std::vector<Entry> old;
        old.swap(items_);
        for (auto& kv : old) kv.second->release();
    }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.cbegin(); }
    auto end() const { return items_.cend(); }

private:
    template <class Items>
    static auto lowerBound(Items& items, const std::string& key) {
        return std::lower_bound(items.begin(), items.end(), key,
                                [](const Entry& entry, const std::string& k) { return entry.first < k; });
    }
    std::vector<Entry> items_;
};

}  // namespace platform
