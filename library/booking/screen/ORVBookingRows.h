#pragma once

// The rows of the booking screen, each a cell built once from the layout named after its class.

#include "core/ORVDateAndTimeZone.h"
#include "ui/table/ORVInstanceableCell.h"

#include <QImage>
#include <memory>
#include <optional>

class ORVAddress;
class ORVOrderInformation;
class ORVPassengerOption;
namespace kit {
class Button;
class ImageView;
class Label;
} // namespace kit

/// A from, to or via row: the title of its text key, the street (with number and letter) and
/// the city, and a right button the screen configures (padlock or cross).
class ORVAddressCell : public ORVInstanceableCell {
    Q_OBJECT
public:
    explicit ORVAddressCell(QWidget* parent = nullptr);

    static ORVAddressCell* newAddressCellWithTitleKey(const QString& titleKey);

    QString titleKey() const { return m_titleKey; }
    void setTitleKey(const QString& key) { m_titleKey = key; }
    kit::Label* titleLabel() const;
    kit::Label* streetLabel() const;
    kit::Label* cityLabel() const;
    kit::Button* rightButton() const;

    void localizeCell() override;
    /// Shows the address, or nothing without one.
    void setAddress(const std::shared_ptr<ORVAddress>& address);

private:
    QString m_titleKey;
};

/// The time row: "pick up at" over now, or the pickup time and the arrival time.
class ORVTravelTimeCell : public ORVInstanceableCell {
    Q_OBJECT
public:
    explicit ORVTravelTimeCell(QWidget* parent = nullptr);

    static ORVTravelTimeCell* newTravelTimeCellWithTitleKey(const QString& titleKey);

    kit::Label* titleLabel() const;
    kit::Label* topDetailLabel() const;
    kit::Label* bottomDetailLabel() const;
    kit::ImageView* iconImageView() const;

    void updateWithOrderInformation(const ORVOrderInformation& orderInformation);
    void updateForTravelNow();
    void updateForTravelLaterWithTitle(const QString& title,
                                       const std::optional<ORVDateAndTimeZone>& topDetailTime,
                                       const std::optional<ORVDateAndTimeZone>& bottomDetailTime,
                                       const QString& bottomDetailPrefix);
};

/// The passenger row: its title and the chosen option's name.
class ORVPassengerOptionCell : public ORVInstanceableCell {
    Q_OBJECT
public:
    explicit ORVPassengerOptionCell(QWidget* parent = nullptr);

    static ORVPassengerOptionCell* newPassengerCellWithTitleKey(const QString& titleKey);

    QString titleKey() const { return m_titleKey; }
    kit::Label* titleLabel() const;
    kit::Label* detailLabel() const;
    kit::ImageView* iconImageView() const;

    void localizeCell() override;
    void updateWithPassengerOption(const std::shared_ptr<ORVPassengerOption>& option);

private:
    QString m_titleKey;
};

/// The closest-car row: how many minutes away the nearest car is.
class ORVBookingClosestCarCell : public ORVInstanceableCell {
    Q_OBJECT
public:
    explicit ORVBookingClosestCarCell(QWidget* parent = nullptr);

    kit::Label* titleLabel() const;
    std::optional<double> estimatedTimeInSeconds() const { return m_estimatedTimeInSeconds; }

    void updateEstimatedTime(std::optional<double> seconds);
    void localizeCell() override;
    /// Whole minutes, rounded up from more than 30 s over, and at least 2.
    static QString getTimeStringFromSeconds(double seconds);

private:
    std::optional<double> m_estimatedTimeInSeconds;
};
