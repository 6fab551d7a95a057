/*
 * Registers the account screens' widget classes with the layout loader, so that layout files can
 * make them by class name. Each registration stores a factory lambda under the class's meta-object
 * name, and the lambda builds the widget with the parent it is given.
 */
#include "account/ORVAccountControls.h"

#include "account/ORVAlreadyHaveAnAccountButton.h"
#include "account/ORVCellphoneTextField.h"
#include "account/ORVCountryCodeImageView.h"
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCountryCodeTextField.h"
#include "account/ORVCountryPickerTableViewCell.h"
#include "account/ORVCountryPickerView.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVFacebookAndGoogleButtonView.h"
#include "account/ORVFacebookButton.h"
#include "account/ORVGoogleButton.h"
#include "account/ORVMyProfileTableViewCell.h"
#include "account/ORVNumberCollisionView.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVPincodeView.h"
#include "account/ORVUserAgreementButton.h"
#include "account/ORVUserAgreementButtonOnWhiteBackground.h"
#include "account/ORVUserDoesNotExistView.h"

#include "kit/ui/layout/LayoutLoader.h"

namespace {

// T needs Q_OBJECT, so that staticMetaObject names it, and a constructor that takes a QWidget*
// parent. The registered name is exactly the meta-object's class name, so a layout must spell it
// the same way.
template <class T> void registerWidget() {
    kit::LayoutLoader::registerWidgetClass(QString::fromLatin1(T::staticMetaObject.className()),
                                           [](QWidget* parent) -> QWidget* { return new T(parent); });
}

} // namespace

namespace ORVAccountControls {

// This must run before any layout that names these classes is loaded. Each call adds one class
// name and its factory.
void registerLayoutClasses() {
    registerWidget<ORVEmailTextField>();
    registerWidget<ORVPasswordTextField>();
    registerWidget<ORVCellphoneTextField>();
    registerWidget<ORVCountryCodeParsingPhoneField>();
    registerWidget<ORVCountryCodeTextField>();
    registerWidget<ORVCountryCodeImageView>();
    registerWidget<ORVCountryPickerView>();
    registerWidget<ORVCountryPickerTableViewCell>();
    registerWidget<ORVPincodeView>();
    registerWidget<ORVNumberCollisionView>();
    registerWidget<ORVUserDoesNotExistView>();
    registerWidget<ORVFacebookAndGoogleButtonView>();
    registerWidget<ORVFacebookButton>();
    registerWidget<ORVGoogleButton>();
    registerWidget<ORVAlreadyHaveAnAccountButton>();
    registerWidget<ORVUserAgreementButton>();
    registerWidget<ORVUserAgreementButtonOnWhiteBackground>();
    registerWidget<ORVMyProfileTableViewCell>();
}

} // namespace ORVAccountControls
