#pragma once

#include "kit/ui/table/IndexPath.h"

#include <QRect>
#include <optional>
#include <vector>

namespace kit {

/// Where everything of a table lies in its content, from the heights of its parts: the table
/// header, then per section its header, its rows and its footer, then the table footer. Edges
/// are rounded to whole points so that neighbouring rows meet without gaps.
class TableGeometry {
public:
    struct Section {
        double headerHeight = 0;
        double footerHeight = 0;
        std::vector<double> rowHeights;
    };

    TableGeometry() = default;
    TableGeometry(double tableHeaderHeight, std::vector<Section> sections, double tableFooterHeight);

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRows(int section) const;
    bool contains(const IndexPath& path) const;

    /// The rectangles for a table `width` points wide (empty for what does not exist).
    QRect rectForRow(const IndexPath& path, int width) const;
    QRect rectForHeader(int section, int width) const;
    QRect rectForFooter(int section, int width) const;
    /// Header, rows and footer together.
    QRect rectForSection(int section, int width) const;
    QRect rectForTableFooter(int width) const;
    double contentHeight() const;

    /// The row whose rectangle holds `y`, if any.
    std::optional<IndexPath> indexPathAt(double y) const;
    /// The rows that meet the band from `top` to `bottom`, in order.
    std::vector<IndexPath> rowsBetween(double top, double bottom) const;

private:
    struct Placed {
        double headerTop = 0;
        double rowsTop = 0;
        std::vector<double> rowTops; // one more than rows: the last is the rows' end
        double footerTop = 0;
        double end = 0;
    };

    static QRect band(double top, double bottom, int width);

    std::vector<Section> m_sections;
    std::vector<Placed> m_placed;
    double m_tableHeaderHeight = 0;
    double m_tableFooterTop = 0;
    double m_contentHeight = 0;
};

} // namespace kit
