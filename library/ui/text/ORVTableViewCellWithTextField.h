#pragma once

#include "kit/ui/table/TableViewCell.h"

#include <QPointer>
#include <memory>

class ORVTextField;
class ORVTextFieldDelegate;

/// A 44-point row holding one field, inset 16 points plus the given inset from either side,
/// never highlighted. The factories make the field (the hint is its placeholder) and the cell.
/// Those of the account's fields (e-mail, password, mobile number) are defined beside those
/// fields, in account/ORVTableViewCellWithTextField_Account.cpp, so that this layer does not
/// depend on the account's classes.
class ORVTableViewCellWithTextField : public kit::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    static constexpr int kFieldInset = 16;

    ORVTableViewCellWithTextField(const QRect& frame, ORVTextField* textField, int inset = 0);

    ORVTextField* textField() const { return m_textField; }
    static double height() { return kHeight; }

    using Delegate = std::weak_ptr<ORVTextFieldDelegate>;
    static ORVTableViewCellWithTextField* cellWithTextFieldWithWidth(int width, const Delegate& delegate,
                                                                     const QString& hint);
    static ORVTableViewCellWithTextField* cellWithEmailTextFieldWithWidth(int width, const Delegate& delegate,
                                                                          const QString& hint);
    static ORVTableViewCellWithTextField*
    cellWithEmailTextFieldWithWidth(int width, int inset, const Delegate& delegate, const QString& hint);
    static ORVTableViewCellWithTextField*
    cellWithPasswordTextFieldWithWidth(int width, const Delegate& delegate, const QString& hint);
    static ORVTableViewCellWithTextField*
    cellWithPasswordTextFieldWithWidth(int width, int inset, const Delegate& delegate, const QString& hint);
    static ORVTableViewCellWithTextField*
    cellWithCellphoneTextFieldWithWidth(int width, const Delegate& delegate, const QString& hint);

    void layoutSubviews() override;

private:
    /// A cell of `width` holding `field`, which is given the cell's frame, the hint as its
    /// placeholder and the delegate.
    static ORVTableViewCellWithTextField* cellWithField(ORVTextField* field, int width, int inset,
                                                        const Delegate& delegate, const QString& hint);

    QPointer<ORVTextField> m_textField;
    int m_inset;
};
