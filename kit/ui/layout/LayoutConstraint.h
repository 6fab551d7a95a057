#pragma once

#include <QPointer>
#include <QWidget>

class QLayout;

namespace kit {

struct DeviceProfile;

/// A named measure of a layout that code can change or animate: the width or height of a
/// widget, the width or height of a spacer, a layout's margins or its spacing. In a layout
/// resource it is a hidden, zero-size widget whose properties name the item it adjusts
/// ("item"), the measure ("attribute": width, height, spacerWidth, spacerHeight, margins,
/// leftMargin, topMargin, rightMargin, bottomMargin, sideMargins, spacing), its "constant"
/// and, optionally, the "constraintClass" that adapts it to the device when the layout loads.
/// Changing the constant applies it to the item at once. Lengths are whole points; a positive
/// constant below one point (a hairline) still takes one.
class LayoutConstraint : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString item READ item WRITE setItem)
    Q_PROPERTY(QString attribute READ attributeName WRITE setAttributeName)
    Q_PROPERTY(qreal constant READ constant WRITE setConstant)
    Q_PROPERTY(QString constraintClass READ constraintClass WRITE setConstraintClass)
public:
    enum class Attribute {
        None,
        Width,
        Height,
        SpacerWidth,
        SpacerHeight,
        Margins,
        LeftMargin,
        TopMargin,
        RightMargin,
        BottomMargin,
        SideMargins,
        Spacing,
    };

    explicit LayoutConstraint(QWidget* parent = nullptr);

    QString item() const { return m_item; }
    void setItem(const QString& name);
    Attribute layoutAttribute() const { return m_attribute; }
    void setLayoutAttribute(Attribute attribute);
    QString attributeName() const;
    /// Unknown names leave the attribute None.
    void setAttributeName(const QString& name);
    QString constraintClass() const { return m_constraintClass; }
    void setConstraintClass(const QString& name);

    qreal constant() const { return m_constant; }
    void setConstant(qreal constant);

    /// Takes over the definition (name, item, attribute, constant, class) of another.
    void copyDefinition(const LayoutConstraint& other);

    void attachToWidget(QWidget* widget);
    void attachToLayout(QLayout* layout);
    void attachToSpacer(QLayout* layout, int itemIndex);
    bool isAttached() const;

    /// Applies the constant to the attached item; false when the attribute does not fit it.
    bool apply();

    /// Adapts the constant to the device when the layout loads; the base keeps it.
    virtual void adaptToDevice(const DeviceProfile& profile);

private:
    QLayout* targetLayout() const;
    bool applySpacer(int length);
    void markHairline(Qt::Orientation orientation);
    bool applyMargins(int length);

    QString m_item;
    Attribute m_attribute = Attribute::None;
    QString m_constraintClass;
    qreal m_constant = 0;
    QPointer<QWidget> m_widget;
    QPointer<QLayout> m_layout;
    int m_spacerIndex = -1;
};

} // namespace kit
