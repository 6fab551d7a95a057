/*
 * Builds 44-point table rows that each host one text field, either through the factories or
 * directly through the constructor. The constructor reparents the field into the content view and
 * places it. layoutSubviews places it again on each layout so it follows the cell's width. The
 * field is held through a QPointer, so layout skips it once it has been destroyed.
 */
#include "ui/text/ORVTableViewCellWithTextField.h"

#include "kit/ui/controls/View.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextFieldDelegate.h"

ORVTableViewCellWithTextField::ORVTableViewCellWithTextField(const QRect& frame, ORVTextField* textField,
                                                             int inset)
    : kit::TableViewCell(Style::Default, QString(), nullptr), m_textField(textField), m_inset(inset) {
    setGeometry(frame);
    setSelectionStyle(SelectionStyle::None);
    textField->setParent(contentView());
    // Width 375 with inset 8 puts the field at x 24 and makes it 327 wide.
    textField->setGeometry(QRect(0, 0, frame.width(), frame.height())
                               .adjusted(inset + kFieldInset, 0, -(inset + kFieldInset), 0));
    textField->show();
}

void ORVTableViewCellWithTextField::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    if (m_textField) {
        const int side = m_inset + kFieldInset;
        // The width is clamped at 0 when the cell is narrower than both side margins together.
        m_textField->setGeometry(QRect(side, 0, std::max(0, width() - 2 * side), height()));
    }
}

ORVTableViewCellWithTextField* ORVTableViewCellWithTextField::cellWithField(ORVTextField* field, int width,
                                                                            int inset,
                                                                            const Delegate& delegate,
                                                                            const QString& hint) {
    // The field is set up at the full cell size first; the cell's constructor then narrows it.
    field->initWithFrame(QRect(0, 0, width, kHeight));
    field->setPlaceholder(hint);
    field->setDelegate(delegate);
    return new ORVTableViewCellWithTextField(QRect(0, 0, width, kHeight), field, inset);
}

ORVTableViewCellWithTextField*
ORVTableViewCellWithTextField::cellWithTextFieldWithWidth(int width, const Delegate& delegate,
                                                          const QString& hint) {
    return cellWithField(new ORVTextField, width, 0, delegate, hint);
}
