// The table cell's factories for the account's own fields: defined here, beside the fields, so
// that the shared cell in ui/text does not depend on the account.

#include "ui/text/ORVTableViewCellWithTextField.h"

#include "account/ORVCellphoneTextField.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVPasswordTextField.h"

// The two-argument form passes an inset of 0 to cellWithField, which builds the cell around the
// newly made field.
ORVTableViewCellWithTextField*
ORVTableViewCellWithTextField::cellWithEmailTextFieldWithWidth(int width, const Delegate& delegate,
                                                               const QString& hint) {
    return cellWithField(new ORVEmailTextField, width, 0, delegate, hint);
}

// Same as above, with the caller's inset.
ORVTableViewCellWithTextField*
ORVTableViewCellWithTextField::cellWithEmailTextFieldWithWidth(int width, int inset, const Delegate& delegate,
                                                               const QString& hint) {
    return cellWithField(new ORVEmailTextField, width, inset, delegate, hint);
}

// Password variant; the inset is 0, as in the e-mail form.
ORVTableViewCellWithTextField*
ORVTableViewCellWithTextField::cellWithPasswordTextFieldWithWidth(int width, const Delegate& delegate,
                                                                  const QString& hint) {
    return cellWithField(new ORVPasswordTextField, width, 0, delegate, hint);
}

// Password variant with the caller's inset.
ORVTableViewCellWithTextField* ORVTableViewCellWithTextField::cellWithPasswordTextFieldWithWidth(
    int width, int inset, const Delegate& delegate, const QString& hint) {
    return cellWithField(new ORVPasswordTextField, width, inset, delegate, hint);
}

// Only the cellphone field has no inset overload; it always passes 0.
ORVTableViewCellWithTextField*
ORVTableViewCellWithTextField::cellWithCellphoneTextFieldWithWidth(int width, const Delegate& delegate,
                                                                   const QString& hint) {
    return cellWithField(new ORVCellphoneTextField, width, 0, delegate, hint);
}
