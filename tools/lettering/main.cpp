// orv-lettering: bakes the outlines of the payment artwork's letters and composed figures into
// path data. Letters come from openly licensed faces: Lato (the library's bundled face) for the
// sans-serif words and DejaVu Sans Mono for the monospaced ones. Each outline is written in the
// face's units at a pixel size of 100, y growing downward; the drawings fit every outline into
// its own box at run time. The composed figures are our own geometry: the outlined capitals of
// the blue card's two words (a band around each word with letter-shaped openings) and the
// slanted double-P monogram of the online wallet.
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QTextStream>
#include <QTransform>
#include <cmath>
#include <cstdio>

namespace {

constexpr qreal kPixelSize = 100;
constexpr qreal kSlant = -0.2; // shear of the slanted face

/// One face as the drawings name it.
struct Face {
    const char* name; // enumerator of ORVLettering::Face
    QString file;     // font file
    bool slanted;     // sheared to the right
    QString letters;  // the letters the drawings use
};

/// One closed figure of a path.
using Contour = QPainterPath;

QList<Contour> contoursOf(const QPainterPath& path) {
    QList<Contour> contours;
    Contour current;
    for (int index = 0; index < path.elementCount(); ++index) {
        const QPainterPath::Element element = path.elementAt(index);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            if (!current.isEmpty()) {
                contours.append(current);
            }
            current = Contour();
            current.moveTo(element.x, element.y);
            break;
        case QPainterPath::LineToElement:
            current.lineTo(element.x, element.y);
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(index + 1);
            const QPainterPath::Element end = path.elementAt(index + 2);
            current.cubicTo(element.x, element.y, c2.x, c2.y, end.x, end.y);
            index += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    if (!current.isEmpty()) {
        contours.append(current);
    }
    // Drop degenerate figures (a lone move or a closing point).
    QList<Contour> kept;
    for (const Contour& contour : contours) {
        if (contour.elementCount() > 2 && contour.boundingRect().width() > 0.01 &&
            contour.boundingRect().height() > 0.01) {
            kept.append(contour);
        }
    }
    return kept;
}

/// Twice the signed area of the contour's polygon: positive runs clockwise on the screen.
qreal signedArea(const Contour& contour) {
    const QPolygonF polygon = contour.toFillPolygon();
    qreal sum = 0;
    for (int index = 0; index + 1 < polygon.size(); ++index) {
        sum += polygon[index].x() * polygon[index + 1].y() - polygon[index + 1].x() * polygon[index].y();
    }
    return sum;
}

Contour reversed(const Contour& contour) {
    return contour.toReversed();
}

/// `contour` made to run clockwise (true) or counter-clockwise on the screen.
Contour oriented(const Contour& contour, bool clockwise) {
    return (signedArea(contour) > 0) == clockwise ? contour : reversed(contour);
}

QPainterPath joined(const QList<Contour>& contours) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const Contour& contour : contours) {
        path.addPath(contour);
        path.closeSubpath();
    }
    return path;
}

QPainterPath glyphOutline(const QRawFont& font, QChar letter) {
    const QList<quint32> indexes = font.glyphIndexesForString(QString(letter));
    if (indexes.isEmpty()) {
        return {};
    }
    return font.pathForGlyph(indexes.first());
}

/// The outline of `letter` with its figures ordered largest first (a dotted i lists its stem,
/// then its dot), every figure closed.
QPainterPath letterPath(const QRawFont& font, QChar letter, bool slanted) {
    QPainterPath outline = glyphOutline(font, letter);
    if (slanted) {
        outline = QTransform(1, 0, kSlant, 1, 0, 0).map(outline);
    }
    QList<Contour> contours = contoursOf(outline);
    std::stable_sort(contours.begin(), contours.end(), [](const Contour& a, const Contour& b) {
        const QRectF ra = a.boundingRect();
        const QRectF rb = b.boundingRect();
        return ra.width() * ra.height() > rb.width() * rb.height();
    });
    return joined(contours);
}

