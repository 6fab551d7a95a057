#pragma once

#include "kit/ui/controls/Button.h"
#include "kit/ui/table/TableViewCell.h"

#include <QPointer>
#include <memory>

class ORVFavoriteAddressTableViewCellDelegate;

/// A favourite or recent row of the address picker: a star button at its leading edge and a
/// delete button that waits beyond the trailing edge until the star of a favourite slides it in.
class ORVFavoriteAddressTableViewCell : public kit::TableViewCell {
    Q_OBJECT
    Q_PROPERTY(double deleteButtonTrailing READ deleteButtonTrailingConstant WRITE setDeleteButtonTrailing)
public:
    static constexpr double kDeleteButtonMinimumWidth = 60;
    static constexpr double kFavoriteButtonWidth = 54;

    /// Always of the subtitle style, whatever `style` asks.
    explicit ORVFavoriteAddressTableViewCell(Style style = Style::Subtitle,
                                             const QString& reuseIdentifier = cellIdentifier());
    ~ORVFavoriteAddressTableViewCell() override;

    static QString cellIdentifier() { return QStringLiteral("ORVFavoriteAddressTableViewCell"); }

    std::shared_ptr<ORVFavoriteAddressTableViewCellDelegate> delegate() const { return m_delegate.lock(); }
    /// Held weakly.
    void setDelegate(const std::weak_ptr<ORVFavoriteAddressTableViewCellDelegate>& delegate) {
        m_delegate = delegate;
    }

    kit::Button* favoriteButton() const { return m_favoriteButton; }
    kit::Button* deleteButton() const { return m_deleteButton; }
    bool isDeleteButtonVisible() const { return m_deleteButtonVisible; }
    /// How far the delete button's trailing edge lies beyond the content's trailing edge: its
    /// width while hidden, 0 while shown.
    double deleteButtonTrailingConstant() const { return m_deleteButtonTrailing; }

    /// Shows the star on (a favourite) or off.
    void setStarred(bool starred);
    bool isStarred() const { return m_starred; }

    /// Slides the delete button out (hidden) or in, over 0.15 s when animated.
    void setDeleteFavoriteButtonHidden(bool hidden, bool animated);
    void favoriteButtonTapped();
    void deleteButtonTapped();

    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    void setDeleteButtonTrailing(double constant);
    double deleteButtonWidth() const;

    std::weak_ptr<ORVFavoriteAddressTableViewCellDelegate> m_delegate;
    QPointer<kit::Button> m_favoriteButton;
    QPointer<kit::Button> m_deleteButton;
    bool m_deleteButtonVisible = false;
    bool m_starred = false;
    double m_deleteButtonTrailing = kDeleteButtonMinimumWidth;
};
