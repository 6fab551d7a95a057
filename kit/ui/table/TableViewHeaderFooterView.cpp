/*
 * Builds the default section header or footer around one title label, styled by kind at
 * construction and placed again on each resize. The plain kinds are a grey band that the title
 * fills. The grouped kinds leave a small gap between the title and the rows.
 */
#include "kit/ui/table/TableViewHeaderFooterView.h"

#include "kit/ui/Font.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableViewCell.h"

namespace kit {

namespace {

// Grouped titles sit this far from the rows they name.
constexpr int kGroupedTitleGap = 7;

} // namespace

TableViewHeaderFooterView::TableViewHeaderFooterView(Kind kind, const QString& title, QWidget* parent)
    : View(parent), m_kind(kind), m_textLabel(new Label(this)) {
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    const bool grouped = kind == Kind::GroupedHeader || kind == Kind::GroupedFooter;
    if (grouped) {
        m_textLabel->setFont(Font::systemFontOfSize(13));
        m_textLabel->setTextColor(QColor(109, 109, 114));
        m_textLabel->setText(kind == Kind::GroupedHeader ? title.toUpper() : title);
        m_textLabel->setNumberOfLines(0);
        // Headers align to the bottom and footers to the top, so a title always sits beside its
        // rows.
        m_textLabel->setAlignment(Qt::AlignLeft |
                                  (kind == Kind::GroupedHeader ? Qt::AlignBottom : Qt::AlignTop));
    } else {
        setBackgroundColor(QColor(247, 247, 247));
        m_textLabel->setFont(Font::semiboldSystemFontOfSize(15));
        m_textLabel->setTextColor(QColor(51, 51, 51));
        m_textLabel->setText(title);
    }
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TableViewHeaderFooterView::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    const int margin = int(TableViewCell::kDefaultMargin);
    const int width = std::max(0, this->width() - 2 * margin);
    switch (m_kind) {
    case Kind::PlainHeader:
    case Kind::PlainFooter:
        m_textLabel->setGeometry(margin, 0, width, height());
        break;
    case Kind::GroupedHeader:
        // The gap comes off the bottom for a header and off the top for a footer: at height 40, a
        // header's label is 33 high at y 0, and a footer's label is 33 high at y 7.
        m_textLabel->setGeometry(margin, 0, width, std::max(0, height() - kGroupedTitleGap));
        break;
    case Kind::GroupedFooter:
        m_textLabel->setGeometry(margin, kGroupedTitleGap, width, std::max(0, height() - kGroupedTitleGap));
        break;
    }
}

} // namespace kit
