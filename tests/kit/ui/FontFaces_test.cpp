/*
 * Checks that kit::Font registers a face provided for a family only when a font of that face's
 * weight is first made, and tries each face once even when its loader fails. The fixture provides
 * regular, bold and light faces for a made-up family. Each loader appends its face to `registered`
 * and returns whether it succeeded; light is the one that fails. Provided faces are reset before
 * and after every test. A weight without a face of its own registers nothing, and a face the font
 * database already has is never loaded.
 */
#include "kit/ui/Font.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

/// Provides three faces of a made-up family and records which get registered.
class ProvidedFaces : public testing::Test {
protected:
    void SetUp() override {
        // Cleared first so that only the three faces below are provided when each test starts.
        kit::Font::resetProvidedFaces();
        kit::Font::provideFace(kFamily, QFont::Normal, [this] { return record("regular", true); });
        kit::Font::provideFace(kFamily, QFont::Bold, [this] { return record("bold", true); });
        // This loader reports failure, which the second test relies on.
        kit::Font::provideFace(kFamily, QFont::Light, [this] { return record("light", false); });
    }
    void TearDown() override { kit::Font::resetProvidedFaces(); }

    // Appends in call order, so the tests compare both which loaders ran and how many times.
    bool record(const QString& face, bool succeeds) {
        registered << face;
        return succeeds;
    }

    static inline const QString kFamily = QStringLiteral("Provided Sans");
    QStringList registered;
};

} // namespace

TEST_F(ProvidedFaces, AFaceIsRegisteredOnceWhenAFontOfItsWeightIsFirstMade) {
    EXPECT_TRUE(registered.isEmpty()) << "providing registers nothing";
    kit::Font::withSize(kFamily, 17, QFont::Bold);
    // A second size of the same weight must not run the bold loader again: registration goes by
    // family and weight, not by size.
    kit::Font::withSize(kFamily, 12, QFont::Bold);
    EXPECT_EQ(registered, QStringList{"bold"});
    EXPECT_TRUE(kit::Font::isFaceRegistered(kFamily, QFont::Bold));
    EXPECT_FALSE(kit::Font::isFaceRegistered(kFamily, QFont::Normal));

    const QFont regular = kit::Font::withSize(kFamily, 17);
    EXPECT_EQ(registered, (QStringList{"bold", "regular"}));
    // No face is provided for DemiBold, so the font keeps pixel size 17 and no loader runs.
    const QFont semibold = kit::Font::withWeight(regular, QFont::DemiBold);
    EXPECT_EQ(semibold.weight(), QFont::DemiBold);
    EXPECT_EQ(semibold.pixelSize(), 17);
    EXPECT_EQ(registered, (QStringList{"bold", "regular"})) << "a weight without a face takes the nearest";
}

TEST_F(ProvidedFaces, AFaceThatFailsIsTriedOnlyOnceAndOtherFamiliesAreLeftAlone) {
    kit::Font::withSize(kFamily, 17, QFont::Light);
    // The light loader ran once and failed; asking for ExtraLight afterwards still leaves one
    // entry in the list.
    kit::Font::withSize(kFamily, 17, QFont::ExtraLight);
    EXPECT_EQ(registered, QStringList{"light"});
    EXPECT_FALSE(kit::Font::isFaceRegistered(kFamily, QFont::Light));
    // Bold is provided only for kFamily, so a font of another family runs none of these loaders.
    kit::Font::withSize(QStringLiteral("Another Family"), 17, QFont::Bold);
    EXPECT_EQ(registered, QStringList{"light"});
}

TEST_F(ProvidedFaces, AFaceTheFontDatabaseAlreadyHasIsNotRegisteredAgain) {
    // The test process has Lato's regular and bold faces in its font database already.
    const QString lato = QStringLiteral("Lato");
    kit::Font::provideFace(lato, QFont::Normal, [this] { return record("lato regular", true); });
    kit::Font::provideFace(lato, QFont::Bold, [this] { return record("lato bold", true); });
    kit::Font::withSize(lato, 17, QFont::Bold);
    kit::Font::withSize(lato, 17);
    // Neither Lato loader ran, yet the bold face still counts as registered.
    EXPECT_TRUE(registered.isEmpty()) << registered.join(", ").toStdString();
    EXPECT_TRUE(kit::Font::isFaceRegistered(lato, QFont::Bold)) << "the face is there to draw with";
    EXPECT_EQ(QFontInfo(kit::Font::withSize(lato, 17, QFont::Bold)).styleName(), "Bold");
}
