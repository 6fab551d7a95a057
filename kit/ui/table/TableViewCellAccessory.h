#pragma once

#include <QColor>
#include <QWidget>

namespace kit {

/// The drawn accessories at the right end of a cell: the grey chevron that says a row opens
/// something, the check mark of a chosen row, and the circled "i" of a detail button.
class TableViewCellAccessory : public QWidget {
    Q_OBJECT
public:
    enum class Kind { DisclosureIndicator, DetailDisclosureButton, Checkmark };

    TableViewCellAccessory(Kind kind, QWidget* parent);

    Kind kind() const { return m_kind; }
    /// The colour of the check mark and the detail button.
    void setTintColor(const QColor& color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    QColor m_tint{0, 122, 255};
};

} // namespace kit
