#pragma once

#include "kit/ui/controls/Image.h"

#include <QList>
#include <QString>

/// One country of the calling-code chooser: its name in the current language, its calling code
/// as digits without "+" ("46") and its flag (null when the picture is missing).
class ORVCountry {
public:
    ORVCountry() = default;
    ORVCountry(QString name, QString code, kit::Image flagImage);

    static ORVCountry countryWithName(const QString& name, const QString& code, const kit::Image& flagImage);
    /// The five countries the application offers, in the order of the list on screen. Names and
    /// flags are read anew on each call, so they follow the language of the moment.
    static QList<ORVCountry> avaiableCountries();
    /// The library's picture "<name>.png", read from the bundle; null when there is none.
    static kit::Image flagImageWithName(const QString& name);

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString code() const { return m_code; }
    void setCode(const QString& code) { m_code = code; }
    kit::Image flagImage() const { return m_flagImage; }
    void setFlagImage(const kit::Image& image) { m_flagImage = image; }

private:
    QString m_name;
    QString m_code;
    kit::Image m_flagImage;
};
