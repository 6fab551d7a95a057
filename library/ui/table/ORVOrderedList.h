#pragma once

#include <QtGlobal>
#include <algorithm>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

/// The index lookups answer this when nothing matches: the largest signed 64-bit value.
inline constexpr qint64 ORVNotFound = std::numeric_limits<qint64>::max();

/// The ordered list under the rows of a section and the sections of a table. Operations by
/// index check it: an index outside the list changes nothing (and reads give null), with a
/// warning, where an unchecked list would fail.
template <class T> class ORVOrderedList {
public:
    using Item = std::shared_ptr<T>;

    const std::vector<Item>& data() const { return m_data; }
    quint64 count() const { return m_data.size(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

    void add(const Item& item) {
        if (item) {
            m_data.push_back(item);
        }
    }
    /// Adds the items up to the first null; nothing after it is read.
    void addUntilNull(std::initializer_list<Item> items) {
        for (const Item& item : items) {
            if (!item) {
                return;
            }
            m_data.push_back(item);
        }
    }
    void addFromArray(const std::vector<Item>& items) {
        for (const Item& item : items) {
            add(item);
        }
    }
    void insert(const Item& item, quint64 index) {
        if (!item || index > m_data.size()) {
            qWarning("ORVTableView: insert at %llu refused, the list has %llu entries", index,
                     static_cast<quint64>(m_data.size()));
            return;
        }
        m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    void replace(const Item& item, quint64 index) {
        if (!item || !contains(index)) {
            qWarning("ORVTableView: replace at %llu refused, the list has %llu entries", index,
                     static_cast<quint64>(m_data.size()));
            return;
        }
        m_data[index] = item;
    }
    /// Removes every occurrence of `item`.
    void remove(const Item& item) { std::erase(m_data, item); }
    void removeAt(quint64 index) {
        if (!contains(index)) {
            qWarning("ORVTableView: remove at %llu refused, the list has %llu entries", index,
                     static_cast<quint64>(m_data.size()));
            return;
        }
        m_data.erase(m_data.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void removeAll() { m_data.clear(); }
    Item at(quint64 index) const { return contains(index) ? m_data[index] : nullptr; }
    qint64 indexOf(const Item& item) const {
        return firstIndexWhere([&](const Item& candidate) { return candidate == item; });
    }
    template <class Matches> qint64 firstIndexWhere(Matches matches) const {
        const auto found = std::find_if(m_data.begin(), m_data.end(), matches);
        return found == m_data.end() ? ORVNotFound : static_cast<qint64>(found - m_data.begin());
    }
    template <class Matches> Item firstWhere(Matches matches) const {
        const qint64 index = firstIndexWhere(matches);
        return index == ORVNotFound ? nullptr : m_data[static_cast<quint64>(index)];
    }
    bool contains(quint64 index) const { return index < m_data.size(); }

private:
    std::vector<Item> m_data;
};
