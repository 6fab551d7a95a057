#pragma once

#include "kit/ui/controls/Label.h"
#include "kit/ui/map/AnnotationView.h"

#include <QPointer>

/// The car marker's view: the marker picture with two labels over its plate, the vehicle
/// (the annotation's title) above the company (its subtitle). Both labels are centred and
/// shrink their font until the text fits their width.
class ORVAnnotationView : public kit::AnnotationView {
    Q_OBJECT
public:
    explicit ORVAnnotationView(std::shared_ptr<kit::MapAnnotation> annotation = nullptr,
                               const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    kit::Label* numberLabel() const { return m_numberLabel; }
    kit::Label* companyLabel() const { return m_companyLabel; }

    /// Shows `title` and `subtitle` in `color`, each in the largest font up to its designed
    /// size that fits its label.
    void setTexts(const QString& title, const QString& subtitle, const QColor& color);

private:
    QPointer<kit::Label> m_numberLabel;
    QPointer<kit::Label> m_companyLabel;
};
