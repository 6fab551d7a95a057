#pragma once

#include "kit/foundation/Scheduler.h"
#include "kit/ui/controls/View.h"

namespace kit {

/// The spinning wheel of twelve spokes: the brightest spoke moves on one step every twelfth
/// of a second through the Scheduler while it animates. Hidden while stopped unless told
/// otherwise.
class ActivityIndicator : public View {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool hidesWhenStopped READ hidesWhenStopped WRITE setHidesWhenStopped)
public:
    enum class Style { White, WhiteLarge, Gray };
    Q_ENUM(Style)

    static constexpr int kSpokeCount = 12;
    static constexpr double kStepSeconds = 1.0 / kSpokeCount;

    explicit ActivityIndicator(QWidget* parent = nullptr);
    explicit ActivityIndicator(Style style, QWidget* parent = nullptr);

    Style style() const { return m_style; }
    void setStyle(Style style);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    /// The spoke that is brightest now (0 at the top, clockwise).
    int phase() const { return m_phase; }

    QSize sizeHint() const override;

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;

private:
    void step();

    Style m_style = Style::White;
    QColor m_color = Qt::white;
    bool m_hidesWhenStopped = true;
    int m_phase = 0;
    Scheduler::Handle m_ticker = 0;
};

} // namespace kit
