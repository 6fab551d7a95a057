#pragma once

#include "payments/ORVPaymentPlatformInterface.h"

#include <QStringList>
#include <functional>
#include <utility>

/// A card processor whose answers a test scripts: the token of every card (or an error), its
/// device data (or an error). It records what it was asked, never the card itself.
class FakePaymentPlatform : public ORVPaymentPlatformInterface {
public:
    explicit FakePaymentPlatform(QString uid) : m_uid(std::move(uid)) {}

    QString UID() const override { return m_uid; }
    void getPaymentTokenFrom(const ORVCardInfo& cardInfo, TokenSuccess onSuccess,
                             ErrorFailure onFailure) override {
        ++tokenisations;
        lastCardEnding = cardInfo.cardNumber().right(4);
        if (declined) {
            onFailure(error);
            return;
        }
        ORVPaymentToken token;
        token.setTokenId(makeToken ? makeToken()
                                   : QStringLiteral("%1-token-%2").arg(m_uid).arg(tokenisations));
        onSuccess(token);
    }
    void getAntiFraudInfoOnSuccess(AntiFraudSuccess onSuccess, ErrorFailure onFailure) override {
        ++deviceDataRequests;
        auto answer = [this, onSuccess, onFailure] {
            if (deviceDataFails) {
                onFailure(error);
            } else {
                onSuccess(deviceData);
            }
        };
        if (deviceDataWaits) {
            m_deviceDataAnswer = answer;
        } else {
            answer();
        }
    }
    /// Gives the device data asked for while `deviceDataWaits` was set; false when none was asked.
    bool answerDeviceData() {
        const auto answer = std::exchange(m_deviceDataAnswer, nullptr);
        if (answer) {
            answer();
        }
        return static_cast<bool>(answer);
    }
    void
    getPaymentInfoEntryViewControllerForType(unsigned type,
                                             const std::weak_ptr<ORVPaymentPlatformViewControllerDelegate>&,
                                             ScreenCompletion, Failure onFailure) override {
        screenKinds << type;
        onFailure();
    }
    ORVPaymentCreditCardValidator& getCreditCardValidator() override { return *validator; }
    std::unique_ptr<ORVPaymentCardBrandView> getCardBrandViewWithFrame(const QRect&) override {
        return nullptr;
    }
    std::unique_ptr<ORVPaymentCardCVCView> getCardCVCViewWithFrame(const QRect&) override { return nullptr; }
    QImage logo() const override { return QImage(); }
    QImage logoFromBrandName(const QString&, const QSizeF&) const override { return QImage(); }
    ORVPaymentPlatformListener* delegate() const override { return m_delegate; }
    void setDelegate(ORVPaymentPlatformListener* delegate) override { m_delegate = delegate; }

    bool declined = false;
    bool deviceDataFails = false;
    /// The device data is given only on `answerDeviceData()`, as a real processor answers later.
    bool deviceDataWaits = false;
    std::optional<kit::Error> error;
    std::optional<QString> deviceData;
    int tokenisations = 0;
    int deviceDataRequests = 0;
    QString lastCardEnding;
    QList<unsigned> screenKinds;
    /// Makes the token of each card; a counted name when not set.
    std::function<QString()> makeToken;
    ORVPaymentCreditCardValidator* validator = nullptr;

private:
    QString m_uid;
    ORVPaymentPlatformListener* m_delegate = nullptr;
    std::function<void()> m_deviceDataAnswer;
};
