#pragma once

#include "kit/ui/controls/AttributedString.h"
#include "kit/ui/controls/TextStyle.h"
#include "kit/ui/controls/View.h"

namespace kit {

/// A text label painted by hand. Its text is plain (never read as markup); attributed text,
/// when set, is shown in its place. The font is the widget's font, always in pixel sizes.
/// By default one line, truncated at the tail, left-aligned and centred vertically.
class Label : public View {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int numberOfLines READ numberOfLines WRITE setNumberOfLines)
    Q_PROPERTY(kit::TextStyle::LineBreakMode lineBreakMode READ lineBreakMode WRITE setLineBreakMode)
public:
    explicit Label(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    const AttributedString& attributedText() const { return m_attributedText; }
    /// Shows `text` with its attributes; the plain text becomes its string.
    void setAttributedText(const AttributedString& text);

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);

    Qt::Alignment alignment() const { return m_alignment; }
    /// The horizontal part places each line; the vertical part the block of lines.
    void setAlignment(Qt::Alignment alignment);

    int numberOfLines() const { return m_numberOfLines; }
    /// 0 for as many lines as the text needs.
    void setNumberOfLines(int lines);

    TextStyle::LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(TextStyle::LineBreakMode mode);

    TextStyle textStyle() const;
    /// The lines that show at the current width (for plain text).
    QStringList visibleLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;
    void changeEvent(QEvent* event) override;

private:
    QSizeF textSize(qreal width) const;
    void textDidChange();

    QString m_text;
    AttributedString m_attributedText;
    QColor m_textColor = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int m_numberOfLines = 1;
    TextStyle::LineBreakMode m_lineBreakMode = TextStyle::LineBreakMode::TruncateTail;
};

} // namespace kit
