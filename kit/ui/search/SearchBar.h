#pragma once

#include "kit/ui/controls/View.h"

#include <QColor>
#include <memory>

namespace kit {

class Button;
class SearchBarDelegate;
class SearchField;
class TextField;

/// The search bar: a rounded white search field with a magnifying glass on a grey band,
/// and a cancel button beside it while `showsCancelButton` is on. Its delegate is asked and
/// told about editing and typing as a text field's is; the same moments are also signals,
/// which a search display controller follows.
class SearchBar : public View {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit SearchBar(QWidget* parent = nullptr);
    ~SearchBar() override;

    QString text() const;
    /// Sets the text without asking the delegate.
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    /// The band's colour.
    QColor barTintColor() const { return backgroundColor(); }
    void setBarTintColor(const QColor& color) { setBackgroundColor(color); }
    /// The cancel button's colour.
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color);
    bool showsCancelButton() const { return m_showsCancelButton; }
    void setShowsCancelButton(bool shows, bool animated = false);

    /// The search field inside (styled from `Appearance::searchField`).
    TextField* searchField() const;

    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;

    std::shared_ptr<SearchBarDelegate> delegate() const { return m_delegate.lock(); }
    /// Held weakly.
    void setDelegate(const std::weak_ptr<SearchBarDelegate>& delegate) { m_delegate = delegate; }

    QSize sizeHint() const override { return {320, kHeight}; }

Q_SIGNALS:
    void textDidBeginEditing();
    void textDidEndEditing();
    void textDidChange(const QString& searchText);
    void searchButtonClicked();
    void cancelButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class FieldDelegate;

    void layoutParts();

    std::weak_ptr<SearchBarDelegate> m_delegate;
    std::shared_ptr<FieldDelegate> m_fieldDelegate;
    SearchField* m_field;
    Button* m_cancelButton;
    QColor m_tintColor{0, 122, 255};
    bool m_showsCancelButton = false;
};

} // namespace kit