/// A word in outlined capitals: a rounded band around the whole word, and through it the
/// letter groups (letters of a group overlap, so each group is one figure) running against the
/// band, so the non-zero rule leaves them open; each group's own counters run with the band and
/// are filled again.
QPainterPath outlinedWord(const QRawFont& font, const QStringList& groups, qreal overlap, qreal gap,
                          qreal margin) {
    QList<QPainterPath> groupPaths;
    qreal x = 0;
    for (const QString& group : groups) {
        QPainterPath united;
        united.setFillRule(Qt::WindingFill);
        for (int index = 0; index < group.size(); ++index) {
            QPainterPath letter = glyphOutline(font, group[index]);
            letter.setFillRule(Qt::WindingFill);
            const QRectF bounds = letter.boundingRect();
            const qreal shift = (index == 0 ? x : united.boundingRect().right() - overlap) - bounds.left();
            letter.translate(shift, 0);
            united = united.isEmpty() ? letter : united.united(letter);
        }
        x = united.boundingRect().right() + gap;
        groupPaths.append(united.simplified());
        std::printf("  group %s: %lld figures\n", qPrintable(group),
                    static_cast<long long>(contoursOf(groupPaths.last()).size()));
    }
    QRectF word;
    for (const QPainterPath& group : groupPaths) {
        word = word.united(group.boundingRect());
    }
    QPainterPath band;
    band.addRoundedRect(word.adjusted(-margin, -margin, margin, margin), margin, margin);
    QList<Contour> contours{oriented(contoursOf(band).first(), true)};
    for (const QPainterPath& group : groupPaths) {
        const QList<Contour> figures = contoursOf(group);
        for (int index = 0; index < figures.size(); ++index) {
            const QPolygonF probe = figures[index].toFillPolygon();
            bool inside = false;
            for (int other = 0; other < figures.size(); ++other) {
                if (other != index &&
                    figures[other].toFillPolygon().containsPoint(probe.first(), Qt::OddEvenFill)) {
                    inside = true;
                }
            }
            // Openings run against the band, counters with it.
            contours.append(oriented(figures[index], inside));
        }
    }
    // The band first, then the openings, then the counters.
    std::stable_sort(contours.begin() + 1, contours.end(), [](const Contour& a, const Contour& b) {
        return signedArea(a) < 0 && signedArea(b) > 0;
    });
    return joined(contours);
}

/// The slanted P of the monogram, without a counter, in the frame of the wallet logo's canvas:
/// a stem leaning right and a bowl to its upper right.
QPainterPath monogramP() {
    QPainterPath p;
    p.moveTo(2.3, 78.2);
    p.lineTo(14.2, 3.2);
    p.cubicTo(14.6, 1.2, 16.4, 0, 18.6, 0);
    p.lineTo(44.0, 0);
    p.cubicTo(60.5, 0, 68.6, 9.0, 66.3, 23.9);
    p.cubicTo(63.6, 40.5, 51.2, 48.8, 34.9, 48.8);
    p.lineTo(26.9, 48.8);
    p.cubicTo(24.9, 48.8, 23.4, 50.2, 23.1, 52.1);
    p.lineTo(19.0, 78.2);
    p.closeSubpath();
    p.setFillRule(Qt::WindingFill);
    return p;
}

/// The monogram's figures: the back P, the whole front P, the part of the front P outside the
/// back P and the part over it.
QList<QPair<QString, QPainterPath>> monogramFigures() {
    const QPainterPath back = monogramP();
    // The front P: smaller, lower and to the right, its top inside the back P's bowl.
    const QPainterPath front = QTransform::fromTranslate(17.8, 19.7).scale(0.84, 0.875).map(back);
    const QPainterPath outside = front.subtracted(back).simplified();
    const QPainterPath over = front.intersected(back).simplified();
    auto clockwise = [](const QPainterPath& path) {
        return joined({oriented(contoursOf(path).first(), true)});
    };
    return {{QStringLiteral("MonogramBackP"), clockwise(back)},
            {QStringLiteral("MonogramFrontP"), clockwise(front)},
            {QStringLiteral("MonogramFrontOutside"), clockwise(outside)},
            {QStringLiteral("MonogramOverlap"), clockwise(over)}};
}

