/*
 * Declares a model section holding its rows by value next to a key, title and header height.
 * Sections are made through three constructors or shared-pointer factories, and their setters may
 * be called before the screen reloads the table.
 */
#pragma once

#include "ui/table/ORVTableViewRows.h"

#include <limits>

/// One section of a table model: key, title (none for an untitled section), header height and
/// rows.
class ORVTableViewSection {
public:
    using Row = ORVTableViewRows::Row;
    /// The header height of sections made without one: the smallest positive double.
    static constexpr double kUnsetHeaderHeight = std::numeric_limits<double>::min();

    // The only constructor that takes a header height; its vector rows skip nulls.
    ORVTableViewSection(const QString& key, double sectionHeaderHeight, const QString& title,
                        const std::vector<Row>& rowsFromArray);
    ORVTableViewSection(const QString& key, const QString& title, const std::vector<Row>& rowsFromArray);
    /// The rows up to the first null.
    ORVTableViewSection(const QString& key, const QString& title, std::initializer_list<Row> rows);

    // The factories never set a header height, so sections made through them start at
    // kUnsetHeaderHeight.
    static std::shared_ptr<ORVTableViewSection> sectionWithKey(const QString& key,
                                                               const std::vector<Row>& rows);
    static std::shared_ptr<ORVTableViewSection> sectionWithKey(const QString& key,
                                                               std::initializer_list<Row> rows);
    static std::shared_ptr<ORVTableViewSection> sectionWithKey(const QString& key, const QString& title,
                                                               const std::vector<Row>& rows);
    static std::shared_ptr<ORVTableViewSection> sectionWithKey(const QString& key, const QString& title,
                                                               std::initializer_list<Row> rows);
    // No key and no title: both stay null.
    static std::shared_ptr<ORVTableViewSection> sectionWithRowsFromArray(const std::vector<Row>& rows);
    static std::shared_ptr<ORVTableViewSection> sectionWithRows(std::initializer_list<Row> rows);

    // A null key is never matched by the section lookups in ORVTableViewSections, while an empty
    // one can be.
    QString key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(double height) { m_sectionHeaderHeight = height; }
    // Gives the rows for in-place change; the table shows the change only after the screen reloads
    // it.
    ORVTableViewRows& rows() { return m_rows; }
    const ORVTableViewRows& rows() const { return m_rows; }

private:
    QString m_key;
    QString m_title;
    // Not checked for range; setSectionHeaderHeight stores any value as given.
    double m_sectionHeaderHeight;
    ORVTableViewRows m_rows;
};
