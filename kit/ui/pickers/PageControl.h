#pragma once

#include "kit/ui/controls/Control.h"

namespace kit {

/// A row of dots, one a page, the current page's dot in its own colour. A tap on the right half
/// goes one page on, on the left half one page back, and sends `valueChanged`.
class PageControl : public Control {
    Q_OBJECT
    Q_PROPERTY(int numberOfPages READ numberOfPages WRITE setNumberOfPages)
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage)
public:
    static constexpr qreal kDotDiameter = 7;
    static constexpr qreal kDotPitch = 16;
    static constexpr qreal kHeight = 37;

    explicit PageControl(QWidget* parent = nullptr);

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_currentPage; }
    /// Kept within 0 … numberOfPages − 1.
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);

    QColor pageIndicatorTintColor() const { return m_dotColor; }
    void setPageIndicatorTintColor(const QColor& color);
    QColor currentPageIndicatorTintColor() const { return m_currentDotColor; }
    void setCurrentPageIndicatorTintColor(const QColor& color);

    /// The size the dots of `pages` pages need.
    static QSizeF sizeForNumberOfPages(int pages);
    /// The centre of the dot of `page`, in the control's points.
    QPointF dotCenter(int page) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void valueChanged(int page);

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;

private:
    void tapped(QPointF position);

    int m_numberOfPages = 0;
    int m_currentPage = 0;
    bool m_hidesForSinglePage = false;
    QColor m_dotColor = QColor(255, 255, 255, 89);
    QColor m_currentDotColor = Qt::white;
};

} // namespace kit
