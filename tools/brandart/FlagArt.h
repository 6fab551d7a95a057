#pragma once

#include <QImage>
#include <QString>

/// The flags of the calling-code chooser, 30 by 20 points with slightly rounded corners:
/// "flag_sv", "flag_nb", "flag_dk", "flag_fi" and "flag_nl".
class FlagArt {
public:
    FlagArt() = delete;

    static constexpr int kWidth = 30;
    static constexpr int kHeight = 20;

    /// The flag of `name`; a null image for a name it does not know.
    static QImage flag(const QString& name, qreal scale);
    static QStringList names();
};
