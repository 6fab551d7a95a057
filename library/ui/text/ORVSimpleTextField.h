#pragma once

#include "kit/ui/layout/NibAwakable.h"
#include "kit/ui/text/TextField.h"

#include <memory>

class ORVSimpleTextFieldDelegate;

/// A boxed single-line field (rounded border in the brand's border colour) with the platform's
/// own placeholder and no floating label; its text keeps 16 points from either side.
class ORVSimpleTextField : public kit::TextField, public kit::NibAwakable {
    Q_OBJECT
public:
    static constexpr qreal kDefaultFontSize = 15;
    static constexpr qreal kSideInset = 16;
    static constexpr qreal kCornerRadius = 5;

    explicit ORVSimpleTextField(QWidget* parent = nullptr);
    ~ORVSimpleTextField() override;

    void init();
    void initWithFrame(const QRect& frame, qreal fontSize = kDefaultFontSize);
    void awakeFromNib() override;
    virtual void setupTextField(qreal fontSize);

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    std::shared_ptr<ORVSimpleTextFieldDelegate> delegate() const;
    void setDelegate(const std::weak_ptr<ORVSimpleTextFieldDelegate>& delegate);

    QRectF textRectForBounds(const QRectF& bounds) const override;
    QRectF editingRectForBounds(const QRectF& bounds) const override;
    bool isEmpty() const;

    void editingChanged();
    void editingDidEnd();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_identifier;
    QColor m_borderColor;
    bool m_setUp = false;
};
