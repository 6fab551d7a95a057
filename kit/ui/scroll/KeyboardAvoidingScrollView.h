#pragma once

#include "kit/ui/scroll/ScrollView.h"

namespace kit {

class KeyboardAvoidance;

/// A scroll view that keeps the text input being edited inside it visible above the keyboard
/// (see `KeyboardAvoidance`): the scroll view of forms.
class KeyboardAvoidingScrollView : public ScrollView {
    Q_OBJECT
public:
    explicit KeyboardAvoidingScrollView(QWidget* parent = nullptr);

    /// Stops avoiding the keyboard before anything of the view is torn down: the input losing
    /// its focus on the way closes the keyboard.
    ~KeyboardAvoidingScrollView() override;

    const KeyboardAvoidance& keyboardAvoidance() const { return *m_avoidance; }
    KeyboardAvoidance& keyboardAvoidance() { return *m_avoidance; }

private:
    KeyboardAvoidance* m_avoidance;
};

} // namespace kit
