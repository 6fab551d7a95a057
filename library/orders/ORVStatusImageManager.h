#pragma once

#include <QImage>

/// The small status icons of the trip list (16x16 points), each drawn once and kept for the life
/// of the process; the failed icon keeps the brand's badge colour of its first drawing.
class ORVStatusImageManager {
public:
    enum class Kind { Active, Completed, Pending, Error };

    static ORVStatusImageManager& sharedManager();

    /// The icon of an icon style: 0 active, 1 completed, 3 pending, anything else the error icon.
    static QImage smallStatusImageForStyle(int style);
    static QImage activeImage();
    static QImage completedImage();
    static QImage pendingImage();
    static QImage errorImage();

    /// The cache; a null image until the kind was first asked for.
    QImage cachedImage(Kind kind) const;
    void setCachedImage(Kind kind, const QImage& image);

private:
    static QImage image(Kind kind);
    static QImage drawSmallIcon(Kind kind);

    QImage m_activeImage;
    QImage m_completedImage;
    QImage m_pendingImage;
    QImage m_errorImage;
};
