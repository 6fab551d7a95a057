#pragma once

#include "kit/ui/table/TableViewCell.h"

#include <QPointer>
#include <memory>

class ORVTextField;
class ORVTextFieldDelegate;

/// A 44-point row holding one field, inset 16 points plus the given inset from either side,
/// never highlighted. The factories make the field (the hint is its placeholder) and the cell.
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
    enum class Kind { Plain, Email, Password, Cellphone };
    static ORVTableViewCellWithTextField* make(Kind kind, int width, int inset, const Delegate& delegate,
                                               const QString& hint);

    QPointer<ORVTextField> m_textField;
    int m_inset;
};
