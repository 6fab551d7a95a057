/*
 * Creates a TableView that owns a KeyboardAvoidance built on itself; both constructors make it.
 */
#include "kit/ui/table/KeyboardAvoidingTableView.h"

#include "kit/ui/scroll/KeyboardAvoidance.h"

namespace kit {

KeyboardAvoidingTableView::KeyboardAvoidingTableView(QWidget* parent)
    : KeyboardAvoidingTableView(Style::Plain, parent) {}

KeyboardAvoidingTableView::KeyboardAvoidingTableView(Style style, QWidget* parent)
    : TableView(style, parent), m_avoidance(new KeyboardAvoidance(*this)) {}

KeyboardAvoidingTableView::~KeyboardAvoidingTableView() {
    // Deleted in this destructor's body, while the TableView base is still whole.
    delete m_avoidance;
}

} // namespace kit
