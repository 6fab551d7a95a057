/*
 * Holds a suggested favourite name and its icon, both set once at construction with no setters.
 * The factory returns the suggestion in a shared_ptr, and the metatype declaration lets that
 * shared_ptr travel inside a QVariant.
 */
#pragma once

#include <QImage>
#include <QMetaType>
#include <QString>
#include <memory>

/// A name the favourite name dialog suggests, with its icon.
class ORVFavoriteNameSuggestion {
public:
    ORVFavoriteNameSuggestion(QString title, QImage image)
        : m_title(std::move(title)), m_image(std::move(image)) {}

    static std::shared_ptr<ORVFavoriteNameSuggestion> suggestionWithTitle(const QString& title,
                                                                          const QImage& image) {
        return std::make_shared<ORVFavoriteNameSuggestion>(title, image);
    }

    QString title() const { return m_title; }
    QImage image() const { return m_image; }

private:
    QString m_title;
    QImage m_image;
};

Q_DECLARE_METATYPE(std::shared_ptr<ORVFavoriteNameSuggestion>)
