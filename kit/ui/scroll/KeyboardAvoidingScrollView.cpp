/*
 * Creates the view's keyboard avoidance with it and deletes that avoidance in the destructor,
 * before the base view is torn down.
 */
#include "kit/ui/scroll/KeyboardAvoidingScrollView.h"

#include "kit/ui/scroll/KeyboardAvoidance.h"

namespace kit {

KeyboardAvoidingScrollView::KeyboardAvoidingScrollView(QWidget* parent)
    : ScrollView(parent), m_avoidance(new KeyboardAvoidance(*this)) {}

KeyboardAvoidingScrollView::~KeyboardAvoidingScrollView() {
    delete m_avoidance;
}

} // namespace kit
