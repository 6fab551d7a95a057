/*
 * Places every part of a table once, in the constructor, by adding up heights from the top, with
 * negative heights counted as zero. The rectangle methods read the stored tops and round them only
 * when they build a QRect. rowsBetween binary-searches each section's row tops, and indexPathAt
 * queries it for a single point.
 */
#include "kit/ui/table/TableGeometry.h"

#include <algorithm>
#include <cmath>

namespace kit {

TableGeometry::TableGeometry(double tableHeaderHeight, std::vector<Section> sections,
                             double tableFooterHeight)
    : m_sections(std::move(sections)), m_tableHeaderHeight(std::max(0.0, tableHeaderHeight)) {
    double y = m_tableHeaderHeight;
    m_placed.reserve(m_sections.size());
    for (const Section& section : m_sections) {
        Placed placed;
        placed.headerTop = y;
        y += std::max(0.0, section.headerHeight);
        placed.rowsTop = y;
        // One top per row plus the rows' end, so row r spans rowTops[r] to rowTops[r + 1].
        // Example: table header 20, section header 10, rows 44 and 0, footer 5 give headerTop 20,
        // rowsTop 30, rowTops {30, 74, 74}, footerTop 74 and end 79.
        placed.rowTops.reserve(section.rowHeights.size() + 1);
        for (double height : section.rowHeights) {
            placed.rowTops.push_back(y);
            y += std::max(0.0, height);
        }
        placed.rowTops.push_back(y);
        placed.footerTop = y;
        y += std::max(0.0, section.footerHeight);
        placed.end = y;
        m_placed.push_back(std::move(placed));
    }
    m_tableFooterTop = y;
    m_contentHeight = y + std::max(0.0, tableFooterHeight);
}

int TableGeometry::numberOfRows(int section) const {
    return section >= 0 && section < numberOfSections() ? int(m_sections[section].rowHeights.size()) : 0;
}

bool TableGeometry::contains(const IndexPath& path) const {
    return path.row >= 0 && path.row < numberOfRows(path.section);
}

QRect TableGeometry::band(double top, double bottom, int width) {
    // Both edges are rounded and the height is taken as their difference, so neighbours share an
    // edge. Example: rows 0 to 44.6 and 44.6 to 89.2 become 0 to 45 (height 45) and 45 to 89
    // (height 44).
    const long y = std::lround(top);
    return QRect(0, int(y), width, int(std::lround(bottom) - y));
}

QRect TableGeometry::rectForRow(const IndexPath& path, int width) const {
    if (!contains(path)) {
        return {};
    }
    const Placed& placed = m_placed[path.section];
    return band(placed.rowTops[path.row], placed.rowTops[path.row + 1], width);
}

QRect TableGeometry::rectForHeader(int section, int width) const {
    if (section < 0 || section >= numberOfSections()) {
        return {};
    }
    return band(m_placed[section].headerTop, m_placed[section].rowsTop, width);
}

QRect TableGeometry::rectForFooter(int section, int width) const {
    if (section < 0 || section >= numberOfSections()) {
        return {};
    }
    return band(m_placed[section].footerTop, m_placed[section].end, width);
}

QRect TableGeometry::rectForSection(int section, int width) const {
    if (section < 0 || section >= numberOfSections()) {
        return {};
    }
    return band(m_placed[section].headerTop, m_placed[section].end, width);
}

QRect TableGeometry::rectForTableFooter(int width) const {
    return band(m_tableFooterTop, m_contentHeight, width);
}

double TableGeometry::contentHeight() const {
    return m_contentHeight;
}

std::optional<IndexPath> TableGeometry::indexPathAt(double y) const {
    // Asks for a zero-height band and keeps the first row whose half-open span holds y, so a y on
    // a boundary belongs to the row starting there.
    const std::vector<IndexPath> rows = rowsBetween(y, y);
    for (const IndexPath& path : rows) {
        const Placed& placed = m_placed[path.section];
        if (y >= placed.rowTops[path.row] && y < placed.rowTops[path.row + 1]) {
            return path;
        }
    }
    return std::nullopt;
}

std::vector<IndexPath> TableGeometry::rowsBetween(double top, double bottom) const {
    std::vector<IndexPath> result;
    for (int section = 0; section < numberOfSections(); ++section) {
        const Placed& placed = m_placed[section];
        // A section whose rows end above top, or start below bottom, cannot meet the band.
        if (placed.footerTop < top || placed.rowsTop > bottom) {
            continue;
        }
        const std::vector<double>& tops = placed.rowTops;
        // The first row whose end lies below `top`.
        auto first = std::upper_bound(tops.begin() + 1, tops.end(), top);
        // The search starts at index 1 because tops[i] is where row i - 1 ends, so the found index
        // minus one is the first row. Example: tops {30, 74, 118} and top 80 find 118 at index 2,
        // so the loop starts at row 1.
        for (int row = int(first - tops.begin()) - 1; row < int(tops.size()) - 1 && tops[row] <= bottom;
             ++row) {
            // Keeps rows with height, and zero-height rows lying at or below top.
            if (tops[row + 1] > tops[row] || tops[row] >= top) {
                result.push_back({row, section});
            }
        }
    }
    return result;
}

} // namespace kit
