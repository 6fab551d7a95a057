/*
 * Builds a subtitle table row with a star button pinned to its leading edge and a delete button
 * that slides in from the trailing edge. Taps on either button go to a weakly held delegate; if
 * the delegate is gone, the tap does only its local part. The slide is driven by
 * m_deleteButtonTrailing, which is exposed as the deleteButtonTrailing property so the shared
 * animator can tween it. Every write to it lays the cell out again, and layoutSubviews turns the
 * value into the delete button's frame and visibility.
 */
#include "addresses/ORVFavoriteAddressTableViewCell.h"

#include "addresses/ORVFavoriteAddressTableViewCellDelegate.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVStarImage.h"
#include "core/ORVTexts.h"
#include "core/OrvantaLibraryDelegate.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QFontMetricsF>
#include <cmath>

namespace {
// Length in seconds of the animated slide. Unanimated changes use 0 and bypass the animator.
constexpr double kSlideDuration = 0.15;
// Added to the measured title width before the minimum width is applied.
constexpr double kDeleteTitlePadding = 16;
// Largest size the star picture is drawn at.
const QSizeF kStarSize(22, 22);

// Picks the on or off star, drawn to fit kStarSize, and wraps it as a kit image for the button.
kit::Image starImage(bool starred) {
    const QImage image = starred ? ORVStarImage::checkedStarWithMaxSize(kStarSize)
                                 : ORVStarImage::uncheckedStarWithMaxSize(kStarSize);
    return UIImage_OrvantaLibrary::imageOf(image);
}
} // namespace

ORVFavoriteAddressTableViewCell::ORVFavoriteAddressTableViewCell(Style, const QString& reuseIdentifier)
    : kit::TableViewCell(Style::Subtitle, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::Gray);
    const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    textLabel()->setTextColor(dark);
    detailTextLabel()->setTextColor(dark);
    textLabel()->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
    detailTextLabel()->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardLightFontWithSize, 13));

    m_favoriteButton = new kit::Button(contentView());
    m_favoriteButton->setObjectName(QStringLiteral("favoriteButton"));
    m_favoriteButton->setImage(starImage(false), kit::Control::Normal);
    connect(m_favoriteButton, &kit::Control::touchUpInside, this, [this] { favoriteButtonTapped(); });

    m_deleteButton = new kit::Button(contentView());
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::deleteButtonColor));
    m_deleteButton->setTitleColor(ORVBrandColor::color(&OrvantaLibraryDelegate::deleteButtonTextColor),
                                  kit::Control::Normal);
    m_deleteButton->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
    m_deleteButton->setTitle(ORVTexts::text(QStringLiteral("delete")));
    connect(m_deleteButton, &kit::Control::touchUpInside, this, [this] { deleteButtonTapped(); });
    // Starts the button exactly one width beyond the trailing edge, that is, hidden. This must
    // come after setTitle and setFont because the width is measured from both.
    m_deleteButtonTrailing = deleteButtonWidth();
}

ORVFavoriteAddressTableViewCell::~ORVFavoriteAddressTableViewCell() = default;

void ORVFavoriteAddressTableViewCell::setStarred(bool starred) {
    m_starred = starred;
    m_favoriteButton->setImage(starImage(starred), kit::Control::Normal);
}

// Width comes from the current title and font. Example: a title 37.2 wide rounds up to 38, plus 16
// gives 54, which is below the minimum, so the result is 60. A title 70.4 wide gives 71 + 16 = 87.
double ORVFavoriteAddressTableViewCell::deleteButtonWidth() const {
    const QFontMetricsF metrics(m_deleteButton->font());
    return std::max(kDeleteButtonMinimumWidth, std::ceil(metrics.horizontalAdvance(
                                                   m_deleteButton->titleForState(kit::Control::Normal))) +
                                                   kDeleteTitlePadding);
}

void ORVFavoriteAddressTableViewCell::setDeleteFavoriteButtonHidden(bool hidden, bool animated) {
    // The flag flips at once, before any slide has finished.
    m_deleteButtonVisible = !hidden;
    const double target = hidden ? deleteButtonWidth() : 0;
    kit::AnimationOptions options;
    options.duration = animated ? kSlideDuration : 0;
    if (!animated) {
        // Stops any slide still running on this cell so that it cannot later overwrite the value
        // set here.
        kit::Animator::shared().cancelAll(this);
        setDeleteButtonTrailing(target);
        return;
    }
    // The animator writes each intermediate value through the deleteButtonTrailing property, so
    // every step passes through setDeleteButtonTrailing and lays the cell out again.
    kit::Animator::shared().animate(options,
                                    {kit::AnimatedChange::property(this, "deleteButtonTrailing", target)});
}

void ORVFavoriteAddressTableViewCell::setDeleteButtonTrailing(double constant) {
    m_deleteButtonTrailing = constant;
    layoutSubviews();
}

void ORVFavoriteAddressTableViewCell::favoriteButtonTapped() {
    if (const auto cellDelegate = delegate()) {
        cellDelegate->didTapFavoriteButtonForFavoriteAddressTableViewCell(this);
    }
}

void ORVFavoriteAddressTableViewCell::deleteButtonTapped() {
    // The button starts sliding out before the delegate hears of the tap, so it is already leaving
    // whatever the delegate does.
    setDeleteFavoriteButtonHidden(true, true);
    if (const auto cellDelegate = delegate()) {
        cellDelegate->didTapDeleteButtonForFavoriteAddressTableViewCell(this);
    }
}

void ORVFavoriteAddressTableViewCell::prepareForReuse() {
    kit::TableViewCell::prepareForReuse();
    // A reused cell must not show the previous row's delete button, so it is hidden at once
    // without animation.
    setDeleteFavoriteButtonHidden(true, false);
}

void ORVFavoriteAddressTableViewCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    if (!m_favoriteButton || !m_deleteButton) {
        return; // still being made
    }
    // Both buttons span the full content height. The star button is raised so the labels cannot
    // cover it.
    const QRect content = contentView()->rect();
    m_favoriteButton->setGeometry(0, 0, int(kFavoriteButtonWidth), content.height());
    m_favoriteButton->raise();
    const int width = int(deleteButtonWidth());
    // x = content width + trailing − width. Trailing 0 puts the button flush with the trailing
    // edge, and trailing equal to its width puts it just outside. Example: with content 320 wide,
    // a 60-wide button and trailing 30, the button sits at x = 290, half in view.
    m_deleteButton->setGeometry(int(std::lround(content.width() + m_deleteButtonTrailing)) - width, 0, width,
                                content.height());
    // Hidden only once it has slid its whole width out; any partial slide keeps it visible.
    m_deleteButton->setVisible(m_deleteButtonTrailing < width);
    m_deleteButton->raise();
}
