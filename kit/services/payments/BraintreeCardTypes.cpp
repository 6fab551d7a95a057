#include "kit/services/payments/BraintreeCardTypes.h"

namespace kit {

namespace {

QList<int> range(int from, int to) {
    QList<int> lengths;
    for (int length = from; length <= to; ++length) {
        lengths << length;
    }
    return lengths;
}

} // namespace

const CardRuleTable& BraintreeCardTypes::table() {
    static const CardRuleTable types({
        {AmericanExpress, QStringLiteral("American Express"), {{34, 34}, {37, 37}}, {15}, 4, {4, 6, 5}},
        {DinersClub,
         QStringLiteral("Diners Club"),
         {{300, 305}, {36, 36}, {38, 39}},
         range(14, 19),
         3,
         {4, 6, 4}},
        {Discover, QStringLiteral("Discover"), {{6011, 6011}, {644, 649}, {65, 65}}, {16, 19}, 3, {4}},
        {MasterCard, QStringLiteral("MasterCard"), {{51, 55}, {2221, 2720}}, {16}, 3, {4}},
        {Visa, QStringLiteral("Visa"), {{4, 4}}, {13, 16, 19}, 3, {4}},
        {JCB, QStringLiteral("JCB"), {{3528, 3589}}, {16}, 3, {4}},
        {Laser,
         QStringLiteral("Laser"),
         {{6304, 6304}, {6706, 6706}, {6709, 6709}, {6771, 6771}},
         range(16, 19),
         3,
         {4}},
        {Maestro,
         QStringLiteral("Maestro"),
         {{5018, 5018}, {5020, 5020}, {5038, 5038}, {5893, 5893}, {6761, 6763}},
         range(12, 19),
         3,
         {4}},
        {UnionPay, QStringLiteral("UnionPay"), {{62, 62}}, range(16, 19), 3, {4}},
        {Solo, QStringLiteral("Solo"), {{6334, 6334}, {6767, 6767}}, {16, 18, 19}, 3, {4}},
        {Switch,
         QStringLiteral("Switch"),
         {{4903, 4903},
          {4905, 4905},
          {4911, 4911},
          {4936, 4936},
          {564182, 564182},
          {633110, 633110},
          {6333, 6333}},
         {16, 18, 19},
         3,
         {4}},
        {UKMaestro,
         QStringLiteral("UK Maestro"),
         {{6759, 6759}, {676770, 676770}, {676774, 676774}},
         range(12, 19),
         3,
         {4}},
    });
    return types;
}

} // namespace kit
