#pragma once

#include "kit/ui/controls/AttributedString.h"
#include "kit/ui/controls/Control.h"
#include "kit/ui/controls/ControlStateValues.h"
#include "kit/ui/controls/Image.h"

#include <QMarginsF>

namespace kit {

/// A flat button painted by hand: per state (normal, highlighted, disabled, selected and their
/// combinations) a title, a title colour, an attributed title, an image and a background
/// image, each falling back to the normal state's. The image sits before the title, both
/// centred as one group in the content rectangle (the bounds less the content insets); the
/// title and image insets move each from its place by half their difference (by the left or
/// right inset when the content is aligned to that side). The title uses the widget's font.
class Button : public Control {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
public:
    enum class ContentHorizontalAlignment { Center, Left, Right };
    Q_ENUM(ContentHorizontalAlignment)

    /// Where the parts of the button go inside its bounds.
    struct ContentLayout {
        QRectF imageRect;
        QRectF titleRect;
    };

    explicit Button(QWidget* parent = nullptr);

    /// The normal state's title.
    QString title() const;
    void setTitle(const QString& title);
    /// Virtual so that a styled button can change its titles (upper-case them, say).
    virtual void setTitle(const QString& title, State state);
    QString titleForState(State state) const;

    QColor titleColor(State state) const;
    void setTitleColor(const QColor& color, State state);

    AttributedString attributedTitle(State state) const;
    void setAttributedTitle(const AttributedString& title, State state);

    Image image(State state) const;
    void setImage(const Image& image, State state);

    Image backgroundImage(State state) const;
    void setBackgroundImage(const Image& image, State state);

    QMarginsF contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(const QMarginsF& insets);
    QMarginsF titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(const QMarginsF& insets);
    QMarginsF imageEdgeInsets() const { return m_imageInsets; }
    void setImageEdgeInsets(const QMarginsF& insets);

    ContentHorizontalAlignment contentHorizontalAlignment() const { return m_contentAlignment; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);

    /// How the title sets its lines inside its own rectangle (centred, one line by default).
    Qt::Alignment titleAlignment() const { return m_titleAlignment; }
    void setTitleAlignment(Qt::Alignment alignment);
    int titleNumberOfLines() const { return m_titleLines; }
    void setTitleNumberOfLines(int lines);

    /// Darkens images without a highlighted value of their own while highlighted.
    bool adjustsImageWhenHighlighted() const { return m_adjustsWhenHighlighted; }
    void setAdjustsImageWhenHighlighted(bool adjusts);
    /// Fades images without a disabled value of their own while disabled.
    bool adjustsImageWhenDisabled() const { return m_adjustsWhenDisabled; }
    void setAdjustsImageWhenDisabled(bool adjusts);

    /// What the current state shows.
    QString currentTitle() const;
    QColor currentTitleColor() const;
    AttributedString currentAttributedTitle() const;
    Image currentImage() const;
    Image currentBackgroundImage() const;

    ContentLayout contentLayout(const QRectF& bounds) const;
    QSize sizeHint() const override;

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;

private:
    QSizeF titleSize(qreal maximumWidth) const;
    void drawImage(QPainter& painter, const ControlStateValues<Image>& images, const QRectF& target) const;
    void contentDidChange();

    ControlStateValues<QString> m_titles;
    ControlStateValues<QColor> m_titleColors;
    ControlStateValues<AttributedString> m_attributedTitles;
    ControlStateValues<Image> m_images;
    ControlStateValues<Image> m_backgroundImages;
    QMarginsF m_contentInsets;
    QMarginsF m_titleInsets;
    QMarginsF m_imageInsets;
    ContentHorizontalAlignment m_contentAlignment = ContentHorizontalAlignment::Center;
    Qt::Alignment m_titleAlignment = Qt::AlignCenter;
    int m_titleLines = 1;
    bool m_adjustsWhenHighlighted = true;
    bool m_adjustsWhenDisabled = true;
};

} // namespace kit
