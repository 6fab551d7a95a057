#pragma once

#include <QString>

/// A typed card, exactly as the card form passes it, made for one tokenisation and handed to the
/// active processor adapter. It is never stored, archived or logged.
class ORVCardInfo {
public:
    ORVCardInfo() = default;
    ORVCardInfo(QString cardNumber, QString cardMonth, QString cardYear, QString cardCVC)
        : m_cardNumber(std::move(cardNumber)), m_cardMonth(std::move(cardMonth)),
          m_cardYear(std::move(cardYear)), m_cardCVC(std::move(cardCVC)) {}
    ORVCardInfo(const ORVCardInfo&) = delete;
    ORVCardInfo& operator=(const ORVCardInfo&) = delete;
    ORVCardInfo(ORVCardInfo&&) = default;
    ORVCardInfo& operator=(ORVCardInfo&&) = default;

    QString cardNumber() const { return m_cardNumber; }
    void setCardNumber(const QString& value) { m_cardNumber = value; }
    QString cardMonth() const { return m_cardMonth; }
    void setCardMonth(const QString& value) { m_cardMonth = value; }
    QString cardYear() const { return m_cardYear; }
    void setCardYear(const QString& value) { m_cardYear = value; }
    QString cardCVC() const { return m_cardCVC; }
    void setCardCVC(const QString& value) { m_cardCVC = value; }

private:
    QString m_cardNumber;
    QString m_cardMonth;
    QString m_cardYear;
    QString m_cardCVC;
};
