/*
 * Shows the map picker's help text. On load it binds three outlets from the layout, rounds and
 * clips the info box, and fills the title and text from localised texts. Each step checks its
 * outlet, so a layout lacking one leaves that part untouched.
 */
#include "addresses/ORVMapAddressPickerHelpViewController.h"

#include "core/ORVTexts.h"

#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

namespace {
const QString kTitleKey = QStringLiteral("map_picker_help_title");
const QString kTextKey = QStringLiteral("map_picker_help_text");
} // namespace

ORVMapAddressPickerHelpViewController::ORVMapAddressPickerHelpViewController() = default;

ORVMapAddressPickerHelpViewController::~ORVMapAddressPickerHelpViewController() = default;

kit::View* ORVMapAddressPickerHelpViewController::infoTextBg() const {
    return m_infoTextBg;
}

kit::Label* ORVMapAddressPickerHelpViewController::infoTitleLabel() const {
    return m_infoTitleLabel;
}

kit::Label* ORVMapAddressPickerHelpViewController::infoTextLabel() const {
    return m_infoTextLabel;
}

void ORVMapAddressPickerHelpViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    // Without a layout no outlet is bound, and every later step is skipped.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"infoTextBg", m_infoTextBg},
                             {"infoTitleLabel", m_infoTitleLabel},
                             {"infoTextLabel", m_infoTextLabel}});
    }
    if (m_infoTextBg) {
        // Clipping keeps the box's children inside the rounded corners.
        m_infoTextBg->setCornerRadius(kInfoCornerRadius);
        m_infoTextBg->setClipsToBounds(true);
    }
    if (m_infoTitleLabel) {
        m_infoTitleLabel->setText(ORVTexts::text(kTitleKey));
    }
    if (m_infoTextLabel) {
        m_infoTextLabel->setText(ORVTexts::text(kTextKey));
    }
}
