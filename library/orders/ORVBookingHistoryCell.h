#pragma once

#include "ui/modal/ORVModalTableViewCell.h"

#include "kit/ui/layout/NibAwakable.h"
#include "kit/ui/table/TableViewCell.h"

#include <QString>

#include <memory>

class DbOrder;
namespace kit {
class ImageView;
class Label;
} // namespace kit

/// A trip row: from and to, pickup time, price and the status icon with its caption. The trips
/// list and the active-orders dialog show it.
class ORVBookingHistoryCell : public kit::TableViewCell,
                              public ORVModalTableViewCell,
                              public kit::NibAwakable {
    Q_OBJECT
public:
    explicit ORVBookingHistoryCell(QWidget* parent = nullptr);

    static QString cellIdentifier() { return QStringLiteral("ORVBookingHistoryCell"); }
    static double cellHeight() { return 88; }

    /// The lines of a row that an order may leave out. Every text takes one line and an empty
    /// one takes none, so rows whose orders give the same flags are equally tall; the address
    /// lines keep one line's height when they show empty (their captions stay), so they are no
    /// flag.
    enum ContentFlag { DateLine = 1, StatusCaption = 2 };
    static constexpr int kContentKinds = 4;
    /// The flags of the lines `order` fills, read from its values alone (nothing formatted,
    /// nothing fetched): cheap enough to ask for every row of a long list.
    static int contentKind(const DbOrder& order);

    /// Colours the two captions in the brand's light text colour.
    void awakeFromNib() override;
    /// Takes an `std::shared_ptr<DbOrder>`.
    void updateWithModel(const QVariant& object) override;
    void updateInformationWithOrder(const DbOrder& order);

    /// Where the fade of truncated texts ends, as a fraction of a label's width; 0 means 1.0.
    double customGradientFadePoint() const { return m_customGradientFadePoint; }
    void setCustomGradientFadePoint(double point);

    /// True when the label's text, measured on one line in its font, is wider than the label.
    static bool labelIsTruncated(const kit::Label* label);
    /// True when `text`, measured on one line in the label's font, is wider than the label.
    static bool textIsTruncated(const kit::Label* label, const QString& text);
    /// Puts the fade mask on the label (opaque up to a tenth of its width, then fading out
    /// until the fade point), or with `masks` false takes any mask away.
    void setupMasks(bool masks, kit::Label* label);
    /// Whether `label` carries the fade mask now.
    static bool hasFadeMask(const kit::Label* label);

    kit::Label* fromTitleLabel() const;
    kit::Label* fromLabel() const;
    kit::Label* toTitleLabel() const;
    kit::Label* toLabel() const;
    kit::Label* priceLabel() const;
    kit::Label* dateLabel() const;
    kit::ImageView* iconImageView() const;
    kit::Label* iconLabel() const;

    /// Re-decides the fade for the cell's new width once it shows an order.
    void layoutSubviews() override;
    void prepareForReuse() override;

private:
    /// An address as the row shows it: shortened to the screen's budget where it stays sharp,
    /// whole where it fades (the fade alone cuts it).
    struct AddressText {
        QString shortened;
        QString whole;
    };

    /// The texts fade when the from or to address does not fit whole and the status has a
    /// caption; the addresses then show whole.
    void updateMasks();

    AddressText m_fromText;
    AddressText m_toText;
    double m_customGradientFadePoint = 0;
    bool m_showsOrder = false;
};
