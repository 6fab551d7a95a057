#pragma once

#include "kit/ui/controls/View.h"

namespace kit {

class Label;

/// The header or footer a table makes for a section that has a title and no view of the
/// delegate's: a light grey band with the title in a plain table; in a grouped table the title
/// in small grey capitals above (header) or below (footer) the section's rows.
class TableViewHeaderFooterView : public View {
    Q_OBJECT
public:
    enum class Kind { PlainHeader, PlainFooter, GroupedHeader, GroupedFooter };

    TableViewHeaderFooterView(Kind kind, const QString& title, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    Label* textLabel() const { return m_textLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Kind m_kind;
    Label* m_textLabel;
};

} // namespace kit
