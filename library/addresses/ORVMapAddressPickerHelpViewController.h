#pragma once

#include "kit/ui/ViewController.h"

#include <QPointer>

namespace kit {
class Label;
class View;
} // namespace kit

/// A help page for the map picker: how to move the map under the pin. A plain screen over its
/// own layout ("ORVMapAddressPickerHelpView"), whose info box gets round corners once loaded.
/// Nothing in the library presents it.
class ORVMapAddressPickerHelpViewController : public kit::ViewController {
    Q_OBJECT
public:
    static inline const QString LayoutName = QStringLiteral("ORVMapAddressPickerHelpView");
    static constexpr double kInfoCornerRadius = 5;

    ORVMapAddressPickerHelpViewController();
    ~ORVMapAddressPickerHelpViewController() override;

    QString layoutName() const override { return LayoutName; }

    kit::View* infoTextBg() const;
    kit::Label* infoTitleLabel() const;
    kit::Label* infoTextLabel() const;

protected:
    void viewDidLoad() override;

private:
    QPointer<kit::View> m_infoTextBg;
    QPointer<kit::Label> m_infoTitleLabel;
    QPointer<kit::Label> m_infoTextLabel;
};
