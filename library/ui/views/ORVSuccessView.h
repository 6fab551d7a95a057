#pragma once

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <memory>

/// A full-screen overlay that confirms that something worked: a box with the success icon and
/// one line of text that springs up into place from below the screen. It is built from its
/// layout resource; the screen that shows it decides where it goes, how long it stays and how it
/// leaves.
class ORVSuccessView : public kit::View {
    Q_OBJECT
public:
    using kit::View::View;

    static constexpr double kSlideInSeconds = 0.3;
    static constexpr double kSlideInDampingRatio = 0.7;

    /// A new overlay from the layout resource "ORVSuccessView", the size of the screen, showing
    /// `title`; null (after a layout error) when the resource cannot be built.
    static std::unique_ptr<ORVSuccessView> newSuccessViewWithTitle(const QString& title);

    /// The text in the brand's regular font at the layout's size, and the success icon.
    void setupWithTitle(const QString& title);
    /// Moves the box just below the overlay and springs it back to its place in the layout. Call
    /// it once the overlay is in a visible view.
    void animateSuccessView();

    kit::View* successModalView() const { return m_successModalView; }
    void setSuccessModalView(kit::View* view) { m_successModalView = view; }
    kit::ImageView* successImage() const { return m_successImage; }
    void setSuccessImage(kit::ImageView* imageView) { m_successImage = imageView; }
    kit::Label* titleLabel() const { return m_titleLabel; }
    void setTitleLabel(kit::Label* label) { m_titleLabel = label; }

private:
    QPointer<kit::View> m_successModalView;
    QPointer<kit::ImageView> m_successImage;
    QPointer<kit::Label> m_titleLabel;
    QRect m_boxPlace;
};
