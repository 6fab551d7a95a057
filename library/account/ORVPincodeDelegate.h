#pragma once

#include <QString>

/// Receives the code once its fourth digit is typed.
class ORVPincodeDelegate {
public:
    virtual ~ORVPincodeDelegate() = default;

    /// The four digits, in box order.
    virtual void validateCode(const QString& code) = 0;
};
