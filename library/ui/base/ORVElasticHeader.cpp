/*
 * Creates and sizes the white elastic header. `addToView` makes a zero-height strip at the top of
 * a view, and `followContentOffset` makes its height match how far the content is pulled down past
 * its top.
 */
#include "ui/base/ORVElasticHeader.h"

#include "core/ORVAppUtil.h"

#include "kit/ui/controls/View.h"

#include <cmath>

namespace ORVElasticHeader {

kit::View* addToView(QWidget* view) {
    auto* header = new kit::View(view);
    header->setObjectName(QStringLiteral("elasticHeaderView"));
    // The strip is as wide as the screen, not the view, and starts with height 0, so nothing shows
    // until the content is pulled.
    header->setGeometry(0, 0, static_cast<int>(ORVAppUtil::screenWidth()), 0);
    header->setBackgroundColor(Qt::white);
    header->setAttribute(Qt::WA_TransparentForMouseEvents);
    header->show();
    header->raise();
    return header;
}

void followContentOffset(QWidget* header, qreal contentOffsetY) {
    if (!header) {
        return;
    }
    // A negative offset is the pull distance: for example, -37.6 rounds to a height of 38, while
    // an offset of 12 gives 0.
    const int height = contentOffsetY < 0 ? static_cast<int>(std::lround(-contentOffsetY)) : 0;
    header->setGeometry(header->x(), header->y(), header->width(), height);
}

} // namespace ORVElasticHeader
