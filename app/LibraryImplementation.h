#pragma once

#include "shell/ORVBaseLibraryImplementation.h"

/// The brand object of Brisvane: its colour roles and its two switches; the neutral roles and
/// the fonts come from the base implementation.
class LibraryImplementation : public ORVBaseLibraryImplementation {
public:
    QColor titleBarColor() const override;
    QColor readableAgainstBackgroundColor() const override;
    QColor titleBarActionColor() const override;
    QColor primaryButtonColor() const override;
    QColor primaryButtonColorHighlighted() const override;
    QColor primaryButtonTextColor() const override;
    QColor flapperColor() const override;
    QColor titleBarTextColor() const override;
    QColor primaryIconColorDark() const override;
    QColor primaryIconColorDarkHighlighted() const override;
    QColor primaryIconColor() const override;
    QColor primaryButtonColorDark() const override;
    QColor menuLoginTextColor() const override;
    QColor menuLoginBorderColor() const override;
    QColor menuLoggedInTextColor() const override;
    QColor menuLoggedInBackgroundColor() const override;

    /// Whether the booking-service client runs with the production key and address.
    bool useProduction() const override;
    bool isLightApp() const override;
};
