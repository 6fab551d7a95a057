/*
 * Checks that a brand subclass overriding only its own colour and switch methods still answers
 * every neutral colour role through the delegate interface with fixed values. It also checks that
 * the font helpers give Lato at the requested pixel size, with each role's weight. The brand is
 * reached through an OrvantaLibraryDelegate reference, so the calls go through the interface the
 * library uses. Each role row carries its name, so a failing expectation reports which role
 * differed.
 */
#include "shell/ORVBaseLibraryImplementation.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

/// A brand object that supplies only the sixteen brand colours and the two switches.
class TestBrand : public ORVBaseLibraryImplementation {
public:
    // Only these overrides are supplied, so every other role asked of the delegate below is
    // answered by the base class, not by TestBrand.
    QColor readableAgainstBackgroundColor() const override { return Qt::white; }
    QColor titleBarTextColor() const override { return QColor("#44C8F5"); }
    QColor titleBarActionColor() const override { return Qt::white; }
    QColor titleBarColor() const override { return Qt::black; }
    QColor primaryButtonColor() const override { return QColor("#44C8F5"); }
    QColor primaryButtonColorHighlighted() const override { return QColor("#39AAD0"); }
    QColor primaryButtonTextColor() const override { return Qt::white; }
    QColor flapperColor() const override { return QColor("#2D4C5B"); }
    QColor primaryIconColor() const override { return QColor("#44C8F5"); }
    QColor primaryIconColorDark() const override { return QColor("#39AAD0"); }
    QColor primaryIconColorDarkHighlighted() const override { return QColor("#4CB6DA"); }
    QColor primaryButtonColorDark() const override { return QColor("#2F8BAB"); }
    QColor menuLoginTextColor() const override { return Qt::white; }
    // Integer alpha 128 of 255, roughly half transparent white.
    QColor menuLoginBorderColor() const override { return QColor(255, 255, 255, 128); }
    QColor menuLoggedInTextColor() const override { return Qt::white; }
    // Integer alpha 77 of 255.
    QColor menuLoggedInBackgroundColor() const override { return QColor(255, 255, 255, 77); }
    bool useProduction() const override { return true; }
    bool isLightApp() const override { return false; }
};

// setAlphaF takes a fraction, so 0.1f asks for 25.5 of 255; the comparison below works on rgba(),
// which reduces every channel to eight bits before comparing.
QColor whiteAt(float alpha) {
    QColor colour(Qt::white);
    colour.setAlphaF(alpha);
    return colour;
}

} // namespace

TEST(ORVBaseLibraryImplementation, ABrandOfSixteenColoursAnswersEveryNeutralRole) {
    const TestBrand brand;
    const OrvantaLibraryDelegate& delegate = brand;
    // The name is streamed into the failure message, so a table row that fails identifies itself.
    struct Role {
        const char* name;
        QColor colour;
        QColor expected;
    };
    const Role roles[] = {
        {"readableAgainstDarkBackgroundColor", delegate.readableAgainstDarkBackgroundColor(), Qt::white},
        {"SMSCircleBackgroundColor", delegate.SMSCircleBackgroundColor(), whiteAt(0.1f)},
        {"selectedSMSCircleBackgroundColor", delegate.selectedSMSCircleBackgroundColor(), whiteAt(0.2f)},
        {"SMSCircleBorderColor", delegate.SMSCircleBorderColor(), whiteAt(0.6f)},
        {"selectedSMSCircleBorderColor", delegate.selectedSMSCircleBorderColor(), Qt::white},
        {"SMSCircleErrorBorderColor", delegate.SMSCircleErrorBorderColor(), QColor(255, 0, 0)},
        {"alertHeaderBackgroundColorError", delegate.alertHeaderBackgroundColorError(), QColor(224, 0, 0)},
        {"deleteButtonColor", delegate.deleteButtonColor(), QColor(255, 61, 47)},
        {"deleteButtonTextColor", delegate.deleteButtonTextColor(), Qt::white},
        {"badgeColor", delegate.badgeColor(), QColor("#fa4045")},
        {"textColorDark", delegate.textColorDark(), QColor("#545454")},
        {"textColorLight", delegate.textColorLight(), QColor("#A7A7A7")},
        {"borderColor", delegate.borderColor(), QColor("#BFBFBF")},
        {"lineColor", delegate.lineColor(), QColor("#D6D6D6")},
        {"headerColor", delegate.headerColor(), QColor("#EFEFEF")},
    };
    for (const Role& role : roles) {
        // Packed 8-bit ARGB values are compared rather than QColor objects, so a colour built with
        // setAlphaF and one built from integers count as equal when they agree to eight bits per
        // channel.
        EXPECT_EQ(role.colour.rgba(), role.expected.rgba()) << role.name;
    }
    // flapperColor is a brand role, so it must come back exactly as the TestBrand override gave
    // it.
    EXPECT_EQ(delegate.flapperColor(), QColor("#2D4C5B"));
    // The two switches must pass through the delegate interface unchanged: true and false here.
    EXPECT_TRUE(delegate.useProduction());
    EXPECT_FALSE(delegate.isLightApp());
}

TEST(ORVBaseLibraryImplementation, FontRolesAreLatoInPixelSizes) {
    const TestBrand brand;
    struct Role {
        const char* name;
        QFont font;
        QFont::Weight weight;
    };
    // All five roles are asked for at the same size, 15, so only the weight differs between rows.
    const Role roles[] = {
        {"standard", brand.standardFontWithSize(15), QFont::Normal},
        {"bold", brand.standardBoldFontWithSize(15), QFont::Bold},
        {"semibold", brand.standardSemiBoldFontWithSize(15), QFont::DemiBold},
        {"light", brand.standardLightFontWithSize(15), QFont::Light},
        {"black", brand.standardBlackFontWithSize(15), QFont::Black},
    };
    for (const Role& role : roles) {
        // pixelSize() is -1 for a font sized in points, so this fails if a helper sets a point
        // size instead of pixels.
        EXPECT_EQ(role.font.pixelSize(), 15) << role.name;
        EXPECT_EQ(role.font.weight(), role.weight) << role.name;
        // QFontInfo reports the family actually resolved, so this also fails when Lato is not
        // available and a fallback is substituted, not only when the requested name is wrong.
        EXPECT_EQ(QFontInfo(role.font).family(), "Lato") << role.name;
    }
}
