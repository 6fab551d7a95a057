/*
 * Stores a constraint's definition (item, attribute, constant, class) and writes the constant to
 * its target as a fixed size, a spacer size, a margin or a spacing. The target is a widget, a
 * layout or one spacer of a layout. The attach calls only record the target; apply does the
 * writing and is rerun by setConstant while attached. Targets are held by QPointer, so a deleted
 * widget or layout leaves the constraint unattached.
 */
#include "kit/ui/layout/LayoutConstraint.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/View.h"

#include <QLayout>
#include <QSpacerItem>
#include <array>
#include <cmath>
#include <utility>

namespace kit {

namespace {

using Attribute = LayoutConstraint::Attribute;

// Each attribute except None has one resource name here, and both attributeName and
// setAttributeName search this table, so an attribute missing from it cannot be named in a layout.
const std::array<std::pair<Attribute, const char*>, 11> kAttributeNames = {{
    {Attribute::Width, "width"},
    {Attribute::Height, "height"},
    {Attribute::SpacerWidth, "spacerWidth"},
    {Attribute::SpacerHeight, "spacerHeight"},
    {Attribute::Margins, "margins"},
    {Attribute::LeftMargin, "leftMargin"},
    {Attribute::TopMargin, "topMargin"},
    {Attribute::RightMargin, "rightMargin"},
    {Attribute::BottomMargin, "bottomMargin"},
    {Attribute::SideMargins, "sideMargins"},
    {Attribute::Spacing, "spacing"},
}};

/// Whole points, never negative; a positive constant below one point still shows.
int lengthFor(qreal constant) {
    // Zero and negative constants give 0, so -4 sets nothing wider than 0. Otherwise 2.5 rounds to
    // 3, and 0.3, which rounds to 0, is raised to 1.
    if (constant <= 0) {
        return 0;
    }
    return std::max(1, static_cast<int>(std::lround(constant)));
}

} // namespace

// A zero, hidden size keeps the constraint from taking room or painting in the widget it is placed
// under.
LayoutConstraint::LayoutConstraint(QWidget* parent) : QWidget(parent) {
    setFixedSize(0, 0);
    setVisible(false);
}

void LayoutConstraint::setItem(const QString& name) {
    m_item = name;
}

void LayoutConstraint::setLayoutAttribute(Attribute attribute) {
    m_attribute = attribute;
}

QString LayoutConstraint::attributeName() const {
    for (const auto& [attribute, name] : kAttributeNames) {
        if (attribute == m_attribute) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

void LayoutConstraint::setAttributeName(const QString& name) {
    // Reset first so an unknown or empty name ends as None; names compare case-sensitively.
    m_attribute = Attribute::None;
    for (const auto& [attribute, attributeName] : kAttributeNames) {
        if (name == QLatin1String(attributeName)) {
            m_attribute = attribute;
        }
    }
}

void LayoutConstraint::setConstraintClass(const QString& name) {
    m_constraintClass = name;
}

void LayoutConstraint::setConstant(qreal constant) {
    m_constant = constant;
    if (isAttached()) {
        apply();
    }
}

// The parent and the attachment are not copied; the object name is, so error messages and lookups
// by name find the replacement under the old name.
void LayoutConstraint::copyDefinition(const LayoutConstraint& other) {
    setObjectName(other.objectName());
    m_item = other.m_item;
    m_attribute = other.m_attribute;
    m_constraintClass = other.m_constraintClass;
    m_constant = other.m_constant;
}

void LayoutConstraint::attachToWidget(QWidget* widget) {
    // Each attach call clears the other targets, so a constraint adjusts one item at a time.
    m_widget = widget;
    m_layout = nullptr;
    m_spacerIndex = -1;
}

void LayoutConstraint::attachToLayout(QLayout* layout) {
    m_widget = nullptr;
    m_layout = layout;
    m_spacerIndex = -1;
}

void LayoutConstraint::attachToSpacer(QLayout* layout, int itemIndex) {
    m_widget = nullptr;
    m_layout = layout;
    m_spacerIndex = itemIndex;
}

bool LayoutConstraint::isAttached() const {
    return m_widget || m_layout;
}

QLayout* LayoutConstraint::targetLayout() const {
    // A spacer attachment has a layout but no widget, so it yields null here, and spacing or
    // margin attributes fail on it.
    if (m_layout && m_spacerIndex < 0) {
        return m_layout;
    }
    return m_widget ? m_widget->layout() : nullptr;
}

bool LayoutConstraint::apply() {
    const int length = lengthFor(m_constant);
    switch (m_attribute) {
    // Width and Height fit only a widget target; on a layout or spacer they return false.
    case Attribute::Width:
        if (!m_widget) {
            return false;
        }
        m_widget->setFixedWidth(length);
        markHairline(Qt::Horizontal);
        return true;
    case Attribute::Height:
        if (!m_widget) {
            return false;
        }
        m_widget->setFixedHeight(length);
        markHairline(Qt::Vertical);
        return true;
    case Attribute::SpacerWidth:
    case Attribute::SpacerHeight:
        return applySpacer(length);
    case Attribute::Spacing:
        if (QLayout* layout = targetLayout()) {
            layout->setSpacing(length);
            return true;
        }
        return false;
    case Attribute::None:
        return false;
    default:
        return applyMargins(length);
    }
}

void LayoutConstraint::markHairline(Qt::Orientation orientation) {
    // The layout works in whole points; a view thinner than that paints only its share.
    if (auto* view = qobject_cast<View*>(m_widget.data())) {
        // A constant of 0.5 fixes the width at 1 and sets a thickness of 0.5; a constant of 2 sets
        // 0, clearing an earlier hairline.
        view->setHairlineThickness(orientation, m_constant > 0 && m_constant < 1 ? m_constant : 0);
    }
}

bool LayoutConstraint::applySpacer(int length) {
    if (!m_layout || m_spacerIndex < 0) {
        return false;
    }
    // An index past the last item, or an item that is not a spacer, gives false.
    QLayoutItem* item = m_layout->itemAt(m_spacerIndex);
    QSpacerItem* spacer = item ? item->spacerItem() : nullptr;
    if (!spacer) {
        return false;
    }
    // Only the named dimension changes; the other keeps its current hint, and both size policies
    // stay.
    const QSize size = spacer->sizeHint();
    const QSizePolicy policy = spacer->sizePolicy();
    if (m_attribute == Attribute::SpacerWidth) {
        spacer->changeSize(length, size.height(), policy.horizontalPolicy(), policy.verticalPolicy());
    } else {
        spacer->changeSize(size.width(), length, policy.horizontalPolicy(), policy.verticalPolicy());
    }
    // Without invalidating, the layout keeps the geometry it computed for the old spacer size.
    m_layout->invalidate();
    return true;
}

bool LayoutConstraint::applyMargins(int length) {
    QLayout* layout = targetLayout();
    if (!layout) {
        return false;
    }
    // Starts from the current margins, so a single-side attribute leaves the other three
    // unchanged, and SideMargins sets only left and right.
    QMargins margins = layout->contentsMargins();
    switch (m_attribute) {
    case Attribute::Margins:
        margins = QMargins(length, length, length, length);
        break;
    case Attribute::LeftMargin:
        margins.setLeft(length);
        break;
    case Attribute::TopMargin:
        margins.setTop(length);
        break;
    case Attribute::RightMargin:
        margins.setRight(length);
        break;
    case Attribute::BottomMargin:
        margins.setBottom(length);
        break;
    case Attribute::SideMargins:
        margins.setLeft(length);
        margins.setRight(length);
        break;
    default:
        return false;
    }
    layout->setContentsMargins(margins);
    return true;
}

void LayoutConstraint::adaptToDevice(const DeviceProfile&) {}

} // namespace kit
