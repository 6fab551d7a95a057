#pragma once

#include <QByteArray>
#include <QStringList>

namespace cardkinds {

/// What is wrong with the text of shared/card-kinds.json as the kit's card tables
/// (`kit::CardRuleTable`) and the stand-in's card names (`sim::CardBrands`) read it: each reads it
/// with Qt's JSON parser and takes whatever does not fit as nothing, so a fault would empty a
/// table without a word. One line per fault; none when the file is sound.
///
/// The file is one object of processors; "braintree" and "stripe" (the kit's two tables) must be
/// there. Each processor is a list of kinds, each kind an object of exactly: "kind" (a whole
/// number of 0 or more, once in its processor), "name" (a text), "listedAs" (a text, may be left
/// out), "prefixes" (texts of leading digits, "34", or a range of one digit count, "2221-2720"),
/// "lengths" (whole numbers above 0, ascending), "code" (a whole number above 0) and "groups"
/// (whole numbers above 0).
QStringList problemsOf(const QByteArray& text);

} // namespace cardkinds
