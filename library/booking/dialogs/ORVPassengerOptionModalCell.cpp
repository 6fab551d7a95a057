/*
 * Fills one passenger-option row from a QVariant holding the option. The cell looks up its two
 * labels by object name on each call instead of storing them; setIsSelected fills or clears the
 * number circle.
 */
#include "booking/dialogs/ORVPassengerOptionModalCell.h"

#include "core/ORVPassengerOption.h"
#include "core/ORVTexts.h"
#include "ui/labels/ORVCircleNumberLabel.h"

#include "kit/ui/controls/Label.h"

ORVPassengerOptionModalCell::ORVPassengerOptionModalCell(QWidget* parent) : kit::TableViewCell(parent) {}

ORVCircleNumberLabel* ORVPassengerOptionModalCell::amountLabel() const {
    return findChild<ORVCircleNumberLabel*>(QStringLiteral("amountLabel"));
}

kit::Label* ORVPassengerOptionModalCell::personLabel() const {
    return findChild<kit::Label*>(QStringLiteral("personLabel"));
}

void ORVPassengerOptionModalCell::updateWithModel(const QVariant& object) {
    // A variant that does not hold this pointer type yields a null option, which leaves the
    // circle's text empty.
    const auto option = object.value<std::shared_ptr<ORVPassengerOption>>();
    if (ORVCircleNumberLabel* amount = amountLabel()) {
        amount->setText(option ? option->name() : QString());
    }
    if (kit::Label* person = personLabel()) {
        // The person label carries the same text on every row; only the circle changes.
        person->setText(ORVTexts::text(QStringLiteral("passengers")));
    }
}

void ORVPassengerOptionModalCell::setIsSelected(bool isSelected) {
    if (ORVCircleNumberLabel* amount = amountLabel()) {
        amount->setIsSelected(isSelected);
    }
}
