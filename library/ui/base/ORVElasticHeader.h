#pragma once

#include <QtGlobal>

class QWidget;

namespace kit {
class View;
}

/// The white "elastic" header of screens whose table or scroll view can be pulled down: it
/// lies at the top of the screen's view and grows with the pull, so white shows above the
/// content instead of the background.
namespace ORVElasticHeader {

/// A new header: white, as wide as the screen, no height yet, taking no touches, above every
/// subview `view` has now.
kit::View* addToView(QWidget* view);

/// Sizes `header` for a vertical content offset: minus the offset while it is below 0, else 0.
/// The header keeps its origin and width.
void followContentOffset(QWidget* header, qreal contentOffsetY);

} // namespace ORVElasticHeader
