#pragma once

#include <QString>
#include <memory>

namespace kit {

class ViewController;

/// What a card scan produced; a value the camera could not read is empty or 0.
struct ScannedCard {
    QString cardNumber;
    QString cvv;
    int expiryMonth = 0;
    int expiryYear = 0;
};

/// Told how a scan ended: cancelled by the passenger, or with what was read.
class CardScannerDelegate {
public:
    virtual ~CardScannerDelegate() = default;
    virtual void cardScannerDidCancel() = 0;
    virtual void cardScannerDidScan(const ScannedCard& card) = 0;
};

/// How the scanner screen is asked to work.
struct CardScanOptions {
    bool collectCvv = true;
    bool collectExpiry = true;
    bool manualEntryButtons = false;
    /// Two-letter language of the screen's texts.
    QString languageOrLocale;
    bool showsConfirmation = true;
    bool showsCardImage = true;
    bool freelyRotatingGuide = false;
};

/// The camera card scanner. Where the device has no camera (this platform) it cannot read cards,
/// and the application never offers a scan; tests install one that can.
class CardScanner {
public:
    virtual ~CardScanner() = default;
    static CardScanner& shared();

    virtual bool canReadCards() const { return false; }
    /// Presents the scanner screen over `presenter`; the delegate (held weakly) hears the outcome.
    virtual void presentScanner(ViewController& presenter, const std::weak_ptr<CardScannerDelegate>& delegate,
                                const CardScanOptions& options) {
        (void)presenter;
        (void)delegate;
        (void)options;
    }
    /// Takes the scanner screen away.
    virtual void dismissScanner(bool animated) { (void)animated; }
};

} // namespace kit
