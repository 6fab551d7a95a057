#pragma once

#include "kit/ui/controls/View.h"

#include <QList>
#include <QPointer>
#include <QRect>

namespace kit {
class Label;
}

/// A whole number as a row of flip-board digits, one digit per small box, the units at the
/// right. A new number runs a quick series of random digits through each box, the units first
/// and every further digit 0.12 s later, until each box settles on its digit. Only as many
/// trailing digits show as boxes fit; nothing shows for 0 or less.
///
/// Every spin and every reset starts a new generation: a box run scheduled by an earlier one
/// never writes its digit.
class ORVSpinningNumbersView : public kit::View {
    Q_OBJECT
public:
    static constexpr int kBoxWidth = 30;
    static constexpr int kBoxHeight = 45;
    static constexpr int kBoxSpacing = 3;
    static constexpr int kDigitHeight = 44;
    static constexpr int kPassingDigits = 14;
    static constexpr double kBoxStartInterval = 0.12;
    static constexpr double kDigitInterval = 0.08;
    static constexpr double kDigitDuration = 0.15;

    explicit ORVSpinningNumbersView(QWidget* parent = nullptr);
    ~ORVSpinningNumbersView() override;

    /// The number last spun to; 0 at first and after a reset.
    int value() const { return m_value; }
    /// The clip views of the boxes, index 0 the rightmost (units).
    const QList<QPointer<kit::View>>& numberSpinners() const { return m_numberSpinners; }

    void spinToNumber(int number);
    /// `value` 0 and every digit removed; the boxes stay, empty.
    void resetToZero();
    /// Builds the boxes again when the frame differs from the one they were built for.
    void layoutSubviews();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildBoxesIfNeeded();
    void removeDigits();
    void animateFlapperAtIndex(int index, int digit);
    kit::Label* numberLabelWithDigit(int digit, QWidget* parent) const;

    int m_value = 0;
    quint64 m_generation = 0;
    QRect m_builtFrame;
    bool m_built = false;
    QList<QPointer<kit::View>> m_numberSpinners;
};
