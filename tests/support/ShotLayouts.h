#pragma once

#include "support/LayoutCheck.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {

/// The layout facts of every screen the screenshot walk shoots, by screen and phone. Once a
/// screen has been shot on both the default phone and the smallest one, the layout check
/// compares the two and fails the running test for each fault; a text that must show whole and
/// does not fails it at once, on either phone.
class ShotLayouts {
public:
    /// The phones every screen of the walk is shot on and compared between.
    static inline const QString kLargerPhone = QStringLiteral("375x667");
    static inline const QString kSmallerPhone = QStringLiteral("320x480");

    static ShotLayouts& shared();

    /// Reads the facts of `window`, shot as `screen` on the phone named `profile`, and checks them.
    void record(const QString& screen, const QString& profile, const QWidget& window);
    /// The screens shot on the larger phone and not on the smaller one.
    QStringList unpaired() const;

private:
    void check(const QString& screen) const;

    LayoutCheck m_check;
    QHash<QString, QHash<QString, LayoutFacts>> m_facts;
};

} // namespace testsupport
