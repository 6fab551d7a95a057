/*
 * Builds the table cell that holds the Facebook and Google sign-in buttons, in a sign-in style or
 * a registration style. Both styles go through faceBookAndGoogleButtonCellWithNibName. It loads
 * the button view from a layout, sets the side padding, and adjusts the height and top spacing for
 * the screen. It then places the view inside the cell and records the row height in m_cellHeight.
 * Touch handlers are attached later through setFacebookButtonTarget and setGoogleButtonTarget, and
 * each forwards to the cell's view.
 */
#include "account/ORVFaceBookAndGoogleButtonCell.h"

#include "account/ORVAccountTexts.h"
#include "core/ORVAppUtil.h"

#include "kit/ui/controls/Control.h"

namespace {

constexpr qint64 kSmallScreenHeight = 568;

bool isTallPhone() {
    const qint64 height = ORVAppUtil::screenHeight();
    // Only these two exact screen heights count as tall, so any other height, including larger
    // ones, keeps the layout's top spacing.
    return height == 667 || height == 736;
}

void connectTouches(kit::Control* button, QObject* context,
                    const ORVFaceBookAndGoogleButtonCell::Action& action) {
    // A missing button or an empty action connects nothing. Because the connection is tied to
    // context, it ends when context is destroyed.
    if (!button || !action) {
        return;
    }
    // The action is given the button itself as its sender.
    QObject::connect(button, &kit::Control::touchUpInside, context, [button, action] { action(button); });
}

} // namespace

ORVFaceBookAndGoogleButtonCell::ORVFaceBookAndGoogleButtonCell(QWidget* parent)
    : kit::TableViewCell(parent) {}

ORVFaceBookAndGoogleButtonCell* ORVFaceBookAndGoogleButtonCell::faceBookAndGoogleButtonCellWithSignInStyle() {
    return faceBookAndGoogleButtonCellWithNibName(QStringLiteral("ORVFacebookAndGoogleButtonViewSignInStyle"),
                                                  ORVAccountTexts::text("or_with"), QString(), 0, 0);
}

ORVFaceBookAndGoogleButtonCell*
ORVFaceBookAndGoogleButtonCell::faceBookAndGoogleButtonCellWithRegisterStyle() {
    return faceBookAndGoogleButtonCellWithNibName(
        QStringLiteral("ORVFacebookAndGoogleButtonViewRegisterStyle"), ORVAccountTexts::text("register_with"),
        ORVAccountTexts::text("or_with_email"),
        ORVAppUtil::screenHeight() < kSmallScreenHeight ? kSmallScreenRemovedPoints : 0,
        kRegisterAddedTopSpacing);
}

ORVFaceBookAndGoogleButtonCell* ORVFaceBookAndGoogleButtonCell::faceBookAndGoogleButtonCellWithNibName(
    const QString& nibName, const QString& textAboveButtons, const QString& textBelowButtons,
    int removeXPointsFromHeight, int addConstantToTopSpacing) {
    ORVFacebookAndGoogleButtonView* view = ORVFacebookAndGoogleButtonView::newViewFromLayout(nibName);
    if (!view) {
        return nullptr;
    }
    // The same padding goes on both sides: the device's card padding plus 16.
    const qreal padding = ORVAppUtil::cardPaddingForDevice() + 16;
    if (view->leftPaddingConstraint()) {
        view->leftPaddingConstraint()->setConstant(padding);
    }
    if (view->rightPaddingConstraint()) {
        view->rightPaddingConstraint()->setConstant(padding);
    }
    // Worked example for the register style on a 667-point screen: nothing is removed, the title
    // constraint becomes 16 + 8 = 24, and the height becomes the layout height + 8. On a screen
    // under 568 points, 12 is removed and no spacing is added. The sign-in style passes 0 for
    // both, so the constraint is reset to 16 and the height stays the same.
    int height = view->height() - removeXPointsFromHeight;
    if (view->spaceBetweenTopAndTitleLabelConstraint() && isTallPhone()) {
        view->spaceBetweenTopAndTitleLabelConstraint()->setConstant(kTopSpacing + addConstantToTopSpacing);
        height += addConstantToTopSpacing;
    }
    // The view is stretched to the full screen width, and the cell then takes the same geometry.
    view->setGeometry(view->x(), view->y(), static_cast<int>(ORVAppUtil::screenWidth()), height);

    auto* cell = new ORVFaceBookAndGoogleButtonCell;
    cell->setGeometry(view->geometry());
    cell->setBackgroundColor(Qt::transparent);
    cell->contentView()->setBackgroundColor(Qt::transparent);
    // The view is reparented into the cell's content view at its origin, so the cell owns it from
    // here on.
    view->setParent(cell->contentView());
    view->move(0, 0);
    view->show();
    // Callers must use this stored height for the row, because the cell does not derive it from
    // the layout.
    cell->m_cellHeight = height;
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    cell->m_facebookAndGoogleButtonView = view;
    // This has to run after m_facebookAndGoogleButtonView is set, because the method returns early
    // when there is no view.
    cell->setTextAboveButtons(textAboveButtons, textBelowButtons);
    return cell;
}

void ORVFaceBookAndGoogleButtonCell::setFacebookButtonTarget(QObject* context, Action action) {
    if (m_facebookAndGoogleButtonView) {
        connectTouches(m_facebookAndGoogleButtonView->facebookButton(), context, action);
    }
}

void ORVFaceBookAndGoogleButtonCell::setGoogleButtonTarget(QObject* context, Action action) {
    if (m_facebookAndGoogleButtonView) {
        connectTouches(m_facebookAndGoogleButtonView->googleButton(), context, action);
    }
}

void ORVFaceBookAndGoogleButtonCell::setTextAboveButtons(const QString& above, const QString& below) {
    if (!m_facebookAndGoogleButtonView) {
        return;
    }
    // The sign-in style passes an empty text for below, so the layout's own text for that label is
    // kept.
    if (!above.isEmpty() && m_facebookAndGoogleButtonView->aboveButtonsLabel()) {
        m_facebookAndGoogleButtonView->aboveButtonsLabel()->setText(above);
    }
    if (!below.isEmpty() && m_facebookAndGoogleButtonView->belowButtonsLabel()) {
        m_facebookAndGoogleButtonView->belowButtonsLabel()->setText(below);
    }
}
