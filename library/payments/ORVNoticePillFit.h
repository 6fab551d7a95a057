#pragma once

#include <QList>
#include <QString>

class QFont;

/// How the notice pills of a payment row leave its texts whole. A pill keeps its widest form
/// while the texts fit beside it and takes a narrower one only on a row short of room (less room
/// beside its title, its title on two lines), so a method's name and the end of its detail (a
/// card's last digits, an account's e-mail) stay in sight. The payment list's rows and the booking
/// confirmation's rows both fit their pills so.
namespace ORVNoticePillFit {

/// A text's width on one line in whole points, one more so a measure rounded down keeps it whole.
int wholeWidth(const QFont& font, const QString& text);
/// The width of `text` broken onto two lines at the space nearest its middle, in whole points as
/// `wholeWidth` (its width on one line when it has no space).
int twoLineWidth(const QFont& font, const QString& text);
/// The index of the first of `pillWidths` (the pills' forms, widest first) beside which texts
/// needing `textsWidth` points fit into `room`; the last index when none does.
qsizetype firstFitting(const QList<int>& pillWidths, int textsWidth, int room);

} // namespace ORVNoticePillFit
