/*
 * Makes sections of the table model: the constructors set key, title and header height and fill
 * the rows, and the static factories wrap them in shared pointers with a null key or title where
 * none is given.
 */
#include "ui/table/ORVTableViewSection.h"

ORVTableViewSection::ORVTableViewSection(const QString& key, double sectionHeaderHeight, const QString& title,
                                         const std::vector<Row>& rowsFromArray)
    : m_key(key), m_title(title), m_sectionHeaderHeight(sectionHeaderHeight) {
    // Vector rows skip nulls and keep going, unlike the initializer-list constructor, which stops
    // at the first null.
    m_rows.addRowsFromArray(rowsFromArray);
}

// Delegates with kUnsetHeaderHeight, the header height every section gets unless the four-argument
// constructor sets one.
ORVTableViewSection::ORVTableViewSection(const QString& key, const QString& title,
                                         const std::vector<Row>& rowsFromArray)
    : ORVTableViewSection(key, kUnsetHeaderHeight, title, rowsFromArray) {}

ORVTableViewSection::ORVTableViewSection(const QString& key, const QString& title,
                                         std::initializer_list<Row> rows)
    : m_key(key), m_title(title), m_sectionHeaderHeight(kUnsetHeaderHeight) {
    m_rows.addRows(rows);
}

// Untitled: the title is a null QString.
std::shared_ptr<ORVTableViewSection> ORVTableViewSection::sectionWithKey(const QString& key,
                                                                         const std::vector<Row>& rows) {
    return std::make_shared<ORVTableViewSection>(key, QString(), rows);
}

std::shared_ptr<ORVTableViewSection> ORVTableViewSection::sectionWithKey(const QString& key,
                                                                         std::initializer_list<Row> rows) {
    return std::make_shared<ORVTableViewSection>(key, QString(), rows);
}

std::shared_ptr<ORVTableViewSection>
ORVTableViewSection::sectionWithKey(const QString& key, const QString& title, const std::vector<Row>& rows) {
    return std::make_shared<ORVTableViewSection>(key, title, rows);
}

std::shared_ptr<ORVTableViewSection> ORVTableViewSection::sectionWithKey(const QString& key,
                                                                         const QString& title,
                                                                         std::initializer_list<Row> rows) {
    return std::make_shared<ORVTableViewSection>(key, title, rows);
}

// Sections made here have a null key, so sectionWithKey and indexOfSectionWithKey never find them.
std::shared_ptr<ORVTableViewSection>
ORVTableViewSection::sectionWithRowsFromArray(const std::vector<Row>& rows) {
    return std::make_shared<ORVTableViewSection>(QString(), QString(), rows);
}

// Like the initializer-list constructor, stops at the first null row.
std::shared_ptr<ORVTableViewSection> ORVTableViewSection::sectionWithRows(std::initializer_list<Row> rows) {
    return std::make_shared<ORVTableViewSection>(QString(), QString(), rows);
}
