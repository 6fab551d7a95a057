/*
 * Builds a table from spacer name to position by streaming the layout XML once while keeping a
 * stack of open elements. Each item takes the next index among its layout's items. A spacer
 * directly inside such an item is recorded with that layout's name and the item's index.
 */
#include "kit/ui/layout/LayoutSpacerIndex.h"

#include <QXmlStreamReader>
#include <vector>

namespace kit {

namespace {

const QString kLayoutTag = QStringLiteral("layout");
const QString kItemTag = QStringLiteral("item");
const QString kSpacerTag = QStringLiteral("spacer");
const QString kNameAttribute = QStringLiteral("name");

struct Element {
    QString tag;
    QString layoutName;
    int itemCount = 0;
    int itemIndex = -1;
};

} // namespace

LayoutSpacerIndex LayoutSpacerIndex::parse(const QByteArray& layoutResource) {
    LayoutSpacerIndex index;
    QXmlStreamReader xml(layoutResource);
    std::vector<Element> open;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && !open.empty()) {
            open.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        Element element{xml.name().toString(), {}, 0, -1};
        if (element.tag == kLayoutTag) {
            element.layoutName = xml.attributes().value(kNameAttribute).toString();
        } else if (element.tag == kItemTag && !open.empty() && open.back().tag == kLayoutTag) {
            // For example, <layout name="row"><item>…</item><item><spacer name="gap"/> records gap
            // as {"row", 1}.
            element.itemIndex = open.back().itemCount++;
        } else if (element.tag == kSpacerTag && open.size() >= 2 && open.back().itemIndex >= 0) {
            // Two levels up is always a layout, because itemIndex is set only on an item whose
            // parent is a layout. A repeated spacer name keeps the later position.
            const Element& layout = open[open.size() - 2];
            index.m_positions.insert(xml.attributes().value(kNameAttribute).toString(),
                                     {layout.layoutName, open.back().itemIndex});
        }
        open.push_back(std::move(element));
    }
    return index;
}

std::optional<LayoutSpacerIndex::Position> LayoutSpacerIndex::find(const QString& spacerName) const {
    const auto found = m_positions.find(spacerName);
    return found == m_positions.end() ? std::nullopt : std::optional<Position>(*found);
}

} // namespace kit
