/*
 * Turns the traits into the hint flags Qt hands to input methods, and says whether the chosen keys
 * are digits. Flags only ever accumulate: the keyboard type gives at most one key restriction,
 * capitalization and correction may add to it, and sensitive or secure entry add more on top.
 */
#include "kit/ui/text/TextInputTraits.h"

namespace kit {

Qt::InputMethodHints TextInputTraits::inputMethodHints() const {
    Qt::InputMethodHints hints;
    // Default adds no key restriction, and DecimalPad shares the formatted-number hint with
    // NumbersAndPunctuation.
    switch (keyboardType) {
    case KeyboardType::NumberPad:
        hints |= Qt::ImhDigitsOnly;
        break;
    case KeyboardType::DecimalPad:
    case KeyboardType::NumbersAndPunctuation:
        hints |= Qt::ImhFormattedNumbersOnly;
        break;
    case KeyboardType::PhonePad:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
    case KeyboardType::EmailAddress:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
    case KeyboardType::URL:
        hints |= Qt::ImhUrlCharactersOnly;
        break;
    case KeyboardType::ASCIICapable:
        hints |= Qt::ImhLatinOnly;
        break;
    case KeyboardType::Default:
        break;
    }
    // Words and Sentences add no flag.
    if (autocapitalizationType == AutocapitalizationType::None) {
        hints |= Qt::ImhNoAutoUppercase;
    } else if (autocapitalizationType == AutocapitalizationType::AllCharacters) {
        hints |= Qt::ImhUppercaseOnly;
    }
    if (autocorrectionType == AutocorrectionType::No) {
        hints |= Qt::ImhNoPredictiveText;
    }
    // Because flags are only added, sensitive content turns prediction off even when
    // autocorrection is Yes.
    if (sensitiveContent) {
        hints |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    }
    if (secureTextEntry) {
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    }
    return hints;
}

// PhonePad counts as a number pad although its hint is dialable characters, while
// NumbersAndPunctuation does not count.
bool TextInputTraits::usesNumberPad() const {
    return keyboardType == KeyboardType::NumberPad || keyboardType == KeyboardType::PhonePad ||
           keyboardType == KeyboardType::DecimalPad;
}

} // namespace kit
