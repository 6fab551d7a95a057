#pragma once

#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableViewCell.h"

#include <QPointer>

/// A white row with a spinning indicator and an optional text, centred together; the spinner
/// sits 8 points left of the text.
class ORVLoadingCell : public kit::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kGap = 8;
    static constexpr int kFontSize = 15;

    explicit ORVLoadingCell(QWidget* parent = nullptr);
    ORVLoadingCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    kit::View* loadingView() const { return m_loadingView; }
    kit::Label* loadingLabel() const { return m_loadingLabel; }
    kit::ActivityIndicator* loadingIndicator() const { return m_loadingIndicator; }

    /// Shows `text` (none for the spinner alone) and centres the group again.
    void updateWithText(const QString& text);
    void layoutSubviews() override;

private:
    void initView();

    QPointer<kit::View> m_loadingView;
    QPointer<kit::Label> m_loadingLabel;
    QPointer<kit::ActivityIndicator> m_loadingIndicator;
};
