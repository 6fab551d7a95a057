/*
 * Finds a profile row's widgets from its loaded layout by object name, and styles them once the
 * layout has woken.
 */
#include "account/ORVMyProfileTableViewCell.h"

#include "ui/styling/ORVBrandFont.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/ui/layout/LayoutErrors.h"

namespace {

const QString kLayoutName = QStringLiteral("ORVMyProfileCell");

/// The layout's widget `name` (the cell's own labels sit deeper, in its content view), or null
/// after reporting it.
template <class T> T* outlet(kit::TableViewCell& cell, const QString& name) {
    // The loop skips matches inside the content view, where the cell's built-in widgets with the
    // same names live, and takes the first match outside it. With no content view, the first match
    // wins.
    T* found = nullptr;
    for (T* candidate : cell.findChildren<T*>(name)) {
        if (!cell.contentView() || !cell.contentView()->isAncestorOf(candidate)) {
            found = candidate;
            break;
        }
    }
    // The report names the layout, the outlet and the expected class, and the caller receives
    // null.
    if (!found) {
        kit::LayoutErrors::report(
            QStringLiteral("%1: outlet \"%2\" is missing or not a %3")
                .arg(kLayoutName, name, QString::fromLatin1(T::staticMetaObject.className())));
    }
    return found;
}

} // namespace

ORVMyProfileTableViewCell::ORVMyProfileTableViewCell(QWidget* parent) : kit::TableViewCell(parent) {}

void ORVMyProfileTableViewCell::awakeFromNib() {
    m_imageView = outlet<kit::ImageView>(*this, QStringLiteral("imageView"));
    m_textLabel = outlet<kit::Label>(*this, QStringLiteral("textLabel"));
    m_detailTextLabel = outlet<kit::Label>(*this, QStringLiteral("detailTextLabel"));
    // The layout's icon and texts replace the cell's own.
    contentView()->hide();
    ORVTableViewStyler::removeSeparatorInsetFromCell(this);
    // The fonts are set only on labels that were found, because outlet returns null for a missing
    // one.
    if (m_textLabel) {
        m_textLabel->setFont(
            ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kTitlePointSize));
    }
    if (m_detailTextLabel) {
        m_detailTextLabel->setFont(
            ORVBrandFont::font(&OrvantaLibraryDelegate::standardLightFontWithSize, kSummaryPointSize));
    }
}
