/*
 * Builds a white loading row: a group view inside the content view holds a label and an activity
 * indicator, sized by updateWithText and placed by layoutSubviews. Both constructors run initView,
 * which styles the parts, starts the spinner and sizes the group for the spinner alone; each later
 * updateWithText resizes the group to fit the new text and lays it out again.
 */
#include "ui/table/ORVLoadingCell.h"

#include "core/OrvantaLibrary.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Label.h"

ORVLoadingCell::ORVLoadingCell(QWidget* parent) : kit::TableViewCell(parent) {
    initView();
}

ORVLoadingCell::ORVLoadingCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : kit::TableViewCell(style, reuseIdentifier, parent) {
    initView();
}

void ORVLoadingCell::initView() {
    setBackgroundColor(Qt::white);
    m_loadingView = new kit::View(contentView());
    m_loadingView->setBackgroundColor(Qt::white);
    m_loadingLabel = new kit::Label(m_loadingView);
    m_loadingLabel->setBackgroundColor(Qt::white);
    m_loadingIndicator = new kit::ActivityIndicator(kit::ActivityIndicator::Style::Gray, m_loadingView);
    m_loadingIndicator->setBackgroundColor(Qt::white);
    // Without a library delegate the label keeps its default font and colour.
    if (const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate()) {
        m_loadingLabel->setFont(brand->standardFontWithSize(kFontSize));
        m_loadingLabel->setTextColor(brand->textColorDark());
    }
    m_loadingIndicator->startAnimating();
    updateWithText(QString());
    ORVTableViewStyler::removeSeparatorInsetFromCell(this);
}

void ORVLoadingCell::updateWithText(const QString& text) {
    m_loadingLabel->setText(text);
    m_loadingLabel->adjustSize();
    // An empty label can keep some width after adjustSize; forcing it to 0 leaves a group of just
    // the spinner and the two gaps.
    if (text.isEmpty()) {
        m_loadingLabel->resize(0, m_loadingLabel->height());
    }
    const int labelWidth = m_loadingLabel->width();
    const int spinnerWidth = m_loadingIndicator->width();
    const int groupHeight = qMax(m_loadingIndicator->height(), m_loadingLabel->height());
    // The group is as wide as label, spinner and two gaps: a 100-point label and a 20-point
    // spinner give 136.
    m_loadingView->resize(labelWidth + spinnerWidth + 2 * kGap, groupHeight);
    layoutSubviews();
}

// The group stays centred in the cell; the label's centre is 8 points right of the group's,
// and the spinner ends 8 points left of the label, one point below its middle.
void ORVLoadingCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    // When the group view does not exist yet or has been destroyed (the QPointer is then null),
    // only the base layout runs.
    if (!m_loadingView) {
        return;
    }
    const QSize group = m_loadingView->size();
    m_loadingView->move((width() - group.width()) / 2, (height() - group.height()) / 2);
    QRect label = m_loadingLabel->geometry();
    label.moveCenter(QPoint(kGap + group.width() / 2, group.height() / 2));
    m_loadingLabel->setGeometry(label);
    QRect spinner = m_loadingIndicator->geometry();
    spinner.moveCenter(QPoint(spinner.center().x(), label.center().y() + 1));
    spinner.moveLeft(label.left() - kGap - spinner.width());
    m_loadingIndicator->setGeometry(spinner);
}
