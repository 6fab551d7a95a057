/*
 * Once loaded from a layout, the button sets its coloured sign-in text and its plain prompt, then
 * builds its two-part title.
 */
#include "account/ORVAlreadyHaveAnAccountButton.h"

#include "account/ORVAccountTexts.h"

void ORVAlreadyHaveAnAccountButton::awakeFromNib() {
    setupTexts();
}

void ORVAlreadyHaveAnAccountButton::setupTexts() {
    setColoredText(ORVAccountTexts::text("sign_in"));
    setNonColoredText(ORVAccountTexts::text("already_have_an_account_earlier_trips"));
    setup();
}
