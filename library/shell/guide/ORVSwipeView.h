#pragma once

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "ui/buttons/ORVActionButton.h"

#include <QPointer>
#include <memory>

class ORVActionButton;

namespace kit {
class ImageView;
class Label;
class LayoutConstraint;
class LoadedLayout;
} // namespace kit

/// One page of the onboarding guide, built from a page layout ("ORVSwipeView", or
/// "ORVSwipeViewWithButton" for the card page): a text above a picture and one below it, and
/// on the card page an action button. The picture's size and the spaces around it are
/// layout constraints the guide sets.
class ORVSwipeView : public kit::View {
    Q_OBJECT
public:
    explicit ORVSwipeView(QWidget* parent = nullptr);
    ~ORVSwipeView() override;

    /// The page view of the layout `layoutName` (its top widget) with its outlets bound, or
    /// null when the layout does not make one of this class.
    template <class Page> static std::unique_ptr<Page> loadFromLayout(const QString& layoutName) {
        return std::unique_ptr<Page>(qobject_cast<Page*>(loadPage(layoutName).release()));
    }
    /// Names the page classes for layout resources; calling it again changes nothing.
    static void registerLayoutClasses();

    kit::Label* textAboveImage() const { return m_textAboveImage; }
    kit::Label* textBelowImage() const { return m_textBelowImage; }
    kit::ImageView* imageView() const { return m_imageView; }
    /// Only on the card page.
    ORVActionButton* button() const { return m_button; }
    kit::LayoutConstraint* imageHeightConstraint() const { return m_imageHeightConstraint; }
    kit::LayoutConstraint* imageWidthConstraint() const { return m_imageWidthConstraint; }
    kit::LayoutConstraint* spaceBetweenTopTextAndImageConstraint() const {
        return m_spaceBetweenTopTextAndImageConstraint;
    }
    kit::LayoutConstraint* spaceBetweenBottomTextAndImageConstraint() const {
        return m_spaceBetweenBottomTextAndImageConstraint;
    }

protected:
    /// Finds the page's outlets in the layout it was built from.
    virtual bool bindOutlets(kit::LoadedLayout& layout);

private:
    static std::unique_ptr<ORVSwipeView> loadPage(const QString& layoutName);

    QPointer<kit::Label> m_textAboveImage;
    QPointer<kit::Label> m_textBelowImage;
    QPointer<kit::ImageView> m_imageView;
    QPointer<ORVActionButton> m_button;
    QPointer<kit::LayoutConstraint> m_imageHeightConstraint;
    QPointer<kit::LayoutConstraint> m_imageWidthConstraint;
    QPointer<kit::LayoutConstraint> m_spaceBetweenTopTextAndImageConstraint;
    QPointer<kit::LayoutConstraint> m_spaceBetweenBottomTextAndImageConstraint;
};
