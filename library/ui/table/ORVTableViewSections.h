#pragma once

#include "ui/table/ORVTableViewSection.h"

#include "kit/ui/table/IndexPath.h"

#include <optional>

/// The ordered sections of a table model, with row lookups across all of them (sections in
/// order, each section's rows in order).
class ORVTableViewSections {
public:
    using Section = std::shared_ptr<ORVTableViewSection>;
    using Row = ORVTableViewSection::Row;

    const std::vector<Section>& data() const { return m_sections.data(); }
    quint64 count() const { return m_sections.count(); }
    auto begin() const { return m_sections.begin(); }
    auto end() const { return m_sections.end(); }

    void addSection(const Section& section) { m_sections.add(section); }
    /// Adds the sections up to the first null.
    void addSections(std::initializer_list<Section> sections) { m_sections.addUntilNull(sections); }
    void insertSection(const Section& section, quint64 index) { m_sections.insert(section, index); }
    void replaceSection(const Section& section, quint64 index) { m_sections.replace(section, index); }
    /// Removes every occurrence of `section`.
    void removeSection(const Section& section) { m_sections.remove(section); }
    void removeSectionAtIndex(quint64 index) { m_sections.removeAt(index); }
    void removeAllSections() { m_sections.removeAll(); }

    /// The section at `index`, or null outside the list.
    Section sectionAtIndex(quint64 index) const { return m_sections.at(index); }
    qint64 indexOfSection(const Section& section) const { return m_sections.indexOf(section); }
    qint64 indexOfSectionWithKey(const QString& key) const;
    Section sectionWithKey(const QString& key) const;

    /// The row at the path, or null when the path lies outside the model.
    Row rowAtIndexPath(const kit::IndexPath& indexPath) const;
    Row rowWithKey(const QString& key) const;
    std::optional<kit::IndexPath> indexPathOfFirstRowWithKey(const QString& key) const;
    void removeRowAtIndexPath(const kit::IndexPath& indexPath);
    void removeFirstRowWithKey(const QString& key);
    /// For each key up to the first null one, removes its first row.
    void removeRowsWithKeys(std::initializer_list<QString> keys);

private:
    ORVOrderedList<ORVTableViewSection> m_sections;
};
