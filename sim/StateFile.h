#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <optional>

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

    /// Takes the accounts and orders of the file into the service; ids it handed out before stay
    /// taken (also payment ids that only an order still shows). False, changing nothing, when
    /// there is no file or it is not one this class wrote (truncated, or some other file): such
    /// a file is renamed to "<name>.unreadable-<UTC time>", never overwritten, and a console line
    /// says where it went. When it cannot be renamed it is left alone and nothing is written to
    /// it.
    bool restore();
    /// Writes the service's accounts and orders; false when the file cannot (or may not) be
    /// written.
    bool save() const;
    /// From now on saves once after each burst of requests that may change something (any
    /// method other than GET and HEAD) and whenever `stateChanged` is called.
    void saveOnChanges();
    /// Something changed outside a request (orders moved on by the clock).
    void stateChanged();

    static QJsonObject capture(BookingService& service);

private:
    /// The file's state; nothing when it is not a state file this class wrote.
    std::optional<QJsonObject> read() const;
    void setAside();

    BookingService& m_service;
    QString m_path;
    bool m_savePending = false;
    /// The file was not one of ours and stayed in its place: it is never written.
    bool m_inMemoryOnly = false;
};

} // namespace sim
