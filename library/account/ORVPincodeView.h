#pragma once

#include "kit/ui/controls/View.h"

#include <QList>
#include <QPointer>
#include <memory>

class ORVPincodeDelegate;
class ORVPincodeLabel;

/// The four boxes of the SMS code. It has no keyboard: the code screen hands it each typed digit
/// and each delete. The fourth digit hands the code to the delegate and stays on view while the
/// code is checked; the next digit or delete starts a new code. A wrong code turns the borders
/// red and shakes the boxes, until its error is cleared.
class ORVPincodeView : public kit::View {
    Q_OBJECT
public:
    static constexpr int kCodeLength = 4;
    static constexpr int kBoxSide = 50;

    explicit ORVPincodeView(QWidget* parent = nullptr);

    std::shared_ptr<ORVPincodeDelegate> delegate() const { return m_delegate.lock(); }
    /// Held weakly.
    void setDelegate(const std::weak_ptr<ORVPincodeDelegate>& delegate) { m_delegate = delegate; }

    /// Writes the digit into the current box and moves on; anything but a single digit (0-9)
    /// changes nothing, since a box holds one.
    void enterNumber(qint64 number);
    void removeNumber();
    /// Pasted digits, entered as if typed. A whole code (four digits or more) starts a new code
    /// from the first box; fewer go on from the current box. Only the digits the code has room
    /// for are entered, so a complete code is handed over once; anything past them is left out.
    void enterCode(QStringView digits);
    /// The digits of the boxes, in order.
    QString getCode() const;
    /// Shows a code of exactly four characters; any other text changes nothing.
    void setCode(const QString& code);
    void invalidCode();
    /// The boxes' own colours again after a wrong code; digits and selection stay.
    void clearErrorStyle();
    void clearLabels();
    /// Makes the boxes once the view has its width.
    void layoutSubviews();

    const QList<ORVPincodeLabel*>& numberArray() const { return m_numberArray; }
    int currentIndex() const { return m_currentIndex; }
    bool shouldClearPincode() const { return m_shouldClearPincode; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupPincodeLablesIfNotDone();
    void moveCurrentIndexForward(bool forward);

    QList<ORVPincodeLabel*> m_numberArray;
    int m_currentIndex = 0;
    bool m_shouldClearPincode = false;
    std::weak_ptr<ORVPincodeDelegate> m_delegate;
};
