// orv-brandart: renders the brand's pictures into the application's bundle: the backgrounds of
// the branded screens ("bg", "bg_blur", "bg_blur_tall", "bg_blur_dark", "background",
// "bg_menu", each also with "750" for 667-point phones), the "logo" and the street lights
// "l1" and "l3", at @2x and @3x. With --guide-out it also draws the onboarding guide's
// pictures into the library's bundle ("swipe_map" and "swipe_notis" per language,
// "swipe_card", "swipe_card_nopp", at @2x) and the calling-code chooser's flags ("flag_sv",
// "flag_nb", "flag_dk", "flag_fi", "flag_nl", at @2x and @3x), with --status-out the
// order-status pictures of the current-booking banner ("status_onway_big",
// "status_waiting_big", at @2x and @3x), and with --cards-out the card processor's card pictures
// ("stp_card_…"), at @2x and @3x, with --pins-out the map picker's pins ("pin_map",
// "pin_map_active", at @2x and @3x), and with --payment-icons-out the small payment-method
// pictures ("card_small_visa", "_master", "_amex", "_euro", "_pp", "_car" and "_invoice", each
// also ending "_w"), at @2x and @3x, and with --arrows-out the lists' pull-to-refresh arrow
// ("blackArrow", at @2x and @3x). The pictures are drawn from fixed seeds, so a run repeats
// the committed files.
#include "BrandColours.h"
#include "CardArt.h"
#include "FlagArt.h"
#include "GuideArt.h"
#include "MapPinArt.h"
#include "NightScene.h"
#include "PaletteQuantizer.h"
#include "PaymentIconArt.h"
#include "RefreshArrowArt.h"
#include "RowIconArt.h"
#include "SoftFocus.h"
#include "StatusArt.h"
#include "StreetLight.h"
#include "Wordmark.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

