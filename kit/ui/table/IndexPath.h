#pragma once

#include <QDebug>
#include <QHashFunctions>
#include <compare>

namespace kit {

/// A row of a table: its section and its place in that section.
struct IndexPath {
    int row = 0;
    int section = 0;

    static IndexPath forRow(int row, int section) { return {row, section}; }

    bool operator==(const IndexPath&) const = default;
    /// Section first, then row: the order rows appear in.
    std::strong_ordering operator<=>(const IndexPath& other) const {
        if (const auto order = section <=> other.section; order != 0) {
            return order;
        }
        return row <=> other.row;
    }
};

inline size_t qHash(const IndexPath& path, size_t seed = 0) {
    return qHashMulti(seed, path.section, path.row);
}

inline QDebug operator<<(QDebug debug, const IndexPath& path) {
    QDebugStateSaver saver(debug);
    debug.nospace() << "(row " << path.row << ", section " << path.section << ')';
    return debug;
}

} // namespace kit
