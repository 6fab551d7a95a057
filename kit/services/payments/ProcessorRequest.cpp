/*
 * Sends one authenticated JSON POST of card data and reduces every outcome to a JSON object or an
 * Error. isAllowedAddress gates post before any request is built. post then hands the request to
 * HTTPRequestOperation and maps its success and failure callbacks onto the caller's completion
 * through one guarded finish function.
 */
#include "kit/services/payments/ProcessorRequest.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/net/JSONRequestSerializer.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QPointer>
#include <memory>

namespace kit {

bool ProcessorRequest::isAllowedAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    if (url.scheme() == QLatin1String("https")) {
        return true;
    }
    const QHostAddress host(url.host());
    return url.scheme() == QLatin1String("http") &&
           (host.isLoopback() || url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0);
}

void ProcessorRequest::post(const QUrl& url, const QString& credential, const QJsonObject& body,
                            const QString& domain, QObject* context, Completion completion) {
    // The QPointer becomes null once context is destroyed, so finish drops the outcome instead of
    // calling the completion.
    QPointer<QObject> guard(context);
    auto finish = [guard, completion](const std::optional<QJsonObject>& answer,
                                      const std::optional<Error>& error) {
        if (guard && completion) {
            completion(answer, error);
        }
    };
    // A refused address is reported synchronously, before post returns, and nothing is sent.
    if (!isAllowedAddress(url)) {
        finish(std::nullopt, Error{domain,
                                   RefusedAddressCode,
                                   {{Error::LocalizedDescriptionKey,
                                     QStringLiteral("Card data is sent only over a secure connection.")}}});
        return;
    }
    URLRequest request =
        JSONRequestSerializer().requestWithMethod(QStringLiteral("POST"), url.toString(), body);
    request.setValue(QStringLiteral("Bearer ") + credential, QStringLiteral("Authorization"));
    auto operation = std::make_shared<HTTPRequestOperation>(request);
    // The operation keeps itself until it ends.
    auto held = std::make_shared<std::shared_ptr<HTTPRequestOperation>>(operation);
    operation->setCompletionBlockWithSuccess(
        [held, finish, domain](HTTPRequestOperation&, const QJsonValue& reply) {
            const auto keep = std::exchange(*held, nullptr);
            // A JSON array or scalar means the transport succeeded, but the reply still cannot be
            // read.
            if (reply.isObject()) {
                finish(reply.toObject(), std::nullopt);
            } else {
                finish(std::nullopt,
                       Error{domain,
                             MalformedReplyCode,
                             {{Error::LocalizedDescriptionKey,
                               QStringLiteral("The card processor's reply could not be read.")}}});
            }
        },
        [held, finish, domain](HTTPRequestOperation& failed, const Error& error) {
            const auto keep = std::exchange(*held, nullptr);
            const QJsonObject refusal = QJsonDocument::fromJson(failed.responseData())
                                            .object()
                                            .value(QStringLiteral("error"))
                                            .toObject();
            const QJsonValue message = refusal.value(QStringLiteral("message"));
            // Status 0 means there was no HTTP response. In that case, or when the body's "error"
            // object has no string "message", the transport's own error is passed on unchanged.
            if (failed.response().statusCode() == 0 || !message.isString()) {
                finish(std::nullopt, error);
                return;
            }
            // The HTTP status becomes the error code: a 402 refusal, for example, gives code 402
            // with the processor's message, plus its "code" under ProcessorCodeKey.
            finish(std::nullopt,
                   Error{domain,
                         failed.response().statusCode(),
                         {{Error::LocalizedDescriptionKey, message.toString()},
                          {StatusKey, failed.response().statusCode()},
                          {ProcessorCodeKey, refusal.value(QStringLiteral("code")).toString()}}});
        });
    operation->start();
}

} // namespace kit