namespace {

/// A phone screen the backgrounds are drawn for: the file suffix, its size and scale.
struct Screen {
    // Appended to the picture's name: empty for the two standard screens, "750" for the third.
    QString suffix;
    // Size in points. Times the scale, 320 x 568 at 2 gives 640 x 1136 pixels and 375 x 667 at 2
    // gives 750 x 1334.
    QSizeF points;
    // Both the pixel ratio the background is drawn at and the "@Nx" in the file name.
    qreal scale;
};

// Two entries share the empty suffix but differ in scale, so their file names still differ. Two
// screens with the same suffix and scale would write the same file, and the second would overwrite
// the first.
const Screen kScreens[] = {
    {QString(), {320, 568}, 2},
    {QString(), {414, 736}, 3},
    {QStringLiteral("750"), {375, 667}, 2},
};

/// How one background is drawn.
struct Background {
    QString name;
    // Passed to NightScene as is.
    qreal horizon;
    // NightScene's seed. "bg", "bg_blur" and "bg_blur_dark" share seed 7 and horizon 0.6, so they
    // start from the same scene options and differ only in blur, brightness, desaturation and
    // palette size.
    quint64 seed;
    // Blur radius in points, turned into pixels with the screen's scale. Zero skips the blur.
    qreal blurPoints;
    // 1.0 together with a desaturation of 0 skips shading entirely.
    qreal brightness;
    qreal desaturation;
    /// Colours of the stored palette: blurred pictures need fewer.
    int colours;
    /// Fixed size in points (the menu header's picture); empty for the whole screen.
    QSizeF points;
};

// Six backgrounds for three screens give 18 files in the main folder.
const Background kBackgrounds[] = {
    {QStringLiteral("bg"), 0.6, 7, 0, 1.0, 0, 160, {}},
    {QStringLiteral("bg_blur"), 0.6, 7, 16, 0.85, 0, 128, {}},
    {QStringLiteral("bg_blur_dark"), 0.6, 7, 18, 0.6, 0.2, 128, {}},
    {QStringLiteral("bg_blur_tall"), 0.72, 11, 16, 0.85, 0, 128, {}},
    {QStringLiteral("background"), 0.55, 23, 12, 0.9, 0, 128, {}},
    {QStringLiteral("bg_menu"), 0.8, 31, 6, 0.75, 0, 96, {320, 260}},
};

// Every picture set except the backgrounds and the guide pictures is drawn once at each of these
// scales.
const qreal kScales[] = {2, 3};

/// The guide's pictures are drawn at @2x only; the kit scales them for other screens.
constexpr qreal kGuideScale = 2;

/// The texts inside the guide's language pictures, one entry a language of the text tables.
struct GuideLanguage {
    // Joined after an underscore to make the file name, for example "swipe_map_sv".
    const char* code;
    GuideArt::Texts texts;
};

const GuideLanguage kGuideLanguages[] = {
    {"en",
     {QStringLiteral("Pickup here"), QStringLiteral("Your car is here"),
      QStringLiteral("Silver estate, ABC 123")}},
    {"sv",
     {QStringLiteral("Hämta här"), QStringLiteral("Din bil är framme"),
      QStringLiteral("Silver kombi, ABC 123")}},
    {"nb",
     {QStringLiteral("Hent her"), QStringLiteral("Bilen din er fremme"),
      QStringLiteral("Sølv stasjonsvogn, ABC 123")}},
};

QString fileName(const QString& name, qreal scale) {
    return QStringLiteral("%1@%2x.png").arg(name).arg(static_cast<int>(scale));
}

bool write(const QImage& image, const QDir& folder, const QString& name) {
    QImageWriter writer(folder.filePath(name), "png");
    // For PNG, Qt maps quality 0 to its strongest compression. The image data itself is unchanged.
    writer.setQuality(0);
    // On failure, prints the error to stderr and returns false without stopping. Callers go on
    // writing the other pictures and only remember the failure.
    if (!writer.write(image)) {
        std::fprintf(stderr, "orv-brandart: cannot write %s: %s\n", qPrintable(name),
                     qPrintable(writer.errorString()));
        return false;
    }
    std::printf("%s\n", qPrintable(name));
    return true;
}

QImage renderBackground(const Background& background, const Screen& screen) {
    NightScene::Options options;
    // A fixed size ("bg_menu", 320 x 260) replaces the screen's size but keeps the screen's scale.
    // So "bg_menu@2x" and "bg_menu750@2x" come out the same size.
    options.points = background.points.isEmpty() ? screen.points : background.points;
    options.scale = screen.scale;
    options.horizon = background.horizon;
    options.seed = background.seed;
    QImage image = NightScene(options).render();
    if (background.blurPoints > 0) {
        // The blur radius is given in pixels, so it grows with the scale.
        image = SoftFocus::blurred(image, background.blurPoints * screen.scale);
    }
    // Exact comparison is sound here because the values come straight from literals in the table.
    if (background.brightness != 1.0 || background.desaturation != 0) {
        image = SoftFocus::shaded(image, background.brightness, background.desaturation);
    }
    // Quantizing comes last, so the palette is cut from the final blurred and shaded colours.
    return PaletteQuantizer::indexed(image, background.colours);
}

// Registers all three font files from `folder`. Files that fail to load are skipped silently. The
// family is taken from the first file that loads; if none loads, the result is empty, which main
// treats as fatal.
QString registerFonts(const QString& folder) {
    QString family;
    for (const char* name : {"Lato-Black", "Lato-Bold", "Lato-Regular"}) {
        const int id = QFontDatabase::addApplicationFont(QDir(folder).filePath(QLatin1String(name) + ".ttf"));
        if (id >= 0 && family.isEmpty()) {
            family = QFontDatabase::applicationFontFamilies(id).value(0);
        }
    }
    return family;
}

bool writeGuidePictures(const QDir& out, const QString& family) {
    bool ok = true;
    for (const GuideLanguage& language : kGuideLanguages) {
        const QString suffix = QLatin1Char('_') + QLatin1String(language.code);
        // write is called before "&& ok", so every picture is still attempted after an earlier
        // failure, while "&& ok" keeps any earlier false.
        ok = write(GuideArt::map(language.texts, family, kGuideScale), out,
                   fileName(QStringLiteral("swipe_map") + suffix, kGuideScale)) &&
             ok;
        ok = write(GuideArt::notification(language.texts, family, kGuideScale), out,
                   fileName(QStringLiteral("swipe_notis") + suffix, kGuideScale)) &&
             ok;
    }
    // The flag true gives "swipe_card" and false gives "swipe_card_nopp".
    ok = write(GuideArt::cards(true, family, kGuideScale), out,
               fileName(QStringLiteral("swipe_card"), kGuideScale)) &&
         ok;
    ok = write(GuideArt::cards(false, family, kGuideScale), out,
               fileName(QStringLiteral("swipe_card_nopp"), kGuideScale)) &&
         ok;
    return ok;
}

/// The card faces of the processor's brands: name on the card and the face colour.
struct CardFace {
    // File name without the "@Nx.png" ending.
    const char* picture;
    // Text written on the card.
    const char* name;
    QColor colour;
};

const CardFace kCardFaces[] = {
    {"stp_card_visa", "Visa", QColor(0x22, 0x35, 0x8a)},
    {"stp_card_mastercard", "MasterCard", QColor(0x3b, 0x3b, 0x45)},
    {"stp_card_amex", "Amex", QColor(0x2f, 0x6f, 0xb5)},
    {"stp_card_discover", "Discover", QColor(0xe0, 0x7a, 0x22)},
    {"stp_card_jcb", "JCB", QColor(0x1d, 0x7a, 0x4f)},
    {"stp_card_diners", "Diners", QColor(0x3a, 0x5f, 0x8f)},
};

bool writeCardPictures(const QDir& out, const QString& family) {
    bool ok = true;
    // Each scale writes six faces, two placeholders and two code hints, so 20 files over both
    // scales.
    for (qreal scale : kScales) {
        for (const CardFace& face : kCardFaces) {
            ok = write(CardArt::brandFace(QLatin1String(face.name), face.colour, family, scale), out,
                       fileName(QLatin1String(face.picture), scale)) &&
                 ok;
        }
        ok = write(CardArt::placeholder(false, scale), out,
                   fileName(QStringLiteral("stp_card_placeholder"), scale)) &&
             ok;
        ok = write(CardArt::placeholder(true, scale), out,
                   fileName(QStringLiteral("stp_card_placeholder_template"), scale)) &&
             ok;
        ok = write(CardArt::codeHint(false, family, scale), out,
                   fileName(QStringLiteral("stp_card_cvc"), scale)) &&
             ok;
        ok = write(CardArt::codeHint(true, family, scale), out,
                   fileName(QStringLiteral("stp_card_cvc_amex"), scale)) &&
             ok;
    }
    return ok;
}

// Three icons at two scales give six files.
bool writeRowIcons(const QDir& out) {
    bool ok = true;
    for (qreal scale : kScales) {
        ok = write(RowIconArt::plane(scale), out, fileName(QStringLiteral("plane"), scale)) && ok;
        ok = write(RowIconArt::pen(scale), out, fileName(QStringLiteral("pen"), scale)) && ok;
        ok = write(RowIconArt::padlock(scale), out, fileName(QStringLiteral("icon-padlock"), scale)) && ok;
    }
    return ok;
}

// Two pictures at two scales give four files.
bool writeStatusPictures(const QDir& out) {
    bool ok = true;
    for (qreal scale : kScales) {
        ok =
            write(StatusArt::onTheWay(scale), out, fileName(QStringLiteral("status_onway_big"), scale)) && ok;
        ok = write(StatusArt::waiting(scale), out, fileName(QStringLiteral("status_waiting_big"), scale)) &&
             ok;
    }
    return ok;
}

/// The small pictures of payment methods: card faces in plain type, the pay-in-car card and
/// the invoice card.
struct PaymentIcon {
    const char* picture;
    const char* name;
    QColor colour;
};

const PaymentIcon kPaymentIcons[] = {
    {"card_small_visa", "VISA", QColor(0x1f, 0x3c, 0x8c)},
    {"card_small_master", "MASTER", QColor(0x3b, 0x3b, 0x45)},
    {"card_small_amex", "AMEX", QColor(0x2f, 0x6f, 0xb5)},
    {"card_small_euro", "EURO", QColor(0x8a, 0x2b, 0x3a)},
    {"card_small_pp", "PAY", QColor(0x25, 0x3b, 0x80)},
};

bool writePaymentIcons(const QDir& out, const QString& family) {
    bool ok = true;
    for (qreal scale : kScales) {
        for (const bool dark : {false, true}) {
            const QString ending = dark ? QStringLiteral("_w") : QString();
            for (const PaymentIcon& icon : kPaymentIcons) {
                ok = write(PaymentIconArt::brandFace(QLatin1String(icon.name), icon.colour, dark, family,
                                                     scale),
                           out, fileName(QLatin1String(icon.picture) + ending, scale)) &&
                     ok;
            }
            ok = write(PaymentIconArt::payInCar(dark, scale), out,
                       fileName(QStringLiteral("card_small_car") + ending, scale)) &&
                 ok;
            ok = write(PaymentIconArt::invoice(dark, scale), out,
                       fileName(QStringLiteral("card_small_invoice") + ending, scale)) &&
                 ok;
        }
    }
    return ok;
}

// Two pins at two scales give four files.
bool writePinPictures(const QDir& out) {
    bool ok = true;
    for (qreal scale : kScales) {
        ok = write(MapPinArt::resting(scale), out, fileName(QStringLiteral("pin_map"), scale)) && ok;
        ok = write(MapPinArt::active(scale), out, fileName(QStringLiteral("pin_map_active"), scale)) && ok;
    }
    return ok;
}

// One arrow at each scale.
bool writeArrowPictures(const QDir& out) {
    bool ok = true;
    for (qreal scale : kScales) {
        ok = write(RefreshArrowArt::blackArrow(scale), out, fileName(QStringLiteral("blackArrow"), scale)) &&
             ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    // A QGuiApplication has to exist before fonts are registered and text is painted.
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption fontsOption(QStringLiteral("fonts"), QStringLiteral("Folder of the Lato fonts."),
                                         QStringLiteral("folder"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder the pictures go to."),
                                       QStringLiteral("folder"));
    const QCommandLineOption guideOutOption(QStringLiteral("guide-out"),
                                            QStringLiteral("Folder the guide's pictures go to."),
                                            QStringLiteral("folder"));
    parser.addOption(fontsOption);
    parser.addOption(outOption);
    const QCommandLineOption cardsOutOption(
        QStringLiteral("cards-out"), QStringLiteral("Folder the card processor's card pictures go to."),
        QStringLiteral("folder"));
    const QCommandLineOption statusOutOption(QStringLiteral("status-out"),
                                             QStringLiteral("Folder the order-status pictures go to."),
                                             QStringLiteral("folder"));
    parser.addOption(guideOutOption);
    parser.addOption(statusOutOption);
    parser.addOption(cardsOutOption);
    const QCommandLineOption paymentIconsOutOption(
        QStringLiteral("payment-icons-out"),
        QStringLiteral("Folder the small payment-method pictures go to."), QStringLiteral("folder"));
    parser.addOption(paymentIconsOutOption);
    const QCommandLineOption pinsOutOption(QStringLiteral("pins-out"),
                                           QStringLiteral("Folder the map picker's pins go to."),
                                           QStringLiteral("folder"));
    parser.addOption(pinsOutOption);
    const QCommandLineOption iconsOutOption(QStringLiteral("icons-out"),
                                            QStringLiteral("Folder the small row pictures go to."),
                                            QStringLiteral("folder"));
    parser.addOption(iconsOutOption);
    const QCommandLineOption arrowsOutOption(QStringLiteral("arrows-out"),
                                             QStringLiteral("Folder the pull-to-refresh arrow goes to."),
                                             QStringLiteral("folder"));
    parser.addOption(arrowsOutOption);
    parser.process(application);
    // Both --fonts and --out are required. showHelp prints the usage and ends the process with
    // code 2.
    if (!parser.isSet(fontsOption) || !parser.isSet(outOption)) {
        parser.showHelp(2);
    }

    // Without a usable font family no text could be drawn, so the run stops before writing
    // anything.
    const QString family = registerFonts(parser.value(fontsOption));
    if (family.isEmpty()) {
        std::fprintf(stderr, "orv-brandart: no Lato fonts in %s\n", qPrintable(parser.value(fontsOption)));
        return 1;
    }
    QDir out(parser.value(outOption));
    // mkpath(".") creates the output folder and any missing parents. It succeeds if the folder
    // already exists.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "orv-brandart: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }

    // Goes false at the first failed write but never stops the run, so one bad file does not keep
    // the rest from being written.
    bool ok = true;
    for (const Background& background : kBackgrounds) {
        for (const Screen& screen : kScreens) {
            ok = write(renderBackground(background, screen), out,
                       fileName(background.name + screen.suffix, screen.scale)) &&
                 ok;
        }
    }
    for (qreal scale : kScales) {
        ok = write(Wordmark::render(QStringLiteral("Brisvane"), family, scale), out,
                   fileName(QStringLiteral("logo"), scale)) &&
             ok;
        // Two street lights: "l1" is 34 points wide in the primary colour, "l3" is 22 points wide
        // in amber.
        ok = write(StreetLight::render(34, BrandColours::primary(), scale), out,
                   fileName(QStringLiteral("l1"), scale)) &&
             ok;
        ok = write(StreetLight::render(22, BrandColours::amber(), scale), out,
                   fileName(QStringLiteral("l3"), scale)) &&
             ok;
    }
    if (parser.isSet(guideOutOption)) {
        QDir guideOut(parser.value(guideOutOption));
        // If the folder cannot be made, the guide pictures are skipped and ok turns false. The
        // flags below are still attempted and fail one by one.
        ok = guideOut.mkpath(QStringLiteral(".")) && writeGuidePictures(guideOut, family) && ok;
        // The flags go into the guide's folder as well, at both scales.
        for (const QString& flag : FlagArt::names()) {
            for (qreal scale : kScales) {
                ok = write(FlagArt::flag(flag, scale), guideOut, fileName(flag, scale)) && ok;
            }
        }
    }
    if (parser.isSet(statusOutOption)) {
        QDir statusOut(parser.value(statusOutOption));
        ok = statusOut.mkpath(QStringLiteral(".")) && writeStatusPictures(statusOut) && ok;
    }
    if (parser.isSet(cardsOutOption)) {
        QDir cardsOut(parser.value(cardsOutOption));
        ok = cardsOut.mkpath(QStringLiteral(".")) && writeCardPictures(cardsOut, family) && ok;
    }
    if (parser.isSet(paymentIconsOutOption)) {
        QDir paymentIconsOut(parser.value(paymentIconsOutOption));
        ok = paymentIconsOut.mkpath(QStringLiteral(".")) && writePaymentIcons(paymentIconsOut, family) && ok;
    }
    if (parser.isSet(pinsOutOption)) {
        QDir pinsOut(parser.value(pinsOutOption));
        ok = pinsOut.mkpath(QStringLiteral(".")) && writePinPictures(pinsOut) && ok;
    }
    if (parser.isSet(iconsOutOption)) {
        QDir iconsOut(parser.value(iconsOutOption));
        ok = iconsOut.mkpath(QStringLiteral(".")) && writeRowIcons(iconsOut) && ok;
    }
    if (parser.isSet(arrowsOutOption)) {
        QDir arrowsOut(parser.value(arrowsOutOption));
        ok = arrowsOut.mkpath(QStringLiteral(".")) && writeArrowPictures(arrowsOut) && ok;
    }
    // Exits with 1 if any picture or folder failed, after every requested set has been attempted.
    return ok ? 0 : 1;
}
