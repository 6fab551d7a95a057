#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <concepts>

/// A value type made from the booking service's JSON: one instance from one object, and a list
/// of instances, in order, from an array of objects.
template <class T>
concept NewFromDictionary = requires(const QJsonObject& dictionary, const QJsonArray& array) {
    {T::newFromDictionary(dictionary)};
    {T::newArrayFromDictionaryArray(array)};
};
