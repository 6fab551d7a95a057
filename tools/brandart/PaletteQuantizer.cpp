/*
 * Reduces an image to an 8-bit indexed image by median cut. Every distinct opaque colour is
 * counted into one sorted vector of entries, and boxes are index ranges over that vector. Each
 * split reorders only its own range by its widest channel, so boxes stay contiguous and never
 * overlap. The pixel-weighted average of each box becomes a palette colour, the palette is ordered
 * dark to light, and each source colour is mapped once to its nearest entry before the pixels are
 * written.
 */
#include "PaletteQuantizer.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Entry {
    QRgb colour = 0;
    qint64 count = 0;
};

int channel(QRgb colour, int which) {
    switch (which) {
    case 0:
        return qRed(colour);
    case 1:
        return qGreen(colour);
    default:
        return qBlue(colour);
    }
}

/// A run of entries that will share one palette colour.
struct Box {
    std::size_t begin = 0;
    std::size_t end = 0;
    qint64 count = 0;
    int widestChannel = 0;
    int range = 0;

    void measure(const std::vector<Entry>& entries) {
        int low[3] = {255, 255, 255};
        int high[3] = {0, 0, 0};
        count = 0;
        for (std::size_t index = begin; index < end; ++index) {
            count += entries[index].count;
            for (int which = 0; which < 3; ++which) {
                low[which] = std::min(low[which], channel(entries[index].colour, which));
                high[which] = std::max(high[which], channel(entries[index].colour, which));
            }
        }
        // Starting at -1 lets any channel, even one with no spread, win the first comparison; ties
        // go to the earlier channel in red, green, blue order.
        range = -1;
        for (int which = 0; which < 3; ++which) {
            if (high[which] - low[which] > range) {
                range = high[which] - low[which];
                widestChannel = which;
            }
        }
    }

    // A box with fewer than two entries cannot be split and scores -1; otherwise wide, heavily
    // used boxes are split first.
    double priority() const { return end - begin < 2 ? -1 : range * std::sqrt(static_cast<double>(count)); }

    QRgb average(const std::vector<Entry>& entries) const {
        double sums[3] = {0, 0, 0};
        for (std::size_t index = begin; index < end; ++index) {
            for (int which = 0; which < 3; ++which) {
                sums[which] +=
                    channel(entries[index].colour, which) * static_cast<double>(entries[index].count);
            }
        }
        // An image with no pixels leaves one empty box, and this floor of one turns its average
        // into black instead of a division by zero.
        const double total = static_cast<double>(std::max<qint64>(1, count));
        return qRgb(static_cast<int>(std::lround(sums[0] / total)),
                    static_cast<int>(std::lround(sums[1] / total)),
                    static_cast<int>(std::lround(sums[2] / total)));
    }
};

int distance(QRgb a, QRgb b) {
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    // Squared channel differences weighted 3, 4 and 2, so a difference in green counts for the
    // most.
    return 3 * red * red + 4 * green * green + 2 * blue * blue;
}

int luminance(QRgb colour) {
    return 299 * qRed(colour) + 587 * qGreen(colour) + 114 * qBlue(colour);
}

} // namespace

QImage PaletteQuantizer::indexed(const QImage& image, int colourCount) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // Forcing the alpha byte to full makes these keys match the lookup in the final loop.
            ++counts[line[x] | 0xff000000u];
        }
    }
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        entries.push_back({it.key(), it.value()});
    }
    // The hash's order changes from run to run; the palette must not.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.colour < b.colour; });

    std::vector<Box> boxes{{0, entries.size()}};
    boxes.front().measure(entries);
    // Stops at colourCount boxes, or earlier once no box has two entries left to split.
    while (static_cast<int>(boxes.size()) < colourCount) {
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return a.priority() < b.priority();
        });
        if (widest->priority() < 0) {
            break;
        }
        Box box = *widest;
        auto first = entries.begin() + static_cast<std::ptrdiff_t>(box.begin);
        auto last = entries.begin() + static_cast<std::ptrdiff_t>(box.end);
        // Stable sorting keeps the colour order among entries that are equal in the chosen
        // channel, so every run makes the same split.
        std::stable_sort(first, last, [&](const Entry& a, const Entry& b) {
            return channel(a.colour, box.widestChannel) < channel(b.colour, box.widestChannel);
        });
        // Split where half of the box's pixels lie on each side.
        qint64 seen = 0;
        std::size_t split = box.begin;
        while (split < box.end - 1 && seen + entries[split].count <= box.count / 2) {
            seen += entries[split].count;
            ++split;
        }
        // The loop never passes end minus one, and this floor keeps at least one entry below the
        // split: with counts 5, 1, 1, 1 the half is 4, the first entry alone exceeds it, the loop
        // stops at begin, and the floor gives a lower box of that one entry and an upper box of
        // three.
        split = std::max(split, box.begin + 1);
        Box lower{box.begin, split};
        Box upper{split, box.end};
        lower.measure(entries);
        upper.measure(entries);
        *widest = lower;
        boxes.push_back(upper);
    }

    QList<QRgb> palette;
    for (const Box& box : boxes) {
        palette << box.average(entries);
    }
    // The sort has to come before the mapping, because the indices stored below point into this
    // dark-to-light order.
    std::sort(palette.begin(), palette.end(), [](QRgb a, QRgb b) { return luminance(a) < luminance(b); });

    QHash<QRgb, uchar> nearest;
    nearest.reserve(static_cast<qsizetype>(entries.size()));
    for (const Entry& entry : entries) {
        int best = 0;
        int bestDistance = distance(entry.colour, palette.front());
        for (int index = 1; index < palette.size(); ++index) {
            const int d = distance(entry.colour, palette[index]);
            if (d < bestDistance) {
                // Only a strictly smaller distance replaces the best, so ties go to the darker
                // palette entry.
                bestDistance = d;
                best = index;
            }
        }
        nearest.insert(entry.colour, static_cast<uchar>(best));
    }

    QImage result(source.size(), QImage::Format_Indexed8);
    result.setColorTable(palette);
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = result.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            out[x] = nearest.value(line[x] | 0xff000000u);
        }
    }
    return result;
}
