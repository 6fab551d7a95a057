/*
 * Declares the abstract interface a brand implements: pure virtual getters for named colour roles,
 * five font factories (one per weight, each taking a size), and two boolean flags. The interface
 * holds no state. An implementation is installed with OrvantaLibrary::setLibraryDelegate and
 * reached through OrvantaLibrary::delegate(), which returns null until then.
 */
#pragma once

#include <QColor>
#include <QFont>

/// The brand object's protocol: everything a brand changes in the look of the application.
/// Every component reads these roles when it styles itself. Font sizes are in points (one
/// point is one logical pixel here).
class OrvantaLibraryDelegate {
public:
    // A brand object deleted through an OrvantaLibraryDelegate pointer still runs its own
    // destructor.
    virtual ~OrvantaLibraryDelegate() = default;

    // Every role is pure virtual, so a brand class must override each colour, font and flag before
    // it can be instantiated.
    virtual QColor readableAgainstBackgroundColor() const = 0;
    virtual QColor readableAgainstDarkBackgroundColor() const = 0;
    virtual QColor titleBarTextColor() const = 0;
    virtual QColor titleBarActionColor() const = 0;
    virtual QColor titleBarColor() const = 0;
    virtual QColor primaryButtonColor() const = 0;
    virtual QColor primaryButtonColorHighlighted() const = 0;
    virtual QColor primaryButtonTextColor() const = 0;
    virtual QColor flapperColor() const = 0;
    virtual QColor primaryIconColor() const = 0;
    virtual QColor primaryIconColorDark() const = 0;
    virtual QColor primaryIconColorDarkHighlighted() const = 0;
    virtual QColor primaryButtonColorDark() const = 0;
    virtual QColor menuLoginTextColor() const = 0;
    virtual QColor menuLoginBorderColor() const = 0;
    virtual QColor menuLoggedInTextColor() const = 0;
    virtual QColor menuLoggedInBackgroundColor() const = 0;
    virtual QColor selectedSMSCircleBackgroundColor() const = 0;
    virtual QColor SMSCircleBackgroundColor() const = 0;
    virtual QColor selectedSMSCircleBorderColor() const = 0;
    virtual QColor SMSCircleBorderColor() const = 0;
    virtual QColor SMSCircleErrorBorderColor() const = 0;
    virtual QColor alertHeaderBackgroundColorError() const = 0;
    virtual QColor deleteButtonColor() const = 0;
    virtual QColor deleteButtonTextColor() const = 0;
    virtual QColor badgeColor() const = 0;
    virtual QColor textColorDark() const = 0;
    virtual QColor textColorLight() const = 0;
    virtual QColor borderColor() const = 0;
    virtual QColor lineColor() const = 0;
    virtual QColor headerColor() const = 0;

    // Each factory returns a new QFont by value, so a caller may adjust it without affecting other
    // callers.
    virtual QFont standardFontWithSize(qreal size) const = 0;
    virtual QFont standardBoldFontWithSize(qreal size) const = 0;
    virtual QFont standardSemiBoldFontWithSize(qreal size) const = 0;
    virtual QFont standardLightFontWithSize(qreal size) const = 0;
    virtual QFont standardBlackFontWithSize(qreal size) const = 0;

    virtual bool useProduction() const = 0;
    virtual bool isLightApp() const = 0;
};
