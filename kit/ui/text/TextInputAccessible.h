#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

namespace kit {

/// How assistive technology sees one of the kit's text inputs (`TextField`, `TextView`), in
/// place of Qt's interfaces for line and text edits, which change the text directly. It reads
/// the input (a secure field's characters are not told), and every edit it is asked for (a new
/// value, an insertion, a deletion, a replacement) goes through the input's `replaceRange`: the
/// delegate is asked and the input reports the change, exactly as for typing. A disabled or
/// read-only input takes none.
///
/// What differs between the inputs (where the cursor and the characters stand) is left to the
/// input's own interface.
template <class Input>
class TextInputAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    explicit TextInputAccessible(Input* input);

    Input* input() const { return static_cast<Input*>(widget()); }
    /// Whether the characters may be told (not while secure entry hides them).
    virtual bool charactersShown() const { return true; }

    /// Makes Qt ask for `Accessible` for every `Input`, a class derived from it included; once
    /// per process. Qt asks each factory with the name of each class of the object in turn, most
    /// derived first, so the name alone tells an `Input`: the factory calls nothing on any other
    /// object. Some are not even fit for a checked call: the web engine's objects are built
    /// without type information.
    template <class Accessible> static void installFactory();

private:
    /// Puts the edit to the input as typing does.
    void edit(int startOffset, int endOffset, const QString& replacement);
};

template <class Input> template <class Accessible> void TextInputAccessible<Input>::installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (!object || className != QLatin1StringView(Input::staticMetaObject.className())) {
                return nullptr;
            }
            return new Accessible(static_cast<Input*>(object));
        });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace kit
