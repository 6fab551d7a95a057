#pragma once

#include <QImage>
#include <QString>

/// The brand's logo: a taxi mark (a car seen from the front, under its roof sign, cut out of
/// a rounded square in the brand's blue) beside the name in heavy white letters. Transparent
/// around it, for the side menu's header.
class Wordmark {
public:
    Wordmark() = delete;

    static QImage render(const QString& name, const QString& fontFamily, qreal scale);
};
