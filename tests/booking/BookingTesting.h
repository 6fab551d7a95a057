/*
 * Helpers for the booking tests. PrintTo lets gtest show QJsonObject values as compact JSON in
 * failure messages. useDownloadedTexts writes one text table as the downloaded text file under
 * three language keys. paymentType and customField build payment types and custom fields from
 * plain C strings. Each builder call returns a new shared object, so tests can compare results by
 * pointer.
 */
#pragma once

#include "core/ORVAppUtil.h"
#include "core/ORVCustomField.h"
#include "core/ORVPaymentType.h"
#include "core/ORVRemoteStringFileManager.h"
#include "kit/foundation/Paths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>

/// JSON objects in test messages as they read.
inline void PrintTo(const QJsonObject& object, std::ostream* out) {
    *out << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

namespace bookingtest {

/// Stores `texts` as the downloaded texts of every language, before the texts are first read.
inline void useDownloadedTexts(const QJsonObject& texts) {
    // mkpath creates the documents directory if it is missing, so the open below does not fail for
    // want of a directory.
    QDir().mkpath(kit::Paths::documentsDirectory());
    QFile file(ORVRemoteStringFileManager::filePathForAppVersion(ORVAppUtil::currentAppVersion()));
    // ASSERT_TRUE in a void helper returns only from this function on failure, not from the
    // calling test, and it records the failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The same table goes under "sv", "en" and "nb", so the texts are found whichever of these
    // languages is read.
    file.write(QJsonDocument(QJsonObject{{"sv", texts}, {"en", texts}, {"nb", texts}}).toJson());
}

inline std::shared_ptr<ORVPaymentType> paymentType(qint64 id, const char* type, const char* brand = nullptr) {
    auto method = std::make_shared<ORVPaymentType>();
    method->setPaymentId(id);
    method->setType(QString::fromUtf8(type));
    // A null brand becomes a null QString rather than an empty one.
    method->setBrand(brand ? QString::fromUtf8(brand) : QString());
    return method;
}

inline std::shared_ptr<ORVCustomField> customField(const char* id, const char* label, const char* value,
                                                   bool required, bool locked = false) {
    auto field = std::make_shared<ORVCustomField>();
    field->setFieldId(QString::fromUtf8(id));
    field->setLabel(QString::fromUtf8(label));
    // A null value leaves the field's value a null QString, while "" gives an empty one; the order
    // tests treat both as no value.
    field->setValue(value ? QString::fromUtf8(value) : QString());
    field->setRequired(required);
    field->setLocked(locked);
    return field;
}

} // namespace bookingtest
