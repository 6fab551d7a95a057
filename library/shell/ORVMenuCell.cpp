/*
 * Binds a menu row's widgets from its loaded layout by object name, then styles them with the
 * brand's colours and fonts; afterwards setBadgeLabelCount and setIsSelectedRow adjust the row for
 * each use. A missing widget is reported and left null, and every method checks its pointer before
 * use, so a broken layout only loses that part of the row.
 */
#include "shell/ORVMenuCell.h"

#include "artwork/icons/ORVBrandColor.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/LayoutErrors.h"

namespace {

const QString kLayoutName = QStringLiteral("ORVMenuCell");

/// The layout's widget `name` right below the cell (the cell's own labels sit deeper, in its
/// content view), or null after reporting it.
template <class T> T* outlet(QWidget& cell, const QString& name) {
    // Only direct children are searched, and the type must match as well: a widget with the right
    // name but another class counts as missing.
    T* found = cell.findChild<T*>(name, Qt::FindDirectChildrenOnly);
    if (!found) {
        kit::LayoutErrors::report(
            QStringLiteral("%1: outlet \"%2\" is missing or not a %3")
                .arg(kLayoutName, name, QString::fromLatin1(T::staticMetaObject.className())));
    }
    return found;
}

} // namespace

ORVMenuCell::ORVMenuCell(QWidget* parent) : kit::TableViewCell(parent) {}

void ORVMenuCell::awakeFromNib() {
    m_imageView = outlet<kit::ImageView>(*this, QStringLiteral("imageView"));
    m_textLabel = outlet<kit::Label>(*this, QStringLiteral("textLabel"));
    m_separator = outlet<kit::View>(*this, QStringLiteral("separator"));
    m_separatorHeight = outlet<kit::LayoutConstraint>(*this, QStringLiteral("separatorHeight"));
    m_badgeLabel = outlet<kit::Label>(*this, QStringLiteral("badgeLabel"));
    // The layout's icon and text replace the cell's own.
    contentView()->hide();

    // The 15-point font set here holds only until setIsSelectedRow sets the 17-point regular or
    // light font.
    const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    if (m_textLabel) {
        m_textLabel->setTextColor(dark);
        m_textLabel->setFont(
            ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kTextPointSize));
    }
    if (kit::Label* detail = detailTextLabel()) {
        detail->setTextColor(dark);
    }
    if (m_separatorHeight) {
        m_separatorHeight->setConstant(kSeparatorHeight);
    }
    setupBadgeLabel();
}

void ORVMenuCell::setupBadgeLabel() {
    if (!m_badgeLabel) {
        return;
    }
    m_badgeLabel->setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::badgeColor));
    m_badgeLabel->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kBadgePointSize));
    m_badgeLabel->setTextColor(Qt::white);
    // Half the current height rounds the ends fully, so this depends on the label already having
    // its laid-out height; a 20-point label gets a radius of 10.
    m_badgeLabel->setCornerRadius(m_badgeLabel->height() / 2.0);
    m_badgeLabel->setClipsToBounds(true);
    m_badgeLabel->setAlignment(Qt::AlignCenter);
}

void ORVMenuCell::setBadgeLabelCount(int count) {
    if (!m_badgeLabel) {
        return;
    }
    // Any non-zero count shows, negative ones included; zero hides the badge and leaves its old
    // text in place.
    m_badgeLabel->setVisible(count != 0);
    if (count != 0) {
        m_badgeLabel->setText(QString::number(count));
    }
}

void ORVMenuCell::setIsSelectedRow(bool selected) {
    if (m_textLabel) {
        m_textLabel->setFont(ORVBrandFont::font(selected ? &OrvantaLibraryDelegate::standardFontWithSize
                                                         : &OrvantaLibraryDelegate::standardLightFontWithSize,
                                                kRowPointSize));
    }
}