QString number(qreal value) {
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

/// The path as a list of numbers: 0 x y moves, 1 x y draws a line, 2 x1 y1 x2 y2 x y a cubic
/// curve, 3 closes the figure.
QString encoded(const QPainterPath& path) {
    QStringList values;
    const QList<Contour> contours = contoursOf(path);
    for (const Contour& contour : contours) {
        for (int index = 0; index < contour.elementCount(); ++index) {
            const QPainterPath::Element element = contour.elementAt(index);
            if (element.type == QPainterPath::MoveToElement) {
                values << QStringLiteral("0") << number(element.x) << number(element.y);
            } else if (element.type == QPainterPath::LineToElement) {
                values << QStringLiteral("1") << number(element.x) << number(element.y);
            } else if (element.type == QPainterPath::CurveToElement) {
                const QPainterPath::Element c2 = contour.elementAt(index + 1);
                const QPainterPath::Element end = contour.elementAt(index + 2);
                values << QStringLiteral("2") << number(element.x) << number(element.y) << number(c2.x)
                       << number(c2.y) << number(end.x) << number(end.y);
                index += 2;
            }
        }
        values << QStringLiteral("3");
    }
    return values.join(QStringLiteral(", "));
}

struct Entry {
    QString face;
    QString key; // a character literal or a figure enumerator
    QPainterPath path;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("lato"), QStringLiteral("Folder of the Lato font files."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("dejavu"), QStringLiteral("Folder of the DejaVu font files."),
                      QStringLiteral("dir")});
    parser.addOption(
        {QStringLiteral("out"), QStringLiteral("The C++ file to write."), QStringLiteral("file")});
    parser.process(application);

    const QString lato = parser.value(QStringLiteral("lato"));
    const QString dejavu = parser.value(QStringLiteral("dejavu"));
    const QList<Face> faces{
        {"Sans", lato + QStringLiteral("/Lato-Regular.ttf"), false, QStringLiteral("Powerdby")},
        {"SansBold", lato + QStringLiteral("/Lato-Bold.ttf"), false, QStringLiteral("stripe")},
        {"SansBoldSlanted", lato + QStringLiteral("/Lato-Bold.ttf"), true, QStringLiteral("PaylMsterCdVSA")},
        {"MonoBold", dejavu + QStringLiteral("/DejaVuSansMono-Bold.ttf"), false, QStringLiteral("Braintree")},
        {"Mono", dejavu + QStringLiteral("/DejaVuSansMono.ttf"), false, QStringLiteral("SecurePayments")},
    };

    QList<Entry> entries;
    for (const Face& face : faces) {
        const QRawFont font(face.file, kPixelSize);
        if (!font.isValid()) {
            std::fprintf(stderr, "orv-lettering: cannot read %s\n", qPrintable(face.file));
            return 1;
        }
        QString seen;
        for (const QChar letter : face.letters) {
            if (seen.contains(letter)) {
                continue;
            }
            seen.append(letter);
            const QPainterPath path = letterPath(font, letter, face.slanted);
            std::printf("%-16s %c: %lld figures\n", face.name, letter.toLatin1(),
                        static_cast<long long>(contoursOf(path).size()));
            entries.append({QString::fromLatin1(face.name), QStringLiteral("'%1'").arg(letter), path});
        }
    }

    const QRawFont bold(lato + QStringLiteral("/Lato-Bold.ttf"), kPixelSize);
    const QPainterPath american =
        outlinedWord(bold,
                     {QStringLiteral("AM"), QStringLiteral("E"), QStringLiteral("R"), QStringLiteral("I"),
                      QStringLiteral("CAN")},
                     8, 6, 7);
    const QPainterPath express = outlinedWord(bold,
                                              {QStringLiteral("EX"), QStringLiteral("P"), QStringLiteral("R"),
                                               QStringLiteral("ES"), QStringLiteral("S")},
                                              8, 6, 7);
    std::printf("AMERICAN: %lld figures; EXPRESS: %lld figures\n",
                static_cast<long long>(contoursOf(american).size()),
                static_cast<long long>(contoursOf(express).size()));
    entries.append(
        {QStringLiteral("Figure"), QStringLiteral("static_cast<int>(Figure::AmericanBand)"), american});
    entries.append(
        {QStringLiteral("Figure"), QStringLiteral("static_cast<int>(Figure::ExpressBand)"), express});
    for (const auto& [name, path] : monogramFigures()) {
        const QRectF bounds = path.boundingRect();
        std::printf("%s: %lld figures, (%.1f, %.1f)-(%.1f, %.1f)\n", qPrintable(name),
                    static_cast<long long>(contoursOf(path).size()), bounds.left(), bounds.top(),
                    bounds.right(), bounds.bottom());
        entries.append(
            {QStringLiteral("Figure"), QStringLiteral("static_cast<int>(Figure::%1)").arg(name), path});
    }

    QFile file(parser.value(QStringLiteral("out")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "orv-lettering: cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    QTextStream out(&file);
    out << "// Generated by tools/lettering (orv-lettering); do not edit. The letters are outlines of\n"
           "// Lato (SIL Open Font License, LatoLicence.txt) and DejaVu Sans Mono (Bitstream Vera\n"
           "// licence with DejaVu changes in the public domain, DejaVuLicence.txt).\n"
           "#include \"artwork/payments/ORVLettering.h\"\n\nnamespace {\n\n";
    for (int index = 0; index < entries.size(); ++index) {
        out << "const float kOutline" << index << "[] = {" << encoded(entries[index].path) << "};\n";
    }
    out << "\n} // namespace\n\nconst ORVLettering::Outline ORVLettering::kOutlines[] = {\n";
    for (int index = 0; index < entries.size(); ++index) {
        out << "    {Face::" << entries[index].face << ", " << entries[index].key << ", kOutline" << index
            << ", sizeof(kOutline" << index << ") / sizeof(float)},\n";
    }
    out << "};\n\nconst int ORVLettering::kOutlineCount = " << entries.size() << ";\n";
    return 0;
}
