#pragma once

#include "account/ORVFacebookAndGoogleButtonView.h"

#include "kit/ui/table/TableViewCell.h"

#include <QPointer>
#include <functional>

/// The table cell of the social buttons, in the sign-in page's style or the registration page's.
/// Its row must use `cellHeight`.
class ORVFaceBookAndGoogleButtonCell : public kit::TableViewCell {
    Q_OBJECT
public:
    using Action = std::function<void(QObject* sender)>;

    explicit ORVFaceBookAndGoogleButtonCell(QWidget* parent = nullptr);

    /// "or_with" above the buttons, nothing below, the layout's height.
    static ORVFaceBookAndGoogleButtonCell* faceBookAndGoogleButtonCellWithSignInStyle();
    /// "register_with" above, "or_with_email" below; 12 points shorter on screens under 568
    /// points, 8 points more above the title on 667- and 736-point screens.
    static ORVFaceBookAndGoogleButtonCell* faceBookAndGoogleButtonCellWithRegisterStyle();
    /// The cell from layout `nibName`; null (after the layout's error) when it cannot be loaded.
    static ORVFaceBookAndGoogleButtonCell*
    faceBookAndGoogleButtonCellWithNibName(const QString& nibName, const QString& textAboveButtons,
                                           const QString& textBelowButtons, int removeXPointsFromHeight,
                                           int addConstantToTopSpacing);

    /// `action` runs with the button on each touch that ends inside it; `context` ends it.
    void setFacebookButtonTarget(QObject* context, Action action);
    void setGoogleButtonTarget(QObject* context, Action action);
    /// An empty text leaves its label as it is.
    void setTextAboveButtons(const QString& above, const QString& below);

    ORVFacebookAndGoogleButtonView* facebookAndGoogleButtonView() const {
        return m_facebookAndGoogleButtonView;
    }
    int cellHeight() const { return m_cellHeight; }

    static constexpr int kSmallScreenRemovedPoints = 12;
    static constexpr int kRegisterAddedTopSpacing = 8;
    static constexpr qreal kTopSpacing = 16;

private:
    QPointer<ORVFacebookAndGoogleButtonView> m_facebookAndGoogleButtonView;
    int m_cellHeight = 0;
};
