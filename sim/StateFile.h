#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace sim {

class BookingService;

/// What the stand-in has learnt, kept in a file of its own between runs, so a second run knows
/// the accounts an application registered in the first: the passengers' accounts (with their
/// payment methods as the service lists them, and each card's last valid day; never a card
/// number or code, which the stand-in does not hold) and their orders. The file is JSON,
/// readable by its owner only, and replaced whole at each save.
class StateFile : public QObject {
    Q_OBJECT
public:
    StateFile(BookingService& service, QString path, QObject* parent = nullptr);

    /// Takes the accounts and orders of the file into the service. False, changing nothing, when
    /// there is no file or it is not one this class wrote.
    bool restore();
    /// Writes the service's accounts and orders; false when the file cannot be written.
    bool save() const;
    /// From now on saves once after each burst of requests that may change something (any
    /// method other than GET and HEAD) and whenever `stateChanged` is called.
    void saveOnChanges();
    /// Something changed outside a request (orders moved on by the clock).
    void stateChanged();

    static QJsonObject capture(BookingService& service);

private:
    BookingService& m_service;
    QString m_path;
    bool m_savePending = false;
};

} // namespace sim
