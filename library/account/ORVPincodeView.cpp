/*
 * Keeps four code boxes and a cursor over them. Typed digits come through enterNumber, pasted ones
 * through enterCode and deletions through removeNumber. Each call moves the cursor through
 * moveCurrentIndexForward, which reselects the box under it. When the cursor wraps past the last
 * box, the method marks the code for clearing and hands it to the delegate. The boxes exist only
 * after the first layout with a width, so input before then is written into no box.
 */
#include "account/ORVPincodeView.h"

#include "account/ORVPincodeDelegate.h"
#include "account/ORVPincodeLabel.h"
#include "ui/extensions/ORVAnimationHelper.h"

ORVPincodeView::ORVPincodeView(QWidget* parent) : kit::View(parent) {
    setBackgroundColor(Qt::transparent);
}

void ORVPincodeView::resizeEvent(QResizeEvent* event) {
    kit::View::resizeEvent(event);
    layoutSubviews();
}

void ORVPincodeView::layoutSubviews() {
    // This runs on every resize, but it builds and resets the boxes only once, the first time the
    // view has a width.
    if (m_numberArray.isEmpty() && width() > 0) {
        setupPincodeLablesIfNotDone();
        clearLabels();
    }
}

void ORVPincodeView::setupPincodeLablesIfNotDone() {
    if (!m_numberArray.isEmpty()) {
        return;
    }
    // Boxes start `step` apart. At width 320, (320-200)/3 + 50 = 90, so the boxes sit at x 0, 90,
    // 180 and 270, and the last one ends at 320.
    const int step = (width() - 200) / 3 + kBoxSide;
    for (int box = 0; box < kCodeLength; ++box) {
        auto* label = new ORVPincodeLabel(QRect(box * step, 0, kBoxSide, kBoxSide), this);
        label->setText(QString());
        label->show();
        m_numberArray.append(label);
    }
}

void ORVPincodeView::clearLabels() {
    // This also ends the wait after a full code. The cursor itself is not reset here.
    m_shouldClearPincode = false;
    for (int box = 0; box < m_numberArray.size(); ++box) {
        m_numberArray.at(box)->setText(QString());
        m_numberArray.at(box)->setIsSelected(box == 0);
    }
}

void ORVPincodeView::enterNumber(qint64 number) {
    if (number < 0 || number > 9) {
        return;
    }
    // After a full code, the next digit first empties the boxes. The cursor has already wrapped to
    // 0, so the digit lands in the first box.
    if (m_shouldClearPincode) {
        clearLabels();
    }
    if (m_currentIndex < m_numberArray.size()) {
        m_numberArray.at(m_currentIndex)->setText(QString::number(number));
    }
    moveCurrentIndexForward(true);
}

void ORVPincodeView::enterCode(QStringView digits) {
    // For a paste of "123456" with the cursor at 2, the cursor is reset and the boxes cleared.
    // Then only "1234" is entered, which completes one code. A non-digit gives -1 and is skipped
    // without moving the cursor.
    if (digits.size() >= kCodeLength) {
        m_currentIndex = 0;
        clearLabels();
    }
    // The boxes left take what fits; the rest would start a second code.
    for (const QChar digit : digits.left(kCodeLength - m_currentIndex)) {
        enterNumber(digit.digitValue());
    }
}

void ORVPincodeView::removeNumber() {
    // At the first box there is nothing to delete, so the boxes are only cleared; this is also
    // what a delete does right after a full code.
    if (m_currentIndex == 0) {
        clearLabels();
        return;
    }
    if (m_currentIndex - 1 < m_numberArray.size()) {
        m_numberArray.at(m_currentIndex - 1)->setText(QString());
    }
    moveCurrentIndexForward(false);
}

void ORVPincodeView::moveCurrentIndexForward(bool forward) {
    // Going forward, the cursor wraps from 3 to 0 after the fourth digit. removeNumber moves it
    // back only when it is above 0, so it stays at 0 or above.
    m_currentIndex = forward ? (m_currentIndex + 1) % kCodeLength : m_currentIndex - 1;
    for (int box = 0; box < m_numberArray.size(); ++box) {
        m_numberArray.at(box)->setIsSelected(box == m_currentIndex);
    }
    // A wrap to 0 means all four boxes are filled. The code is handed over once and stays on view
    // until the next input clears it.
    if (forward && m_currentIndex == 0) {
        m_shouldClearPincode = true;
        if (const auto watcher = delegate()) {
            watcher->validateCode(getCode());
        }
    }
}

QString ORVPincodeView::getCode() const {
    QString code;
    for (const ORVPincodeLabel* box : m_numberArray) {
        code += box->text();
    }
    return code;
}

void ORVPincodeView::setCode(const QString& code) {
    if (code.size() != kCodeLength) {
        return;
    }
    // The boxes show the code with none selected, and the cursor stays where it was.
    for (int box = 0; box < m_numberArray.size(); ++box) {
        m_numberArray.at(box)->setIsSelected(false);
        m_numberArray.at(box)->setText(code.at(box));
    }
}

void ORVPincodeView::invalidCode() {
    for (ORVPincodeLabel* box : m_numberArray) {
        box->showErrorStyle();
    }
    ORVAnimationHelper::shakeView(this);
}

void ORVPincodeView::clearErrorStyle() {
    for (ORVPincodeLabel* box : m_numberArray) {
        // Reapplying the current selection resets both fill and border to the brand colours, which
        // drops the red border.
        box->setIsSelected(box->isSelected());
    }
}
