#pragma once

#include <Qt>

namespace kit {

/// What a text input tells the keyboard: the kind of keys to show, the title of the return key,
/// and hints for capitals, corrections and secure entry. The simulated keyboard draws them;
/// Qt receives them as input-method hints.
struct TextInputTraits {
    enum class KeyboardType {
        Default,
        ASCIICapable,
        NumbersAndPunctuation,
        URL,
        NumberPad,
        PhonePad,
        EmailAddress,
        DecimalPad
    };
    enum class ReturnKeyType {
        Default,
        Go,
        Google,
        Join,
        Next,
        Route,
        Search,
        Send,
        Yahoo,
        Done,
        EmergencyCall
    };
    enum class AutocapitalizationType { None, Words, Sentences, AllCharacters };
    enum class AutocorrectionType { Default, No, Yes };

    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    AutocapitalizationType autocapitalizationType = AutocapitalizationType::Sentences;
    AutocorrectionType autocorrectionType = AutocorrectionType::Default;
    bool secureTextEntry = false;
    /// The text is private though shown (a card's number or code): input methods neither
    /// predict it nor learn it.
    bool sensitiveContent = false;

    Qt::InputMethodHints inputMethodHints() const;
    /// Whether the keys are a number pad rather than letters.
    bool usesNumberPad() const;
};

} // namespace kit
